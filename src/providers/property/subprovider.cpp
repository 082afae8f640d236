#include "providers/property/subprovider.h"

#include "providers/property/common/product.h"

namespace orbisk::property_provider {

Subprovider NewSubprovider() {
  Subprovider product{.secrets = {{.name = "value", .only_if = "sensitive"}}};
  product.plugin.resources = {
      plugin::Register("orbisk_cp_code", resourceCPCode),
      plugin::Register("orbisk_edge_hostname", resourceSecureEdgeHostName),
      plugin::Register("orbisk_property", resourceProperty),
      plugin::Register("orbisk_property_activation", resourcePropertyActivation),
      plugin::Register("orbisk_property_include", resourcePropertyInclude),
      plugin::Register("orbisk_property_include_activation", resourcePropertyIncludeActivation),
  };
  product.plugin.data_sources = {
      plugin::Register("orbisk_contract", dataSourcePropertyContract),
      plugin::Register("orbisk_contracts", dataSourceContracts),
      plugin::Register("orbisk_cp_code", dataSourceCPCode),
      plugin::Register("orbisk_group", dataSourcePropertyGroup),
      plugin::Register("orbisk_groups", dataSourcePropertyMultipleGroups),
      plugin::Register("orbisk_properties", dataSourceProperties),
      plugin::Register("orbisk_properties_search", dataSourcePropertiesSearch),
      plugin::Register("orbisk_property", dataSourceProperty),
      plugin::Register("orbisk_property_activation", dataSourcePropertyActivation),
      plugin::Register("orbisk_property_hostnames", dataSourcePropertyHostnames),
      plugin::Register("orbisk_property_include_activation", dataSourcePropertyIncludeActivation),
      plugin::Register("orbisk_property_include_parents", dataSourcePropertyIncludeParents),
      plugin::Register("orbisk_property_include_rules", dataSourcePropertyIncludeRules),
      plugin::Register("orbisk_property_includes", dataSourcePropertyIncludes),
      plugin::Register("orbisk_property_products", dataSourcePropertyProducts),
      plugin::Register("orbisk_property_rule_formats", dataSourcePropertyRuleFormats),
      plugin::Register("orbisk_property_rules", dataSourcePropertyRules),
      plugin::Register("orbisk_property_rules_builder", dataSourcePropertyRulesBuilder),
      plugin::Register("orbisk_property_rules_template", dataSourcePropertyRulesTemplate),
  };
  product.framework.resources = {NewBootstrapResource()};
  product.framework.data_sources = {NewIncludeDataSource()};
  return product;
}

}  // namespace orbisk::property_provider
