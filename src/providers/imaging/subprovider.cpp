/*
 * Lists the imaging resources and data sources in constant tables and publishes them through
 * kSubprovider.
 */
#include "providers/imaging/subprovider.h"

#include "providers/imaging/product.h"

namespace orbisk::imaging_provider {

namespace {

// The policy set has an entry of its own, while the policy resources come in as one family.
constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_imaging_policy_set", NewPolicySetResource},
    tf::FamilyOf(kPolicyResources),
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    tf::FamilyOf(kPolicyDataSources),
};

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_imaging_policy_set",
};

}  // namespace

// constinit makes the compiler refuse any run-time initialisation, so other static initialisers
// can read this object whatever their order.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .destroys_that_read = kDestroysThatRead};

}  // namespace orbisk::imaging_provider
