// The records on their own: their JSON, and the checks that go beyond a blank field.
#include "apiclient/propctl/account.h"
#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/cp_code.h"
#include "apiclient/propctl/edge_hostname.h"
#include "apiclient/propctl/hostname.h"
#include "apiclient/propctl/include.h"
#include "apiclient/propctl/include_activation.h"
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "tests/apiclient/propctl/fixture.h"

namespace orbisk::propctl {
namespace {

std::string Findings(record::Ref request) { return Validate(request).Text(); }

template <class Record>
std::string Rewritten(std::string_view text) {
  const auto record = Decode<Record>(text);
  return record.ok() ? Encode(*record).ValueOr("not written") : record.error().Text();
}

// A member under a wrong key or of a wrong type would not come back.
template <class Record>
void ExpectKept(std::string_view text) {
  EXPECT_EQ(test::json::parse(Rewritten<Record>(text), nullptr, false), test::json::parse(text));
}

TEST(Records, KeepEveryMemberOfAnAnswer) {
  ExpectKept<GetContractsResponse>(R"({"accountId":"a","contracts":{"items":[{"contractId":"c",
    "contractTypeName":"t"}]}})");
  ExpectKept<GetGroupsResponse>(R"({"accountId":"a","accountName":"n","groups":{"items":[{"groupId":"g",
    "groupName":"m","parentGroupId":"p","contractIds":["c"]}]}})");
  ExpectKept<GetProductsResponse>(R"({"accountId":"a","contractId":"c","products":{"items":[{"productName":"n",
    "productId":"p"}]}})");
  ExpectKept<GetRuleFormatsResponse>(R"({"ruleFormats":{"items":["latest"]}})");
  ExpectKept<SearchResponse>(R"({"versions":{"items":[{"accountId":"a","assetId":"s","contractId":"c",
    "edgeHostname":"e","groupId":"g","hostname":"h","productionStatus":"ACTIVE","propertyId":"p","propertyName":"n",
    "propertyVersion":1,"stagingStatus":"INACTIVE","updatedByUser":"u","updatedDate":"d"}]}})");
  ExpectKept<GetPropertyResponse>(R"({"accountId":"a","contractId":"c","groupId":"g","etag":"e","properties":{"items":[
    {"accountId":"a","assetId":"s","contractId":"c","groupId":"g","latestVersion":3,"note":"n","productId":"d",
    "productionVersion":1,"propertyId":"p","propertyName":"m","ruleFormat":"f","stagingVersion":2}]}})");
  ExpectKept<GetPropertyVersionsResponse>(R"({"propertyId":"p","propertyName":"n","accountId":"a","contractId":"c",
    "groupId":"g","assetId":"s","versions":{"items":[{"etag":"e","note":"n","productId":"d","productionStatus":"ACTIVE",
    "propertyVersion":1,"ruleFormat":"f","stagingStatus":"INACTIVE","updatedByUser":"u","updatedDate":"d"}]}})");
  ExpectKept<GetPropertyVersionHostnamesResponse>(R"({"accountId":"a","contractId":"c","groupId":"g","propertyId":"p",
    "propertyVersion":1,"etag":"e","hostnames":{"items":[{"cnameType":"t","edgeHostnameId":"h","cnameFrom":"f",
    "cnameTo":"o","certProvisioningType":"DEFAULT","certStatus":{"validationCname":{"hostname":"h","target":"t"},
    "staging":[{"status":"s"}],"production":[{"status":"p"}]}}]}})");
  ExpectKept<GetBehaviorsResponse>(R"({"contractId":"c","groupId":"g","productId":"d","ruleFormat":"f",
    "behaviors":{"items":[{"name":"n","schemaLink":"l"}]}})");
  ExpectKept<GetCriteriaResponse>(R"({"contractId":"c","groupId":"g","productId":"d","ruleFormat":"f",
    "criteria":{"items":[{"name":"n","schemaLink":"l"}]}})");
  ExpectKept<GetRuleTreeResponse>(R"({"propertyId":"p","propertyVersion":1,"etag":"e","ruleFormat":"f","comments":"c",
    "rules":{"name":"n","options":{}},"errors":[{"type":"t","title":"i","detail":"d","instance":"n","behaviorName":"b",
    "errorLocation":"l","limitKey":"k","limit":1}],"warnings":[{"type":"t","detail":"d","warnings":[1]}]})");
  ExpectKept<UpdateRulesResponse>(R"({"accountId":"a","contractId":"c","comments":"m","groupId":"g","propertyId":"p",
    "propertyVersion":1,"etag":"e","ruleFormat":"f","rules":{"name":"n","options":{}},"errors":[{"type":"t","title":"i",
    "detail":"d","instance":"n","behaviorName":"b","errorLocation":"l"}],"warnings":[{"title":"i","type":"t",
    "errorLocation":"l","detail":"d","currentRuleFormat":"c","suggestedRuleFormat":"s"}]})");
  ExpectKept<GetIncludeRuleTreeResponse>(R"({"comments":"c","etag":"e","includeId":"i","includeName":"n",
    "includeType":"t","includeVersion":1,"ruleFormat":"f","rules":{"name":"n","options":{}}})");
  ExpectKept<GetActivationsResponse>(R"({"activations":{"items":[{"accountId":"a","activationId":"v",
    "activationType":"ACTIVATE","useFastFallback":true,"fallbackInfo":{"fastFallbackAttempted":true,"fallbackVersion":1,
    "canFastFallback":true,"steadyStateTime":2,"fastFallbackExpirationTime":3,"fastFallbackRecoveryState":"r"},
    "acknowledgeAllWarnings":true,"fmaActivationState":"f","groupId":"g","propertyName":"n","propertyId":"p",
    "propertyVersion":4,"network":"STAGING","status":"ACTIVE","submitDate":"s","updateDate":"u","notifyEmails":["e"],
    "complianceRecord":{"noncomplianceReason":"EMERGENCY"}}]}})");
  ExpectKept<ListIncludesResponse>(R"({"includes":{"items":[{"accountId":"a","assetId":"s","contractId":"c",
    "groupId":"g","includeId":"i","includeName":"n","includeType":"t","latestVersion":2,"productionVersion":null,
    "propertyType":"p","stagingVersion":1}]}})");
  ExpectKept<ListIncludeParentsResponse>(R"({"properties":{"items":[{"accountId":"a","assetId":"s","contractId":"c",
    "groupId":"g","productionVersion":1,"propertyId":"p","propertyName":"n","stagingVersion":null}]}})");
  ExpectKept<ListIncludeVersionsResponse>(R"({"includeId":"i","includeName":"n","accountId":"a","contractId":"c",
    "groupId":"g","assetId":"s","includeType":"t","versions":{"items":[{"updatedByUser":"u","updatedDate":"d",
    "productionStatus":"p","etag":"e","productId":"d","note":"n","ruleFormat":"f","includeVersion":1,
    "stagingStatus":"s"}]}})");
  ExpectKept<ExternalIncludeData>(R"({"id":"i","name":"n","includeType":"t","fileName":"f","productName":"p",
    "ruleFormat":"r"})");
  ExpectKept<GetIncludeActivationResponse>(R"({"accountId":"a","contractId":"c","groupId":"g","activations":{"items":[
    {"activationId":"v","network":"n","activationType":"t","status":"s","submitDate":"d","updateDate":"u","note":"n",
    "notifyEmails":["e"],"fmaActivationState":"f","fallbackInfo":null,"includeId":"i","includeName":"m",
    "includeType":"y","includeVersion":1,"includeActivationId":"x"}]},"validations":{"validationSummary":{
    "completePercent":0.5,"hasValidationError":true,"hasValidationWarning":true,"hasSystemError":true,
    "hasClientError":true,"messageState":"s","errorMessage":"m"},"validationProgressItemList":{"errorItemsList":[
    {"versionId":1,"propertyName":"n","versionNumber":2,"hasValidationError":true,"hasValidationWarning":true,
    "validationResultsLink":"l"}]},"network":"n"}})");
  ExpectKept<GetCPCodesResponse>(R"({"accountId":"a","contractId":"c","groupId":"g","cpcodes":{"items":[
    {"cpcodeId":"i","cpcodeName":"n","createdDate":"d","productIds":["p"]}]}})");
  ExpectKept<CPCodeDetailResponse>(R"({"cpcodeId":1,"cpcodeName":"n","purgeable":true,"accountId":"a",
    "defaultTimezone":"z","overrideTimezone":{"timezoneId":"0","timezoneValue":"v"},"type":"t",
    "contracts":[{"contractId":"c","status":"s"}],"products":[{"productId":"p","productName":"n"}]})");
  ExpectKept<GetEdgeHostnamesResponse>(R"({"accountId":"a","contractId":"c","groupId":"g","edgeHostnames":{"items":[
    {"edgeHostnameId":"i","edgeHostnameDomain":"d","productId":"p","domainPrefix":"x","domainSuffix":"s","status":"t",
    "secure":true,"ipVersionBehavior":"IPV4","useCases":[{"option":"o","type":"t","useCase":"u"}]}]}})");
}

TEST(RuleTrees, AreWrittenInOneForm) {
  EXPECT_EQ(Rewritten<Rules>(R"({"criteriaMustSatisfy":"all","variables":[{"name":"V"}],"templateLink":"l",
    "templateUuid":"t","uuid":"u","options":{"is_secure":true},"name":"default","unknown":1,
    "customOverride":{"overrideId":"o","name":"n"},"criteriaLocked":true,"criteria":[{"name":"path"}],"comments":"c",
    "children":[{"name":"child","children":[],"behaviors":[{"name":"b","options":{}}]}],"advancedOverride":"<a/>",
    "behaviors":[{"templateUuid":"t","uuid":"u","options":{"z":{"b":1.50,"a":null},"a":[2]},"name":"b","locked":true}]
    })"),
            R"({"advancedOverride":"\u003ca/\u003e","behaviors":[{"locked":true,"name":"b",)"
            R"("options":{"a":[2],"z":{"a":null,"b":1.5}},"uuid":"u","templateUuid":"t"}],)"
            R"("children":[{"behaviors":[{"name":"b","options":{}}],"name":"child","options":{}}],"comments":"c",)"
            R"("criteria":[{"name":"path","options":null}],"criteriaLocked":true,)"
            R"("customOverride":{"name":"n","overrideId":"o"},"name":"default","options":{"is_secure":true},)"
            R"("uuid":"u","templateUuid":"t","templateLink":"l",)"
            R"("variables":[{"description":null,"hidden":false,"name":"V","sensitive":false,"value":null}],)"
            R"("criteriaMustSatisfy":"all"})");
}

// A data source stores this text.
TEST(RuleTrees, AnAnswerIsWrittenWithOneEtagAndExactNumbers) {
  constexpr char kAnswer[] =
      R"({"accountId":"a","contractId":"c","groupId":"g","errors":[{"type":"t","detail":"d"}],"propertyId":"p",)"
      R"("propertyVersion":1,"etag":"e","ruleFormat":"f","rules":{"behaviors":[{"name":"b",)"
      R"("options":{"a":1700000000000,"b":9007199254740993,"c":0.1}}],"name":"n","options":{}},"comments":"c"})";
  EXPECT_EQ(Rewritten<GetRuleTreeResponse>(kAnswer), kAnswer);
}

TEST(RuleTrees, AreCheckedAtEveryDepth) {
  const auto tree = Decode<RulesUpdate>(R"({"rules":{"name":"default","behaviors":[{}],"customOverride":{"name":"n"},
    "variables":[{"name":"A","value":""},{}],"children":[{"name":"a"},{"name":"b","children":[{}]}]}})");
  ASSERT_TRUE(tree.ok());
  EXPECT_EQ(Outcome(ParseValidationErrors(Validate(*tree))),
            "Children[1]: {\n\tChildren[0]: {\n\t\tName: cannot be blank\n\t}\n}\n"
            "OverrideID: cannot be blank\n"
            "Variables[1]: {\n\tName: cannot be blank\n\tValue: is required\n}");
}

TEST(ComplianceRecords, AreReadBackByTheirReason) {
  for (const std::string_view text :
       {R"({"customerEmail":"e","peerReviewedBy":"p","unitTested":true,"ticketId":"t","noncomplianceReason":"NONE"})",
        R"({"otherNoncomplianceReason":"r","ticketId":"t","noncomplianceReason":"OTHER"})",
        R"({"ticketId":"t","noncomplianceReason":"NO_PRODUCTION_TRAFFIC"})",
        R"({"ticketId":"t","noncomplianceReason":"EMERGENCY"})"}) {
    EXPECT_EQ(Rewritten<ComplianceRecord>(text), text);
  }
  for (const char* text : {"null", "{}", R"({"noncomplianceReason":"NEW"})"}) {
    EXPECT_EQ(Rewritten<ComplianceRecord>(text), "null") << text;
  }
}

TEST(ComplianceRecords, AreCheckedForTheirNetwork) {
  const struct {
    const char* network;
    ComplianceRecord record;
    std::string finding;
  } cases[] = {
      {"PRODUCTION", ComplianceRecordNone{},
       "for PRODUCTION activation network and nonComplianceRecord, UnitTested value has to be set to true, otherwise "
       "API will not work correctly"},
      {"PRODUCTION", ComplianceRecordNone{"e", "", true}, "(PeerReviewedBy: cannot be blank.)"},
      {"PRODUCTION", ComplianceRecordNone{"e", "p", true}},
      {"PRODUCTION", ComplianceRecordEmergency{}},
      {"PRODUCTION"},
      {"STAGING", ComplianceRecordNone{"e", "p", false}},
      {"STAGING", ComplianceRecordNone{"", "p"}, "(CustomerEmail: cannot be blank.)"},
      {"STAGING", ComplianceRecordOther{}, "(OtherNoncomplianceReason: cannot be blank.)"},
  };
  for (const auto& [network, record, finding] : cases) {
    EXPECT_EQ(Findings(CreateActivationRequest{"p", "", "", {.Network = network, .ComplianceRecord = record}}),
              finding.empty() ? "" : "Activation.ComplianceRecord: " + finding + ".");
    EXPECT_EQ(Findings(ActivateIncludeRequest{"i", 1, network, "", {"a"}, {}, false, {}, record}),
              finding.empty() ? "" : "ComplianceRecord: " + finding + ".");
  }
}

TEST(Requests, RefuseValuesThatTheAPIDoesNotTake) {
  EXPECT_EQ(Findings(SearchRequest{"propertyname", "v"}), "SearchKey: must be a valid value.");
  EXPECT_EQ(Findings(GetLatestVersionRequest{"p", "staging"}), "ActivatedOn: must be a valid value.");
  EXPECT_EQ(Findings(GetRuleTreeRequest{"p", 1, "", "", "strict", true, "v2024-1-09"}),
            "RuleFormat: must be in a valid format; ValidateMode: must be a valid value.");
  EXPECT_EQ(Findings(GetIncludeRuleTreeRequest{"c", "g", "i", 1, "latest\n", "strict"}),
            "RuleFormat: must be in a valid format; ValidateMode: must be a valid value.");
  EXPECT_EQ(Findings(CreateActivationRequest{"p",
                                             "",
                                             "",
                                             {.ActivationType = "PAUSE",
                                              .FallbackInfo = ActivationFallbackInfo{},
                                              .Network = "TEST",
                                              .Status = "ACTIVE"}}),
            "Activation.FallbackInfo: must be blank; Activation.Network: must be a valid value; "
            "Activation.Status: must be blank; Activation.Type: must be a valid value.");
  EXPECT_EQ(Outcome(ParseValidationErrors(
                Validate(CreateIncludeRequest{"c", "g", "n", "OTHER", "p", "", CloneIncludeFrom{}}))),
            "CloneIncludeFrom.IncludeID: cannot be blank\nCloneIncludeFrom.Version: cannot be blank\n"
            "IncludeType: must be a valid value");
  EXPECT_EQ(Findings(UpdateCPCodeRequest{1, "n", {}, CPCodeTimeZone{}, {CPCodeContract{}}, {CPCodeProduct{}}}),
            "Contracts: (0: (ContractID: cannot be blank.).); OverrideTimeZone: (TimeZoneID: cannot be blank.); "
            "Products: (0: (ProductID: cannot be blank.).).");
  EXPECT_EQ(
      Findings(EdgeHostnameCreate{"p", "w", "s", false, "TLS", 0, "IPV6_IPV4_DUALSTACK", 0, {{"o", "LOCAL", "u"}}}),
      "IPVersionBehavior: must be a valid value; SecureNetwork: must be a valid value; "
      "UseCases: (0: (Type: must be a valid value.).).");
}

TEST(EdgeHostnames, MustLieInTheDomainOfTheirNetwork) {
  const auto findings = [](std::string network, std::string suffix) {
    return Findings(EdgeHostnameCreate{"p", "w", suffix, false, network, 0, "IPV4"});
  };
  EXPECT_EQ(findings("STANDARD_TLS", "edge.orbisk.example"), "");
  EXPECT_EQ(findings("SHARED_CERT", "shared.orbisk.example"), "");
  EXPECT_EQ(findings("ENHANCED_TLS", "secure.orbisk.example"), "CertEnrollmentID: cannot be blank.");
  EXPECT_EQ(findings("STANDARD_TLS", "shared.orbisk.example"), "DomainSuffix: must be a valid value.");

  const test::ScopedEnv env{{"ORBISK_EDGE_DOMAIN_STANDARD_TLS", ".A.example."},
                            {"ORBISK_EDGE_DOMAIN_ENHANCED_TLS", "b.example"},
                            {"ORBISK_EDGE_DOMAIN_SHARED_CERT", "c.example"}};
  EXPECT_EQ(findings("STANDARD_TLS", "a.example"), "");
  EXPECT_EQ(findings("ENHANCED_TLS", "b.example"), "CertEnrollmentID: cannot be blank.");
  EXPECT_EQ(findings("SHARED_CERT", "c.example"), "");
}

}  // namespace
}  // namespace orbisk::propctl
