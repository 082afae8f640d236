/*
 * Registers the caching tier's resources and data sources by their Terraform names, each with the
 * function that makes it, and gathers these tables with the secrets and the destroy list into one
 * constant for the provider.
 */
#include "providers/tiercache/subprovider.h"

#include "providers/tiercache/product.h"

namespace orbisk::tiercache_provider {

namespace {

// Holds functions, not built types, so the table can be a compile-time constant. A name changed
// here must change in kDestroysThatRead too.
constexpr tf::Listed<tf::ResourceType> kFrameworkResources[] = {
    {"orbisk_tiercache_activation", NewActivationResource},
    {"orbisk_tiercache_configuration", NewConfigurationResource},
};

constexpr tf::Listed<tf::DataSourceType> kFrameworkDataSources[] = {
    {"orbisk_tiercache_capacities", NewCapacitiesDataSource},
    {"orbisk_tiercache_configuration", NewConfigurationDataSource},
    {"orbisk_tiercache_configurations", NewConfigurationsDataSource},
    {"orbisk_tiercache_location", NewLocationDataSource},
    {"orbisk_tiercache_locations", NewLocationsDataSource},
    {"orbisk_tiercache_properties", NewPropertiesDataSource},
};

constexpr session::SecretMember kSecrets[] = {{"secret"}};

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_tiercache_activation",
    "orbisk_tiercache_configuration",
};

}  // namespace

// Initialised at compile time, so other static initialisers can use it in any order. The `extern`
// declaration in the header gives this const its external linkage.
constinit const Subprovider kSubprovider = {
    .framework = {.resources = kFrameworkResources, .data_sources = kFrameworkDataSources},
    .destroys_that_read = kDestroysThatRead,
    .secrets = kSecrets};

}  // namespace orbisk::tiercache_provider
