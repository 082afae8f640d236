// The client of the application-security API. It holds no state, never retries, and may be used from several threads.
//
// Each operation checks its request, sends one request (CreateActivations sends two) and gives a fresh record. A
// refused request is a Problem, not wrapped; a request that fails its checks wraps ErrStructValidation and is not sent.
// An operation is a row at the head of its area's file, which names the records that it takes and gives and the
// request's fields that fill in its path (api::Operation); its function carries it out with the request. The records
// are declared in the header of their area (configuration.h, security_policy.h, ...). Callers write them out again,
// so their keys, order and omissions are exact; a list that is written even when empty is an optional, which keeps
// null and [] apart.
#pragma once

#include "apiclient/appsec/activation.h"
#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/api_endpoint.h"
#include "apiclient/appsec/bypass_network_list.h"
#include "apiclient/appsec/configuration.h"
#include "apiclient/appsec/custom_deny.h"
#include "apiclient/appsec/custom_rule.h"
#include "apiclient/appsec/eval.h"
#include "apiclient/appsec/export.h"
#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/ip_geo.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/match_target.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "apiclient/appsec/problem.h"
#include "apiclient/appsec/protection.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "apiclient/appsec/rule.h"
#include "apiclient/appsec/security_policy.h"
#include "apiclient/appsec/siem.h"
#include "apiclient/appsec/tuning.h"
#include "apiclient/appsec/waf_mode.h"
#include "apiclient/road/client.h"

namespace orbisk::appsec {

using api::ErrStructValidation;

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  // Configurations, their versions and version notes; contracts and groups; failover hostnames.
  Result<CreateConfigurationResponse> CreateConfiguration(const Context& ctx,
                                                          const CreateConfigurationRequest& request) const;
  Result<CreateConfigurationCloneResponse> CreateConfigurationClone(
      const Context& ctx, const CreateConfigurationCloneRequest& request) const;
  Result<CreateConfigurationVersionCloneResponse> CreateConfigurationVersionClone(
      const Context& ctx, const CreateConfigurationVersionCloneRequest& request) const;
  Result<GetConfigurationResponse> GetConfiguration(const Context& ctx, const GetConfigurationRequest& request) const;
  Result<GetConfigurationCloneResponse> GetConfigurationClone(const Context& ctx,
                                                              const GetConfigurationCloneRequest& request) const;
  Result<GetConfigurationVersionCloneResponse> GetConfigurationVersionClone(
      const Context& ctx, const GetConfigurationVersionCloneRequest& request) const;
  Result<GetConfigurationVersionsResponse> GetConfigurationVersions(
      const Context& ctx, const GetConfigurationVersionsRequest& request) const;
  Result<GetConfigurationsResponse> GetConfigurations(const Context& ctx,
                                                      const GetConfigurationsRequest& request) const;
  Result<GetContractsGroupsResponse> GetContractsGroups(const Context& ctx,
                                                        const GetContractsGroupsRequest& request) const;
  Result<GetFailoverHostnamesResponse> GetFailoverHostnames(const Context& ctx,
                                                            const GetFailoverHostnamesRequest& request) const;
  Result<GetVersionNotesResponse> GetVersionNotes(const Context& ctx, const GetVersionNotesRequest& request) const;
  Result<RemoveConfigurationResponse> RemoveConfiguration(const Context& ctx,
                                                          const RemoveConfigurationRequest& request) const;
  Result<RemoveConfigurationVersionCloneResponse> RemoveConfigurationVersionClone(
      const Context& ctx, const RemoveConfigurationVersionCloneRequest& request) const;
  Result<UpdateConfigurationResponse> UpdateConfiguration(const Context& ctx,
                                                          const UpdateConfigurationRequest& request) const;
  Result<UpdateVersionNotesResponse> UpdateVersionNotes(const Context& ctx,
                                                        const UpdateVersionNotesRequest& request) const;

  // Activations. CreateActivations starts one and reads it back; the flag changes nothing.
  Result<CreateActivationsResponse> CreateActivations(const Context& ctx, const CreateActivationsRequest& request,
                                                      bool) const;
  Result<GetActivationHistoryResponse> GetActivationHistory(const Context& ctx,
                                                            const GetActivationHistoryRequest& request) const;
  Result<GetActivationsResponse> GetActivations(const Context& ctx, const GetActivationsRequest& request) const;
  Result<RemoveActivationsResponse> RemoveActivations(const Context& ctx,
                                                      const RemoveActivationsRequest& request) const;

  // The export of a whole configuration version, in the full layout and in a smaller one.
  Result<GetExportConfigurationResponse> GetExportConfiguration(const Context& ctx,
                                                                const GetExportConfigurationRequest& request) const;
  Result<GetExportConfigurationsResponse> GetExportConfigurations(const Context& ctx,
                                                                  const GetExportConfigurationsRequest& request) const;

  // API endpoints and the request constraints of a policy.
  Result<GetApiEndpointsResponse> GetApiEndpoints(const Context& ctx, const GetApiEndpointsRequest& request) const;
  Result<GetApiRequestConstraintsResponse> GetApiRequestConstraints(
      const Context& ctx, const GetApiRequestConstraintsRequest& request) const;
  Result<RemoveApiRequestConstraintsResponse> RemoveApiRequestConstraints(
      const Context& ctx, const RemoveApiRequestConstraintsRequest& request) const;
  Result<UpdateApiRequestConstraintsResponse> UpdateApiRequestConstraints(
      const Context& ctx, const UpdateApiRequestConstraintsRequest& request) const;

  // Security policies, their copies, and their protections all at once.
  Result<CreateSecurityPolicyResponse> CreateSecurityPolicy(const Context& ctx,
                                                            const CreateSecurityPolicyRequest& request) const;
  Result<CreateSecurityPolicyCloneResponse> CreateSecurityPolicyClone(
      const Context& ctx, const CreateSecurityPolicyCloneRequest& request) const;
  Result<CreateSecurityPolicyResponse> CreateSecurityPolicyWithDefaultProtections(
      const Context& ctx, const CreateSecurityPolicyWithDefaultProtectionsRequest& request) const;
  Result<PolicyProtectionsResponse> GetPolicyProtections(const Context& ctx,
                                                         const GetPolicyProtectionsRequest& request) const;
  Result<GetSecurityPoliciesResponse> GetSecurityPolicies(const Context& ctx,
                                                          const GetSecurityPoliciesRequest& request) const;
  Result<GetSecurityPolicyResponse> GetSecurityPolicy(const Context& ctx,
                                                      const GetSecurityPolicyRequest& request) const;
  Result<GetSecurityPolicyCloneResponse> GetSecurityPolicyClone(const Context& ctx,
                                                                const GetSecurityPolicyCloneRequest& request) const;
  Result<GetSecurityPolicyClonesResponse> GetSecurityPolicyClones(const Context& ctx,
                                                                  const GetSecurityPolicyClonesRequest& request) const;
  Result<PolicyProtectionsResponse> RemovePolicyProtections(const Context& ctx,
                                                            const UpdatePolicyProtectionsRequest& request) const;
  Result<RemoveSecurityPolicyResponse> RemoveSecurityPolicy(const Context& ctx,
                                                            const RemoveSecurityPolicyRequest& request) const;
  Result<PolicyProtectionsResponse> UpdatePolicyProtections(const Context& ctx,
                                                            const UpdatePolicyProtectionsRequest& request) const;
  Result<UpdateSecurityPolicyResponse> UpdateSecurityPolicy(const Context& ctx,
                                                            const UpdateSecurityPolicyRequest& request) const;

  // Match targets and their order.
  Result<CreateMatchTargetResponse> CreateMatchTarget(const Context& ctx,
                                                      const CreateMatchTargetRequest& request) const;
  Result<GetMatchTargetResponse> GetMatchTarget(const Context& ctx, const GetMatchTargetRequest& request) const;
  Result<GetMatchTargetSequenceResponse> GetMatchTargetSequence(const Context& ctx,
                                                                const GetMatchTargetSequenceRequest& request) const;
  Result<GetMatchTargetsResponse> GetMatchTargets(const Context& ctx, const GetMatchTargetsRequest& request) const;
  Result<RemoveMatchTargetResponse> RemoveMatchTarget(const Context& ctx,
                                                      const RemoveMatchTargetRequest& request) const;
  Result<UpdateMatchTargetResponse> UpdateMatchTarget(const Context& ctx,
                                                      const UpdateMatchTargetRequest& request) const;
  Result<UpdateMatchTargetSequenceResponse> UpdateMatchTargetSequence(
      const Context& ctx, const UpdateMatchTargetSequenceRequest& request) const;

  // Selectable and selected hostnames, the vantel selection and hostname coverage.
  Result<GetApiHostnameCoverageResponse> GetApiHostnameCoverage(const Context& ctx,
                                                                const GetApiHostnameCoverageRequest& request) const;
  Result<GetApiHostnameCoverageMatchTargetsResponse> GetApiHostnameCoverageMatchTargets(
      const Context& ctx, const GetApiHostnameCoverageMatchTargetsRequest& request) const;
  Result<GetApiHostnameCoverageOverlappingResponse> GetApiHostnameCoverageOverlapping(
      const Context& ctx, const GetApiHostnameCoverageOverlappingRequest& request) const;
  Result<GetSelectableHostnamesResponse> GetSelectableHostnames(const Context& ctx,
                                                                const GetSelectableHostnamesRequest& request) const;
  Result<GetSelectedHostnameResponse> GetSelectedHostname(const Context& ctx,
                                                          const GetSelectedHostnameRequest& request) const;
  Result<GetSelectedHostnamesResponse> GetSelectedHostnames(const Context& ctx,
                                                            const GetSelectedHostnamesRequest& request) const;
  Result<GetVantelSelectedHostnamesResponse> GetVantelSelectedHostnames(
      const Context& ctx, const GetVantelSelectedHostnamesRequest& request) const;
  Result<UpdateSelectedHostnameResponse> UpdateSelectedHostname(const Context& ctx,
                                                                const UpdateSelectedHostnameRequest& request) const;
  Result<UpdateSelectedHostnamesResponse> UpdateSelectedHostnames(const Context& ctx,
                                                                  const UpdateSelectedHostnamesRequest& request) const;
  Result<UpdateVantelSelectedHostnamesResponse> UpdateVantelSelectedHostnames(
      const Context& ctx, const UpdateVantelSelectedHostnamesRequest& request) const;

  // One protection switch of a policy at a time. A read gives all eight switches.
  Result<GetAPIConstraintsProtectionResponse> GetAPIConstraintsProtection(
      const Context& ctx, const GetAPIConstraintsProtectionRequest& request) const;
  Result<GetIPGeoProtectionResponse> GetIPGeoProtection(const Context& ctx,
                                                        const GetIPGeoProtectionRequest& request) const;
  Result<GetIPGeoProtectionsResponse> GetIPGeoProtections(const Context& ctx,
                                                          const GetIPGeoProtectionsRequest& request) const;
  Result<GetMalwareProtectionResponse> GetMalwareProtection(const Context& ctx,
                                                            const GetMalwareProtectionRequest& request) const;
  Result<GetMalwareProtectionsResponse> GetMalwareProtections(const Context& ctx,
                                                              const GetMalwareProtectionsRequest& request) const;
  Result<GetNetworkLayerProtectionResponse> GetNetworkLayerProtection(
      const Context& ctx, const GetNetworkLayerProtectionRequest& request) const;
  Result<GetNetworkLayerProtectionsResponse> GetNetworkLayerProtections(
      const Context& ctx, const GetNetworkLayerProtectionsRequest& request) const;
  Result<GetRateProtectionResponse> GetRateProtection(const Context& ctx,
                                                      const GetRateProtectionRequest& request) const;
  Result<GetRateProtectionsResponse> GetRateProtections(const Context& ctx,
                                                        const GetRateProtectionsRequest& request) const;
  Result<GetReputationProtectionResponse> GetReputationProtection(const Context& ctx,
                                                                  const GetReputationProtectionRequest& request) const;
  Result<GetReputationProtectionsResponse> GetReputationProtections(
      const Context& ctx, const GetReputationProtectionsRequest& request) const;
  Result<GetSlowPostProtectionResponse> GetSlowPostProtection(const Context& ctx,
                                                              const GetSlowPostProtectionRequest& request) const;
  Result<GetSlowPostProtectionsResponse> GetSlowPostProtections(const Context& ctx,
                                                                const GetSlowPostProtectionsRequest& request) const;
  Result<GetWAFProtectionResponse> GetWAFProtection(const Context& ctx, const GetWAFProtectionRequest& request) const;
  Result<GetWAFProtectionsResponse> GetWAFProtections(const Context& ctx,
                                                      const GetWAFProtectionsRequest& request) const;
  Result<RemoveNetworkLayerProtectionResponse> RemoveNetworkLayerProtection(
      const Context& ctx, const RemoveNetworkLayerProtectionRequest& request) const;
  Result<RemoveReputationProtectionResponse> RemoveReputationProtection(
      const Context& ctx, const RemoveReputationProtectionRequest& request) const;
  Result<UpdateAPIConstraintsProtectionResponse> UpdateAPIConstraintsProtection(
      const Context& ctx, const UpdateAPIConstraintsProtectionRequest& request) const;
  Result<UpdateIPGeoProtectionResponse> UpdateIPGeoProtection(const Context& ctx,
                                                              const UpdateIPGeoProtectionRequest& request) const;
  Result<UpdateMalwareProtectionResponse> UpdateMalwareProtection(const Context& ctx,
                                                                  const UpdateMalwareProtectionRequest& request) const;
  Result<UpdateNetworkLayerProtectionResponse> UpdateNetworkLayerProtection(
      const Context& ctx, const UpdateNetworkLayerProtectionRequest& request) const;
  Result<UpdateRateProtectionResponse> UpdateRateProtection(const Context& ctx,
                                                            const UpdateRateProtectionRequest& request) const;
  Result<UpdateReputationProtectionResponse> UpdateReputationProtection(
      const Context& ctx, const UpdateReputationProtectionRequest& request) const;
  Result<UpdateSlowPostProtectionResponse> UpdateSlowPostProtection(
      const Context& ctx, const UpdateSlowPostProtectionRequest& request) const;
  Result<UpdateWAFProtectionResponse> UpdateWAFProtection(const Context& ctx,
                                                          const UpdateWAFProtectionRequest& request) const;

  // The vantel bypass network lists of a policy.
  Result<GetVantelBypassNetworkListsResponse> GetVantelBypassNetworkLists(
      const Context& ctx, const GetVantelBypassNetworkListsRequest& request) const;
  Result<RemoveVantelBypassNetworkListsResponse> RemoveVantelBypassNetworkLists(
      const Context& ctx, const RemoveVantelBypassNetworkListsRequest& request) const;
  Result<UpdateVantelBypassNetworkListsResponse> UpdateVantelBypassNetworkLists(
      const Context& ctx, const UpdateVantelBypassNetworkListsRequest& request) const;

  // Rules and attack groups.
  Result<GetAttackGroupResponse> GetAttackGroup(const Context& ctx, const GetAttackGroupRequest& request) const;
  Result<GetAttackGroupsResponse> GetAttackGroups(const Context& ctx, const GetAttackGroupsRequest& request) const;
  Result<GetRuleResponse> GetRule(const Context& ctx, const GetRuleRequest& request) const;
  Result<GetRulesResponse> GetRules(const Context& ctx, const GetRulesRequest& request) const;
  Result<UpdateAttackGroupResponse> UpdateAttackGroup(const Context& ctx,
                                                      const UpdateAttackGroupRequest& request) const;
  Result<UpdateRuleResponse> UpdateRule(const Context& ctx, const UpdateRuleRequest& request) const;
  Result<UpdateConditionExceptionResponse> UpdateRuleConditionException(
      const Context& ctx, const UpdateConditionExceptionRequest& request) const;

  // WAF mode, rule upgrade and threat intelligence.
  Result<GetRuleUpgradeResponse> GetRuleUpgrade(const Context& ctx, const GetRuleUpgradeRequest& request) const;
  Result<GetThreatIntelResponse> GetThreatIntel(const Context& ctx, const GetThreatIntelRequest& request) const;
  Result<GetWAFModeResponse> GetWAFMode(const Context& ctx, const GetWAFModeRequest& request) const;
  Result<GetWAFModesResponse> GetWAFModes(const Context& ctx, const GetWAFModesRequest& request) const;
  Result<UpdateRuleUpgradeResponse> UpdateRuleUpgrade(const Context& ctx,
                                                      const UpdateRuleUpgradeRequest& request) const;
  Result<UpdateThreatIntelResponse> UpdateThreatIntel(const Context& ctx,
                                                      const UpdateThreatIntelRequest& request) const;
  Result<UpdateWAFModeResponse> UpdateWAFMode(const Context& ctx, const UpdateWAFModeRequest& request) const;

  // Tuning recommendations.
  Result<GetAttackGroupRecommendationsResponse> GetAttackGroupRecommendations(
      const Context& ctx, const GetAttackGroupRecommendationsRequest& request) const;
  Result<GetRuleRecommendationsResponse> GetRuleRecommendations(const Context& ctx,
                                                                const GetRuleRecommendationsRequest& request) const;
  Result<GetTuningRecommendationsResponse> GetTuningRecommendations(
      const Context& ctx, const GetTuningRecommendationsRequest& request) const;

  // SIEM settings and definitions.
  Result<GetSiemDefinitionsResponse> GetSiemDefinitions(const Context& ctx,
                                                        const GetSiemDefinitionsRequest& request) const;
  Result<GetSiemSettingsResponse> GetSiemSettings(const Context& ctx, const GetSiemSettingsRequest& request) const;
  Result<RemoveSiemSettingsResponse> RemoveSiemSettings(const Context& ctx,
                                                        const RemoveSiemSettingsRequest& request) const;
  Result<UpdateSiemSettingsResponse> UpdateSiemSettings(const Context& ctx,
                                                        const UpdateSiemSettingsRequest& request) const;

  // The IP/geo firewall.
  Result<GetIPGeoResponse> GetIPGeo(const Context& ctx, const GetIPGeoRequest& request) const;
  Result<UpdateIPGeoResponse> UpdateIPGeo(const Context& ctx, const UpdateIPGeoRequest& request) const;

  // Evaluation.
  Result<GetEvalResponse> GetEval(const Context& ctx, const GetEvalRequest& request) const;
  Result<GetAttackGroupResponse> GetEvalGroup(const Context& ctx, const GetAttackGroupRequest& request) const;
  Result<GetAttackGroupsResponse> GetEvalGroups(const Context& ctx, const GetAttackGroupsRequest& request) const;
  Result<GetPenaltyBoxResponse> GetEvalPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const;
  Result<GetEvalRuleResponse> GetEvalRule(const Context& ctx, const GetEvalRuleRequest& request) const;
  Result<GetEvalRulesResponse> GetEvalRules(const Context& ctx, const GetEvalRulesRequest& request) const;
  Result<GetEvalsResponse> GetEvals(const Context& ctx, const GetEvalsRequest& request) const;
  Result<RemoveEvalResponse> RemoveEval(const Context& ctx, const RemoveEvalRequest& request) const;
  Result<UpdateEvalResponse> UpdateEval(const Context& ctx, const UpdateEvalRequest& request) const;
  Result<UpdateAttackGroupResponse> UpdateEvalGroup(const Context& ctx, const UpdateAttackGroupRequest& request) const;
  Result<UpdatePenaltyBoxResponse> UpdateEvalPenaltyBox(const Context& ctx,
                                                        const UpdatePenaltyBoxRequest& request) const;
  Result<UpdateEvalRuleResponse> UpdateEvalRule(const Context& ctx, const UpdateEvalRuleRequest& request) const;

  // Custom rules and their actions.
  Result<CreateCustomRuleResponse> CreateCustomRule(const Context& ctx, const CreateCustomRuleRequest& request) const;
  Result<GetCustomRuleResponse> GetCustomRule(const Context& ctx, const GetCustomRuleRequest& request) const;
  Result<GetCustomRuleActionResponse> GetCustomRuleAction(const Context& ctx,
                                                          const GetCustomRuleActionRequest& request) const;
  Result<GetCustomRuleActionsResponse> GetCustomRuleActions(const Context& ctx,
                                                            const GetCustomRuleActionsRequest& request) const;
  Result<GetCustomRulesResponse> GetCustomRules(const Context& ctx, const GetCustomRulesRequest& request) const;
  Result<RemoveCustomRuleResponse> RemoveCustomRule(const Context& ctx, const RemoveCustomRuleRequest& request) const;
  Result<UpdateCustomRuleResponse> UpdateCustomRule(const Context& ctx, const UpdateCustomRuleRequest& request) const;
  Result<UpdateCustomRuleActionResponse> UpdateCustomRuleAction(const Context& ctx,
                                                                const UpdateCustomRuleActionRequest& request) const;

  // Custom deny actions.
  Result<CreateCustomDenyResponse> CreateCustomDeny(const Context& ctx, const CreateCustomDenyRequest& request) const;
  Result<GetCustomDenyResponse> GetCustomDeny(const Context& ctx, const GetCustomDenyRequest& request) const;
  Result<GetCustomDenyListResponse> GetCustomDenyList(const Context& ctx,
                                                      const GetCustomDenyListRequest& request) const;
  Result<RemoveCustomDenyResponse> RemoveCustomDeny(const Context& ctx, const RemoveCustomDenyRequest& request) const;
  Result<UpdateCustomDenyResponse> UpdateCustomDeny(const Context& ctx, const UpdateCustomDenyRequest& request) const;

  // Advanced settings: logging, attack payload logging, evasive path match, request body.
  Result<GetAdvancedSettingsAttackPayloadLoggingResponse> GetAdvancedSettingsAttackPayloadLogging(
      const Context& ctx, const GetAdvancedSettingsAttackPayloadLoggingRequest& request) const;
  Result<GetAdvancedSettingsEvasivePathMatchResponse> GetAdvancedSettingsEvasivePathMatch(
      const Context& ctx, const GetAdvancedSettingsEvasivePathMatchRequest& request) const;
  Result<GetAdvancedSettingsLoggingResponse> GetAdvancedSettingsLogging(
      const Context& ctx, const GetAdvancedSettingsLoggingRequest& request) const;
  Result<GetAdvancedSettingsRequestBodyResponse> GetAdvancedSettingsRequestBody(
      const Context& ctx, const GetAdvancedSettingsRequestBodyRequest& request) const;
  Result<RemoveAdvancedSettingsAttackPayloadLoggingResponse> RemoveAdvancedSettingsAttackPayloadLogging(
      const Context& ctx, const RemoveAdvancedSettingsAttackPayloadLoggingRequest& request) const;
  Result<RemoveAdvancedSettingsEvasivePathMatchResponse> RemoveAdvancedSettingsEvasivePathMatch(
      const Context& ctx, const RemoveAdvancedSettingsEvasivePathMatchRequest& request) const;
  Result<RemoveAdvancedSettingsLoggingResponse> RemoveAdvancedSettingsLogging(
      const Context& ctx, const RemoveAdvancedSettingsLoggingRequest& request) const;
  Result<RemoveAdvancedSettingsRequestBodyResponse> RemoveAdvancedSettingsRequestBody(
      const Context& ctx, const RemoveAdvancedSettingsRequestBodyRequest& request) const;
  Result<UpdateAdvancedSettingsAttackPayloadLoggingResponse> UpdateAdvancedSettingsAttackPayloadLogging(
      const Context& ctx, const UpdateAdvancedSettingsAttackPayloadLoggingRequest& request) const;
  Result<UpdateAdvancedSettingsEvasivePathMatchResponse> UpdateAdvancedSettingsEvasivePathMatch(
      const Context& ctx, const UpdateAdvancedSettingsEvasivePathMatchRequest& request) const;
  Result<UpdateAdvancedSettingsLoggingResponse> UpdateAdvancedSettingsLogging(
      const Context& ctx, const UpdateAdvancedSettingsLoggingRequest& request) const;
  Result<UpdateAdvancedSettingsRequestBodyResponse> UpdateAdvancedSettingsRequestBody(
      const Context& ctx, const UpdateAdvancedSettingsRequestBodyRequest& request) const;

  // Advanced settings: PII learning, pragma header, prefetch.
  Result<AdvancedSettingsPIILearningResponse> GetAdvancedSettingsPIILearning(
      const Context& ctx, const GetAdvancedSettingsPIILearningRequest& request) const;
  Result<GetAdvancedSettingsPragmaResponse> GetAdvancedSettingsPragma(
      const Context& ctx, const GetAdvancedSettingsPragmaRequest& request) const;
  Result<GetAdvancedSettingsPrefetchResponse> GetAdvancedSettingsPrefetch(
      const Context& ctx, const GetAdvancedSettingsPrefetchRequest& request) const;
  Result<AdvancedSettingsPIILearningResponse> UpdateAdvancedSettingsPIILearning(
      const Context& ctx, const UpdateAdvancedSettingsPIILearningRequest& request) const;
  Result<UpdateAdvancedSettingsPragmaResponse> UpdateAdvancedSettingsPragma(
      const Context& ctx, const UpdateAdvancedSettingsPragmaRequest& request) const;
  Result<UpdateAdvancedSettingsPrefetchResponse> UpdateAdvancedSettingsPrefetch(
      const Context& ctx, const UpdateAdvancedSettingsPrefetchRequest& request) const;

  // Malware policies.
  Result<MalwarePolicyResponse> CreateMalwarePolicy(const Context& ctx,
                                                    const CreateMalwarePolicyRequest& request) const;
  Result<GetMalwareContentTypesResponse> GetMalwareContentTypes(const Context& ctx,
                                                                const GetMalwareContentTypesRequest& request) const;
  Result<MalwarePoliciesResponse> GetMalwarePolicies(const Context& ctx,
                                                     const GetMalwarePoliciesRequest& request) const;
  Result<MalwarePolicyResponse> GetMalwarePolicy(const Context& ctx, const GetMalwarePolicyRequest& request) const;
  Result<GetMalwarePolicyActionsResponse> GetMalwarePolicyActions(const Context& ctx,
                                                                  const GetMalwarePolicyActionsRequest& request) const;
  Status RemoveMalwarePolicy(const Context& ctx, const RemoveMalwarePolicyRequest& request) const;
  Result<MalwarePolicyResponse> UpdateMalwarePolicy(const Context& ctx,
                                                    const UpdateMalwarePolicyRequest& request) const;
  Result<UpdateMalwarePolicyActionResponse> UpdateMalwarePolicyAction(
      const Context& ctx, const UpdateMalwarePolicyActionRequest& request) const;
  Result<UpdateMalwarePolicyActionsResponse> UpdateMalwarePolicyActions(
      const Context& ctx, const UpdateMalwarePolicyActionsRequest& request) const;

  // Rate policies.
  Result<CreateRatePolicyResponse> CreateRatePolicy(const Context& ctx, const CreateRatePolicyRequest& request) const;
  Result<GetRatePoliciesResponse> GetRatePolicies(const Context& ctx, const GetRatePoliciesRequest& request) const;
  Result<GetRatePolicyResponse> GetRatePolicy(const Context& ctx, const GetRatePolicyRequest& request) const;
  Result<GetRatePolicyActionResponse> GetRatePolicyAction(const Context& ctx,
                                                          const GetRatePolicyActionRequest& request) const;
  Result<GetRatePolicyActionsResponse> GetRatePolicyActions(const Context& ctx,
                                                            const GetRatePolicyActionsRequest& request) const;
  Result<RemoveRatePolicyResponse> RemoveRatePolicy(const Context& ctx, const RemoveRatePolicyRequest& request) const;
  Result<UpdateRatePolicyResponse> UpdateRatePolicy(const Context& ctx, const UpdateRatePolicyRequest& request) const;
  Result<UpdateRatePolicyActionResponse> UpdateRatePolicyAction(const Context& ctx,
                                                                const UpdateRatePolicyActionRequest& request) const;

  // Reputation profiles and analysis.
  Result<CreateReputationProfileResponse> CreateReputationProfile(const Context& ctx,
                                                                  const CreateReputationProfileRequest& request) const;
  Result<GetReputationAnalysisResponse> GetReputationAnalysis(const Context& ctx,
                                                              const GetReputationAnalysisRequest& request) const;
  Result<GetReputationProfileResponse> GetReputationProfile(const Context& ctx,
                                                            const GetReputationProfileRequest& request) const;
  Result<GetReputationProfileActionResponse> GetReputationProfileAction(
      const Context& ctx, const GetReputationProfileActionRequest& request) const;
  Result<GetReputationProfileActionsResponse> GetReputationProfileActions(
      const Context& ctx, const GetReputationProfileActionsRequest& request) const;
  Result<GetReputationProfilesResponse> GetReputationProfiles(const Context& ctx,
                                                              const GetReputationProfilesRequest& request) const;
  Result<RemoveReputationAnalysisResponse> RemoveReputationAnalysis(
      const Context& ctx, const RemoveReputationAnalysisRequest& request) const;
  Result<RemoveReputationProfileResponse> RemoveReputationProfile(const Context& ctx,
                                                                  const RemoveReputationProfileRequest& request) const;
  Result<UpdateReputationAnalysisResponse> UpdateReputationAnalysis(
      const Context& ctx, const UpdateReputationAnalysisRequest& request) const;
  Result<UpdateReputationProfileResponse> UpdateReputationProfile(const Context& ctx,
                                                                  const UpdateReputationProfileRequest& request) const;
  Result<UpdateReputationProfileActionResponse> UpdateReputationProfileAction(
      const Context& ctx, const UpdateReputationProfileActionRequest& request) const;

  // Penalty box and slow POST settings.
  Result<GetPenaltyBoxResponse> GetPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const;
  Result<GetPenaltyBoxesResponse> GetPenaltyBoxes(const Context& ctx, const GetPenaltyBoxesRequest& request) const;
  Result<GetSlowPostProtectionSettingResponse> GetSlowPostProtectionSetting(
      const Context& ctx, const GetSlowPostProtectionSettingRequest& request) const;
  Result<GetSlowPostProtectionSettingsResponse> GetSlowPostProtectionSettings(
      const Context& ctx, const GetSlowPostProtectionSettingsRequest& request) const;
  Result<UpdatePenaltyBoxResponse> UpdatePenaltyBox(const Context& ctx, const UpdatePenaltyBoxRequest& request) const;
  Result<UpdateSlowPostProtectionSettingResponse> UpdateSlowPostProtectionSetting(
      const Context& ctx, const UpdateSlowPostProtectionSettingRequest& request) const;
};

}  // namespace orbisk::appsec
