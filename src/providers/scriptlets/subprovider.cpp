#include "providers/scriptlets/subprovider.h"

#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_keystash", NewKeyStashResource},
    {"orbisk_keystash_group_items", NewKeyStashGroupItemsResource},
    {"orbisk_scriptlets_activation", NewScriptletsActivationResource},
    {"orbisk_scriptlet", NewScriptletResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_keystash_group_items", NewKeyStashGroupItemsDataSource},
    {"orbisk_keystash_groups", NewKeyStashGroupsDataSource},
    {"orbisk_scriptlets_resource_tier", NewScriptletsResourceTierDataSource},
    {"orbisk_scriptlets_property_rules", NewScriptletsPropertyRulesDataSource},
    {"orbisk_scriptlet", NewScriptletDataSource},
    {"orbisk_scriptlet_activation", NewScriptletActivationDataSource},
};

// The key-value store's access tokens and the scripts' secure tokens.
constexpr session::SecretMember kSecrets[] = {{"value"}, {"orbiskSqxTrace"}};

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_keystash_group_items",
    "orbisk_scriptlet",
    "orbisk_scriptlets_activation",
};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .destroys_that_read = kDestroysThatRead,
    .secrets = kSecrets};

}  // namespace orbisk::scriptlets_provider
