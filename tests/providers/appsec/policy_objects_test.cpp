// Rate policies, reputation profiles and malware policies as JSON documents, and the actions that a policy gives
// them, through Terraform.
#include "tests/providers/appsec/objects_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each document as a user might write it: in another layout, with numbers as 1.0 and members in another order.
std::string RatePolicy(const std::string& name = "burst") {
  // The document is a heredoc and not a jsonencode() call because Terraform would print 5.0 as 5
  // there. The heredoc keeps the user's spelling, which the test of the sent body looks for.
  return Fill(R"(
    resource "orbisk_appsec_rate_policy" "it" {
      config_id   = 12345
      rate_policy = <<-EOT
        { "name": "$NAME", "matchType": "path", "type": "WAF", "averageThreshold": 5.0, "burstThreshold": 8,
          "clientIdentifier": "ip", "requestType": "ClientRequest", "sameActionOnIpv6": true,
          "pathMatchType": "Custom", "useXForwardForHeaders": false, "pathUriPositiveMatch": true }
      EOT
    })",
              {{"$NAME", name}});
}

// The `description` is there to be lost: the form expected in the state has only context, name and
// threshold, and the plan must still be empty.
constexpr char kReputationProfile[] = R"(
    resource "orbisk_appsec_reputation_profile" "it" {
      config_id = 12345
      reputation_profile = jsonencode({
        name        = "scrapers"
        description = "kept by nobody"
        context     = "WEBSCRP"
        threshold   = 7
      })
    })";

// Tests swap the name by searching for its line with these exact spaces before the equals sign, so
// realigning the block would leave their replacements without a match.
constexpr char kMalwarePolicy[] = R"(
    resource "orbisk_appsec_malware_policy" "it" {
      config_id = 12345
      malware_policy = jsonencode({
        paths     = ["/upload"]
        name      = "uploads"
        hostnames = ["www.example.com"]
      })
    })";

// In a fresh sandbox these three get the numbers 1001, 2001 and 3001, which the paths and IDs in
// the tests spell out.
std::string Objects() { return RatePolicy() + kReputationProfile + kMalwarePolicy; }

// `rate_policy` is put in without quotes, so it may be a number or a reference. A plain "1001"
// gives Terraform no dependency on the rate policy, so callers that pass it apply Objects() first.
// `action` sets the IPv4 action alone; the IPv6 action stays "alert".
std::string ActionsOf(const std::string& rate_policy, const std::string& action) {
  return Fill(R"(
    resource "orbisk_appsec_rate_policy_action" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      rate_policy_id     = $RATE
      ipv4_action        = "$ACTION"
      ipv6_action        = "alert"
    }
    resource "orbisk_appsec_reputation_profile_action" "it" {
      config_id             = 12345
      security_policy_id    = "ab12_67890"
      reputation_profile_id = orbisk_appsec_reputation_profile.it.reputation_profile_id
      action                = "deny"
    }
    resource "orbisk_appsec_malware_policy_action" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      malware_policy_id  = orbisk_appsec_malware_policy.it.malware_policy_id
      action             = "deny"
      unscanned_action   = "alert"
    })",
              {{"$RATE", rate_policy}, {"$ACTION", action}});
}

class AppsecPolicyObjects : public AppsecObjectsTest {
 protected:
  std::string Path(const std::string& below) const { return std::string(kObjectsVersionPath) + below; }
};

TEST_F(AppsecPolicyObjects, DocumentsAreSentStoredInThePlatformsFormAndRemoved) {
  Apply(Objects());  // The next plan is empty, though each stored form differs from the text.
  // A rate policy and a reputation profile travel as the user wrote them; a malware policy as its record.
  EXPECT_THAT(sandbox.Requests("POST " + Path("/rate-policies"))[0].Body,
              testing::HasSubstr("\"averageThreshold\":5.0"));
  // Compared as text, so the order of members counts too. The user gave no id, and the record
  // sends it as 0.
  EXPECT_EQ(sandbox.Requests("POST " + Path("/malware-policies"))[0].Body,
            R"({"id":0,"name":"uploads","hostnames":["www.example.com"],"paths":["/upload"]})");
  // The name moves from first to third place and 5.0 becomes 5. The state holds this form and not
  // the user's text, so the comparison of the two has to look past layout, order and number
  // spelling.
  EXPECT_EQ(State("orbisk_appsec_rate_policy.it")["rate_policy"],
            R"({"matchType":"path","type":"WAF","name":"burst","averageThreshold":5,"burstThreshold":8,)"
            R"("clientIdentifier":"ip","useXForwardForHeaders":false,"requestType":"ClientRequest",)"
            R"("sameActionOnIpv6":true,"pathMatchType":"Custom","pathUriPositiveMatch":true})");
  EXPECT_EQ(State("orbisk_appsec_reputation_profile.it")["reputation_profile"],
            R"({"context":"WEBSCRP","name":"scrapers","threshold":7})");
  // The id that the create sent as 0 does not appear in the stored document; the number is found
  // in the resource's own ID.
  EXPECT_EQ(State("orbisk_appsec_malware_policy.it")["malware_policy"],
            R"({"hostnames":["www.example.com"],"name":"uploads","paths":["/upload"]})");
  EXPECT_THAT(State("orbisk_appsec_rate_policy.it"), HasMembers(R"({"id": "12345:1001", "rate_policy_id": 1001})"));

  // A changed document is written in place.
  const std::string steady = RatePolicy("steady") + kReputationProfile + kMalwarePolicy;
  Apply(steady);
  // One PUT to the old number shows an update. A replacement would have deleted 1001 and posted a
  // new rate policy.
  const std::vector<json> updates = Bodies("PUT " + Path("/rate-policies/1001"));
  // An assertion that stops the test, since updates[0] on an empty vector would be undefined.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["name"], "steady");

  Import(steady, "orbisk_appsec_malware_policy.it", "12345:3001");
  sandbox.ClearRequests();
  Destroy();
  // The three resources do not refer to each other, so Terraform may delete them in any order.
  EXPECT_THAT(Writes(), testing::UnorderedElementsAre("DELETE " + Path("/rate-policies/1001"),
                                                      "DELETE " + Path("/reputation-profiles/2001"),
                                                      "DELETE " + Path("/malware-policies/3001")));
}

TEST_F(AppsecPolicyObjects, LossyFormsDifferOnEveryPlan) {
  // A member that the platform's record lacks never comes back.
  const std::string selectors =
      Fill(RatePolicy(), {{"\"burstThreshold\": 8,", "\"burstThreshold\": 8, \"apiSelectors\": [],"}});
  // ApplyOnly and not Apply, which also expects the next plan to be empty.
  ApplyOnly(selectors);
  // The configuration has apiSelectors and the stored form does not, so the two differ again after
  // each apply.
  EXPECT_EQ(Plan(selectors), (Actions{{"orbisk_appsec_rate_policy.it", "update"}}));
  // Nor does a malware policy's own number.
  const std::string numbered = Fill(kMalwarePolicy, {{"name      = \"uploads\"", "name = \"uploads\"\nid = 2001"}});
  ApplyOnly(numbered);
  // The id of 2001 is dropped from the stored form, so the configured document always has one
  // member more than the state.
  EXPECT_EQ(Plan(numbered), (Actions{{"orbisk_appsec_malware_policy.it", "update"}}));
}

TEST_F(AppsecPolicyObjects, AProfileIsComparedByWhatItMeans) {
  const std::string profile = R"(
    resource "orbisk_appsec_reputation_profile" "it" {
      config_id = 12345
      reputation_profile = jsonencode({
        name      = "scrapers"
        context   = "WEBSCRP"
        threshold = 7
        condition = { atomicConditions = [{ className = "RequestHeaderCondition", value = ["Bot", "crawler"] }] }
      })
    })";
  // This is the first profile of the sandbox, so it gets the number 2001, under which the lines
  // below change the platform's copy directly.
  Apply(profile);
  // The platform may give the values back in another order and letter case.
  objects.Objects(kFirst, 1, "reputation-profiles")["2001"]["condition"]["atomicConditions"][0]["value"] = {"CRAWLER",
                                                                                                            "bot"};
  // Without regard to order and case, ["Bot", "crawler"] and ["CRAWLER", "bot"] are the same two
  // values, so no update may be planned.
  ExpectEmptyPlan(profile);
  // Another value is a change.
  objects.Objects(kFirst, 1, "reputation-profiles")["2001"]["condition"]["atomicConditions"][0]["value"] = {"spider"};
  EXPECT_EQ(Plan(profile), (Actions{{"orbisk_appsec_reputation_profile.it", "update"}}));
}

TEST_F(AppsecPolicyObjects, BadDocumentsAndIDsAreRefusedBeforeAnyRequest) {
  // Valid JSON, but with a number where the record has a string. A malware policy is decoded into
  // its record before it is sent, so this fails in the provider.
  const std::string not_a_record = Fill(kMalwarePolicy, {{"name      = \"uploads\"", "name = 7"}});
  EXPECT_THAT(ApplyFails(not_a_record), HasError("cannot decode JSON field name: expected a string, found a number"));
  EXPECT_THAT(ApplyFails(R"(
    resource "orbisk_appsec_reputation_profile" "it" {
      config_id          = 12345
      reputation_profile = "{not json"
    })"),
              HasError("contains an invalid JSON"));
  // Stands before the import check, so that it speaks for the two refused applies alone.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  EXPECT_THAT(ImportFails(RatePolicy(), "orbisk_appsec_rate_policy.it", "42"),
              HasError("ID '42' incorrectly formatted: should be of form 'configID:ratePolicyID'"));
}

TEST_F(AppsecPolicyObjects, ActionsAreWrittenAndAnotherObjectReplacesThem) {
  // The objects must exist before the actions are added, because the literal 1001 below does not
  // make Terraform wait for the rate policy.
  ApplyOnly(Objects());
  Apply(Objects() + ActionsOf("1001", "serve_alt_7"));
  EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + "/rate-policies/1001"),
              ElementsAre(json{{"ipv4Action", "serve_alt_7"}, {"ipv6Action", "alert"}}));
  EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + "/reputation-profiles/2001"),
              ElementsAre(json{{"action", "deny"}}));
  // Unlike the other two actions, this body repeats the configuration, version, policy and object
  // that it belongs to.
  EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + "/malware-policies/3001"),
              ElementsAre(json{{"configID", 12345},
                               {"version", 1},
                               {"policyID", "ab12_67890"},
                               {"id", 3001},
                               {"action", "deny"},
                               {"unscannedAction", "alert"}}));
  // The ID adds the object's number to the configuration and the policy, and again leaves out the
  // version.
  EXPECT_THAT(State("orbisk_appsec_rate_policy_action.it"),
              HasMembers(R"({"id": "12345:ab12_67890:1001", "ipv4_action": "serve_alt_7", "ipv6_action": "alert"})"));

  // Another rate policy: the old one is reset, the new one written.
  const std::string second = Fill(RatePolicy("second"), {{"\"it\"", "\"second\""}});
  // Creates the second rate policy in a step of its own, with the action still on 1001. It then
  // has its number, 1002, when the next plan moves the action.
  ApplyOnly(Objects() + second + ActionsOf("1001", "serve_alt_7"));
  // Forgets the first PUT to 1001, which carried "serve_alt_7" and would otherwise be listed ahead
  // of the reset.
  sandbox.ClearRequests();
  Apply(Objects() + second + ActionsOf("orbisk_appsec_rate_policy.second.rate_policy_id", "deny"));
  // The reset covers both address families, although the move itself changed no IPv6 action.
  EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + "/rate-policies/1001"),
              ElementsAre(json{{"ipv4Action", "none"}, {"ipv6Action", "none"}}));
  EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + "/rate-policies/1002"),
              ElementsAre(json{{"ipv4Action", "deny"}, {"ipv6Action", "alert"}}));

  // A destroy writes "none" to each action before the objects go.
  sandbox.ClearRequests();
  Destroy();
  // The body also repeats the configuration, policy and object, so the two actions are checked by
  // name and not as a whole.
  const std::vector<json> resets = Bodies(std::string("PUT ") + kObjectsPolicyPath + "/malware-policies/3001");
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0]["action"], "none");
  EXPECT_EQ(resets[0]["unscannedAction"], "none");
  EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + "/reputation-profiles/2001"),
              ElementsAre(json{{"action", "none"}}));
}

TEST_F(AppsecPolicyObjects, ActionsAreCheckedAndAnUnlistedObjectKeepsState) {
  ApplyOnly(Objects());
  EXPECT_THAT(ApplyFails(Objects() + ActionsOf("1001", "block")),
              HasError("\"ipv4_action\" may only contain alert, cond_action_{action_id}, delay, deny, "
                       "deny_custom_{action_id}, monitor, none, serve_alt_{action_id}, slow, tarpit"));
  // The objects were created before, so the list of requests is not empty; what must be missing is
  // a PUT. One bad action also holds back the two good ones beside it.
  EXPECT_THAT(sandbox.Requests("PUT /**"), IsEmpty());

  // A rate policy that the policy's list lacks leaves the actions as they are.
  const std::string config = Objects() + ActionsOf("1001", "deny");
  Apply(config);
  // From here on the platform answers with an empty list, though the action was written. The read
  // finds no entry for 1001 and must neither clear the actions nor drop the resource.
  sandbox.Route(std::string("GET ") + kObjectsPolicyPath + "/rate-policies",
                [](const Request&) { return Ok({{"ratePolicyActions", json::array()}}); });
  ExpectEmptyPlan(config);
  EXPECT_THAT(State("orbisk_appsec_rate_policy_action.it"), HasMembers(R"({"ipv4_action": "deny"})"));

  // Two parts where three are needed: the number of the rate policy is missing.
  EXPECT_THAT(
      ImportFails(config, "orbisk_appsec_rate_policy_action.it", "42:p1_7"),
      HasError("ID '42:p1_7' incorrectly formatted: should be of form 'configID:securityPolicyID:ratePolicyID'"));
}

// An ID holds numbers of 32 bits: a larger one would be cut short on its way to the platform (2^32 + 1001 would write
// to rate policy 1001) or stored in an ID that no read could take again.
TEST_F(AppsecPolicyObjects, NumbersThatNoIDHoldsAreRefusedBeforeAnyRequest) {
  // The numbers in these three blocks are literals, so that Fill can swap them and the plan knows
  // them at once. No object has to exist for a plan that must fail.
  const std::string rate_action = R"(
    resource "orbisk_appsec_rate_policy_action" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      rate_policy_id     = 1001
      ipv4_action        = "deny"
      ipv6_action        = "deny"
    })";
  const std::string reputation_action = R"(
    resource "orbisk_appsec_reputation_profile_action" "it" {
      config_id             = 12345
      security_policy_id    = "ab12_67890"
      reputation_profile_id = 2001
      action                = "deny"
    })";
  const std::string malware_action = R"(
    resource "orbisk_appsec_malware_policy_action" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      malware_policy_id  = 3001
      action             = "deny"
      unscanned_action   = "alert"
    })";
  // Each bad number is a good one moved by 2^32, so cutting it to 32 bits would silently give the
  // good one back: 4294969297 becomes 2001, 4294979641 becomes 12345, and -4294964295 becomes 3001
  // from below.
  const struct {
    std::string config;
    std::string error;
  } cases[] = {
      {Fill(rate_action, {{"1001", "4294968297"}}),
       "expected rate_policy_id to be in the range (-2147483648 - 2147483647), got 4294968297"},
      {Fill(reputation_action, {{"2001", "4294969297"}}),
       "expected reputation_profile_id to be in the range (-2147483648 - 2147483647), got 4294969297"},
      {Fill(malware_action, {{"3001", "-4294964295"}}),
       "expected malware_policy_id to be in the range (-2147483648 - 2147483647), got -4294964295"},
      {Fill(rate_action, {{"12345", "4294979641"}}),
       "expected config_id to be in the range (-2147483648 - 2147483647), got 4294979641"},
  };
  // PlanFails shows that literals are caught by the plan, without an apply.
  for (const auto& [config, error] : cases) {
    EXPECT_THAT(PlanFails(config), HasError(error)) << config;
  }
  // The largest number that an ID holds is taken.
  EXPECT_EQ(Plan(Fill(rate_action, {{"1001", "2147483647"}})),
            (Actions{{"orbisk_appsec_rate_policy_action.it", "create"}}));
  // A number that the plan does not yet know is refused once it is, before the create sends anything.
  EXPECT_THAT(ApplyFails(Fill(rate_action, {{"1001", "terraform_data.number.output"}}) + R"(
    resource "terraform_data" "number" {
      input = 4294968297
    })"),
              HasError("expected rate_policy_id to be in the range (-2147483648 - 2147483647), got 4294968297"));
  // Covers the whole test, the failed apply included: terraform_data is built into Terraform and
  // sends the platform nothing, and the action stops before its PUT.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
