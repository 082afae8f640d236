// The export of a configuration version, in both layouts.
#include "apiclient/appsec/export.h"

#include "base/text.h"
#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

INSTANTIATE_TEST_SUITE_P(Exports, Operations,
                         testing::ValuesIn(std::vector<Row>{
                             {Of(&Client::GetExportConfiguration, {7, 3}),
                              "GetExportConfiguration",
                              "get export configuration",
                              "GET ~/export/configs/7/versions/3",
                              "",
                              {200}},
                             {Of(&Client::GetExportConfigurations, {7, 3}),
                              "GetExportConfigurations",
                              "get export configurations",
                              "GET ~/export/configs/7/versions/3",
                              "",
                              {200}},
                         }),
                         RowName);

// A version with something in every section, in the order and form in which the record writes it.
constexpr char kExport[] =
    R"({"configId":7,"configName":"c","version":3,"basedOn":2,"staging":{"status":"Active"},)"
    R"("production":{"status":"Inactive"},"createdBy":"u","selectedHosts":["a.example"],"selectableHosts":[],)"
    R"("ratePolicies":[{"additionalMatchOptions":[{"positiveMatch":true,"type":"IpAddressCondition",)"
    R"("values":["1.2.3.4"]}],"averageThreshold":5,"burstThreshold":8,"burstWindow":0,"clientIdentifier":"ip",)"
    R"("condition":{"atomicConditions":[{"className":"RequestHeaderCondition","positiveMatch":true,"name":["h"]}]},)"
    R"("fileExtensions":{"positiveMatch":false,"values":["jpg"]},"hosts":{"values":[],"positiveMatch":true},)"
    R"("id":11,"matchType":"path","name":"r","path":{"positiveMatch":true,"values":["/a"]},)"
    R"("pathUriPositiveMatch":true,"queryParameters":[{"name":"q","positiveMatch":true,"valueInRange":false,)"
    R"("values":["1"]}],"requestType":"ClientRequest","sameActionOnIpv6":true,"type":"WAF",)"
    R"("useXForwardForHeaders":false}],)"
    R"("reputationProfiles":[{"condition":{"atomicConditions":[{"checkIps":"connecting","className":"AsNumberCondition",)"
    R"("index":1,"positiveMatch":true,"value":["1"],"name":["n"],"nameCase":true,"nameWildcard":false,)"
    R"("valueCase":true,"valueWildcard":true,"host":["h.example"]}],"positiveMatch":false},"context":"WEBSCRP",)"
    R"("id":12,"name":"p","sharedIpHandling":"NON_SHARED","threshold":5}],)"
    R"("customRules":[{"id":13,"name":"cr","description":"d","tag":["t"],"conditions":[{"name":["x"],)"
    R"("nameCase":false,"positiveMatch":true,"type":"requestHeaderMatch","value":["v"],"valueExactMatch":true}],)"
    R"("effectiveTimePeriod":{"endDate":"e","startDate":"s"},"samplingRate":10,"loggingOptions":{"id":"x","b":1},)"
    R"("operation":"AND"}],)"
    R"("rulesets":[{"id":14,"rulesetVersionId":15,"type":"WAF","releaseDate":"2024-01-02T03:04:05Z",)"
    R"("rules":[{"id":16,"inspectRequestBody":true,"inspectResponseBody":false,"outdated":false,"ruleVersion":2,)"
    R"("score":5,"tag":"t","title":"x","attackGroups":["SQL"]}],"attackGroups":[{"group":"SQL","groupName":"S",)"
    R"("threshold":5}]}],)"
    R"("matchTargets":{"apiTargets":[{"sequence":1,"id":17,"targetId":17,"type":"api","apis":[{"id":1,"name":"a"}],)"
    R"("securityPolicy":{"policyId":"p_1"},"bypassNetworkLists":[{"name":"n","id":"1_A"}]}],)"
    R"("websiteTargets":[{"type":"website","bypassNetworkLists":[{"id":"1_A","name":"n"}],"defaultFile":"NO_MATCH",)"
    R"("filePaths":["/*"],"hostnames":["a.example"],"id":18,"isNegativeFileExtensionMatch":false,)"
    R"("isNegativePathMatch":true,"securityPolicy":{"policyId":"p_1"}}]},)"
    R"("securityPolicies":[{"id":"p_1","name":"Main","hasRatePolicyWithApiKey":false,"securityControls":)"
    R"({"applyApiConstraints":true,"applyApplicationLayerControls":true,"applyCrawlgateControls":false,)"
    R"("applyNetworkLayerControls":true,"applyRateControls":true,"applyReputationControls":false,)"
    R"("applySlowPostControls":true,"applyMalwareControls":false},"webApplicationFirewall":{"ruleActions":)"
    R"([{"action":"deny","id":16,"rulesetVersionId":15,"conditions":[{"type":"hostMatch","hosts":["a.example"],)"
    R"("positiveMatch":true}]}],"attackGroupActions":[{"action":"alert","group":"SQL","rulesetVersionId":15}],)"
    R"("evaluation":{"evaluationId":1,"evaluationVersion":2,"ruleActions":[{"action":"alert","id":16}],)"
    R"("rulesetVersionId":15},"threatIntel":"on"},"customRuleActions":[{"action":"deny","id":13}],)"
    R"("apiRequestConstraints":{"action":"alert","apiEndpoints":[{"action":"deny","id":1}]},"clientReputation":)"
    R"({"reputationProfileActions":[{"action":"alert","id":12}]},"ratePolicyActions":[{"id":11,)"
    R"("ipv4Action":"deny","ipv6Action":"alert"}],"malwarePolicyActions":[{"id":19,"action":"deny",)"
    R"("unscannedAction":"alert"}],"ipGeoFirewall":{"block":"blockSpecificIPGeo","geoControls":)"
    R"({"blockedIPNetworkLists":{"networkList":["1_A"]}},"ukraineGeoControl":{"action":"alert"}},)"
    R"("penaltyBox":{"action":"deny","penaltyBoxProtection":true},"slowPost":{"action":"alert",)"
    R"("slowRateThreshold":{"period":60,"rate":10},"durationThreshold":{"timeout":5}},"loggingOverrides":)"
    R"({"allowSampling":true,"cookies":{"type":"all"},"customHeaders":{"type":"only","values":["x"]},)"
    R"("override":true,"standardHeaders":{"type":"none"}},"attackPayloadLoggingOverrides":{"enabled":true,)"
    R"("requestBody":{"type":"NONE"},"responseBody":{"type":"ATTACK_PAYLOAD"},"override":false},)"
    R"("pragmaHeader":{"action":"REMOVE"},"evasivePathMatch":{"enabled":true},)"
    R"("requestBody":{"requestBodyInspectionLimitInKB":"default"},"botManagement":{"botManagementSettings":)"
    R"({"a":[1,{"b":null}],"z":"y"},"transactionalEndpoints":{"botProtection":[{"k":1}]}}}],)"
    R"("siem":{"enableSiem":true,"firewallPolicyIds":["p_1"],"siemDefinitionId":1},)"
    R"("advancedOptions":{"logging":{"allowSampling":false,"cookies":{"type":"none"},"customHeaders":)"
    R"({"type":"none"},"standardHeaders":{"type":"all"}},"attackPayloadLogging":null,"prefetch":)"
    R"({"allExtensions":false,"enableAppLayer":true,"enableRateControls":false,"extensions":["cgi"]},)"
    R"("piiLearning":{"enabled":true}},)"
    R"("customDenyList":[{"name":"d","id":"deny_custom_1","parameters":[{"name":"response_status_code",)"
    R"("value":"403"}]}],"evaluating":{"securityPolicies":[{"EffectiveSecurityControls":)"
    R"({"applyRateControls":true},"hostnames":["a.example"],"id":"p_1"}]},)"
    R"("malwarePolicies":[{"id":19,"name":"m","hostnames":null,"paths":["/"]}],)"
    R"("customBotCategories":[{"b":true,"a":"x"}],"customClientSequence":["c"],)"
    R"("responseActions":{"challengeActions":[{"id":"c"}]},"advancedSettings":{"botAnalyticsCookieSettings":)"
    R"({"enabled":true}}})";

using Exports = ClientTest;

TEST_F(Exports, AreWrittenOutAsTheyWereRead) {
  Answer(200, kExport);
  const auto exported = client.GetExportConfiguration(ctx, {7, 3});
  ASSERT_EQ(Outcome(exported), "ok");
  // Free-form objects come out with their keys sorted; raw JSON keeps its order.
  EXPECT_EQ(*Encode(*exported), ReplaceAll(kExport, R"({"b":true,"a":"x"})", R"({"a":"x","b":true})"));
}

TEST_F(Exports, LeaveOutWhatTheyLack) {
  Answer(200, R"({"configId": 7, "ratePolicies": [{"id": 1, "createDate": "2024-01-01T00:00:00Z", "used": true}],
                 "matchTargets": {"websiteTargets": [{"id": 2, "sequence": 4}]}})");
  EXPECT_EQ(*Encode(*client.GetExportConfiguration(ctx, {7, 3})),
            R"({"configId":7,"configName":"","version":0,"basedOn":0,"staging":{"status":""},)"
            R"("production":{"status":""},"createdBy":"","selectedHosts":null,"selectableHosts":null,)"
            R"("ratePolicies":[{"averageThreshold":0,"burstThreshold":0,"id":1,"matchType":"","name":"",)"
            R"("pathUriPositiveMatch":false,"requestType":"","sameActionOnIpv6":false,"type":"",)"
            R"("useXForwardForHeaders":false}],"reputationProfiles":null,"customRules":null,"rulesets":null,)"
            R"("matchTargets":{"websiteTargets":[{"type":"","defaultFile":"","id":2,)"
            R"("isNegativeFileExtensionMatch":false,"isNegativePathMatch":false,"securityPolicy":{"policyId":""}}]},)"
            R"("securityPolicies":null,"evaluating":{}})");
}

TEST_F(Exports, OfTheSmallerLayoutDropTheRest) {
  Answer(200, kExport);
  const auto exported = client.GetExportConfigurations(ctx, {7, 3});
  ASSERT_EQ(Outcome(exported), "ok");
  const std::string text = *Encode(*exported);
  for (const char* gone : {"botManagement", "malwarePolicies", "malwarePolicyActions", "requestBodyInspectionLimitInKB",
                           "customBotCategories", "responseActions", "advancedSettings", "burstWindow",
                           "RequestHeaderCondition", "samplingRate", "\"targetId\"", "\"sequence\""}) {
    EXPECT_FALSE(text.contains(gone)) << gone;
  }
  const ExportsSecurityPolicy& policy = exported->SecurityPolicies->front();
  EXPECT_EQ(*Encode(policy.IPGeoFirewall),
            R"({"block":"blockSpecificIPGeo","geoControls":{"blockedIPNetworkLists":{"networkList":["1_A"]}},)"
            R"("ipControls":{"allowedIPNetworkLists":{},"blockedIPNetworkLists":{}},)"
            R"("ukraineGeoControl":{"UkraineGeoControl":{"action":""}}})");
  EXPECT_EQ(*Encode(exported->Evaluating),  // Its key also reads "securityPolicies".
            R"({"SecurityPolicies":[{"EffectiveSecurityControls":{"applyRateControls":true},)"
            R"("hostnames":["a.example"],"id":"p_1"}]})");
  EXPECT_EQ(*Encode(exported->CustomRules->front()),
            R"({"conditions":[{"type":"requestHeaderMatch","positiveMatch":true,"name":["x"],"nameCase":false,)"
            R"("value":["v"]}],"description":"d","id":13,"name":"cr","tag":["t"]})");
}

}  // namespace
}  // namespace orbisk::appsec
