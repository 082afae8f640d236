/*
 * Gathers the log stream resource, its data sources, the names of its secret fields and its
 * destroy behaviour into the one constant that the header exports.
 */
#include "providers/logpipe/subprovider.h"

#include "providers/logpipe/product.h"

namespace orbisk::logpipe_provider {

namespace {

// Pairs each type name with the function that builds it; a new resource needs a row here to be
// part of the subprovider.
constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_logpipe", NewLogpipeResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_logpipe_activation_history", NewActivationHistoryDataSource},
    {"orbisk_logpipe_dataset_fields", NewDatasetFieldsDataSource},
    {"orbisk_logpipes", NewLogpipesDataSource},
};

// Every secret that a destination sends.
constexpr session::SecretMember kSecrets[] = {
    {"accessKey"}, {"secretAccessKey"}, {"authToken"}, {"eventCollectorToken"}, {"privateKey"}, {"collectorCode"},
    {"userName"},  {"password"},        {"caCert"},    {"clientCert"},          {"clientKey"}};

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_logpipe",
};

}  // namespace

// Being `constinit`, this is ready before any dynamic initialization runs, so other static objects
// can use it whatever the order of initialization.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .destroys_that_read = kDestroysThatRead,
    .secrets = kSecrets};

}  // namespace orbisk::logpipe_provider
