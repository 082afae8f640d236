/*
 * Lists what the property provider registers: constant tables that pair a public type name with
 * the function that makes the type, gathered at the end into the single object the header exports.
 * Resources and data sources sit in separate tables, so a name such as orbisk_property_activation
 * can stand in both.
 */
#include "providers/property/subprovider.h"

#include "providers/property/common/product.h"

namespace orbisk::property_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_cp_code", NewCPCodeResource},
    {"orbisk_edge_hostname", NewEdgeHostnameResource},
    {"orbisk_property", NewPropertyResource},
    {"orbisk_property_activation", NewPropertyActivationResource},
    {"orbisk_property_include", NewPropertyIncludeResource},
    {"orbisk_property_include_activation", NewPropertyIncludeActivationResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_contract", NewContractDataSource},
    {"orbisk_cp_code", NewCPCodeDataSource},
    {"orbisk_group", NewGroupDataSource},
    {"orbisk_properties", NewPropertiesDataSource},
    {"orbisk_properties_search", NewPropertiesSearchDataSource},
    {"orbisk_property", NewPropertyDataSource},
    {"orbisk_property_activation", NewPropertyActivationDataSource},
    {"orbisk_property_hostnames", NewPropertyHostnamesDataSource},
    {"orbisk_property_include_activation", NewPropertyIncludeActivationDataSource},
    {"orbisk_property_include_parents", NewPropertyIncludeParentsDataSource},
    {"orbisk_property_include_rules", NewPropertyIncludeRulesDataSource},
    {"orbisk_property_includes", NewPropertyIncludesDataSource},
    {"orbisk_property_rules", NewPropertyRulesDataSource},
    {"orbisk_property_rules_builder", NewPropertyRulesBuilderDataSource},
    {"orbisk_property_rules_template", NewPropertyRulesTemplateDataSource},
    tf::FamilyOf(kAccountListDataSources),
};

// The plugin and framework tables register side by side, so a new type goes into the one whose
// kind of constructor it has.
constexpr tf::Listed<tf::ResourceType> kFrameworkResources[] = {
    {"orbisk_property_bootstrap", NewBootstrapResource},
};

// The data source orbisk_property_include is listed here, while the resource of the same name is
// in the plugin table.
constexpr tf::Listed<tf::DataSourceType> kFrameworkDataSources[] = {
    {"orbisk_property_include", NewIncludeDataSource},
};

// The secrecy of `value` hangs on the member `sensitive`, so renaming either in a schema means
// renaming it here.
constexpr session::SecretMember kSecrets[] = {{.name = "value", .only_if = "sensitive"}};

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_property_activation",
    "orbisk_property_include",
    "orbisk_property_include_activation",
};

}  // namespace

// A const at namespace scope is local to its source file unless declared extern first, which the
// included header does. With constinit, an initializer that needs code at run time does not
// compile, so other static initializers can read this in any order.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .framework = {.resources = kFrameworkResources, .data_sources = kFrameworkDataSources},
    .destroys_that_read = kDestroysThatRead,
    .secrets = kSecrets};

}  // namespace orbisk::property_provider
