// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>
#include <vector>

#include "apiclient/appsec/client.h"
#include "core/logged.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

// ScopedType, DefineSettingRead and VerifyID all log under this tag. Being inline, it is one
// object however many sources include it.
inline constexpr std::string_view kLogTag = "APPSEC";

// A new client for each call, over the configured session.
inline appsec::Client Client(const Meta& meta) { return appsec::Client(meta.Session()); }

// A function like this one hands its caller ownership of the type through the unique_ptr, and the
// const keeps it from being altered afterwards.
std::unique_ptr<const tf::ResourceType> NewActivationsResource();
std::unique_ptr<const tf::ResourceType> NewConfigurationResource();
std::unique_ptr<const tf::ResourceType> NewConfigurationRenameResource();
// The source that defines a listing must see this declaration or write extern itself: a const at
// namespace scope otherwise has internal linkage, and uses in other sources would fail to link.
extern const tf::Listing<tf::ResourceType> kSecurityPolicyResources;
extern const tf::Listing<tf::ResourceType> kMatchTargetResources;
std::unique_ptr<const tf::ResourceType> NewSelectedHostnamesResource();
std::unique_ptr<const tf::ResourceType> NewVantelSelectedHostnamesResource();
std::unique_ptr<const tf::ResourceType> NewVersionNotesResource();
std::unique_ptr<const tf::ResourceType> NewBypassNetworkListsResource();
extern const tf::Listing<tf::ResourceType> kRuleActionResources;
extern const tf::Listing<tf::ResourceType> kPolicySettingResources;
std::unique_ptr<const tf::ResourceType> NewCustomDenyResource();
std::unique_ptr<const tf::ResourceType> NewCustomRuleResource();
std::unique_ptr<const tf::ResourceType> NewCustomRuleActionResource();
// Data sources and resources have listings of different element types, so the compiler refuses one
// where the other is expected.
extern const tf::Listing<tf::DataSourceType> kConfigurationDataSources;
extern const tf::Listing<tf::DataSourceType> kHostnameDataSources;
extern const tf::Listing<tf::DataSourceType> kRuleDataSources;
std::unique_ptr<const tf::DataSourceType> NewRulesDataSource();
std::unique_ptr<const tf::DataSourceType> NewTuningRecommendationsDataSource();
std::unique_ptr<const tf::DataSourceType> NewCustomDenyDataSource();
// A new member of a listing needs no change here, while a type made by its own function needs its
// own declaration.
extern const tf::Listing<tf::ResourceType> kProtectionSwitchResources;
extern const tf::Listing<tf::ResourceType> kAdvancedSettingResources;
extern const tf::Listing<tf::ResourceType> kConfigurationSettingResources;
std::unique_ptr<const tf::ResourceType> NewAPIRequestConstraintsResource();
std::unique_ptr<const tf::ResourceType> NewIPGeoResource();
std::unique_ptr<const tf::DataSourceType> NewPolicyProtectionsDataSource();
// Unless a listing is constant-initialized, code that runs during another source's static
// initialization can't count on its being built yet.
extern const tf::Listing<tf::DataSourceType> kSettingDataSources;
std::unique_ptr<const tf::DataSourceType> NewIPGeoDataSource();
std::unique_ptr<const tf::DataSourceType> NewSiemSettingsDataSource();
std::unique_ptr<const tf::DataSourceType> NewSiemDefinitionsDataSource();
extern const tf::Listing<tf::ResourceType> kPolicyControlResources;
extern const tf::Listing<tf::ResourceType> kPolicyObjectResources;
extern const tf::Listing<tf::ResourceType> kObjectActionResources;
extern const tf::Listing<tf::DataSourceType> kPolicyObjectDataSources;
extern const tf::Listing<tf::DataSourceType> kObjectActionDataSources;
std::unique_ptr<const tf::DataSourceType> NewMalwarePoliciesDataSource();

}  // namespace orbisk::appsec_provider
