#include "providers/logpipe/subprovider.h"

#include "providers/logpipe/product.h"

namespace orbisk::logpipe_provider {

namespace {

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

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}, .secrets = kSecrets};

}  // namespace orbisk::logpipe_provider
