// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>
#include <vector>

#include "apiclient/appsec/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

inline constexpr std::string_view kLogTag = "APPSEC";

// A new client for each call, over the configured session.
inline appsec::Client Client(const Meta& meta) { return appsec::Client(meta.Session()); }

// Logs a failed call in the callback's words, as in "calling 'getSecurityPolicy': ...", and gives it back as it is.
template <class T>
Result<T> Logged(const Context& ctx, std::string_view call, Result<T> result) {
  if (!result.ok()) ctx.Log().Error("calling '{}': {}", call, result.error());
  return result;
}

tf::Entry<tf::ResourceType> NewActivationsResource();
tf::Entry<tf::ResourceType> NewConfigurationResource();
tf::Entry<tf::ResourceType> NewConfigurationRenameResource();
std::vector<tf::Entry<tf::ResourceType>> NewSecurityPolicyResources();
std::vector<tf::Entry<tf::ResourceType>> NewMatchTargetResources();
tf::Entry<tf::ResourceType> NewSelectedHostnamesResource();
tf::Entry<tf::ResourceType> NewVantelSelectedHostnamesResource();
tf::Entry<tf::ResourceType> NewVersionNotesResource();
tf::Entry<tf::ResourceType> NewBypassNetworkListsResource();
std::vector<tf::Entry<tf::ResourceType>> NewRuleActionResources();
std::vector<tf::Entry<tf::ResourceType>> NewPolicySettingResources();
tf::Entry<tf::ResourceType> NewCustomDenyResource();
tf::Entry<tf::ResourceType> NewCustomRuleResource();
tf::Entry<tf::ResourceType> NewCustomRuleActionResource();
std::vector<tf::Entry<tf::DataSourceType>> NewConfigurationDataSources();
std::vector<tf::Entry<tf::DataSourceType>> NewHostnameDataSources();
std::vector<tf::Entry<tf::DataSourceType>> NewRuleDataSources();
tf::Entry<tf::DataSourceType> NewRulesDataSource();
tf::Entry<tf::DataSourceType> NewTuningRecommendationsDataSource();
tf::Entry<tf::DataSourceType> NewCustomDenyDataSource();
std::vector<tf::Entry<tf::ResourceType>> NewProtectionSwitchResources();
std::vector<tf::Entry<tf::ResourceType>> NewAdvancedSettingResources();
std::vector<tf::Entry<tf::ResourceType>> NewConfigurationSettingResources();
tf::Entry<tf::ResourceType> NewAPIRequestConstraintsResource();
tf::Entry<tf::ResourceType> NewIPGeoResource();
tf::Entry<tf::DataSourceType> NewPolicyProtectionsDataSource();
std::vector<tf::Entry<tf::DataSourceType>> NewSettingDataSources();
tf::Entry<tf::DataSourceType> NewIPGeoDataSource();
tf::Entry<tf::DataSourceType> NewSiemSettingsDataSource();
tf::Entry<tf::DataSourceType> NewSiemDefinitionsDataSource();
std::vector<tf::Entry<tf::ResourceType>> NewPolicyControlResources();
std::vector<tf::Entry<tf::ResourceType>> NewPolicyObjectResources();
std::vector<tf::Entry<tf::ResourceType>> NewObjectActionResources();
std::vector<tf::Entry<tf::DataSourceType>> NewPolicyObjectDataSources();
std::vector<tf::Entry<tf::DataSourceType>> NewObjectActionDataSources();
tf::Entry<tf::DataSourceType> NewMalwarePoliciesDataSource();

}  // namespace orbisk::appsec_provider
