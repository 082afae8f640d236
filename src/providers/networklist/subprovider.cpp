/*
 * Ties the product's resources and data sources to the names that configurations use, and offers
 * them as one constant.
 */
#include "providers/networklist/subprovider.h"

#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_networklist_activations", NewActivationsResource},
    {"orbisk_networklist_description", NewDescriptionResource},
    {"orbisk_networklist_network_list", NewNetworkListResource},
    {"orbisk_networklist_subscription", NewSubscriptionResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_networklist_network_lists", NewNetworkListsDataSource},
};

}  // namespace

// Initialised at compile time, so code that runs during static initialisation can already use it.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}};

}  // namespace orbisk::networklist_provider
