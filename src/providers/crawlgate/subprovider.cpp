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

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_crawlgate_challenge_action",
    "orbisk_crawlgate_conditional_action",
    "orbisk_crawlgate_custom_bot_category",
    "orbisk_crawlgate_custom_client",
    "orbisk_crawlgate_custom_defined_bot",
    "orbisk_crawlgate_custom_deny_action",
    "orbisk_crawlgate_recategorized_orbisk_defined_bot",
    "orbisk_crawlgate_serve_alternate_action",
    "orbisk_crawlgate_transactional_endpoint",
};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .destroys_that_read = kDestroysThatRead,
    .secrets = kSecrets};

}  // namespace orbisk::crawlgate_provider
