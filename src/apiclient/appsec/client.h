// The client of the application-security API. It holds no state, never retries, and may be used from several threads.
//
// Each operation checks its request, sends one request (CreateActivations sends two) and gives a fresh record. A
// refused request is a Problem, not wrapped; a request that fails its checks wraps ErrStructValidation and is not sent.
// An operation is a row at the head of its area's file, which names the records that it takes and gives and the
// request's fields that fill in its path (api::Operation); its function carries it out with the request. The records
// are declared in the header of their area (configuration.h, security_policy.h, ...). Callers write them out again,
// so their keys, order and omissions are exact; a list that is written even when empty is an optional, which keeps
// null and [] apart.
//
// This header names the records without their fields, so that a caller compiles only the areas whose records it
// uses and includes their headers itself: "struct" declares a record where it is first named, a record that serves
// several operations under other names is named as the record it is, and the forms of a template are named in
// record_templates.h.
#pragma once

#include "apiclient/appsec/problem.h"
#include "apiclient/appsec/record_templates.h"
#include "apiclient/road/client.h"

namespace orbisk::appsec {

using api::ErrStructValidation;

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  // Configurations, their versions and version notes; contracts and groups; failover hostnames.
  Result<struct CreateConfigurationResponse> CreateConfiguration(
      const Context& ctx, const struct CreateConfigurationRequest& request) const;
  Result<struct CreateConfigurationResponse> CreateConfigurationClone(
      const Context& ctx, const struct CreateConfigurationCloneRequest& request) const;
  Result<struct CreateConfigurationVersionCloneResponse> CreateConfigurationVersionClone(
      const Context& ctx, const struct CreateConfigurationVersionCloneRequest& request) const;
  Result<struct GetConfigurationResponse> GetConfiguration(const Context& ctx,
                                                           const struct GetConfigurationRequest& request) const;
  Result<struct GetConfigurationCloneResponse> GetConfigurationClone(
      const Context& ctx, const struct GetConfigurationCloneRequest& request) const;
  Result<struct GetConfigurationVersionCloneResponse> GetConfigurationVersionClone(
      const Context& ctx, const struct GetConfigurationVersionCloneRequest& request) const;
  Result<struct GetConfigurationVersionsResponse> GetConfigurationVersions(
      const Context& ctx, const struct GetConfigurationVersionsRequest& request) const;
  Result<struct GetConfigurationsResponse> GetConfigurations(const Context& ctx,
                                                             const struct GetConfigurationsRequest& request) const;
  Result<struct GetContractsGroupsResponse> GetContractsGroups(const Context& ctx,
                                                               const struct GetContractsGroupsRequest& request) const;
  Result<struct GetFailoverHostnamesResponse> GetFailoverHostnames(
      const Context& ctx, const struct GetFailoverHostnamesRequest& request) const;
  Result<struct GetVersionNotesResponse> GetVersionNotes(const Context& ctx,
                                                         const struct GetVersionNotesRequest& request) const;
  Result<struct RemoveConfigurationResponse> RemoveConfiguration(const Context& ctx,
                                                                 const struct GetConfigurationRequest& request) const;
  Result<struct RemoveConfigurationVersionCloneResponse> RemoveConfigurationVersionClone(
      const Context& ctx, const struct RemoveConfigurationVersionCloneRequest& request) const;
  Result<struct UpdateConfigurationResponse> UpdateConfiguration(
      const Context& ctx, const struct UpdateConfigurationRequest& request) const;
  Result<struct GetVersionNotesResponse> UpdateVersionNotes(const Context& ctx,
                                                            const struct UpdateVersionNotesRequest& request) const;

  // Activations. CreateActivations starts one and reads it back; the flag changes nothing.
  Result<struct CreateActivationsResponse> CreateActivations(const Context& ctx,
                                                             const struct CreateActivationsRequest& request,
                                                             bool) const;
  Result<struct GetActivationHistoryResponse> GetActivationHistory(
      const Context& ctx, const struct GetActivationHistoryRequest& request) const;
  Result<struct GetActivationsResponse> GetActivations(const Context& ctx,
                                                       const struct GetActivationsRequest& request) const;
  Result<struct RemoveActivationsResponse> RemoveActivations(const Context& ctx,
                                                             const struct RemoveActivationsRequest& request) const;

  // The export of a whole configuration version, in the full layout and in a smaller one.
  Result<GetExportConfigurationResponse> GetExportConfiguration(
      const Context& ctx, const struct GetExportConfigurationRequest& request) const;
  Result<GetExportConfigurationsResponse> GetExportConfigurations(
      const Context& ctx, const struct GetExportConfigurationsRequest& request) const;

  // API endpoints and the request constraints of a policy.
  Result<struct GetApiEndpointsResponse> GetApiEndpoints(const Context& ctx,
                                                         const struct GetApiEndpointsRequest& request) const;
  Result<struct GetApiRequestConstraintsResponse> GetApiRequestConstraints(
      const Context& ctx, const struct GetApiRequestConstraintsRequest& request) const;
  Result<struct UpdateApiRequestConstraintsResponse> RemoveApiRequestConstraints(
      const Context& ctx, const struct RemoveApiRequestConstraintsRequest& request) const;
  Result<struct UpdateApiRequestConstraintsResponse> UpdateApiRequestConstraints(
      const Context& ctx, const struct UpdateApiRequestConstraintsRequest& request) const;

  // Security policies, their copies, and their protections all at once.
  Result<CreateSecurityPolicyResponse> CreateSecurityPolicy(const Context& ctx,
                                                            const struct CreateSecurityPolicyRequest& request) const;
  Result<struct CreateSecurityPolicyCloneResponse> CreateSecurityPolicyClone(
      const Context& ctx, const struct CreateSecurityPolicyCloneRequest& request) const;
  Result<CreateSecurityPolicyResponse> CreateSecurityPolicyWithDefaultProtections(
      const Context& ctx, const struct CreateSecurityPolicyWithDefaultProtectionsRequest& request) const;
  Result<PolicyProtectionsResponse> GetPolicyProtections(const Context& ctx,
                                                         const struct GetPolicyProtectionsRequest& request) const;
  Result<struct GetSecurityPoliciesResponse> GetSecurityPolicies(
      const Context& ctx, const struct GetSecurityPoliciesRequest& request) const;
  Result<GetSecurityPolicyResponse> GetSecurityPolicy(const Context& ctx,
                                                      const struct GetSecurityPolicyRequest& request) const;
  Result<struct GetSecurityPolicyCloneResponse> GetSecurityPolicyClone(
      const Context& ctx, const struct GetSecurityPolicyRequest& request) const;
  Result<struct GetSecurityPolicyClonesResponse> GetSecurityPolicyClones(
      const Context& ctx, const struct GetSecurityPolicyClonesRequest& request) const;
  Result<PolicyProtectionsResponse> RemovePolicyProtections(const Context& ctx,
                                                            const struct UpdatePolicyProtectionsRequest& request) const;
  Result<struct RemoveSecurityPolicyResponse> RemoveSecurityPolicy(
      const Context& ctx, const struct RemoveSecurityPolicyRequest& request) const;
  Result<PolicyProtectionsResponse> UpdatePolicyProtections(const Context& ctx,
                                                            const struct UpdatePolicyProtectionsRequest& request) const;
  Result<struct UpdateSecurityPolicyResponse> UpdateSecurityPolicy(
      const Context& ctx, const struct UpdateSecurityPolicyRequest& request) const;

  // Match targets and their order.
  Result<CreateMatchTargetResponse> CreateMatchTarget(const Context& ctx,
                                                      const struct CreateMatchTargetRequest& request) const;
  Result<struct GetMatchTargetResponse> GetMatchTarget(const Context& ctx,
                                                       const struct GetMatchTargetRequest& request) const;
  Result<struct GetMatchTargetSequenceResponse> GetMatchTargetSequence(
      const Context& ctx, const struct GetMatchTargetSequenceRequest& request) const;
  Result<struct GetMatchTargetsResponse> GetMatchTargets(const Context& ctx,
                                                         const struct GetMatchTargetsRequest& request) const;
  Result<struct RemoveMatchTargetResponse> RemoveMatchTarget(const Context& ctx,
                                                             const struct GetMatchTargetRequest& request) const;
  Result<UpdateMatchTargetResponse> UpdateMatchTarget(const Context& ctx,
                                                      const struct UpdateMatchTargetRequest& request) const;
  Result<struct UpdateMatchTargetSequenceResponse> UpdateMatchTargetSequence(
      const Context& ctx, const struct UpdateMatchTargetSequenceRequest& request) const;

  // Selectable and selected hostnames, the vantel selection and hostname coverage.
  Result<struct GetApiHostnameCoverageResponse> GetApiHostnameCoverage(
      const Context& ctx, const struct GetApiHostnameCoverageRequest& request) const;
  Result<struct GetApiHostnameCoverageMatchTargetsResponse> GetApiHostnameCoverageMatchTargets(
      const Context& ctx, const struct GetApiHostnameCoverageMatchTargetsRequest& request) const;
  Result<struct GetApiHostnameCoverageOverlappingResponse> GetApiHostnameCoverageOverlapping(
      const Context& ctx, const struct GetApiHostnameCoverageOverlappingRequest& request) const;
  Result<struct GetSelectableHostnamesResponse> GetSelectableHostnames(
      const Context& ctx, const struct GetSelectableHostnamesRequest& request) const;
  Result<struct GetSelectedHostnameResponse> GetSelectedHostname(
      const Context& ctx, const struct GetSelectedHostnameRequest& request) const;
  Result<struct GetSelectedHostnamesResponse> GetSelectedHostnames(
      const Context& ctx, const struct GetSelectedHostnamesRequest& request) const;
  Result<struct GetVantelSelectedHostnamesResponse> GetVantelSelectedHostnames(
      const Context& ctx, const struct GetVantelSelectedHostnamesRequest& request) const;
  Result<struct UpdateSelectedHostnameResponse> UpdateSelectedHostname(
      const Context& ctx, const struct UpdateSelectedHostnameRequest& request) const;
  Result<struct UpdateSelectedHostnamesResponse> UpdateSelectedHostnames(
      const Context& ctx, const struct UpdateSelectedHostnamesRequest& request) const;
  Result<struct UpdateVantelSelectedHostnamesResponse> UpdateVantelSelectedHostnames(
      const Context& ctx, const struct UpdateVantelSelectedHostnamesRequest& request) const;

  // One protection switch of a policy at a time. A read gives all eight switches.
  Result<struct GetAPIConstraintsProtectionResponse> GetAPIConstraintsProtection(
      const Context& ctx, const struct GetAPIConstraintsProtectionRequest& request) const;
  Result<struct GetIPGeoProtectionResponse> GetIPGeoProtection(const Context& ctx,
                                                               const struct GetIPGeoProtectionRequest& request) const;
  Result<struct GetIPGeoProtectionsResponse> GetIPGeoProtections(
      const Context& ctx, const struct GetIPGeoProtectionsRequest& request) const;
  Result<struct GetMalwareProtectionResponse> GetMalwareProtection(
      const Context& ctx, const struct GetMalwareProtectionRequest& request) const;
  Result<struct GetMalwareProtectionsResponse> GetMalwareProtections(
      const Context& ctx, const struct GetMalwareProtectionsRequest& request) const;
  Result<struct GetNetworkLayerProtectionResponse> GetNetworkLayerProtection(
      const Context& ctx, const struct GetNetworkLayerProtectionRequest& request) const;
  Result<struct GetNetworkLayerProtectionsResponse> GetNetworkLayerProtections(
      const Context& ctx, const struct GetNetworkLayerProtectionsRequest& request) const;
  Result<struct GetRateProtectionResponse> GetRateProtection(const Context& ctx,
                                                             const struct GetRateProtectionRequest& request) const;
  Result<struct GetRateProtectionsResponse> GetRateProtections(const Context& ctx,
                                                               const struct GetRateProtectionsRequest& request) const;
  Result<struct GetReputationProtectionResponse> GetReputationProtection(
      const Context& ctx, const struct GetReputationProtectionRequest& request) const;
  Result<struct GetReputationProtectionsResponse> GetReputationProtections(
      const Context& ctx, const struct GetReputationProtectionsRequest& request) const;
  Result<struct GetSlowPostProtectionResponse> GetSlowPostProtection(
      const Context& ctx, const struct GetSlowPostProtectionRequest& request) const;
  Result<struct GetSlowPostProtectionsResponse> GetSlowPostProtections(
      const Context& ctx, const struct GetSlowPostProtectionsRequest& request) const;
  Result<struct GetWAFProtectionResponse> GetWAFProtection(const Context& ctx,
                                                           const struct GetWAFProtectionRequest& request) const;
  Result<struct GetWAFProtectionsResponse> GetWAFProtections(const Context& ctx,
                                                             const struct GetWAFProtectionsRequest& request) const;
  Result<struct RemoveNetworkLayerProtectionResponse> RemoveNetworkLayerProtection(
      const Context& ctx, const struct RemoveNetworkLayerProtectionRequest& request) const;
  Result<struct RemoveReputationProtectionResponse> RemoveReputationProtection(
      const Context& ctx, const struct RemoveReputationProtectionRequest& request) const;
  Result<struct UpdateAPIConstraintsProtectionResponse> UpdateAPIConstraintsProtection(
      const Context& ctx, const struct UpdateAPIConstraintsProtectionRequest& request) const;
  Result<struct UpdateIPGeoProtectionResponse> UpdateIPGeoProtection(
      const Context& ctx, const struct UpdateIPGeoProtectionRequest& request) const;
  Result<struct UpdateMalwareProtectionResponse> UpdateMalwareProtection(
      const Context& ctx, const struct UpdateMalwareProtectionRequest& request) const;
  Result<struct UpdateNetworkLayerProtectionResponse> UpdateNetworkLayerProtection(
      const Context& ctx, const struct UpdateNetworkLayerProtectionRequest& request) const;
  Result<struct UpdateRateProtectionResponse> UpdateRateProtection(
      const Context& ctx, const struct UpdateRateProtectionRequest& request) const;
  Result<struct UpdateReputationProtectionResponse> UpdateReputationProtection(
      const Context& ctx, const struct UpdateReputationProtectionRequest& request) const;
  Result<struct UpdateSlowPostProtectionResponse> UpdateSlowPostProtection(
      const Context& ctx, const struct UpdateSlowPostProtectionRequest& request) const;
  Result<struct UpdateWAFProtectionResponse> UpdateWAFProtection(
      const Context& ctx, const struct UpdateWAFProtectionRequest& request) const;

  // The vantel bypass network lists of a policy.
  Result<struct GetVantelBypassNetworkListsResponse> GetVantelBypassNetworkLists(
      const Context& ctx, const struct GetVantelBypassNetworkListsRequest& request) const;
  Result<struct RemoveVantelBypassNetworkListsResponse> RemoveVantelBypassNetworkLists(
      const Context& ctx, const struct RemoveVantelBypassNetworkListsRequest& request) const;
  Result<struct UpdateVantelBypassNetworkListsResponse> UpdateVantelBypassNetworkLists(
      const Context& ctx, const struct UpdateVantelBypassNetworkListsRequest& request) const;

  // Rules and attack groups.
  Result<struct GetAttackGroupResponse> GetAttackGroup(const Context& ctx,
                                                       const struct GetAttackGroupRequest& request) const;
  Result<struct GetAttackGroupsResponse> GetAttackGroups(const Context& ctx,
                                                         const struct GetAttackGroupsRequest& request) const;
  Result<struct GetRuleResponse> GetRule(const Context& ctx, const struct GetRuleRequest& request) const;
  Result<struct GetRulesResponse> GetRules(const Context& ctx, const struct GetRulesRequest& request) const;
  Result<struct UpdateAttackGroupResponse> UpdateAttackGroup(const Context& ctx,
                                                             const struct UpdateAttackGroupRequest& request) const;
  Result<struct UpdateRuleResponse> UpdateRule(const Context& ctx, const struct UpdateRuleRequest& request) const;
  Result<struct UpdateConditionExceptionResponse> UpdateRuleConditionException(
      const Context& ctx, const struct UpdateConditionExceptionRequest& request) const;

  // WAF mode, rule upgrade and threat intelligence.
  Result<struct GetRuleUpgradeResponse> GetRuleUpgrade(const Context& ctx,
                                                       const struct GetRuleUpgradeRequest& request) const;
  Result<struct GetThreatIntelResponse> GetThreatIntel(const Context& ctx,
                                                       const struct GetThreatIntelRequest& request) const;
  Result<struct GetWAFModeResponse> GetWAFMode(const Context& ctx, const struct GetWAFModeRequest& request) const;
  Result<struct GetWAFModesResponse> GetWAFModes(const Context& ctx, const struct GetWAFModeRequest& request) const;
  Result<struct UpdateRuleUpgradeResponse> UpdateRuleUpgrade(const Context& ctx,
                                                             const struct UpdateRuleUpgradeRequest& request) const;
  Result<struct UpdateThreatIntelResponse> UpdateThreatIntel(const Context& ctx,
                                                             const struct UpdateThreatIntelRequest& request) const;
  Result<struct UpdateWAFModeResponse> UpdateWAFMode(const Context& ctx, const struct GetWAFModeRequest& request) const;

  // Tuning recommendations.
  Result<struct GetAttackGroupRecommendationsResponse> GetAttackGroupRecommendations(
      const Context& ctx, const struct GetAttackGroupRecommendationsRequest& request) const;
  Result<struct GetRuleRecommendationsResponse> GetRuleRecommendations(
      const Context& ctx, const struct GetRuleRecommendationsRequest& request) const;
  Result<struct GetTuningRecommendationsResponse> GetTuningRecommendations(
      const Context& ctx, const struct GetTuningRecommendationsRequest& request) const;

  // SIEM settings and definitions.
  Result<struct GetSiemDefinitionsResponse> GetSiemDefinitions(const Context& ctx,
                                                               const struct GetSiemDefinitionsRequest& request) const;
  Result<struct GetSiemSettingsResponse> GetSiemSettings(const Context& ctx,
                                                         const struct GetSiemSettingsRequest& request) const;
  Result<struct RemoveSiemSettingsResponse> RemoveSiemSettings(const Context& ctx,
                                                               const RemoveSiemSettingsRequest& request) const;
  Result<struct UpdateSiemSettingsResponse> UpdateSiemSettings(const Context& ctx,
                                                               const UpdateSiemSettingsRequest& request) const;

  // The IP/geo firewall.
  Result<struct GetIPGeoResponse> GetIPGeo(const Context& ctx, const struct GetIPGeoRequest& request) const;
  Result<struct UpdateIPGeoResponse> UpdateIPGeo(const Context& ctx, const struct UpdateIPGeoRequest& request) const;

  // Evaluation.
  Result<struct GetEvalResponse> GetEval(const Context& ctx, const struct GetWAFModeRequest& request) const;
  Result<struct GetAttackGroupResponse> GetEvalGroup(const Context& ctx,
                                                     const struct GetAttackGroupRequest& request) const;
  Result<struct GetAttackGroupsResponse> GetEvalGroups(const Context& ctx,
                                                       const struct GetAttackGroupsRequest& request) const;
  Result<struct GetPenaltyBoxResponse> GetEvalPenaltyBox(const Context& ctx,
                                                         const struct GetPenaltyBoxRequest& request) const;
  Result<struct GetEvalRuleResponse> GetEvalRule(const Context& ctx, const struct GetEvalRuleRequest& request) const;
  Result<struct GetEvalRulesResponse> GetEvalRules(const Context& ctx, const struct GetRulesRequest& request) const;
  Result<struct GetEvalsResponse> GetEvals(const Context& ctx, const struct GetWAFModeRequest& request) const;
  Result<struct RemoveEvalResponse> RemoveEval(const Context& ctx, const struct GetWAFModeRequest& request) const;
  Result<struct UpdateEvalResponse> UpdateEval(const Context& ctx, const struct GetWAFModeRequest& request) const;
  Result<struct UpdateAttackGroupResponse> UpdateEvalGroup(const Context& ctx,
                                                           const struct UpdateAttackGroupRequest& request) const;
  Result<struct UpdatePenaltyBoxResponse> UpdateEvalPenaltyBox(const Context& ctx,
                                                               const struct UpdatePenaltyBoxRequest& request) const;
  Result<struct UpdateEvalRuleResponse> UpdateEvalRule(const Context& ctx,
                                                       const struct UpdateRuleRequest& request) const;

  // Custom rules and their actions.
  Result<CreateCustomRuleResponse> CreateCustomRule(const Context& ctx,
                                                    const struct CreateCustomRuleRequest& request) const;
  Result<GetCustomRuleResponse> GetCustomRule(const Context& ctx, const struct GetCustomRuleRequest& request) const;
  Result<struct GetCustomRuleActionResponse> GetCustomRuleAction(
      const Context& ctx, const struct GetCustomRuleActionRequest& request) const;
  Result<struct GetCustomRuleActionsResponse> GetCustomRuleActions(
      const Context& ctx, const struct GetCustomRuleActionRequest& request) const;
  Result<struct GetCustomRulesResponse> GetCustomRules(const Context& ctx,
                                                       const struct GetCustomRulesRequest& request) const;
  Result<struct RemoveCustomRuleResponse> RemoveCustomRule(const Context& ctx,
                                                           const struct GetCustomRuleRequest& request) const;
  Result<struct UpdateCustomRuleResponse> UpdateCustomRule(const Context& ctx,
                                                           const struct UpdateCustomRuleRequest& request) const;
  Result<struct UpdateCustomRuleActionResponse> UpdateCustomRuleAction(
      const Context& ctx, const struct UpdateCustomRuleActionRequest& request) const;

  // Custom deny actions.
  Result<struct CreateCustomDenyResponse> CreateCustomDeny(const Context& ctx,
                                                           const struct CreateCustomDenyRequest& request) const;
  Result<struct GetCustomDenyResponse> GetCustomDeny(const Context& ctx,
                                                     const struct GetCustomDenyRequest& request) const;
  Result<struct GetCustomDenyListResponse> GetCustomDenyList(const Context& ctx,
                                                             const struct GetCustomDenyListRequest& request) const;
  Result<struct RemoveCustomDenyResponse> RemoveCustomDeny(const Context& ctx,
                                                           const struct GetCustomDenyRequest& request) const;
  Result<struct UpdateCustomDenyResponse> UpdateCustomDeny(const Context& ctx,
                                                           const struct UpdateCustomDenyRequest& request) const;

  // Advanced settings: logging, attack payload logging, evasive path match, request body.
  Result<struct GetAdvancedSettingsAttackPayloadLoggingResponse> GetAdvancedSettingsAttackPayloadLogging(
      const Context& ctx, const struct GetAdvancedSettingsLoggingRequest& request) const;
  Result<struct GetAdvancedSettingsEvasivePathMatchResponse> GetAdvancedSettingsEvasivePathMatch(
      const Context& ctx, const struct GetAdvancedSettingsLoggingRequest& request) const;
  Result<struct GetAdvancedSettingsLoggingResponse> GetAdvancedSettingsLogging(
      const Context& ctx, const struct GetAdvancedSettingsLoggingRequest& request) const;
  Result<struct GetAdvancedSettingsRequestBodyResponse> GetAdvancedSettingsRequestBody(
      const Context& ctx, const struct GetAdvancedSettingsLoggingRequest& request) const;
  Result<struct RemoveAdvancedSettingsAttackPayloadLoggingResponse> RemoveAdvancedSettingsAttackPayloadLogging(
      const Context& ctx, const struct RemoveAdvancedSettingsAttackPayloadLoggingRequest& request) const;
  Result<struct RemoveAdvancedSettingsEvasivePathMatchResponse> RemoveAdvancedSettingsEvasivePathMatch(
      const Context& ctx, const struct UpdateAdvancedSettingsEvasivePathMatchRequest& request) const;
  Result<struct RemoveAdvancedSettingsLoggingResponse> RemoveAdvancedSettingsLogging(
      const Context& ctx, const struct RemoveAdvancedSettingsLoggingRequest& request) const;
  Result<struct RemoveAdvancedSettingsRequestBodyResponse> RemoveAdvancedSettingsRequestBody(
      const Context& ctx, const struct UpdateAdvancedSettingsRequestBodyRequest& request) const;
  Result<struct UpdateAdvancedSettingsAttackPayloadLoggingResponse> UpdateAdvancedSettingsAttackPayloadLogging(
      const Context& ctx, const struct UpdateAdvancedSettingsAttackPayloadLoggingRequest& request) const;
  Result<struct UpdateAdvancedSettingsEvasivePathMatchResponse> UpdateAdvancedSettingsEvasivePathMatch(
      const Context& ctx, const struct UpdateAdvancedSettingsEvasivePathMatchRequest& request) const;
  Result<struct UpdateAdvancedSettingsLoggingResponse> UpdateAdvancedSettingsLogging(
      const Context& ctx, const struct UpdateAdvancedSettingsLoggingRequest& request) const;
  Result<struct UpdateAdvancedSettingsRequestBodyResponse> UpdateAdvancedSettingsRequestBody(
      const Context& ctx, const struct UpdateAdvancedSettingsRequestBodyRequest& request) const;

  // Advanced settings: PII learning, pragma header, prefetch.
  Result<struct AdvancedSettingsPIILearningResponse> GetAdvancedSettingsPIILearning(
      const Context& ctx, const struct GetAdvancedSettingsPIILearningRequest& request) const;
  Result<struct GetAdvancedSettingsPragmaResponse> GetAdvancedSettingsPragma(
      const Context& ctx, const struct GetAdvancedSettingsPragmaRequest& request) const;
  Result<struct GetAdvancedSettingsPrefetchResponse> GetAdvancedSettingsPrefetch(
      const Context& ctx, const struct GetAdvancedSettingsPragmaRequest& request) const;
  Result<struct AdvancedSettingsPIILearningResponse> UpdateAdvancedSettingsPIILearning(
      const Context& ctx, const struct UpdateAdvancedSettingsPIILearningRequest& request) const;
  Result<struct UpdateAdvancedSettingsPragmaResponse> UpdateAdvancedSettingsPragma(
      const Context& ctx, const struct UpdateAdvancedSettingsPragmaRequest& request) const;
  Result<struct UpdateAdvancedSettingsPrefetchResponse> UpdateAdvancedSettingsPrefetch(
      const Context& ctx, const struct UpdateAdvancedSettingsPrefetchRequest& request) const;

  // Malware policies.
  Result<struct MalwarePolicyResponse> CreateMalwarePolicy(const Context& ctx,
                                                           const struct CreateMalwarePolicyRequest& request) const;
  Result<struct GetMalwareContentTypesResponse> GetMalwareContentTypes(
      const Context& ctx, const struct GetMalwareContentTypesRequest& request) const;
  Result<struct MalwarePoliciesResponse> GetMalwarePolicies(const Context& ctx,
                                                            const struct GetMalwarePoliciesRequest& request) const;
  Result<struct MalwarePolicyResponse> GetMalwarePolicy(const Context& ctx,
                                                        const struct GetMalwarePolicyRequest& request) const;
  Result<struct GetMalwarePolicyActionsResponse> GetMalwarePolicyActions(
      const Context& ctx, const struct GetMalwarePolicyActionsRequest& request) const;
  Status RemoveMalwarePolicy(const Context& ctx, const struct GetMalwarePolicyRequest& request) const;
  Result<struct MalwarePolicyResponse> UpdateMalwarePolicy(const Context& ctx,
                                                           const struct UpdateMalwarePolicyRequest& request) const;
  Result<struct UpdateMalwarePolicyActionResponse> UpdateMalwarePolicyAction(
      const Context& ctx, const struct UpdateMalwarePolicyActionRequest& request) const;
  Result<struct UpdateMalwarePolicyActionsResponse> UpdateMalwarePolicyActions(
      const Context& ctx, const struct UpdateMalwarePolicyActionsRequest& request) const;

  // Rate policies.
  Result<struct CreateRatePolicyResponse> CreateRatePolicy(const Context& ctx,
                                                           const struct CreateRatePolicyRequest& request) const;
  Result<struct GetRatePoliciesResponse> GetRatePolicies(const Context& ctx,
                                                         const struct GetRatePoliciesRequest& request) const;
  Result<struct GetRatePolicyResponse> GetRatePolicy(const Context& ctx,
                                                     const struct GetRatePolicyRequest& request) const;
  Result<struct GetRatePolicyActionResponse> GetRatePolicyAction(
      const Context& ctx, const struct GetRatePolicyActionRequest& request) const;
  Result<struct GetRatePolicyActionsResponse> GetRatePolicyActions(
      const Context& ctx, const struct GetRatePolicyActionsRequest& request) const;
  Result<struct RemoveRatePolicyResponse> RemoveRatePolicy(const Context& ctx,
                                                           const struct GetRatePolicyRequest& request) const;
  Result<struct UpdateRatePolicyResponse> UpdateRatePolicy(const Context& ctx,
                                                           const struct UpdateRatePolicyRequest& request) const;
  Result<struct UpdateRatePolicyActionResponse> UpdateRatePolicyAction(
      const Context& ctx, const struct UpdateRatePolicyActionRequest& request) const;

  // Reputation profiles and analysis.
  Result<struct CreateReputationProfileResponse> CreateReputationProfile(
      const Context& ctx, const struct CreateReputationProfileRequest& request) const;
  Result<struct GetReputationAnalysisResponse> GetReputationAnalysis(
      const Context& ctx, const struct GetReputationAnalysisRequest& request) const;
  Result<GetReputationProfileResponse> GetReputationProfile(const Context& ctx,
                                                            const struct GetReputationProfileRequest& request) const;
  Result<struct GetReputationProfileActionResponse> GetReputationProfileAction(
      const Context& ctx, const struct GetReputationProfileActionRequest& request) const;
  Result<struct GetReputationProfileActionsResponse> GetReputationProfileActions(
      const Context& ctx, const struct GetReputationProfileActionRequest& request) const;
  Result<struct GetReputationProfilesResponse> GetReputationProfiles(
      const Context& ctx, const struct GetReputationProfilesRequest& request) const;
  Result<struct RemoveReputationAnalysisResponse> RemoveReputationAnalysis(
      const Context& ctx, const struct UpdateReputationAnalysisRequest& request) const;
  Result<struct RemoveReputationProfileResponse> RemoveReputationProfile(
      const Context& ctx, const struct GetReputationProfileRequest& request) const;
  Result<struct UpdateReputationAnalysisResponse> UpdateReputationAnalysis(
      const Context& ctx, const struct UpdateReputationAnalysisRequest& request) const;
  Result<struct UpdateReputationProfileResponse> UpdateReputationProfile(
      const Context& ctx, const struct UpdateReputationProfileRequest& request) const;
  Result<struct UpdateReputationProfileActionResponse> UpdateReputationProfileAction(
      const Context& ctx, const struct UpdateReputationProfileActionRequest& request) const;

  // Penalty box and slow POST settings.
  Result<struct GetPenaltyBoxResponse> GetPenaltyBox(const Context& ctx,
                                                     const struct GetPenaltyBoxRequest& request) const;
  Result<struct GetPenaltyBoxesResponse> GetPenaltyBoxes(const Context& ctx,
                                                         const struct GetPenaltyBoxesRequest& request) const;
  Result<struct GetSlowPostProtectionSettingResponse> GetSlowPostProtectionSetting(
      const Context& ctx, const struct GetSlowPostProtectionSettingRequest& request) const;
  Result<struct GetSlowPostProtectionSettingsResponse> GetSlowPostProtectionSettings(
      const Context& ctx, const struct GetSlowPostProtectionSettingsRequest& request) const;
  Result<struct UpdatePenaltyBoxResponse> UpdatePenaltyBox(const Context& ctx,
                                                           const struct UpdatePenaltyBoxRequest& request) const;
  Result<struct UpdateSlowPostProtectionSettingResponse> UpdateSlowPostProtectionSetting(
      const Context& ctx, const struct GetSlowPostProtectionSettingRequest& request) const;
};

}  // namespace orbisk::appsec
