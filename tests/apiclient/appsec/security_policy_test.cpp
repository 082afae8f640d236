// Security policies, their copies and their protections.
#include "apiclient/appsec/security_policy.h"

#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

// Describes the operations on security policies, their clones and their protections as rows for
// the shared Operations checks, and adds tests for behaviour that a row cannot express. The rows
// fix the request, the accepted statuses and the required fields. The tests below them prepare an
// answer, call the client directly and compare the encoded result, because similar calls read the
// same answer into different layouts. An answer stays in force until the next Answer, so several
// calls can be compared on the same input.
const std::string kPolicies = "~/configs/7/versions/3/security-policies";

// Compared as exact text with the body sent, so the order of the keys matters;
// applyMalwareControls comes last.
constexpr char kAllOn[] =
    R"({"applyApiConstraints":true,"applyApplicationLayerControls":true,"applyCrawlgateControls":true,)"
    R"("applyNetworkLayerControls":true,"applyRateControls":true,"applyReputationControls":true,)"
    R"("applySlowPostControls":true,"applyMalwareControls":true})";

// The eight switches are given by position. As all are on, their order here need not follow the
// order of the keys above.
const UpdatePolicyProtectionsRequest kAllOnRequest{7, 3, "p_1", true, true, true, true, true, true, true, true};

// Required fields differ by row. The first two rows list none, so a blank request must not fail
// validation there. GetSecurityPolicyClone asks for no PolicyID, and UpdateSecurityPolicy sends an
// empty policyName instead of refusing it. The refusals also come in two forms, one field per line
// or joined by semicolons with a closing full stop. RemovePolicyProtections sends the switches it
// is given, just as the update does. GetSecurityPolicyClones logs the singular name.
INSTANTIATE_TEST_SUITE_P(
    SecurityPolicies, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::GetSecurityPolicies, {7, 3, "Main"}),
         "GetSecurityPolicies",
         "get security policies",
         "GET " + kPolicies,
         "",
         {200}},
        {Of(&Client::GetSecurityPolicy, {7, 3, "p_1"}),
         "GetSecurityPolicy",
         "get security policy",
         "GET " + kPolicies + "/p_1",
         "",
         {200}},
        {Of(&Client::CreateSecurityPolicy, {7, 3, "unused", "Main", "p", false}),
         "CreateSecurityPolicy",
         "create security policy",
         "POST " + kPolicies,
         R"({"policyName":"Main","policyPrefix":"p","defaultSettings":false})",
         {200},
         "ConfigID!\nPolicyName!\nPolicyPrefix!\nVersion!"},
        {Of(&Client::CreateSecurityPolicyWithDefaultProtections, {{7, 3}, "Main", "p"}),
         "CreateSecurityPolicyWithDefaultProtections",
         "create security policy",
         "POST " + kPolicies + "/protections",
         R"({"ConfigID":7,"Version":3,"policyName":"Main","policyPrefix":"p"})",
         {200},
         "ConfigID!\nPolicyName!\nPolicyPrefix!\nVersion!"},
        {Of(&Client::UpdateSecurityPolicy, {7, 3, "p_1", ""}),
         "UpdateSecurityPolicy",
         "update security policy",
         "PUT " + kPolicies + "/p_1",
         R"({"policyName":""})",
         {200},
         "ConfigID!\nPolicyID!\nVersion!"},
        {Of(&Client::RemoveSecurityPolicy, {7, 3, "p_1"}),
         "RemoveSecurityPolicy",
         "remove security policy",
         "DELETE " + kPolicies + "/p_1",
         "",
         {200, 204},
         "ConfigID!\nPolicyID!\nVersion!"},
        {Of(&Client::GetSecurityPolicyClone, {7, 3, "p_1"}),
         "GetSecurityPolicyClone",
         "get security policy clone",
         "GET " + kPolicies + "/p_1",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::GetSecurityPolicyClones, {7, 3}),
         "GetSecurityPolicyClone",
         "get security policy clones",
         "GET " + kPolicies + "?detail=true&notMatched=false",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::CreateSecurityPolicyClone, {7, 3, "p_1", "Copy", "c"}),
         "CreateSecurityPolicyClone",
         "create security policy clone",
         "POST " + kPolicies,
         R"({"configId":7,"version":3,"createFromSecurityPolicy":"p_1","policyName":"Copy","policyPrefix":"c"})",
         {200, 201},
         "ConfigID!; Version!."},
        {Of(&Client::GetPolicyProtections, {7, 3, "p_1"}),
         "GetPolicyProtections",
         "get policy protections",
         "GET " + kPolicies + "/p_1/protections",
         "",
         {200},
         "ConfigID!; PolicyID!; Version!."},
        {Of(&Client::UpdatePolicyProtections, kAllOnRequest),
         "UpdatePolicyProtections",
         "update policy protections",
         "PUT " + kPolicies + "/p_1/protections",
         kAllOn,
         {200, 201},
         "ConfigID!; PolicyID!; Version!."},
        {Of(&Client::RemovePolicyProtections, kAllOnRequest),
         "RemovePolicyProtections",
         "remove policy protections",
         "PUT " + kPolicies + "/p_1/protections",
         kAllOn,
         {200, 201},
         "ConfigID!; PolicyID!; Version!."},
    }),
    RowName);

using SecurityPolicies = ClientTest;

// The name is compared with regard to case, and several policies may share it: "Main" selects a
// and c but not b.
TEST_F(SecurityPolicies, AreChosenByTheirExactName) {
  Answer(200, R"({"configId": 7, "version": 3, "policies": [{"policyId": "a", "policyName": "Main"},
                 {"policyId": "b", "policyName": "main"}, {"policyId": "c", "policyName": "Main"}]})");
  // Without a name nothing is filtered and the answer keeps its configId and version.
  EXPECT_EQ(*Encode(*client.GetSecurityPolicies(ctx, {7, 3})),
            R"({"configId":7,"version":3,"policies":[{"policyId":"a","policyName":"Main"},)"
            R"({"policyId":"b","policyName":"main"},{"policyId":"c","policyName":"Main"}]})");
  // With a name only the matching policies are returned, in their order, and configId and version
  // are left out.
  EXPECT_EQ(*Encode(*client.GetSecurityPolicies(ctx, {7, 3, "Main"})),
            R"({"policies":[{"policyId":"a","policyName":"Main"},{"policyId":"c","policyName":"Main"}]})");
  // A name that matches nothing gives an empty record and no error, so callers have to look for
  // the policies themselves.
  EXPECT_EQ(*Encode(*client.GetSecurityPolicies(ctx, {7, 3, "Other"})), "{}");
}

TEST_F(SecurityPolicies, ReadWithoutCheckingTheirRequest) {
  Answer(200);
  // An empty ID would read the list in its place, and is refused.
  EXPECT_THAT(Outcome(client.GetSecurityPolicy(ctx, {7, 3, ""})),
              testing::StartsWith(R"(failed to create GetSecurityPolicy request: "" is not a valid ID)"));
  // A blank request is sent as it is, with zeros in the path.
  EXPECT_EQ(Outcome(client.GetSecurityPolicies(ctx, {})), "ok");
  EXPECT_EQ(Sent(), "GET /appsec/v1/configs/0/versions/0/security-policies");
}

TEST_F(SecurityPolicies, KeepTheSwitchesOfEachLayout) {
  // The same nested answer is read by the four calls below, each through its own record.
  Answer(200, R"({"policySecurityControls": {"applyApiConstraints": true, "applyMalwareControls": true}})");
  EXPECT_EQ(*Encode(*client.GetSecurityPolicy(ctx, {7, 3, "p_1"})),
            R"({"policySecurityControls":{"applyApiConstraints":true,"applyMalwareControls":true}})");
  // The clone's record has no place for applyMalwareControls, so that switch is lost.
  EXPECT_EQ(*Encode(*client.GetSecurityPolicyClone(ctx, {7, 3, "p_1"})),
            R"({"policySecurityControls":{"applyApiConstraints":true}})");
  // Only ConfigID and Version are required, so the call goes through without names. This layout
  // writes switches that are off, and does so under PolicySecurityControls with a capital letter.
  EXPECT_EQ(*Encode(*client.CreateSecurityPolicyClone(ctx, {7, 3})),
            R"({"hasRatePolicyWithApiKey":false,"policyId":"","policyName":"","PolicySecurityControls":)"
            R"({"applyApiConstraints":true,"applyApplicationLayerControls":false,"applyCrawlgateControls":false,)"
            R"("applyNetworkLayerControls":false,"applyRateControls":false,"applyReputationControls":false,)"
            R"("applySlowPostControls":false}})");
  // This record looks for the switches at the top level. The nested ones are not found, so all are
  // written as false, applyApiConstraints included.
  EXPECT_EQ(*Encode(*client.GetPolicyProtections(ctx, {7, 3, "p_1"})),
            R"({"applyApiConstraints":false,"applyApplicationLayerControls":false,"applyCrawlgateControls":false,)"
            R"("applyMalwareControls":false,"applyNetworkLayerControls":false,"applyRateControls":false,)"
            R"("applyReputationControls":false,"applySlowPostControls":false})");

  Answer(200, R"({"policies": [{"policyId": "a", "policySecurityControls": {"applyApiConstraints": true}}]})");
  // In the list each policy has its own switches, written in yet another order and again without
  // applyMalwareControls. The missing configId and version become 0.
  EXPECT_EQ(*Encode(*client.GetSecurityPolicyClones(ctx, {7, 3})),
            R"({"configId":0,"version":0,"policies":[{"policyId":"a","policyName":"","hasRatePolicyWithApiKey":false,)"
            R"("policySecurityControls":{"applyApplicationLayerControls":false,"applyNetworkLayerControls":false,)"
            R"("applyRateControls":false,"applyReputationControls":false,"applyCrawlgateControls":false,)"
            R"("applyApiConstraints":true,"applySlowPostControls":false}}]})");
}

}  // namespace
}  // namespace orbisk::appsec
