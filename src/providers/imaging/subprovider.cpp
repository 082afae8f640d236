#include "providers/imaging/subprovider.h"

#include "providers/imaging/product.h"

namespace orbisk::imaging_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_imaging_policy_set", NewPolicySetResource},
    tf::FamilyOf(kPolicyResources),
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    tf::FamilyOf(kPolicyDataSources),
};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}};

}  // namespace orbisk::imaging_provider
