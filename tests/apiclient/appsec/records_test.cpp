// The records of rules, settings and policies as callers write them out again: what each keeps, leaves out and adds.
#include <gmock/gmock.h>

#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/custom_deny.h"
#include "apiclient/appsec/custom_rule.h"
#include "apiclient/appsec/eval.h"
#include "apiclient/appsec/ip_geo.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "apiclient/appsec/rule.h"
#include "apiclient/appsec/siem.h"
#include "apiclient/appsec/tuning.h"
#include "apiclient/appsec/waf_mode.h"
#include "tests/support/outcome.h"

namespace orbisk::appsec {
namespace {

using test::Outcome;

// Pins what happens to a record that is decoded from JSON and encoded again: which fields survive,
// which are dropped and which are added with blank values. Fixtures holds pairs of texts for many
// record types, and Of hides the type of each behind a function so that a single loop can run
// them. AreWrittenAgainAsTheyWereRead is that loop; it compares exact text, so the order of keys
// counts too. The later tests decode directly and cover what the pairs cannot show: refused input,
// the test for an empty condition exception, and the ID of a custom deny action.
struct Fixture {
  // Used only to name the record in a failure message.
  std::string record;
  // The record type appears only inside the function, which lets rows of different types share one
  // vector.
  std::function<Result<std::string>(std::string_view)> again;  // Decoded, then encoded.
  // Must be compact JSON in the encoder's key order when it also serves as the expected output; a
  // single extra blank would then fail the row.
  std::string read;
  // An object that loses all its fields has to be given as "{}", since an empty text here selects
  // the comparison with the input.
  std::string written;  // Empty when it is what was read.
};

// T is named by the caller, as it cannot be deduced from the texts. Leaving out the last argument
// claims that the record is written exactly as it was read.
template <class T>
Fixture Of(std::string record, std::string read, std::string written = "") {
  // The return type is spelled out so that a failed decode and an encoded text can both leave the
  // lambda as a Result.
  return {std::move(record), [](std::string_view text) -> Result<std::string> { return Encode(TRY(Decode<T>(text))); },
          std::move(read), std::move(written)};
}

// Conditions and exceptions at every depth, each list with its absent, empty and filled forms apart.
const char* const kRuleConditionException =
    R"({"conditions":[{"type":"requestHeaderMatch","header":"h","name":"n","positiveMatch":false,"value":"v",)"
    R"("valueWildcard":true}],"exception":{"anyHeaderCookieOrParam":["a"],"specificHeaderCookieOrParamNameValue":)"
    R"({"name":"n"},"specificHeaderCookieOrParamNames":[],"specificHeaderCookieOrParamPrefix":{},)"
    R"("specificHeaderCookieParamXmlOrJsonNames":[{"names":["x"],"selector":"JSON_PAIRS","wildcard":true}]},)"
    R"("advancedExceptions":{"conditionOperator":"AND","conditions":[],"headerCookieOrParamValues":)"
    R"([{"criteria":[{"hostnames":["h"]}],"valueWildcard":false,"values":["v"]}],)"
    R"("specificHeaderCookieOrParamNameValue":[{"namesValues":[{"names":["n"],"values":null}],"selector":"s",)"
    R"("valueWildcard":false,"wildcard":false}],"specificHeaderCookieParamXmlOrJsonNames":[{"criteria":[]}]}})";

// Types that look alike differ in what they write, so a row holds for its own type only.
// GetCustomRuleResponse drops the id 60, while CreateCustomRuleResponse keeps it.
// GetPenaltyBoxResponse adds a blank action, while GetPenaltyBoxesResponse drops one.
// GetAdvancedSettingsPragmaResponse turns an empty excludeCondition into "{}", while
// UpdateAdvancedSettingsPragmaResponse writes null for a missing one. Absent, null and empty are
// therefore separate cases: in the rate policy row an empty values list vanishes under path but
// stays under hosts. Changing how one type encodes a field should not be carried over to its
// neighbours.
const std::vector<Fixture>& Fixtures() {
  // Some rows show conversions as well as omissions. In the created reputation profile the name
  // "abc" becomes ["abc"], the list ["a",3,"b"] loses its number and becomes ["a","b"], and the
  // name 5 disappears. The created custom deny action reads the number 12 and writes the text
  // "12". A missing evaluationPeriodStart is written as 0001-01-01T00:00:00Z. Malware policies are
  // read from malwarePolicies but written under MalwarePolicies. In the rule upgrade only the
  // order changes: updatedRules moves ahead of newAttackGroups. Unknown keys, such as the one in
  // the attack groups row, are dropped without an error.
  static const std::vector<Fixture> fixtures = {
      Of<GetRuleResponse>("a rule",
                          std::string(R"({"action":"deny","conditionException":)") + kRuleConditionException + "}"),
      Of<GetRuleResponse>("a rule without conditions", R"({"action":"alert","conditionException":null})",
                          R"({"action":"alert"})"),
      Of<GetRulesResponse>("rules", R"({"ruleActions":[{"id":1,"action":"none","conditionException":{}},{}]})"),
      Of<GetAttackGroupResponse>(
          "an attack group",
          R"({"action":"alert","conditionException":{"advancedExceptions":{"specificHeaderCookieOrParamNameValue":)"
          R"([{"selector":"s"}]},"exception":{"specificHeaderCookieParamXmlOrJsonNames":[{"names":["a"]}]}}})",
          R"({"action":"alert","conditionException":{"advancedExceptions":{"specificHeaderCookieOrParamNameValue":)"
          R"([{"namesValues":null,"selector":"s","valueWildcard":false,"wildcard":false}]},"exception":)"
          R"({"specificHeaderCookieParamXmlOrJsonNames":[{"names":["a"]}]}}})"),
      Of<GetAttackGroupsResponse>("attack groups",
                                  R"({"attackGroupActions":[{"group":"SQL","action":"deny","unknown":1}]})",
                                  R"({"attackGroupActions":[{"group":"SQL","action":"deny"}]})"),
      Of<GetRuleUpgradeResponse>(
          "a rule upgrade",
          R"({"current":"1","latest":"2","ZRSToLatestUpdates":{"deletedRules":[{"id":5,"title":"t"}],)"
          R"("newAttackGroups":[{"group":3,"groupName":"g"}],"updatedRules":[]}})",
          R"({"current":"1","latest":"2","ZRSToLatestUpdates":{"deletedRules":[{"id":5,"title":"t"}],)"
          R"("updatedRules":[],"newAttackGroups":[{"group":3,"groupName":"g"}]}})"),
      Of<GetWAFModeResponse>("a mode", R"({"current":"ZRS 1","mode":"QVE_AUTO","eval":"enabled"})"),
      Of<UpdateRuleUpgradeResponse>("an upgrade", "{}", R"({"current":"","mode":"","eval":""})"),
      Of<GetTuningRecommendationsResponse>(
          "recommendations",
          R"({"ruleRecommendations":[{"description":"d","evidences":[{"hostEvidences":["h"]}],"exception":{},)"
          R"("ruleId":950002}],"evaluationPeriodEnd":"2026-01-02T03:04:05.5Z"})",
          R"({"ruleRecommendations":[{"description":"d","evidences":[{"hostEvidences":["h"]}],"exception":{},)"
          R"("ruleId":950002}],"evaluationPeriodStart":"0001-01-01T00:00:00Z",)"
          R"("evaluationPeriodEnd":"2026-01-02T03:04:05.5Z"})"),
      Of<GetAttackGroupRecommendationsResponse>("a group's recommendation", R"({"group":"SQL"})"),
      Of<GetSiemSettingsResponse>(
          "SIEM settings", "{}",
          R"({"enableForAllPolicies":false,"enableSiem":false,)"
          R"("enabledCrawlgateSiemEvents":false,"siemDefinitionId":0,"firewallPolicyIds":null})"),
      Of<GetIPGeoResponse>("an IP/geo firewall",
                           R"({"block":"blockAllTrafficExceptAllowedIPs","ipControls":{"allowedIPNetworkLists":{}},)"
                           R"("ukraineGeoControl":{"action":""}})"),
      Of<GetIPGeoResponse>("an IP/geo firewall without a block", "{}", R"({"block":""})"),
      Of<GetEvalRulesResponse>("rules under evaluation", R"({"evalRuleActions":[{"id":7,"action":"alert"}]})"),
      Of<GetEvalRuleRequest>("the request for a rule under evaluation", R"({"configId":7,"ruleId":950002})",
                             R"({"ruleId":950002})"),
      Of<UpdateEvalResponse>("an evaluation step", R"({"mode":"QVE_AUTO"})",
                             R"({"current":"","eval":"","mode":"QVE_AUTO"})"),
      Of<GetCustomRuleResponse>(
          "a custom rule",
          R"({"id":60,"name":"r","tag":[],"conditions":[{"name":["a",1],"nameCase":false,"positiveMatch":true,)"
          R"("type":"pathMatch","value":"x","useXForwardForHeaders":true}],"effectiveTimePeriod":)"
          R"({"endDate":"e","startDate":"s","status":"active"},"samplingRate":0,"loggingOptions":{"a":1},)"
          R"("operation":"AND"})",
          R"({"name":"r","tag":[],"conditions":[{"name":["a",1],"nameCase":false,"positiveMatch":true,)"
          R"("type":"pathMatch","value":"x","useXForwardForHeaders":true}],"effectiveTimePeriod":)"
          R"({"endDate":"e","startDate":"s"},"loggingOptions":{"a":1},"operation":"AND"})"),
      Of<GetCustomRuleResponse>("a custom rule without lists", R"({"name":"r"})",
                                R"({"name":"r","tag":null,"conditions":null})"),
      Of<CreateCustomRuleResponse>("a created custom rule", R"({"id":60,"name":"r","tag":null,"conditions":[]})"),
      Of<GetCustomRulesResponse>("custom rules",
                                 R"({"customRules":[{"id":1,"link":"l","name":"n","status":"unused","version":2,)"
                                 R"("samplingRate":0}]})"),
      Of<GetCustomRuleActionsResponse>("custom rule actions",
                                       R"([{"action":"deny","canUseAdvancedActions":false,"ruleId":60}])",
                                       R"([{"action":"deny","ruleId":60}])"),
      Of<GetCustomDenyResponse>(
          "a custom deny action",
          R"({"id":"deny_custom_1","name":"d","parameters":[{"displayName":"x","name":"n","value":"v"}]})",
          R"({"name":"d","parameters":[{"name":"n","value":"v"}]})"),
      Of<CreateCustomDenyResponse>("a created custom deny action", R"({"description":"x","name":"d","id":12})",
                                   R"({"description":"x","name":"d","id":"12","parameters":null})"),
      Of<GetAdvancedSettingsLoggingResponse>(
          "logging", R"({"override":true,"allowSampling":true,"cookies":{"type":"all"},"customHeaders":{}})"),
      Of<GetAdvancedSettingsLoggingResponse>("logging without sections", "{}", R"({"allowSampling":false})"),
      Of<UpdateAdvancedSettingsLoggingResponse>(
          "written logging", R"({"override":true})",
          R"({"override":true,"allowSampling":false,"cookies":{"type":""},"customHeaders":{"type":""},)"
          R"("standardHeaders":{"type":""}})"),
      Of<RemoveAdvancedSettingsLoggingResponse>(
          "reset logging", R"({"cookies":{"type":"none","values":["x"]}})",
          R"({"override":false,"allowSampling":false,"cookies":{"type":"none"},"customHeaders":{"type":""},)"
          R"("standardHeaders":{"type":""}})"),
      Of<GetAdvancedSettingsAttackPayloadLoggingResponse>(
          "attack payload logging", R"({"override":false,"enabled":true,"requestBody":{"type":"NONE"},)"
                                    R"("responseBody":{"type":"ATTACK_PAYLOAD"}})"),
      Of<GetAdvancedSettingsAttackPayloadLoggingResponse>(
          "attack payload logging without override", R"({"enabled":true})",
          R"({"enabled":true,"requestBody":{"type":""},"responseBody":{"type":""}})"),
      Of<GetAdvancedSettingsRequestBodyResponse>("a request body limit", R"({"requestBodyInspectionLimitInKB":"16"})"),
      Of<GetAdvancedSettingsPragmaResponse>(
          "the pragma header", R"({"action":"REMOVE","excludeCondition":[{"type":"ipMatch","value":["1.2.3.4"]}]})",
          R"({"action":"REMOVE","excludeCondition":[{"type":"ipMatch","positiveMatch":false,"header":"",)"
          R"("value":["1.2.3.4"],"name":"","valueCase":false,"valueWildcard":false,"useHeaders":false}]})"),
      Of<GetAdvancedSettingsPragmaResponse>("the pragma header without conditions", R"({"excludeCondition":[]})", "{}"),
      Of<UpdateAdvancedSettingsPragmaResponse>("the written pragma header", "{}",
                                               R"({"action":"","conditionOperator":"","excludeCondition":null})"),
      Of<GetAdvancedSettingsPrefetchResponse>("prefetch", R"({"enableAppLayer":true,"extensions":[]})",
                                              R"({"allExtensions":false,"enableAppLayer":true,)"
                                              R"("enableRateControls":false})"),
      Of<AdvancedSettingsPIILearningResponse>("PII learning", R"({"enablePiiLearning":true})"),
      Of<MalwarePoliciesResponse>(
          "malware policies",
          R"({"malwarePolicies":[{"id":5,"name":"m","description":"","hostnames":[],"paths":null,)"
          R"("contentTypes":[{"name":"c","encodedContentAttributes":[{"path":"p"}]}],"logFilename":false}]})",
          R"({"MalwarePolicies":[{"id":5,"name":"m","hostnames":[],"paths":null,"contentTypes":[{"name":"c",)"
          R"("encodedContentAttributes":[{"path":"p","encoding":null}]}]}]})"),
      Of<GetMalwarePolicyActionsResponse>("malware actions", R"({"malwarePolicyActions":[{"id":5}]})",
                                          R"({"malwarePolicyActions":[{"id":5,"action":"","unscannedAction":""}]})"),
      Of<GetMalwareContentTypesResponse>("malware content types", R"({"malwareContentTypes":["application/json"]})"),
      Of<GetRatePolicyResponse>(
          "a rate policy",
          R"({"id":9,"configId":7,"name":"r","averageThreshold":0,"useXForwardForHeaders":false,)"
          R"("sameActionOnIpv6":true,"path":{"positiveMatch":true,"values":[]},"pathUriPositiveMatch":false,)"
          R"("hosts":{"values":[],"positiveMatch":"yes"},"condition":{"atomicConditions":[{"value":[1,"a"],)"
          R"("className":"HeaderCondition","positiveMatch":false}]},"queryParameters":[],"createDate":"d","used":true})",
          R"({"name":"r","useXForwardForHeaders":false,"sameActionOnIpv6":true,"path":{"positiveMatch":true},)"
          R"("pathUriPositiveMatch":false,"hosts":{"values":[],"positiveMatch":"yes"},"condition":)"
          R"({"atomicConditions":[{"value":[1,"a"],"className":"HeaderCondition","positiveMatch":false}]},)"
          R"("queryParameters":[]})"),
      Of<GetRatePoliciesResponse>(
          "rate policies",
          R"({"ratePolicies":[{"id":9,"useXForwardForHeaders":false,"sameActionOnIpv6":false,)"
          R"("pathUriPositiveMatch":false,"used":"maybe","sameActionOnIpv":false,"apiSelectors":[{"resourceIds":null,)"
          R"("definedResources":false}]}]})",
          R"({"ratePolicies":[{"id":9,"useXForwardForHeaders":false,"sameActionOnIpv6":false,)"
          R"("pathUriPositiveMatch":false,"used":"maybe","sameActionOnIpv":false,"apiSelectors":[{)"
          R"("definedResources":false,"resourceIds":null}]}]})"),
      Of<CreateRatePolicyResponse>(
          "a written rate policy", R"({"id":9})",
          R"({"id":9,"configId":0,"configVersion":0,"matchType":"","type":"","name":"","description":"",)"
          R"("averageThreshold":0,"burstThreshold":0,"burstWindow":0,"clientIdentifier":"",)"
          R"("useXForwardForHeaders":false,"requestType":"","sameActionOnIpv6":false,"path":{"positiveMatch":false,)"
          R"("values":null},"pathMatchType":"","pathUriPositiveMatch":false,"fileExtensions":{"positiveMatch":false,)"
          R"("values":null},"hostnames":null,"queryParameters":null,"used":null})"),
      Of<GetRatePolicyActionResponse>("rate policy actions", R"({"ratePolicyActions":[{"id":9,"ipv4Action":"deny"}]})"),
      Of<GetReputationProfileResponse>(
          "a reputation profile",
          R"({"id":12,"enabled":true,"condition":{"atomicConditions":[{"checkIps":"connecting","positiveMatch":null,)"
          R"("name":["a"],"nameWildcard":true,"valueWildcard":"x"}],"positiveMatch":true},"name":"p","threshold":5})",
          R"({"condition":{"atomicConditions":[{"checkIps":"connecting","positiveMatch":null,"name":["a"],)"
          R"("nameWildcard":true,"valueWildcard":"x"}],"positiveMatch":true},"name":"p","threshold":5})"),
      Of<GetReputationProfilesResponse>(
          "reputation profiles",
          R"({"reputationProfiles":[{"condition":{"atomicConditions":[{"positiveMatch":null,)"
          R"("index":1}]},"id":12}]})",
          R"({"reputationProfiles":[{"condition":{"atomicConditions":[{"index":1}]},"id":12}]})"),
      Of<CreateReputationProfileResponse>(
          "a created reputation profile",
          R"({"id":12,"condition":{"atomicConditions":[{"name":"abc"},{"name":["a",3,"b"]},{"name":5}]}})",
          R"({"id":12,"name":"","context":"","description":"","threshold":0,"sharedIpHandling":"","condition":)"
          R"({"atomicConditions":[{"className":"","index":0,"positiveMatch":false,"name":["abc"]},{"className":"",)"
          R"("index":0,"positiveMatch":false,"name":["a","b"]},{"className":"","index":0,"positiveMatch":false}]},)"
          R"("enabled":false})"),
      Of<GetReputationAnalysisResponse>("reputation analysis", R"({"configId":7,"forwardToHTTPHeader":true})",
                                        R"({"forwardToHTTPHeader":true,"forwardSharedIPToHTTPHeaderAndSIEM":false})"),
      Of<GetPenaltyBoxResponse>("a penalty box", R"({"penaltyBoxProtection":false})", R"({"action":""})"),
      Of<GetPenaltyBoxesResponse>("penalty boxes", R"({"action":""})", "{}"),
      Of<GetSlowPostProtectionSettingResponse>("slow POST settings",
                                               R"({"action":"abort","durationThreshold":{"timeout":5}})"),
      Of<UpdateSlowPostProtectionSettingResponse>(
          "written slow POST settings", "{}",
          R"({"action":"","slowRateThreshold":{"rate":0,"period":0},"durationThreshold":{"timeout":0}})"),
  };
  // The list is built on the first call and lives until the program ends, so the reference stays
  // valid.
  return fixtures;
}

// Rows are independent of each other, and EXPECT lets the loop go on after a mismatch, so one run
// reports all the records that changed.
TEST(Records, AreWrittenAgainAsTheyWereRead) {
  for (const Fixture& fixture : Fixtures()) {
    // All rows fail at the same source line, so the trace is what tells them apart.
    SCOPED_TRACE(fixture.record);
    // An error from decoding or encoding becomes the word "failed", which no row expects, so it
    // shows up as an ordinary mismatch.
    EXPECT_EQ(fixture.again(fixture.read).ValueOr("failed"), fixture.written.empty() ? fixture.read : fixture.written);
  }
}

// Unknown keys are ignored, but a known key with a value of the wrong kind makes the whole decode
// fail, even deep inside a list.
TEST(Records, RefuseWhatDoesNotFit) {
  // Strictness belongs to the type: this record wants a boolean in positiveMatch, while the rate
  // policy rows above carry "yes" through hosts unchanged.
  EXPECT_THAT(Outcome(Decode<CreateReputationProfileResponse>(
                  R"({"condition":{"atomicConditions":[{"positiveMatch":"yes"}]}})")),
              testing::HasSubstr("expected a boolean"));
  // Only the failure is pinned here, not its wording.
  EXPECT_THAT(Outcome(Decode<GetRuleResponse>(R"({"conditionException":{"conditions":[{"positiveMatch":1.5}]}})")),
              testing::Not("ok"));
}

// A caller must be able to tell a rule that has no condition exception from one that has an
// exception with nothing in it.
TEST(Records, TellAnEmptyConditionExceptionFromNone) {
  // A missing key and an explicit null count as the same: there is none.
  EXPECT_TRUE(Decode<GetRuleResponse>(R"({"action":"deny"})")->IsEmptyConditionException());
  EXPECT_TRUE(Decode<GetRuleResponse>(R"({"conditionException":null})")->IsEmptyConditionException());
  // An empty object counts as present, so the answer is false although it holds no conditions. It
  // matches the rules row above, where {} is written again instead of being dropped.
  EXPECT_FALSE(Decode<GetRuleResponse>(R"({"conditionException":{}})")->IsEmptyConditionException());
  // Attack groups follow the same rule as single rules.
  EXPECT_FALSE(Decode<GetAttackGroupResponse>(R"({"conditionException":{}})")->IsEmptyConditionException());
  EXPECT_TRUE(Decode<GetEvalRuleResponse>(R"({"action":"alert"})")->IsEmptyConditionException());
}

// The ID may arrive as text or as a number and is always held as text. A value that fits neither
// leaves it empty and does not spoil the rest of the record.
TEST(Records, ReadACustomDenyIDAsTextOrAWholeNumber) {
  // The left side is raw JSON, so the text case carries its own quotes. Numbers are judged by
  // value and not by spelling: 4.0 is whole and reads as "4", and 1e3 reads as "1000". The
  // fraction 4.5 is neither rounded nor cut but gives an empty ID, as do null, a boolean, an
  // object and a list.
  const std::vector<std::pair<std::string, std::string>> cases = {{R"("deny_custom_1")", "deny_custom_1"},
                                                                  {"42", "42"},
                                                                  {"-7", "-7"},
                                                                  {"4.0", "4"},
                                                                  {"1e3", "1000"},
                                                                  {"4.5", ""},
                                                                  {"null", ""},
                                                                  {"true", ""},
                                                                  {"{}", ""},
                                                                  {"[]", ""}};
  for (const auto& [id, read] : cases) {
    SCOPED_TRACE(id);
    // The case is pasted in unquoted, so 42 produces {"id":42} and the first case produces a JSON
    // string.
    const auto deny = Decode<CreateCustomDenyResponse>(R"({"id":)" + id + "}");
    // Decoding has to succeed even for the values that give no ID. The assertion also keeps the
    // next line from reading a failed result.
    ASSERT_EQ(Outcome(deny), "ok");
    // An empty text is the only sign that the ID could not be used.
    EXPECT_EQ(deny->ID, read);
  }
}

}  // namespace
}  // namespace orbisk::appsec
