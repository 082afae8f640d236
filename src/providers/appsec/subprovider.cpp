#include "providers/appsec/subprovider.h"

#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_appsec_activations", NewActivationsResource},
    {"orbisk_appsec_configuration", NewConfigurationResource},
    {"orbisk_appsec_configuration_rename", NewConfigurationRenameResource},
    {"orbisk_appsec_selected_hostnames", NewSelectedHostnamesResource},
    {"orbisk_appsec_vantel_selected_hostnames", NewVantelSelectedHostnamesResource},
    {"orbisk_appsec_version_notes", NewVersionNotesResource},
    {"orbisk_appsec_bypass_network_lists", NewBypassNetworkListsResource},
    {"orbisk_appsec_custom_deny", NewCustomDenyResource},
    {"orbisk_appsec_custom_rule", NewCustomRuleResource},
    {"orbisk_appsec_custom_rule_action", NewCustomRuleActionResource},
    {"orbisk_appsec_api_request_constraints", NewAPIRequestConstraintsResource},
    {"orbisk_appsec_ip_geo", NewIPGeoResource},
    tf::FamilyOf(kSecurityPolicyResources),
    tf::FamilyOf(kMatchTargetResources),
    tf::FamilyOf(kRuleActionResources),
    tf::FamilyOf(kPolicySettingResources),
    tf::FamilyOf(kProtectionSwitchResources),
    tf::FamilyOf(kAdvancedSettingResources),
    tf::FamilyOf(kConfigurationSettingResources),
    tf::FamilyOf(kPolicyControlResources),
    tf::FamilyOf(kPolicyObjectResources),
    tf::FamilyOf(kObjectActionResources),
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_appsec_rules", NewRulesDataSource},
    {"orbisk_appsec_tuning_recommendations", NewTuningRecommendationsDataSource},
    {"orbisk_appsec_custom_deny", NewCustomDenyDataSource},
    {"orbisk_appsec_malware_policies", NewMalwarePoliciesDataSource},
    {"orbisk_appsec_security_policy_protections", NewPolicyProtectionsDataSource},
    {"orbisk_appsec_ip_geo", NewIPGeoDataSource},
    {"orbisk_appsec_siem_settings", NewSiemSettingsDataSource},
    {"orbisk_appsec_siem_definitions", NewSiemDefinitionsDataSource},
    tf::FamilyOf(kConfigurationDataSources),
    tf::FamilyOf(kHostnameDataSources),
    tf::FamilyOf(kRuleDataSources),
    tf::FamilyOf(kPolicyObjectDataSources),
    tf::FamilyOf(kObjectActionDataSources),
    tf::FamilyOf(kSettingDataSources),
};

}  // namespace

constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}};

}  // namespace orbisk::appsec_provider
