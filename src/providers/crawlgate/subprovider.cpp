#include "providers/crawlgate/subprovider.h"

#include "providers/crawlgate/product.h"

namespace orbisk::crawlgate_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    tf::FamilyOf(kSettingsResources),
    {"orbisk_crawlgate_recategorized_orbisk_defined_bot", NewRecategorizedBotResource},
    tf::FamilyOf(kPolicyDocumentResources),
    tf::FamilyOf(kObjectResources),
    tf::FamilyOf(kSequenceResources),
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    tf::FamilyOf(kListDataSources),
    tf::FamilyOf(kDocumentDataSources),
};

constexpr session::SecretMember kSecrets[] = {{"googleReCaptchaSecretKey"}};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}, .secrets = kSecrets};

}  // namespace orbisk::crawlgate_provider
