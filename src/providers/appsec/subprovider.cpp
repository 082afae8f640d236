/*
 * Registers the application security resources and data sources through one constant,
 * kSubprovider, built from the tables in this namespace. A row of the first two tables either
 * pairs a Terraform type name with the function that makes it, or takes in a whole family of types
 * through tf::FamilyOf. The last table holds names alone, spelled as the resource names are.
 * Everything here is constant data, so adding a type means adding a row, and no registration code
 * has to run.
 */
#include "providers/appsec/subprovider.h"

#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {

namespace {

// A name here is what users write in their configurations and what Terraform keeps in state, so
// renaming one breaks both. A resource may share its name with a data source, as
// orbisk_appsec_custom_deny and orbisk_appsec_ip_geo do, because Terraform keeps the two kinds
// apart.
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

// Data sources are only read and have no destroy. So orbisk_appsec_siem_settings, which stands
// both here and in kDestroysThatRead, is meant there as the resource of that name.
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

// Their destroy reads the platform first, as their read does.
constexpr std::string_view kDestroysThatRead[] = {
    "orbisk_appsec_activations",
    "orbisk_appsec_advanced_settings_attack_payload_logging",
    "orbisk_appsec_advanced_settings_evasive_path_match",
    "orbisk_appsec_advanced_settings_logging",
    "orbisk_appsec_advanced_settings_pii_learning",
    "orbisk_appsec_advanced_settings_pragma_header",
    "orbisk_appsec_advanced_settings_prefetch",
    "orbisk_appsec_advanced_settings_request_body",
    "orbisk_appsec_api_constraints_protection",
    "orbisk_appsec_api_request_constraints",
    "orbisk_appsec_attack_group",
    "orbisk_appsec_bypass_network_lists",
    "orbisk_appsec_configuration",
    "orbisk_appsec_custom_deny",
    "orbisk_appsec_custom_rule",
    "orbisk_appsec_custom_rule_action",
    "orbisk_appsec_eval",
    "orbisk_appsec_eval_group",
    "orbisk_appsec_eval_penalty_box",
    "orbisk_appsec_eval_rule",
    "orbisk_appsec_ip_geo",
    "orbisk_appsec_ip_geo_protection",
    "orbisk_appsec_malware_policy",
    "orbisk_appsec_malware_policy_action",
    "orbisk_appsec_malware_protection",
    "orbisk_appsec_match_target",
    "orbisk_appsec_penalty_box",
    "orbisk_appsec_rate_policy",
    "orbisk_appsec_rate_policy_action",
    "orbisk_appsec_rate_protection",
    "orbisk_appsec_reputation_profile",
    "orbisk_appsec_reputation_profile_action",
    "orbisk_appsec_reputation_profile_analysis",
    "orbisk_appsec_reputation_protection",
    "orbisk_appsec_rule",
    "orbisk_appsec_security_policy",
    "orbisk_appsec_security_policy_default_protections",
    "orbisk_appsec_siem_settings",
    "orbisk_appsec_slow_post",
    "orbisk_appsec_slowpost_protection",
    "orbisk_appsec_waf_protection",
};

}  // namespace

// constinit makes the compiler refuse any table row that would need work at start-up, so this
// object is ready before dynamic initialization begins, whatever the order of the source files.
// The extern declaration in the header gives it external linkage; a const at namespace scope would
// otherwise be visible in this file alone.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources},
    .destroys_that_read = kDestroysThatRead};

}  // namespace orbisk::appsec_provider
