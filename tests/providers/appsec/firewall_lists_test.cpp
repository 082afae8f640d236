// A policy's IP/geo firewall and its API request constraints, through Terraform.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The body takes the place of $BODY as Terraform text, so each attribute in it needs its own line.
std::string IPGeo(const std::string& body) {
  return Fill(R"(
    resource "orbisk_appsec_ip_geo" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      $BODY
    })",
              {{"$BODY", body}});
}

// It begins with a line break because it is joined directly to a mode attribute, and two
// attributes on one line would not parse. All but the mode is in it, so a test can show which of
// these a mode sends and which it leaves out.
constexpr char kAllLists[] = R"(
      geo_network_lists          = ["GEO_1", "GEO_2"]
      ip_network_lists           = ["IP_1"]
      asn_network_lists          = ["ASN_1"]
      exception_ip_network_lists = ["ALLOW_1", "ALLOW_2"]
      ukraine_geo_control_action = "alert")";

// Without an api_endpoint_id in the inserted text, the block is the form for the whole policy;
// with one, it is for that endpoint.
std::string Constraint(const std::string& more) {
  return Fill(R"(
    resource "orbisk_appsec_api_request_constraints" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      $MORE
    })",
              {{"$MORE", more}});
}

class AppsecFirewallLists : public AppsecProtectionsTest {
 protected:
  // Method and path together, as the sandbox's request patterns are written.
  std::string put_ = std::string("PUT ") + kPolicyPath + "/ip-geo-firewall";
};

TEST_F(AppsecFirewallLists, EachModeSendsItsOwnLists) {
  struct Case {
    std::string body;
    json sent;
  };
  // In "allow" just the exception lists are sent, as allowed lists: the geo, IP and ASN lists and
  // the Ukraine action of kAllLists do not appear in the body. Giving "allow" only an
  // ip_network_lists therefore leaves no ipControls at all. In "block" a list named twice is sent
  // twice, so duplicates are not merged.
  const Case cases[] = {
      {std::string("mode = \"allow\"") + kAllLists,
       {{"block", "blockAllTrafficExceptAllowedIPs"},
        {"ipControls", {{"allowedIPNetworkLists", {{"networkList", {"ALLOW_1", "ALLOW_2"}}}}}}}},
      {R"(mode = "allow"
          ip_network_lists = ["IP_1"])",
       {{"block", "blockAllTrafficExceptAllowedIPs"}}},
      {R"(mode = "block")", {{"block", "blockSpecificIPGeo"}}},
      {R"(mode = "block"
          ip_network_lists = ["IP_1", "IP_1"])",
       {{"block", "blockSpecificIPGeo"},
        {"ipControls", {{"blockedIPNetworkLists", {{"networkList", {"IP_1", "IP_1"}}}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Drops the requests of the case before, so that the bodies below belong to this apply.
    sandbox.ClearRequests();
    ApplyOnly(IPGeo(c.body));
    // One element means exactly one write of the firewall, and its body must equal the expected
    // one, with no members beyond it.
    EXPECT_THAT(Bodies(put_), ElementsAre(c.sent));
  }
  // The lists that a read finds empty are no change from lists not given.
  Apply(IPGeo(R"(mode = "block")"));
  // The configuration names no list, yet the state holds an empty array and not null, because the
  // read found none. A provider that saw a difference between the two would plan an update each
  // time.
  EXPECT_EQ(State("orbisk_appsec_ip_geo.it")["ip_network_lists"], json::array());
}

TEST_F(AppsecFirewallLists, AReadKeepsWhatTheModeDoesNotShow) {
  // The start is "block" with all attributes given, which puts the blocked lists into the state
  // that the refresh must keep.
  Apply(IPGeo(std::string("mode = \"block\"") + kAllLists));
  // Elsewhere the firewall was turned round: the blocked lists stay in the state, where they wait for "block".
  protections.IPGeo(kFirst, 1, "ab12_67890") = {{"block", "blockAllTrafficExceptAllowedIPs"}};
  // A refresh-only apply takes the platform's values into the state without writing to the
  // platform, so what follows is the work of the read alone.
  ASSERT_TRUE(terraform.Run({"apply", "-refresh-only", "-auto-approve"}).Succeeded());
  const json state = State("orbisk_appsec_ip_geo.it");
  EXPECT_EQ(state["mode"], "allow");
  // "allow" does show this list, so here the read's answer counts: the platform has none, and
  // ALLOW_1 and ALLOW_2 are gone from the state.
  EXPECT_EQ(state["exception_ip_network_lists"], json::array());
  // The extra parentheses keep the macro from taking the comma inside the braces as one between
  // its arguments.
  EXPECT_EQ(state["geo_network_lists"], (json{"GEO_1", "GEO_2"}));
  EXPECT_EQ(state["ukraine_geo_control_action"], "alert");
}

TEST_F(AppsecFirewallLists, ADestroySwitchesTheProtectionOffAndLeavesTheFirewall) {
  Apply(IPGeo(std::string("mode = \"block\"") + kAllLists));
  // The import ID has two parts, the configuration and the policy, joined by a colon.
  Import(IPGeo(std::string("mode = \"block\"") + kAllLists), "orbisk_appsec_ip_geo.it", "12345:ab12_67890");
  // From here the log holds only what the destroy sends, not the writes of the apply.
  sandbox.ClearRequests();
  Destroy();
  // The only write goes to the policy's protections. A destroy that also emptied the lists would
  // show a second PUT, to ip-geo-firewall.
  EXPECT_THAT(Writes(), ElementsAre(std::string("PUT ") + kPolicyPath + "/protections"));
  EXPECT_THAT(Bodies("PUT /**"), ElementsAre(json{{"applyNetworkLayerControls", false}}));
  // The platform still holds what "block" had sent, here the Ukraine action "alert", so the
  // firewall's settings outlive the resource.
  EXPECT_EQ(protections.IPGeo(kFirst, 1, "ab12_67890")["ukraineGeoControl"], (json{{"action", "alert"}}));
}

TEST_F(AppsecFirewallLists, BadModesAndIDsAreRefusedBeforeAnyRequest) {
  // The match is by case: "allow" is accepted and "Allow" is not.
  EXPECT_THAT(ApplyFails(IPGeo(R"(mode = "Allow")")), HasError("expected mode to be one of [allow block], got Allow"));
  EXPECT_THAT(ApplyFails(Constraint(R"(action = "block")")), HasError("\"action\" may only contain alert, deny"));
  // Cut short to 32 bits, the endpoint 2^32 + 456 would be 456.
  EXPECT_THAT(ApplyFails(Constraint(R"(api_endpoint_id = 4294967752
      action = "deny")")),
              HasError("expected api_endpoint_id to be in the range (-2147483648 - 2147483647), got 4294967752"));
  // The single number has no policy part, so it is refused by its form, before it is used to look
  // for a configuration.
  EXPECT_THAT(ImportFails(IPGeo(R"(mode = "block")"), "orbisk_appsec_ip_geo.it", "12345"),
              HasError("ID '12345' incorrectly formatted: should be of form 'configID:securityPolicyID'"));
  EXPECT_THAT(ImportFails(Constraint(R"(action = "deny")"), "orbisk_appsec_api_request_constraints.it", "12345"),
              HasError("ID '12345' incorrectly formatted: should be of form 'configID:securityPolicyID'"));
  // This ID has the right number of parts, and fails because "site" is not a number. The error
  // then has two texts: the parser's message and, as detail, the form that was expected.
  EXPECT_THAT(
      ImportFails(Constraint(R"(action = "deny")"), "orbisk_appsec_api_request_constraints.it", "site:ab12_67890:456"),
      HasError(R"(parsing "site": invalid syntax)",
               "The ID should be of the form 'configID:securityPolicyID[:apiEndpointID]'."));
  // The log was not cleared in this test, so an empty list covers all the refusals above, imports
  // included.
  EXPECT_THAT(sandbox.Requests("* /appsec/**"), IsEmpty());
}

TEST_F(AppsecFirewallLists, AConstraintOfOneEndpointIsItsOwnResource) {
  const std::string path = std::string("PUT ") + kPolicyPath + "/api-request-constraints";
  Apply(Constraint(R"(api_endpoint_id = 456
      action = "alert")"));
  // The endpoint becomes a third part of the ID, which keeps it apart from the form for the whole
  // policy, whose ID ends with the policy.
  EXPECT_EQ(State("orbisk_appsec_api_request_constraints.it")["id"], "12345:ab12_67890:456");
  // A fourth part, ":more", does not stop the import, unlike the missing parts that the test above
  // refuses.
  Import(Constraint(R"(api_endpoint_id = 456
      action = "alert")"),
         "orbisk_appsec_api_request_constraints.it", "12345:ab12_67890:456:more");
  // Another endpoint replaces it: the old one's action goes back to "none".
  sandbox.ClearRequests();
  ApplyOnly(Constraint(R"(api_endpoint_id = 457
      action = "deny_custom_622900")"));
  // The order shows a destroy followed by a create: 456 is set to "none" first, and then 457 gets
  // its action.
  EXPECT_THAT(Writes(), ElementsAre(path + "/456", path + "/457"));
  // The endpoint that was let go of keeps an entry with "none"; it does not vanish from the
  // platform.
  EXPECT_EQ(protections.Constraints(kFirst, 1, "ab12_67890"), (json{{"456", "none"}, {"457", "deny_custom_622900"}}));
  // Leaving out the endpoint, which turns the resource into the policy form, also asks for a
  // replacement. The opposite direction is the one refused in the next test.
  EXPECT_EQ(Plan(Constraint(R"(action = "deny")")), (Actions{{"orbisk_appsec_api_request_constraints.it", "replace"}}));
}

TEST_F(AppsecFirewallLists, ThePolicyFormMayNotGainAnEndpoint) {
  const std::string path = std::string("PUT ") + kPolicyPath + "/api-request-constraints";
  Apply(Constraint(R"(action = "deny")"));
  EXPECT_EQ(State("orbisk_appsec_api_request_constraints.it")["id"], "12345:ab12_67890");
  // The empty key is where the fixture keeps the action that holds for the whole policy.
  EXPECT_EQ(protections.Constraints(kFirst, 1, "ab12_67890"), (json{{"", "deny"}}));
  sandbox.ClearRequests();
  // The plan warns of it, and the update refuses it before any request.
  const std::string gained = Constraint(R"(api_endpoint_id = 456
      action = "deny")");
  // The policy form's ID has no endpoint, and the message gives that as 0.
  const std::string refusal = "api_endpoint_id value 456 specified in configuration differs from resource ID's value 0";
  // The plan itself goes through and only warns; the error comes with the apply that follows.
  EXPECT_THAT(PlanOutcome(gained).Diagnostics, HasWarning("The apply will refuse this change: " + refusal, testing::_));
  EXPECT_THAT(ApplyFails(gained), HasError(refusal, testing::_));
  EXPECT_THAT(Writes(), IsEmpty());
  // A change of the action alone is still an ordinary update after the refusal.
  ApplyOnly(Constraint(R"(action = "alert")"));
  Destroy();
  // The first write is the update to "alert", the second the destroy. Unlike the endpoint form,
  // the policy form does not write "none" when destroyed: it switches the protection off and
  // leaves the action, which is why "alert" is still found below.
  EXPECT_THAT(Writes(), ElementsAre(path, std::string("PUT ") + kPolicyPath + "/protections"));
  EXPECT_EQ(protections.Constraints(kFirst, 1, "ab12_67890"), (json{{"", "alert"}}));
  EXPECT_EQ(protections.Protections(kFirst, 1, "ab12_67890"), (json{{"applyApiConstraints", false}}));
}

// An endpoint known only at apply is planned in place, not as a replacement whose destroy would switch the policy's
// constraints off, and the update refuses it once it is known, before any request.
TEST_F(AppsecFirewallLists, AnEndpointKnownOnlyAtApplyIsRefusedThen) {
  const std::string address = "orbisk_appsec_api_request_constraints.it";
  Apply(Constraint(R"(action = "deny")"));
  const json before = State(address);
  // The output of terraform_data is not known until that resource has been created, although its
  // input is the plain number 456. That makes the endpoint unknown while planning.
  const std::string unknown = Constraint(R"(api_endpoint_id = terraform_data.endpoint.output
      action = "deny")") + R"(
    resource "terraform_data" "endpoint" {
      input = 456
    })";
  sandbox.ClearRequests();
  const Outcome plan = PlanOutcome(unknown);
  EXPECT_EQ(plan.Planned, (Actions{{address, "update"}, {"terraform_data.endpoint", "create"}}));
  // No warning either: with the value unknown, there is nothing yet to compare with the ID.
  EXPECT_THAT(plan.Diagnostics, IsEmpty());
  EXPECT_THAT(ApplyFails(unknown),
              HasError("api_endpoint_id value 456 specified in configuration differs from resource ID's value 0",
                       testing::HasSubstr("declare another `orbisk_appsec_api_request_constraints`")));
  EXPECT_THAT(Writes(), IsEmpty());
  // The whole state is compared, so the refused update may not leave a trace in it, neither the
  // endpoint nor an altered ID.
  EXPECT_EQ(State(address), before);
}

// The replacement that the refusal's detail offers, whose write of the endpoint's action fails: its destroy has
// already switched the protection off, unless the block asks for the endpoint first, which keeps both as they were.
TEST_F(AppsecFirewallLists, AReplacementOfThePolicyFormWhoseCreateFailsKeepsItOnlyIfTheEndpointComesFirst) {
  const std::string address = "orbisk_appsec_api_request_constraints.it";
  const std::string protections_put = std::string("PUT ") + kPolicyPath + "/protections";
  // The same failure is played through in both orders; made_first is at once the setting and,
  // further down, the expected state of the protection.
  for (const bool made_first : {false, true}) {
    SCOPED_TRACE(made_first ? "create_before_destroy" : "removed first");
    // The lifecycle block is part of the configuration throughout, the first apply included, so
    // both forms of the resource in a round ask for the same order.
    const auto constraint = [made_first](const std::string& more) {
      return Constraint(more + (made_first ? "\nlifecycle {\n create_before_destroy = true\n }" : ""));
    };
    Apply(constraint(R"(action = "deny")"));
    // Switched on by hand, so that a value of false at the end can only come from the destroy and
    // not from a protection that was never on.
    protections.Protections(kFirst, 1, "ab12_67890")["applyApiConstraints"] = true;
    const json before = State(address);
    const std::string gained = constraint("api_endpoint_id = 456\naction = \"deny\"");
    EXPECT_THAT(PlanOutcome(gained).Diagnostics,
                HasWarning(testing::HasSubstr("The apply will refuse this change: api_endpoint_id value 456"),
                           testing::HasSubstr("with `lifecycle { create_before_destroy = true }` in its block the "
                                              "endpoint's action is written first, and this resource and the "
                                              "protection are kept as they are if that fails.")));
    // Only sets the configuration. The apply comes later, with its own option and after the
    // failure has been prepared.
    terraform.Configure(gained);
    // Only the endpoint's own path fails. The write to the protections still works, so the destroy
    // can take effect.
    sandbox.Inject(std::string("PUT ") + kPolicyPath + "/api-request-constraints/456", Fault::Status(400, "refused"));
    sandbox.ClearRequests();
    // Asking for the replacement turns the refused update into a destroy and a create, which is
    // the way past the refusal.
    const Outcome replaced = terraform.Apply({"-replace=" + address});
    EXPECT_FALSE(replaced.Succeeded()) << replaced;
    EXPECT_EQ(protections.Protections(kFirst, 1, "ab12_67890")["applyApiConstraints"], made_first);
    if (made_first) {
      // The failed create stops the run before the destroy, so the old resource keeps its place in
      // the state with its old ID.
      EXPECT_THAT(Writes(), testing::Not(testing::Contains(protections_put)));
      EXPECT_EQ(State(address)["id"], before["id"]);
    } else {
      EXPECT_THAT(Writes(), testing::Contains(protections_put));
      // The destroy had already gone through, so with the create failed there is nothing left to
      // record.
      EXPECT_EQ(State(address), nullptr);
    }
    // Puts the configuration without the endpoint back and removes what is left, so that the next
    // round starts with no resource. Leaving out the refresh means that the destroy works from the
    // state as it stands.
    terraform.Configure(constraint(R"(action = "deny")"));
    ASSERT_TRUE(terraform.Apply({"-destroy", "-refresh=false"}).Succeeded());
  }
}

}  // namespace
}  // namespace orbisk::test
