/*
 * Registers the DNS resources and data sources under their Terraform type names, each with the
 * function that makes it.
 */
#include "providers/dns/subprovider.h"

#include "providers/dns/product.h"

namespace orbisk::dns_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_dns_record", NewRecordResource},
    {"orbisk_dns_zone", NewZoneResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_authorities_set", NewAuthoritiesSetDataSource},
    {"orbisk_dns_record_set", NewRecordSetDataSource},
};

constexpr session::SecretMember kSecrets[] = {{"secret"}};

}  // namespace

// constinit forces initialization at compile time, so even code that runs during static
// initialization finds the tables filled.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}, .secrets = kSecrets};

}  // namespace orbisk::dns_provider
