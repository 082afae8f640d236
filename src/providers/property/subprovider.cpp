#include "providers/property/subprovider.h"

#include "providers/property/common/product.h"

namespace orbisk::property_provider {

Subprovider NewSubprovider() {
  Subprovider product{.secrets = {{.name = "value", .only_if = "sensitive"}}};
  product.plugin.resources = {
      NewCPCodeResource(),          NewEdgeHostnameResource(),
      NewPropertyResource(),        NewPropertyActivationResource(),
      NewPropertyIncludeResource(), NewPropertyIncludeActivationResource(),
  };
  product.plugin.data_sources = {
      NewContractDataSource(),
      NewCPCodeDataSource(),
      NewGroupDataSource(),
      NewPropertiesDataSource(),
      NewPropertiesSearchDataSource(),
      NewPropertyDataSource(),
      NewPropertyActivationDataSource(),
      NewPropertyHostnamesDataSource(),
      NewPropertyIncludeActivationDataSource(),
      NewPropertyIncludeParentsDataSource(),
      NewPropertyIncludeRulesDataSource(),
      NewPropertyIncludesDataSource(),
      NewPropertyRulesDataSource(),
      NewPropertyRulesBuilderDataSource(),
      NewPropertyRulesTemplateDataSource(),
  };
  tf::Append(product.plugin.data_sources, NewAccountListDataSources());
  product.framework.resources = {NewBootstrapResource()};
  product.framework.data_sources = {NewIncludeDataSource()};
  return product;
}

}  // namespace orbisk::property_provider
