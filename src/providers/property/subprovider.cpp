#include "providers/property/subprovider.h"

#include "providers/property/product.h"

namespace orbisk::property_provider {

Subprovider NewSubprovider() {
  Subprovider product{.secrets = {{.name = "value", .only_if = "sensitive"}}};
  product.plugin.resources = {
      plugin::Register("orbisk_property", resourceProperty),
      plugin::Register("orbisk_property_activation", resourcePropertyActivation),
      plugin::Register("orbisk_property_include", resourcePropertyInclude),
      plugin::Register("orbisk_property_include_activation", resourcePropertyIncludeActivation),
  };
  product.plugin.data_sources = {
      plugin::Register("orbisk_contract", dataSourcePropertyContract),
      plugin::Register("orbisk_group", dataSourcePropertyGroup),
      plugin::Register("orbisk_groups", dataSourcePropertyMultipleGroups),
      plugin::Register("orbisk_property_activation", dataSourcePropertyActivation),
      plugin::Register("orbisk_property_include_activation", dataSourcePropertyIncludeActivation),
      plugin::Register("orbisk_property_include_parents", dataSourcePropertyIncludeParents),
      plugin::Register("orbisk_property_include_rules", dataSourcePropertyIncludeRules),
      plugin::Register("orbisk_property_includes", dataSourcePropertyIncludes),
      plugin::Register("orbisk_property_rules_builder", dataSourcePropertyRulesBuilder),
  };
  product.framework.resources = {NewBootstrapResource()};
  product.framework.data_sources = {NewIncludeDataSource()};
  return product;
}

}  // namespace orbisk::property_provider
