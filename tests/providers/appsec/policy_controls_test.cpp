// A policy's penalty boxes, reputation analysis, slow POST settings and malware policy actions, through Terraform.
#include "tests/providers/appsec/objects_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string Resource(const std::string& type, const std::string& body) { return OfThePolicy("resource", type, body); }

// One row drives a create, an import and a destroy in EachIsWrittenImportedAndReset. The rows run
// one after another against the same sandbox, and each destroys its resource before the next
// begins.
struct ControlCase {
  std::string type;
  std::string body;
  std::string path;  // Below the policy, where each write goes.
  // Compared as a whole body, so a missing or an extra key fails the test.
  json sent;         // What a create sends.
  json state;        // What it then holds.
  json reset;        // What a destroy sends to `reset_path`, or null where it sends nothing.
  // Differs from `path` for slow POST, which is written to /slow-post but reset through
  // /protections. It is empty, and not read, where `reset` is null.
  std::string reset_path;
};

// A braced list of pairs that begin with a string becomes a JSON object, and other lists become
// arrays. Hence the extra braces in the malware row's `sent`: the inner pairs make the object with
// id 1001, and the braces around it make the array of one. Its nullptr becomes a JSON null, which
// the test asks for with is_null().
const ControlCase kControls[] = {
    {"orbisk_appsec_penalty_box",
     "penalty_box_protection = true\npenalty_box_action = \"deny\"",
     "/penalty-box",
     {{"action", "deny"}, {"penaltyBoxProtection", true}},
     {{"penalty_box_action", "deny"}, {"penalty_box_protection", true}},
     {{"action", "none"}, {"penaltyBoxProtection", false}},
     "/penalty-box"},
    {"orbisk_appsec_eval_penalty_box",
     "penalty_box_protection = false\npenalty_box_action = \"alert\"",
     "/eval-penalty-box",
     {{"action", "alert"}, {"penaltyBoxProtection", false}},
     {{"penalty_box_action", "alert"}, {"penalty_box_protection", false}},
     {{"action", "none"}, {"penaltyBoxProtection", false}},
     "/eval-penalty-box"},
    {"orbisk_appsec_reputation_profile_analysis",
     "forward_to_http_header = true\nforward_shared_ip_to_http_header_siem = false",
     "/reputation-analysis",
     {{"forwardToHTTPHeader", true}, {"forwardSharedIPToHTTPHeaderAndSIEM", false}},
     {{"forward_to_http_header", true}, {"forward_shared_ip_to_http_header_siem", false}},
     {{"forwardToHTTPHeader", false}, {"forwardSharedIPToHTTPHeaderAndSIEM", false}},
     "/reputation-analysis"},
    // An absent threshold is sent as 0, and all six keys always travel.
    {"orbisk_appsec_slow_post",
     "slow_rate_action = \"abort\"\nslow_rate_threshold_rate = 10\nslow_rate_threshold_period = 60",
     "/slow-post",
     {{"configId", 12345},
      {"version", 1},
      {"policyId", "ab12_67890"},
      {"action", "abort"},
      {"slowRateThreshold", {{"rate", 10}, {"period", 60}}},
      {"durationThreshold", {{"timeout", 0}}}},
     {{"slow_rate_action", "abort"},
      {"slow_rate_threshold_rate", 10},
      {"slow_rate_threshold_period", 60},
      {"duration_threshold_timeout", 0}},
     {{"applySlowPostControls", false}},
     "/protections"},
    {"orbisk_appsec_malware_policy_actions",
     R"(malware_policy_actions = jsonencode({ malwarePolicyActions = [{ id = 1001, action = "deny", unscannedAction = "alert" }] }))",
     "/malware-policies",
     {{"malwarePolicyActions", {{{"id", 1001}, {"action", "deny"}, {"unscannedAction", "alert"}}}}},
     {{"malware_policy_actions",
       R"({"malwarePolicyActions":[{"id":1001,"action":"deny","unscannedAction":"alert"}]})"}},
     nullptr,
     ""},
};

class AppsecPolicyControls : public AppsecObjectsTest {
 protected:
  // The handler answers with the body it was sent and changes no stored control, so the switch-off
  // shows in the recorded requests and not in Controls().
  void SetUp() override {
    AppsecObjectsTest::SetUp();
    // Slow POST protection is switched off through the policy's protections.
    sandbox.Route(std::string("PUT ") + kObjectsPolicyPath + "/protections",
                  [](const Request& request) { return Ok(request.Json()); });
  }
};

TEST_F(AppsecPolicyControls, EachIsWrittenImportedAndReset) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.type);
    sandbox.ClearRequests();
    const std::string config = Resource(c.type, c.body);
    Apply(config);
    // ElementsAre with a single value also proves that the create made exactly one PUT to this
    // path.
    EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + c.path), ElementsAre(c.sent));
    const std::string address = c.type + ".it";
    EXPECT_THAT(State(address), HasMembers(c.state));
    // The ID is made of the configuration and the policy, without the version, and the import
    // below takes the same text.
    EXPECT_EQ(State(address)["id"], "12345:ab12_67890");

    // After the import the state must hold the same members again, so what the platform answers
    // has to be enough to rebuild them, down to a slow POST timeout of 0.
    Import(config, address, "12345:ab12_67890");
    EXPECT_THAT(State(address), HasMembers(c.state));

    // Drops the create's PUT. A penalty box is reset on the path it was created on, so without
    // this the check of the reset would find two bodies there, "deny" and then "none".
    sandbox.ClearRequests();
    Destroy();
    // Writes() rather than Requests(): a destroy that sends no change may still read.
    if (c.reset.is_null()) {
      EXPECT_THAT(sandbox.Writes(), IsEmpty());
    } else {
      EXPECT_THAT(Writes(), ElementsAre(std::string("PUT ") + kObjectsPolicyPath + c.reset_path));
      EXPECT_THAT(Bodies(std::string("PUT ") + kObjectsPolicyPath + c.reset_path), ElementsAre(c.reset));
    }
  }
}

TEST_F(AppsecPolicyControls, BadInputIsRefusedBeforeAnyRequest) {
  // The lists differ by resource: "deny" is good for a penalty box but not for slow POST. They are
  // also matched by letter case, so "Deny" fails where "deny" passes.
  const std::pair<std::string, std::string> refused[] = {
      {Resource("orbisk_appsec_slow_post", "slow_rate_action = \"deny\""),
       "expected slow_rate_action to be one of [alert abort], got deny"},
      {Resource("orbisk_appsec_penalty_box", "penalty_box_protection = true\npenalty_box_action = \"Deny\""),
       "expected penalty_box_action to be one of [deny alert none], got Deny"},
      {Resource("orbisk_appsec_malware_policy_actions", "malware_policy_actions = \"{not json\""),
       "contains an invalid JSON"},
  };
  for (const auto& [config, error] : refused) {
    EXPECT_THAT(ApplyFails(config), HasError(error));
  }
  // Nothing is cleared between the cases, so this one check covers all three, and reads count as
  // well as writes.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(AppsecPolicyControls, ReadsKeepWhatTheAnswerLacks) {
  const std::string config = Resource("orbisk_appsec_slow_post", R"(slow_rate_action = "alert"
      slow_rate_threshold_rate = 5
      slow_rate_threshold_period = 30
      duration_threshold_timeout = 20)");
  Apply(config);
  Controls()["slowPost"] = {{"action", "alert"}};  // Neither threshold object comes back.
  // The read has to leave 5, 30 and 20 in the state. Were the absent thresholds read as 0, the
  // plan would show an update back to the configured numbers.
  ExpectEmptyPlan(config);
  EXPECT_THAT(State("orbisk_appsec_slow_post.it"),
              HasMembers(R"({"slow_rate_threshold_rate": 5, "slow_rate_threshold_period": 30,
                             "duration_threshold_timeout": 20})"));

  // A penalty box without its flag reads as switched off.
  const std::string box =
      Resource("orbisk_appsec_penalty_box", "penalty_box_protection = false\npenalty_box_action = \"deny\"");
  Apply(box);
  // The record keeps its action but loses penaltyBoxProtection. The configuration says false, so
  // the plan stays empty only if the missing flag is read as false.
  Controls()["penaltyBox"] = {{"action", "deny"}};
  ExpectEmptyPlan(box);
}

TEST_F(AppsecPolicyControls, ARefusedWriteIsReportedAndPlannedAgain) {
  const std::string before = Resource("orbisk_appsec_reputation_profile_analysis",
                                      "forward_to_http_header = false\nforward_shared_ip_to_http_header_siem = false");
  Apply(before);
  // No ClearFaults follows, yet the last apply writes to the same path and must succeed: the test
  // counts on the fault being used up by the one refused PUT.
  sandbox.Inject(std::string("PUT ") + kObjectsPolicyPath + "/reputation-analysis", Fault::Status(403, "not yours"));
  const std::string after = Resource("orbisk_appsec_reputation_profile_analysis",
                                     "forward_to_http_header = true\nforward_shared_ip_to_http_header_siem = false");
  EXPECT_THAT(ApplyFails(after), HasError("not yours"));
  // The platform still holds false for the header flag, so the update must be offered again and
  // not be taken as done.
  EXPECT_EQ(Plan(after), (Actions{{"orbisk_appsec_reputation_profile_analysis.it", "update"}}));
  Apply(after);
  EXPECT_EQ(Controls()["reputationAnalysis"],
            (json{{"forwardToHTTPHeader", true}, {"forwardSharedIPToHTTPHeaderAndSIEM", false}}));

  // Another configuration is refused at plan time.
  const std::string moved = Fill(after, {{"12345", "12346"}});
  // Only the configuration's text moves to 12346. The ID in the state still begins with 12345, and
  // the error names both numbers.
  EXPECT_THAT(PlanFails(moved), HasError("config_id value 12346 specified in configuration differs from resource "
                                         "ID's value 12345"));
}

}  // namespace
}  // namespace orbisk::test
