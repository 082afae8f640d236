// The export of a whole configuration version as one document, in the full layout that callers use and in a smaller
// one. Callers write the record out again for their users, so its order, keys and omissions are exactly those read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/client.h"
#include "apiclient/appsec/custom_rule.h"
#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/ip_geo.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/match_target.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "apiclient/appsec/rule.h"
#include "base/time.h"

namespace orbisk::appsec {

// A JSON object as the platform sent it.
using JsonObject = std::map<std::string, Json>;

struct GetExportConfigurationRequest {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"));
};

struct GetExportConfigurationsRequest {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"));
};

struct ExportStatus {
  std::string Status;

  FIELDS(FIELD(Status, "status"));
};

// Rate policies.

using ExportMatchOption = ReputationMatchOption;

struct RatePoliciesPath {
  bool PositiveMatch = false;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(PositiveMatch, "positiveMatch"), FIELD(Values, "values").OmitEmpty());
};

struct ExportQueryParameter {
  std::string Name;
  bool PositiveMatch = false;
  bool ValueInRange = false;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(Name, "name"), FIELD(PositiveMatch, "positiveMatch"), FIELD(ValueInRange, "valueInRange"),
         FIELD(Values, "values").OmitEmpty());
};

using RatePoliciesQueryParameters = std::vector<ExportQueryParameter>;

struct ExportRatePolicy {
  std::vector<ExportMatchOption> AdditionalMatchOptions;
  bool AllTraffic = false;
  int AverageThreshold = 0;
  int BurstThreshold = 0;
  std::optional<int> BurstWindow;
  std::string ClientIdentifier;
  std::optional<RatePolicyCondition> Condition;
  Time CreateDate;
  std::string Description;
  std::optional<RatePolicyFileExtensions> FileExtensions;
  std::optional<RatePoliciesHosts> Hosts;
  std::vector<std::string> Hostnames;
  int ID = 0;
  std::string MatchType;
  std::string Name;
  std::optional<RatePoliciesPath> Path;
  std::string PathMatchType;
  bool PathURIPositiveMatch = false;
  std::optional<RatePoliciesQueryParameters> QueryParameters;
  std::string RequestType;
  bool SameActionOnIpv6 = false;
  std::string Type;
  Time UpdateDate;
  bool UseXForwardForHeaders = false;
  bool Used = false;

  FIELDS(FIELD(AdditionalMatchOptions, "additionalMatchOptions").OmitEmpty(),
         FIELD(AllTraffic, "allTraffic").OmitEmpty(), FIELD(AverageThreshold, "averageThreshold"),
         FIELD(BurstThreshold, "burstThreshold"), FIELD(BurstWindow, "burstWindow").OmitEmpty(),
         FIELD(ClientIdentifier, "clientIdentifier").OmitEmpty(), FIELD(Condition, "condition").OmitEmpty(),
         FIELD(CreateDate), FIELD(Description, "description").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(Hosts, "hosts").OmitEmpty(),
         FIELD(Hostnames, "hostnames").OmitEmpty(), FIELD(ID, "id"), FIELD(MatchType, "matchType"), FIELD(Name, "name"),
         FIELD(Path, "path").OmitEmpty(), FIELD(PathMatchType, "pathMatchType").OmitEmpty(),
         FIELD(PathURIPositiveMatch, "pathUriPositiveMatch"), FIELD(QueryParameters, "queryParameters").OmitEmpty(),
         FIELD(RequestType, "requestType"), FIELD(SameActionOnIpv6, "sameActionOnIpv6"), FIELD(Type, "type"),
         FIELD(UpdateDate), FIELD(UseXForwardForHeaders, "useXForwardForHeaders"), FIELD(Used));
};

// Reputation profiles.

struct AtomicConditionexp {
  std::optional<RawJson> CheckIps;
  std::string ClassName;
  int Index = 0;
  std::optional<RawJson> PositiveMatch;
  std::vector<std::string> Value;
  std::optional<RawJson> Name;
  bool NameCase = false;
  std::optional<RawJson> NameWildcard;
  bool ValueCase = false;
  std::optional<RawJson> ValueWildcard;
  std::vector<std::string> Host;

  FIELDS(FIELD(CheckIps, "checkIps").OmitEmpty(), FIELD(ClassName, "className").OmitEmpty(),
         FIELD(Index, "index").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch").OmitEmpty(),
         FIELD(Value, "value").OmitEmpty(), FIELD(Name, "name").OmitEmpty(), FIELD(NameCase, "nameCase").OmitEmpty(),
         FIELD(NameWildcard, "nameWildcard").OmitEmpty(), FIELD(ValueCase, "valueCase").OmitEmpty(),
         FIELD(ValueWildcard, "valueWildcard").OmitEmpty(), FIELD(Host, "host").OmitEmpty());
};

using AtomicConditionsexp = std::vector<AtomicConditionexp>;

struct ConditionReputationProfile {
  std::optional<AtomicConditionsexp> AtomicConditions;
  bool CanDelete = false;
  int ConfigVersionID = 0;
  int ID = 0;
  std::string Name;
  std::optional<RawJson> PositiveMatch;
  std::string UUID;
  int64_t Version = 0;

  FIELDS(FIELD(AtomicConditions, "atomicConditions").OmitEmpty(), FIELD(CanDelete), FIELD(ConfigVersionID), FIELD(ID),
         FIELD(Name), FIELD(PositiveMatch, "positiveMatch").OmitEmpty(), FIELD(UUID), FIELD(Version));
};

struct ExportReputationProfile {
  std::optional<ConditionReputationProfile> Condition;
  std::string Context;
  std::string ContextReadable;
  bool Enabled = false;
  int ID = 0;
  std::string Name;
  std::string SharedIPHandling;
  int Threshold = 0;

  FIELDS(FIELD(Condition, "condition").OmitEmpty(), FIELD(Context, "context").OmitEmpty(), FIELD(ContextReadable),
         FIELD(Enabled), FIELD(ID, "id"), FIELD(Name, "name"), FIELD(SharedIPHandling, "sharedIpHandling"),
         FIELD(Threshold, "threshold"));
};

// Custom rules.

using ExportCustomRuleCondition = CustomRuleCondition;

struct ExportCustomRule {
  int ID = 0;
  std::string Name;
  std::string Description;
  int Version = 0;
  bool RuleActivated = false;
  bool Structured = false;
  std::vector<std::string> Tag;
  std::vector<ExportCustomRuleCondition> Conditions;
  std::optional<CustomRuleEffectivePeriod> EffectiveTimePeriod;
  int SamplingRate = 0;
  std::optional<RawJson> LoggingOptions;
  std::string Operation;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"), FIELD(Description, "description").OmitEmpty(), FIELD(Version),
         FIELD(RuleActivated), FIELD(Structured), FIELD(Tag, "tag").OmitEmpty(),
         FIELD(Conditions, "conditions").OmitEmpty(), FIELD(EffectiveTimePeriod, "effectiveTimePeriod").OmitEmpty(),
         FIELD(SamplingRate, "samplingRate").OmitEmpty(), FIELD(LoggingOptions, "loggingOptions").OmitEmpty(),
         FIELD(Operation, "operation").OmitEmpty());
};

// Rulesets.

struct ExportRulesetRule {
  int ID = 0;
  bool InspectRequestBody = false;
  bool InspectResponseBody = false;
  bool Outdated = false;
  int RuleVersion = 0;
  int Score = 0;
  std::string Tag;
  std::string Title;
  std::vector<std::string> AttackGroups;

  FIELDS(FIELD(ID, "id"), FIELD(InspectRequestBody, "inspectRequestBody"),
         FIELD(InspectResponseBody, "inspectResponseBody"), FIELD(Outdated, "outdated"),
         FIELD(RuleVersion, "ruleVersion"), FIELD(Score, "score"), FIELD(Tag, "tag"), FIELD(Title, "title"),
         FIELD(AttackGroups, "attackGroups").OmitEmpty());
};

using RulesetsRules = std::vector<ExportRulesetRule>;

struct ExportRulesetAttackGroup {
  std::string Group;
  std::string GroupName;
  int Threshold = 0;

  FIELDS(FIELD(Group, "group"), FIELD(GroupName, "groupName"), FIELD(Threshold, "threshold").OmitEmpty());
};

struct ExportRuleset {
  int ID = 0;
  int RulesetVersionID = 0;
  std::string Type;
  Time ReleaseDate;
  std::optional<RulesetsRules> Rules;
  std::vector<ExportRulesetAttackGroup> AttackGroups;

  FIELDS(FIELD(ID, "id"), FIELD(RulesetVersionID, "rulesetVersionId"), FIELD(Type, "type"),
         FIELD(ReleaseDate, "releaseDate"), FIELD(Rules, "rules").OmitEmpty(),
         FIELD(AttackGroups, "attackGroups").OmitEmpty());
};

// Match targets.

struct ExportApi {
  int ID = 0;
  std::string Name;

  FIELDS(FIELD(ID, "id").OmitEmpty(), FIELD(Name, "name").OmitEmpty());
};

using ExportApiTargetPolicy = MatchTargetPolicyRef;

using ExportApiTargetBypassList = BypassNetworkListRef;

struct ExportApiTarget {
  int Sequence = 0;
  int ID = 0;
  int TargetID = 0;
  std::string Type;
  std::vector<ExportApi> Apis;
  ExportApiTargetPolicy SecurityPolicy;
  std::vector<ExportApiTargetBypassList> BypassNetworkLists;

  FIELDS(FIELD(Sequence, "sequence"), FIELD(ID, "id").OmitEmpty(), FIELD(TargetID, "targetId"),
         FIELD(Type, "type").OmitEmpty(), FIELD(Apis, "apis").OmitEmpty(),
         FIELD(SecurityPolicy, "securityPolicy").OmitEmpty(),
         FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty());
};

using ExportWebsiteTargetBypassList = HostnameCoverageMatchTargetBypassNetworkList;

using ExportWebsiteTargetPolicy = MatchTargetPolicy;

struct ExportWebsiteTarget {
  std::string Type;
  std::vector<ExportWebsiteTargetBypassList> BypassNetworkLists;
  std::string DefaultFile;
  std::vector<std::string> FilePaths;
  std::vector<std::string> FileExtensions;
  std::vector<std::string> Hostnames;
  int ID = 0;
  bool IsNegativeFileExtensionMatch = false;
  bool IsNegativePathMatch = false;
  ExportWebsiteTargetPolicy SecurityPolicy;
  int Sequence = 0;

  FIELDS(FIELD(Type, "type"), FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty(),
         FIELD(DefaultFile, "defaultFile"), FIELD(FilePaths, "filePaths").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(Hostnames, "hostnames").OmitEmpty(),
         FIELD(ID, "id"), FIELD(IsNegativeFileExtensionMatch, "isNegativeFileExtensionMatch"),
         FIELD(IsNegativePathMatch, "isNegativePathMatch"), FIELD(SecurityPolicy, "securityPolicy"), FIELD(Sequence));
};

struct ExportMatchTargets {
  std::vector<ExportApiTarget> APITargets;
  std::optional<std::vector<ExportWebsiteTarget>> WebsiteTargets;

  FIELDS(FIELD(APITargets, "apiTargets").OmitEmpty(), FIELD(WebsiteTargets, "websiteTargets"));
};

// Security policies.

struct ExportSecurityControls {
  bool ApplyAPIConstraints = false;
  bool ApplyApplicationLayerControls = false;
  bool ApplyCrawlgateControls = false;
  bool ApplyNetworkLayerControls = false;
  bool ApplyRateControls = false;
  bool ApplyReputationControls = false;
  bool ApplySlowPostControls = false;
  bool ApplyMalwareControls = false;

  FIELDS(FIELD(ApplyAPIConstraints, "applyApiConstraints"),
         FIELD(ApplyApplicationLayerControls, "applyApplicationLayerControls"),
         FIELD(ApplyCrawlgateControls, "applyCrawlgateControls"),
         FIELD(ApplyNetworkLayerControls, "applyNetworkLayerControls"), FIELD(ApplyRateControls, "applyRateControls"),
         FIELD(ApplyReputationControls, "applyReputationControls"),
         FIELD(ApplySlowPostControls, "applySlowPostControls"), FIELD(ApplyMalwareControls, "applyMalwareControls"));
};

struct ExportRuleAction {
  std::string Action;
  int ID = 0;
  int RulesetVersionID = 0;
  std::optional<RuleConditions> Conditions;
  std::optional<AdvancedExceptions> AdvancedExceptionsList;
  std::optional<RuleException> Exception;

  FIELDS(FIELD(Action, "action"), FIELD(ID, "id"), FIELD(RulesetVersionID, "rulesetVersionId"),
         FIELD(Conditions, "conditions").OmitEmpty(), FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty(),
         FIELD(Exception, "exception").OmitEmpty());
};

struct ExportAttackGroupAction {
  std::string Action;
  std::string Group;
  int RulesetVersionID = 0;
  std::optional<AttackGroupAdvancedExceptions> AdvancedExceptionsList;
  std::optional<AttackGroupException> Exception;

  FIELDS(FIELD(Action, "action"), FIELD(Group, "group"), FIELD(RulesetVersionID, "rulesetVersionId"),
         FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty(), FIELD(Exception, "exception").OmitEmpty());
};

struct ExportEvaluationAttackGroupAction {
  std::string Action;
  std::string Group;
  std::optional<RuleException> Exception;
  std::optional<AdvancedExceptions> AdvancedExceptionsList;

  FIELDS(FIELD(Action, "action"), FIELD(Group, "group"), FIELD(Exception, "exception").OmitEmpty(),
         FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty());
};

struct ExportEvaluationRuleAction {
  std::string Action;
  int ID = 0;
  std::optional<RuleConditions> Conditions;
  std::optional<RuleException> Exception;
  std::optional<AdvancedExceptions> AdvancedExceptionsList;

  FIELDS(FIELD(Action, "action"), FIELD(ID, "id"), FIELD(Conditions, "conditions").OmitEmpty(),
         FIELD(Exception, "exception").OmitEmpty(), FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty());
};

struct WebApplicationFirewallEvaluation {
  std::vector<ExportEvaluationAttackGroupAction> AttackGroupActions;
  int EvaluationID = 0;
  int EvaluationVersion = 0;
  std::vector<ExportEvaluationRuleAction> RuleActions;
  int RulesetVersionID = 0;

  FIELDS(FIELD(AttackGroupActions, "attackGroupActions").OmitEmpty(), FIELD(EvaluationID, "evaluationId"),
         FIELD(EvaluationVersion, "evaluationVersion"), FIELD(RuleActions, "ruleActions").OmitEmpty(),
         FIELD(RulesetVersionID, "rulesetVersionId"));
};

struct ExportWebApplicationFirewall {
  std::vector<ExportRuleAction> RuleActions;
  std::vector<ExportAttackGroupAction> AttackGroupActions;
  std::optional<WebApplicationFirewallEvaluation> Evaluation;
  std::string ThreatIntel;

  FIELDS(FIELD(RuleActions, "ruleActions").OmitEmpty(), FIELD(AttackGroupActions, "attackGroupActions").OmitEmpty(),
         FIELD(Evaluation, "evaluation").OmitEmpty(), FIELD(ThreatIntel, "threatIntel"));
};

// The action of a custom rule, an API endpoint or a reputation profile.
struct ExportAction {
  std::string Action;
  int ID = 0;

  FIELDS(FIELD(Action, "action"), FIELD(ID, "id"));
};

struct APIRequestConstraintsexp {
  std::string Action;
  std::vector<ExportAction> APIEndpoints;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(APIEndpoints, "apiEndpoints").OmitEmpty());
};

using ClientReputationReputationProfileActions = std::vector<ExportAction>;

struct ExportClientReputation {
  std::optional<ClientReputationReputationProfileActions> ReputationProfileActions;

  FIELDS(FIELD(ReputationProfileActions, "reputationProfileActions").OmitEmpty());
};

struct ExportRatePolicyAction {
  int ID = 0;
  std::string Ipv4Action;
  std::string Ipv6Action;

  FIELDS(FIELD(ID, "id"), FIELD(Ipv4Action, "ipv4Action"), FIELD(Ipv6Action, "ipv6Action"));
};

using SecurityPoliciesRatePolicyActions = std::vector<ExportRatePolicyAction>;

using IPGeoFirewall = GetIPGeoResponse;

using SecurityPoliciesPenaltyBox = GetPenaltyBoxesResponse;

struct SlowRateThresholdExp {
  int Period = 0;
  int Rate = 0;

  FIELDS(FIELD(Period, "period"), FIELD(Rate, "rate"));
};

struct DurationThresholdExp {
  int Timeout = 0;

  FIELDS(FIELD(Timeout, "timeout"));
};

struct SlowPostexp {
  std::string Action;
  std::optional<SlowRateThresholdExp> SlowRateThreshold;
  std::optional<DurationThresholdExp> DurationThreshold;

  FIELDS(FIELD(Action, "action"), FIELD(SlowRateThreshold, "slowRateThreshold").OmitEmpty(),
         FIELD(DurationThreshold, "durationThreshold").OmitEmpty());
};

// Which headers or cookies are logged.
using ExportHeaderSelection = AdvancedSettingsCookies;

struct LoggingOverridesexp {
  bool AllowSampling = false;
  ExportHeaderSelection Cookies;
  ExportHeaderSelection CustomHeaders;
  bool Override = false;
  ExportHeaderSelection StandardHeaders;

  FIELDS(FIELD(AllowSampling, "allowSampling"), FIELD(Cookies, "cookies"), FIELD(CustomHeaders, "customHeaders"),
         FIELD(Override, "override"), FIELD(StandardHeaders, "standardHeaders"));
};

struct ExportBodyType {
  std::string Type;

  FIELDS(FIELD(Type, "type"));
};

struct AttackPayloadLoggingOverrides {
  bool Enabled = false;
  ExportBodyType RequestBody;
  ExportBodyType ResponseBody;
  bool Override = false;

  FIELDS(FIELD(Enabled, "enabled"), FIELD(RequestBody, "requestBody"), FIELD(ResponseBody, "responseBody"),
         FIELD(Override, "override"));
};

struct EvasivePathMatchexp {
  bool EnablePathMatch = false;

  FIELDS(FIELD(EnablePathMatch, "enabled"));
};

struct RequestBody {
  std::string RequestBodyInspectionLimitInKB;

  FIELDS(FIELD(RequestBodyInspectionLimitInKB, "requestBodyInspectionLimitInKB"));
};

struct TransactionalEndpoints {
  std::vector<JsonObject> BotProtection;
  JsonObject BotProtectionExceptions;

  FIELDS(FIELD(BotProtection, "botProtection").OmitEmpty(),
         FIELD(BotProtectionExceptions, "botProtectionExceptions").OmitEmpty());
};

struct BotManagement {
  std::vector<JsonObject> OrbiskBotCategoryActions;
  std::vector<JsonObject> BotDetectionActions;
  JsonObject BotManagementSettings;
  std::vector<JsonObject> CustomBotCategoryActions;
  JsonObject JavascriptInjectionRules;
  std::optional<appsec::TransactionalEndpoints> TransactionalEndpoints;

  FIELDS(FIELD(OrbiskBotCategoryActions, "orbiskBotCategoryActions").OmitEmpty(),
         FIELD(BotDetectionActions, "botDetectionActions").OmitEmpty(),
         FIELD(BotManagementSettings, "botManagementSettings").OmitEmpty(),
         FIELD(CustomBotCategoryActions, "customBotCategoryActions").OmitEmpty(),
         FIELD(JavascriptInjectionRules, "javascriptInjectionRules").OmitEmpty(),
         FIELD(TransactionalEndpoints, "transactionalEndpoints").OmitEmpty());
};

struct ExportSecurityPolicy {
  std::string ID;
  std::string Name;
  bool HasRatePolicyWithAPIKey = false;
  ExportSecurityControls SecurityControls;
  ExportWebApplicationFirewall WebApplicationFirewall;
  std::vector<ExportAction> CustomRuleActions;
  std::optional<APIRequestConstraintsexp> APIRequestConstraints;
  ExportClientReputation ClientReputation;
  std::optional<SecurityPoliciesRatePolicyActions> RatePolicyActions;
  std::vector<MalwarePolicyActionBody> MalwarePolicyActions;
  std::optional<appsec::IPGeoFirewall> IPGeoFirewall;
  std::optional<SecurityPoliciesPenaltyBox> PenaltyBox;
  std::optional<SecurityPoliciesPenaltyBox> EvaluationPenaltyBox;
  std::optional<SlowPostexp> SlowPost;
  std::optional<LoggingOverridesexp> LoggingOverrides;
  std::optional<appsec::AttackPayloadLoggingOverrides> AttackPayloadLoggingOverrides;
  std::optional<GetAdvancedSettingsPragmaResponse> PragmaHeader;
  std::optional<EvasivePathMatchexp> EvasivePathMatch;
  std::optional<appsec::RequestBody> RequestBody;
  std::optional<appsec::BotManagement> BotManagement;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"), FIELD(HasRatePolicyWithAPIKey, "hasRatePolicyWithApiKey"),
         FIELD(SecurityControls, "securityControls"), FIELD(WebApplicationFirewall, "webApplicationFirewall"),
         FIELD(CustomRuleActions, "customRuleActions").OmitEmpty(),
         FIELD(APIRequestConstraints, "apiRequestConstraints").OmitEmpty(), FIELD(ClientReputation, "clientReputation"),
         FIELD(RatePolicyActions, "ratePolicyActions").OmitEmpty(),
         FIELD(MalwarePolicyActions, "malwarePolicyActions").OmitEmpty(),
         FIELD(IPGeoFirewall, "ipGeoFirewall").OmitEmpty(), FIELD(PenaltyBox, "penaltyBox").OmitEmpty(),
         FIELD(EvaluationPenaltyBox, "evaluationPenaltyBox").OmitEmpty(), FIELD(SlowPost, "slowPost").OmitEmpty(),
         FIELD(LoggingOverrides, "loggingOverrides").OmitEmpty(),
         FIELD(AttackPayloadLoggingOverrides, "attackPayloadLoggingOverrides").OmitEmpty(),
         FIELD(PragmaHeader, "pragmaHeader").OmitEmpty(), FIELD(EvasivePathMatch, "evasivePathMatch").OmitEmpty(),
         FIELD(RequestBody, "requestBody").OmitEmpty(), FIELD(BotManagement, "botManagement").OmitEmpty());
};

// Settings of the whole configuration.

struct Siemexp {
  bool EnableForAllPolicies = false;
  bool EnableSiem = false;
  bool EnabledCrawlgateSiemEvents = false;
  std::vector<std::string> FirewallPolicyIds;
  int SiemDefinitionID = 0;

  FIELDS(FIELD(EnableForAllPolicies, "enableForAllPolicies").OmitEmpty(), FIELD(EnableSiem, "enableSiem"),
         FIELD(EnabledCrawlgateSiemEvents, "enabledCrawlgateSiemEvents").OmitEmpty(),
         FIELD(FirewallPolicyIds, "firewallPolicyIds").OmitEmpty(),
         FIELD(SiemDefinitionID, "siemDefinitionId").OmitEmpty());
};

struct Loggingexp {
  bool AllowSampling = false;
  ExportHeaderSelection Cookies;
  ExportHeaderSelection CustomHeaders;
  ExportHeaderSelection StandardHeaders;

  FIELDS(FIELD(AllowSampling, "allowSampling"), FIELD(Cookies, "cookies"), FIELD(CustomHeaders, "customHeaders"),
         FIELD(StandardHeaders, "standardHeaders"));
};

struct AttackPayloadLogging {
  bool Enabled = false;
  ExportBodyType RequestBody;
  ExportBodyType ResponseBody;

  FIELDS(FIELD(Enabled, "enabled"), FIELD(RequestBody, "requestBody"), FIELD(ResponseBody, "responseBody"));
};

using ExportPrefetch = GetAdvancedSettingsPrefetchResponse;

struct PIILearningexp {
  bool EnablePIILearning = false;

  FIELDS(FIELD(EnablePIILearning, "enabled"));
};

struct AdvancedOptionsexp {
  std::optional<Loggingexp> Logging;
  std::optional<appsec::AttackPayloadLogging> AttackPayloadLogging;
  std::optional<EvasivePathMatchexp> EvasivePathMatch;
  ExportPrefetch Prefetch;
  std::optional<GetAdvancedSettingsPragmaResponse> PragmaHeader;
  std::optional<appsec::RequestBody> RequestBody;
  std::optional<PIILearningexp> PIILearning;

  FIELDS(FIELD(Logging, "logging"), FIELD(AttackPayloadLogging, "attackPayloadLogging"),
         FIELD(EvasivePathMatch, "evasivePathMatch").OmitEmpty(), FIELD(Prefetch, "prefetch"),
         FIELD(PragmaHeader, "pragmaHeader").OmitEmpty(), FIELD(RequestBody, "requestBody").OmitEmpty(),
         FIELD(PIILearning, "piiLearning").OmitEmpty());
};

struct ExportDenyParameter {
  std::string DisplayName;
  std::string Name;
  std::string Value;

  FIELDS(FIELD(DisplayName), FIELD(Name, "name"), FIELD(Value, "value"));
};

struct ExportCustomDeny {
  std::string Description;
  std::string Name;
  std::string ID;
  std::optional<std::vector<ExportDenyParameter>> Parameters;

  FIELDS(FIELD(Description, "description").OmitEmpty(), FIELD(Name, "name"), FIELD(ID, "id"),
         FIELD(Parameters, "parameters"));
};

using CustomDenyListexp = std::vector<ExportCustomDeny>;

struct EffectiveSecurityControls {
  bool ApplyApplicationLayerControls = false;
  bool ApplyRateControls = false;
  bool ApplySlowPostControls = false;

  FIELDS(FIELD(ApplyApplicationLayerControls, "applyApplicationLayerControls").OmitEmpty(),
         FIELD(ApplyRateControls, "applyRateControls").OmitEmpty(),
         FIELD(ApplySlowPostControls, "applySlowPostControls").OmitEmpty());
};

struct EvaluatingSecurityPolicy {
  appsec::EffectiveSecurityControls EffectiveSecurityControls;
  std::vector<std::string> Hostnames;
  std::string SecurityPolicyID;

  FIELDS(FIELD(EffectiveSecurityControls, "EffectiveSecurityControls"), FIELD(Hostnames, "hostnames").OmitEmpty(),
         FIELD(SecurityPolicyID, "id"));
};

struct Evaluating {
  std::vector<EvaluatingSecurityPolicy> SecurityPolicies;

  FIELDS(FIELD(SecurityPolicies, "securityPolicies").OmitEmpty());
};

struct ResponseActions {
  std::vector<JsonObject> ChallengeActions;
  std::vector<JsonObject> ConditionalActions;
  std::vector<JsonObject> CustomDenyActions;
  std::vector<JsonObject> ServeAlternateActions;
  JsonObject ChallengeInterceptionRules;
  JsonObject ChallengeInjectionRules;

  FIELDS(FIELD(ChallengeActions, "challengeActions").OmitEmpty(),
         FIELD(ConditionalActions, "conditionalActions").OmitEmpty(),
         FIELD(CustomDenyActions, "customDenyActions").OmitEmpty(),
         FIELD(ServeAlternateActions, "serveAlternateActions").OmitEmpty(),
         FIELD(ChallengeInterceptionRules, "challengeInterceptionRules").OmitEmpty(),
         FIELD(ChallengeInjectionRules, "challengeInjectionRules").OmitEmpty());
};

struct AdvancedSettings {
  JsonObject BotAnalyticsCookieSettings;
  JsonObject ClientSideSecuritySettings;
  JsonObject TransactionalEndpointProtectionSettings;

  FIELDS(FIELD(BotAnalyticsCookieSettings, "botAnalyticsCookieSettings").OmitEmpty(),
         FIELD(ClientSideSecuritySettings, "clientSideSecuritySettings").OmitEmpty(),
         FIELD(TransactionalEndpointProtectionSettings, "transactionalEndpointProtectionSettings").OmitEmpty());
};

struct GetExportConfigurationResponse {
  int ConfigID = 0;
  std::string ConfigName;
  int Version = 0;
  int BasedOn = 0;
  ExportStatus Staging;
  ExportStatus Production;
  Time CreateDate;
  std::string CreatedBy;
  std::optional<std::vector<std::string>> SelectedHosts;
  std::optional<std::vector<std::string>> SelectableHosts;
  std::optional<std::vector<ExportRatePolicy>> RatePolicies;
  std::optional<std::vector<ExportReputationProfile>> ReputationProfiles;
  std::optional<std::vector<ExportCustomRule>> CustomRules;
  std::optional<std::vector<ExportRuleset>> Rulesets;
  ExportMatchTargets MatchTargets;
  std::optional<std::vector<ExportSecurityPolicy>> SecurityPolicies;
  std::optional<Siemexp> Siem;
  std::optional<AdvancedOptionsexp> AdvancedOptions;
  std::optional<CustomDenyListexp> CustomDenyList;
  appsec::Evaluating Evaluating;
  std::vector<MalwarePolicyBody> MalwarePolicies;
  std::vector<JsonObject> CustomBotCategories;
  std::vector<JsonObject> CustomDefinedBots;
  std::vector<std::string> CustomBotCategorySequence;
  std::vector<JsonObject> CustomClients;
  std::vector<std::string> CustomClientSequence;
  std::optional<appsec::ResponseActions> ResponseActions;
  std::optional<appsec::AdvancedSettings> AdvancedSettings;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ConfigName, "configName"), FIELD(Version, "version"),
         FIELD(BasedOn, "basedOn"), FIELD(Staging, "staging"), FIELD(Production, "production"), FIELD(CreateDate),
         FIELD(CreatedBy, "createdBy"), FIELD(SelectedHosts, "selectedHosts"),
         FIELD(SelectableHosts, "selectableHosts"), FIELD(RatePolicies, "ratePolicies"),
         FIELD(ReputationProfiles, "reputationProfiles"), FIELD(CustomRules, "customRules"),
         FIELD(Rulesets, "rulesets"), FIELD(MatchTargets, "matchTargets"), FIELD(SecurityPolicies, "securityPolicies"),
         FIELD(Siem, "siem").OmitEmpty(), FIELD(AdvancedOptions, "advancedOptions").OmitEmpty(),
         FIELD(CustomDenyList, "customDenyList").OmitEmpty(), FIELD(Evaluating, "evaluating").OmitEmpty(),
         FIELD(MalwarePolicies, "malwarePolicies").OmitEmpty(),
         FIELD(CustomBotCategories, "customBotCategories").OmitEmpty(),
         FIELD(CustomDefinedBots, "customDefinedBots").OmitEmpty(),
         FIELD(CustomBotCategorySequence, "customBotCategorySequence").OmitEmpty(),
         FIELD(CustomClients, "customClients").OmitEmpty(),
         FIELD(CustomClientSequence, "customClientSequence").OmitEmpty(),
         FIELD(ResponseActions, "responseActions").OmitEmpty(),
         FIELD(AdvancedSettings, "advancedSettings").OmitEmpty());
};

// The smaller layout, which leaves out the malware and bot-management sections and a few fields besides.

struct ExportsRatePolicy {
  std::optional<std::vector<ExportMatchOption>> AdditionalMatchOptions;
  bool AllTraffic = false;
  int AverageThreshold = 0;
  int BurstThreshold = 0;
  std::string ClientIdentifier;
  Time CreateDate;
  std::string Description;
  std::optional<RatePolicyFileExtensions> FileExtensions;
  std::optional<RatePoliciesHosts> Hosts;
  std::vector<std::string> Hostnames;
  int ID = 0;
  std::string MatchType;
  std::string Name;
  std::optional<RatePoliciesPath> Path;
  std::string PathMatchType;
  bool PathURIPositiveMatch = false;
  std::optional<RatePoliciesQueryParameters> QueryParameters;
  std::string RequestType;
  bool SameActionOnIpv6 = false;
  std::string Type;
  Time UpdateDate;
  bool UseXForwardForHeaders = false;
  bool Used = false;

  FIELDS(FIELD(AdditionalMatchOptions, "additionalMatchOptions"), FIELD(AllTraffic, "allTraffic").OmitEmpty(),
         FIELD(AverageThreshold, "averageThreshold"), FIELD(BurstThreshold, "burstThreshold"),
         FIELD(ClientIdentifier, "clientIdentifier"), FIELD(CreateDate), FIELD(Description, "description").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(Hosts, "hosts").OmitEmpty(),
         FIELD(Hostnames, "hostnames").OmitEmpty(), FIELD(ID, "id"), FIELD(MatchType, "matchType"), FIELD(Name, "name"),
         FIELD(Path, "path").OmitEmpty(), FIELD(PathMatchType, "pathMatchType").OmitEmpty(),
         FIELD(PathURIPositiveMatch, "pathUriPositiveMatch"), FIELD(QueryParameters, "queryParameters").OmitEmpty(),
         FIELD(RequestType, "requestType"), FIELD(SameActionOnIpv6, "sameActionOnIpv6"), FIELD(Type, "type"),
         FIELD(UpdateDate), FIELD(UseXForwardForHeaders, "useXForwardForHeaders"), FIELD(Used));
};

struct ConditionExp {
  std::string Type;
  bool PositiveMatch = false;
  std::optional<RawJson> Name;
  std::optional<RawJson> NameCase;
  std::optional<RawJson> NameWildcard;
  std::optional<RawJson> Value;
  std::optional<RawJson> ValueCase;
  std::optional<RawJson> ValueWildcard;

  FIELDS(FIELD(Type, "type"), FIELD(PositiveMatch, "positiveMatch"), FIELD(Name, "name").OmitEmpty(),
         FIELD(NameCase, "nameCase").OmitEmpty(), FIELD(NameWildcard, "nameWildcard").OmitEmpty(),
         FIELD(Value, "value").OmitEmpty(), FIELD(ValueCase, "valueCase").OmitEmpty(),
         FIELD(ValueWildcard, "valueWildcard").OmitEmpty());
};

using ConditionsExp = std::vector<ConditionExp>;

struct ExportsCustomRule {
  std::optional<ConditionsExp> Conditions;
  std::string Description;
  int ID = 0;
  std::string Name;
  bool RuleActivated = false;
  bool Structured = false;
  std::optional<std::vector<std::string>> Tag;
  int Version = 0;

  FIELDS(FIELD(Conditions, "conditions").OmitEmpty(), FIELD(Description, "description").OmitEmpty(), FIELD(ID, "id"),
         FIELD(Name, "name"), FIELD(RuleActivated), FIELD(Structured), FIELD(Tag, "tag"), FIELD(Version));
};

struct ExportsApiTarget {
  int Sequence = 0;
  int ID = 0;
  std::string Type;
  std::vector<ExportApi> Apis;
  ExportApiTargetPolicy SecurityPolicy;
  std::vector<ExportApiTargetBypassList> BypassNetworkLists;

  FIELDS(FIELD(Sequence), FIELD(ID, "id").OmitEmpty(), FIELD(Type, "type").OmitEmpty(), FIELD(Apis, "apis").OmitEmpty(),
         FIELD(SecurityPolicy, "securityPolicy").OmitEmpty(),
         FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty());
};

struct ExportsMatchTargets {
  std::vector<ExportsApiTarget> APITargets;
  std::optional<std::vector<ExportWebsiteTarget>> WebsiteTargets;

  FIELDS(FIELD(APITargets, "apiTargets").OmitEmpty(), FIELD(WebsiteTargets, "websiteTargets"));
};

struct ExportsRuleAction {
  std::string Action;
  int ID = 0;
  int RulesetVersionID = 0;
  std::optional<RuleConditions> Conditions;
  std::optional<RuleException> Exception;

  FIELDS(FIELD(Action, "action"), FIELD(ID, "id"), FIELD(RulesetVersionID, "rulesetVersionId"),
         FIELD(Conditions, "conditions").OmitEmpty(), FIELD(Exception, "exception").OmitEmpty());
};

struct ExportsWebApplicationFirewall {
  std::vector<ExportsRuleAction> RuleActions;
  std::vector<ExportAttackGroupAction> AttackGroupActions;
  std::optional<WebApplicationFirewallEvaluation> Evaluation;
  std::string ThreatIntel;

  FIELDS(FIELD(RuleActions, "ruleActions").OmitEmpty(), FIELD(AttackGroupActions, "attackGroupActions").OmitEmpty(),
         FIELD(Evaluation, "evaluation").OmitEmpty(), FIELD(ThreatIntel, "threatIntel"));
};

using ExportsNetworkLists = IPGeoNetworkLists;

struct ExportsGeoControls {
  ExportsNetworkLists BlockedIPNetworkLists;

  FIELDS(FIELD(BlockedIPNetworkLists, "blockedIPNetworkLists"));
};

struct ExportsIPControls {
  ExportsNetworkLists AllowedIPNetworkLists;
  ExportsNetworkLists BlockedIPNetworkLists;

  FIELDS(FIELD(AllowedIPNetworkLists, "allowedIPNetworkLists"), FIELD(BlockedIPNetworkLists, "blockedIPNetworkLists"));
};

struct ExportsUkraineGeoControl {
  appsec::UkraineGeoControl UkraineGeoControl;

  FIELDS(FIELD(UkraineGeoControl, "UkraineGeoControl"));
};

struct ExportsIPGeoFirewall {
  std::string Block;
  ExportsGeoControls GeoControls;
  ExportsIPControls IPControls;
  ExportsUkraineGeoControl UkraineGeoControls;

  FIELDS(FIELD(Block, "block"), FIELD(GeoControls, "geoControls"), FIELD(IPControls, "ipControls"),
         FIELD(UkraineGeoControls, "ukraineGeoControl"));
};

struct ExportsSecurityPolicy {
  std::string ID;
  std::string Name;
  bool HasRatePolicyWithAPIKey = false;
  ExportSecurityControls SecurityControls;
  ExportsWebApplicationFirewall WebApplicationFirewall;
  std::vector<ExportAction> CustomRuleActions;
  std::optional<APIRequestConstraintsexp> APIRequestConstraints;
  ExportClientReputation ClientReputation;
  std::optional<SecurityPoliciesRatePolicyActions> RatePolicyActions;
  ExportsIPGeoFirewall IPGeoFirewall;
  std::optional<SecurityPoliciesPenaltyBox> PenaltyBox;
  std::optional<SecurityPoliciesPenaltyBox> EvaluationPenaltyBox;
  std::optional<SlowPostexp> SlowPost;
  std::optional<LoggingOverridesexp> LoggingOverrides;
  std::optional<appsec::AttackPayloadLoggingOverrides> AttackPayloadLoggingOverrides;
  std::optional<GetAdvancedSettingsPragmaResponse> PragmaHeader;
  std::optional<EvasivePathMatchexp> EvasivePathMatch;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"), FIELD(HasRatePolicyWithAPIKey, "hasRatePolicyWithApiKey"),
         FIELD(SecurityControls, "securityControls"), FIELD(WebApplicationFirewall, "webApplicationFirewall"),
         FIELD(CustomRuleActions, "customRuleActions").OmitEmpty(),
         FIELD(APIRequestConstraints, "apiRequestConstraints").OmitEmpty(), FIELD(ClientReputation, "clientReputation"),
         FIELD(RatePolicyActions, "ratePolicyActions").OmitEmpty(), FIELD(IPGeoFirewall, "ipGeoFirewall"),
         FIELD(PenaltyBox, "penaltyBox").OmitEmpty(), FIELD(EvaluationPenaltyBox, "evaluationPenaltyBox").OmitEmpty(),
         FIELD(SlowPost, "slowPost").OmitEmpty(), FIELD(LoggingOverrides, "loggingOverrides").OmitEmpty(),
         FIELD(AttackPayloadLoggingOverrides, "attackPayloadLoggingOverrides").OmitEmpty(),
         FIELD(PragmaHeader, "pragmaHeader").OmitEmpty(), FIELD(EvasivePathMatch, "evasivePathMatch").OmitEmpty());
};

struct ExportsEvaluating {
  std::vector<EvaluatingSecurityPolicy> SecurityPolicies;

  FIELDS(FIELD(SecurityPolicies, "SecurityPolicies").OmitEmpty());
};

struct GetExportConfigurationsResponse {
  int ConfigID = 0;
  std::string ConfigName;
  int Version = 0;
  int BasedOn = 0;
  ExportStatus Staging;
  ExportStatus Production;
  Time CreateDate;
  std::string CreatedBy;
  std::optional<std::vector<std::string>> SelectedHosts;
  std::optional<std::vector<std::string>> SelectableHosts;
  std::optional<std::vector<ExportsRatePolicy>> RatePolicies;
  std::optional<std::vector<ExportReputationProfile>> ReputationProfiles;
  std::optional<std::vector<ExportsCustomRule>> CustomRules;
  std::optional<std::vector<ExportRuleset>> Rulesets;
  ExportsMatchTargets MatchTargets;
  std::optional<std::vector<ExportsSecurityPolicy>> SecurityPolicies;
  std::optional<Siemexp> Siem;
  std::optional<AdvancedOptionsexp> AdvancedOptions;
  std::optional<CustomDenyListexp> CustomDenyList;
  ExportsEvaluating Evaluating;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ConfigName, "configName"), FIELD(Version, "version"),
         FIELD(BasedOn, "basedOn"), FIELD(Staging, "staging"), FIELD(Production, "production"), FIELD(CreateDate),
         FIELD(CreatedBy, "createdBy"), FIELD(SelectedHosts, "selectedHosts"),
         FIELD(SelectableHosts, "selectableHosts"), FIELD(RatePolicies, "ratePolicies"),
         FIELD(ReputationProfiles, "reputationProfiles"), FIELD(CustomRules, "customRules"),
         FIELD(Rulesets, "rulesets"), FIELD(MatchTargets, "matchTargets"), FIELD(SecurityPolicies, "securityPolicies"),
         FIELD(Siem, "siem").OmitEmpty(), FIELD(AdvancedOptions, "advancedOptions").OmitEmpty(),
         FIELD(CustomDenyList, "customDenyList").OmitEmpty(), FIELD(Evaluating, "evaluating"));
};

}  // namespace orbisk::appsec

namespace orbisk::record {

// Its table is compiled once, in export.cpp, and not in each file that encodes it.
extern template const Type& TypeOf<appsec::GetExportConfigurationResponse>();

}  // namespace orbisk::record
