#!/usr/bin/env python3
"""The export of a security configuration planned with every template named in `search`: 25 policies and 2,500 rules,
then 50 and 5,000, so that the growth shows. The sandbox program makes both configurations."""
from measure import report, sandbox, workspace

KEYS = """advancedSettingsAttackPayloadLoggingDS advancedSettingsLoggingDS advancedSettingsEvasivePathMatchDS
advancedSettingsPIILearningDS advancedSettingsPrefetchDS advancedSettingsPragmaHeaderDS advancedSettingsRequestBodyDS
apiHostnameCoverageMatchTargetsDS apiHostnameCoverageoverLappingDS apiEndpointsDS policyApiEndpointsDS
apiHostnameCoverageDS apiRequestConstraintsDS configuration configurationVersion contractsgroupsDS failoverHostnamesDS
bypassNetworkListsDS penaltyBoxDS evalPenaltyBoxDS selectableHostsDS selectedHostsDS siemsettingsDS siempoliciesDS
siemDefinitionsDS matchTargetDS reputationAnalysisDS reputationProfilesDS reputationProfilesActions customDenyDS
customRuleAction ratePolicyActions RulesDS RulesWithConditionExceptionDS QVERulesWithConditionExceptionDS
securityPoliciesDS slowPostDS wafModesDS versionNotesDS AttackGroupDS EvalGroupDS protections RuleUpgradeDetails
VantelSelectedHostsDS threatIntelDS EvalDS malwareContentTypesDS malwarePolicies malwarePolicy malwarePolicyActions
IPGeoDS customRules ratePolicies attackGroups customDenyList customRuleActions matchTargets reputationProfiles rules
securityPolicies selectableHosts selectedHosts slowPost
AdvancedSettingsAttackPayloadLogging.tf AdvancedSettingsLogging.tf AdvancedSettingsEvasivePathMatch.tf
AdvancedSettingsPragmaHeader.tf AdvancedSettingsPrefetch.tf AdvancedSettingsRequestBody.tf ApiRequestConstraints.tf
CustomDeny.tf CustomRule.tf CustomRuleAction.tf MatchTarget.tf PenaltyBox.tf RatePolicy.tf RatePolicyAction.tf
ReputationProfile.tf ReputationProfileAction.tf Rule.tf EvalRule.tf AttackGroup.tf EvalGroup.tf EvalPenaltyBox.tf
ThreatIntel.tf SecurityPolicy.tf SelectedHostname.tf SiemSettings.tf SlowPost.tf IPGeoFirewall.tf
VantelSelectedHostnames.tf""".split()

EXPORT = """
data "orbisk_appsec_export_configuration" "it" {
  config_id = %d
  version   = 1
  search    = [%s]
}

output "text" {
  value = data.orbisk_appsec_export_configuration.it.output_text
}
"""

# A tenth over what was measured: 8% of the CPU time and 29 MB, then 10% and 65 MB.
GOALS = {12345: {"share": 0.088, "memory": 32}, 12346: {"share": 0.11, "memory": 72}}

with sandbox() as platform:
    for config_id, (policies, rules) in [(12345, (25, 2_500)), (12346, (50, 5_000))]:
        with workspace(platform.env) as here:
            here.apply(EXPORT % (config_id, ", ".join(f'"{key}"' for key in KEYS)))
            report(f"export, {policies} policies and {rules:,} rules", here.unchanged_plan(), **GOALS[config_id])
