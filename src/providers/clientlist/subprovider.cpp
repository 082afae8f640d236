/*
 * Registers the product's resources and data source under their Terraform names. The tables pair
 * each name with the function that makes the type, and `kSubprovider` refers to them; all of it is
 * initialized at compile time, before any other code runs.
 */
#include "providers/clientlist/subprovider.h"

#include "apiclient/clientlist/lists.h"
#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {

// Copies the client library's constants into the strings that the schema's validator takes.
std::vector<std::string> ListTypes() {
  return {clientlist::kClientListTypes.begin(), clientlist::kClientListTypes.end()};
}

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_clientlist_activation", NewActivationResource},
    {"orbisk_clientlist_list", NewListResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_clientlist_lists", NewListsDataSource},
};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}};

}  // namespace orbisk::clientlist_provider
