#include "providers/flexrules/subprovider.h"

#include "providers/flexrules/common/product.h"

namespace orbisk::flexrules_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_flexrules_policy", NewPolicyResource},
    {"orbisk_flexrules_policy_activation", NewPolicyActivationResource},
    {"orbisk_flexrules_jovarin", NewJovarinResource},
    {"orbisk_flexrules_jovarin_activation", NewJovarinActivationResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_flexrules_policy", NewPolicyDataSource},
    {"orbisk_flexrules_jovarin", NewJovarinDataSource},
    tf::FamilyOf(kMatchRuleDataSources),
};

constexpr tf::Listed<tf::DataSourceType> kFrameworkDataSources[] = {
    {"orbisk_flexrules_policy_activation", NewPolicyActivationDataSource},
    {"orbisk_flexrules_shared_policy", NewSharedPolicyDataSource},
};

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_flexrules_policy",
    "orbisk_flexrules_policy_activation",
};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .framework = {.data_sources = kFrameworkDataSources},
    .destroys_that_read = kDestroysThatRead};

}  // namespace orbisk::flexrules_provider
