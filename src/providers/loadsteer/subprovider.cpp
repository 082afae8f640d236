#include "providers/loadsteer/subprovider.h"

#include "providers/loadsteer/common/product.h"

namespace orbisk::loadsteer_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_loadsteer_domain", NewDomainResource},
    {"orbisk_loadsteer_datacenter", NewDatacenterResource},
    {"orbisk_loadsteer_property", NewPropertyResource},
    {"orbisk_loadsteer_resource", NewResourceResource},
    tf::FamilyOf(kMapResources),
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_loadsteer_datacenter", NewDatacenterDataSource},
    {"orbisk_loadsteer_datacenters", NewDatacentersDataSource},
    {"orbisk_loadsteer_default_datacenter", NewDefaultDatacenterDataSource},
};

constexpr tf::Listed<tf::DataSourceType> kFrameworkDataSources[] = {
    {"orbisk_loadsteer_asmap", NewAsMapDataSource},       {"orbisk_loadsteer_cidrmap", NewCidrMapDataSource},
    {"orbisk_loadsteer_domain", NewDomainDataSource},     {"orbisk_loadsteer_domains", NewDomainsDataSource},
    {"orbisk_loadsteer_resource", NewResourceDataSource}, {"orbisk_loadsteer_resources", NewResourcesDataSource},
};

constexpr session::SecretMember kSecrets[] = {
    {"defaultSslClientPrivateKey"}, {"sslClientPrivateKey"}, {"testObjectPassword"}};

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_loadsteer_asmap",  "orbisk_loadsteer_cidrmap",  "orbisk_loadsteer_datacenter", "orbisk_loadsteer_domain",
    "orbisk_loadsteer_geomap", "orbisk_loadsteer_property", "orbisk_loadsteer_resource",
};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .framework = {.data_sources = kFrameworkDataSources},
    .destroys_that_read = kDestroysThatRead,
    .secrets = kSecrets};

}  // namespace orbisk::loadsteer_provider
