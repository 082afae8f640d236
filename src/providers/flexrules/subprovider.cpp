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

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .framework = {.data_sources = kFrameworkDataSources}};

}  // namespace orbisk::flexrules_provider
