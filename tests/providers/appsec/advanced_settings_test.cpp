// The advanced settings that a configuration holds and a policy may override, and those of the configuration alone,
// through Terraform.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// One row for each setting that exists at both levels. At turns a row and a policy into a
// Terraform block and Path turns them into the request to expect; an empty policy stands for the
// configuration level throughout.
struct TwoLevel {
  std::string type;
  std::string path;  // Under "advanced-settings/".
  // Argument text that At pastes into the resource block as it stands, so it has to be complete
  // HCL and may span several lines.
  std::string setting;
  bool level_from_id;                // Its ID says the level, and an update may not change it.
  std::string config_id;             // Its ID at the configuration level; at the policy level, "12345:ab12_67890".
  std::vector<std::string> imports;  // The IDs of the configuration level that import it.
  // It takes the policy because two of the documents name it in the body; the other rows ignore
  // the argument.
  std::function<json(const std::string& policy)> neutral;  // What a destroy sends.
};

const TwoLevel kTwoLevels[] = {
    {"orbisk_appsec_advanced_settings_logging",
     "logging",
     R"(logging = jsonencode({
        allowSampling   = true
        cookies         = { type = "exclude", values = ["session", "consent"] }
        customHeaders   = { type = "all" }
        standardHeaders = { type = "only", values = ["Referer", "Accept"] }
      }))",
     true,
     "12345",
     {"12345", "12345:"},
     [](const std::string&) { return json{{"override", false}, {"allowSampling", false}}; }},
    {"orbisk_appsec_advanced_settings_attack_payload_logging",
     "logging/attack-payload",
     R"(attack_payload_logging = jsonencode({
        enabled = true, requestBody = { type = "NONE" }, responseBody = { type = "ATTACK_PAYLOAD" }
      }))",
     false,
     "12345:",
     {"12345", "12345:"},
     [](const std::string& policy) {
       // The whole body is compared, so PolicyID has to be there at the configuration level too,
       // as an empty string. Neutral here means still enabled, with both bodies back to
       // ATTACK_PAYLOAD; the row's own setting has NONE for the request body, so the two documents
       // differ.
       return json{{"ConfigID", 12345},
                   {"Version", 1},
                   {"PolicyID", policy},
                   {"override", false},
                   {"enabled", true},
                   {"requestBody", {{"type", "ATTACK_PAYLOAD"}}},
                   {"responseBody", {{"type", "ATTACK_PAYLOAD"}}}};
     }},
    {"orbisk_appsec_advanced_settings_evasive_path_match",
     "evasive-path-match",
     "enable_path_match = true",
     true,
     "12345",
     {"12345", "12345:"},
     [](const std::string&) { return json{{"enablePathMatch", false}}; }},
    {"orbisk_appsec_advanced_settings_pragma_header",
     "pragma-header",
     R"(pragma_header = jsonencode({
        action            = "REMOVE"
        conditionOperator = "OR"
        excludeCondition = [{
          type = "requestHeaderValueMatch", positiveMatch = true, header = "accept", value = ["text/html"],
          name = "", valueCase = false, valueWildcard = true, useHeaders = false
        }]
      }))",
     true,
     "12345",
     {"12345", "12345:"},
     [](const std::string&) { return json::object(); }},
    {"orbisk_appsec_advanced_settings_request_body",
     "request-body",
     R"(request_body_inspection_limit = "16")",
     false,
     "12345:",
     {"12345", "12345:"},
     [](const std::string& policy) {
       // The reset sends the word "default" in place of a number, along with the same three
       // identifying members as attack payload logging.
       return json{
           {"ConfigID", 12345}, {"Version", 1}, {"PolicyID", policy}, {"requestBodyInspectionLimitInKB", "default"}};
     }},
};

// An empty policy leaves the security_policy_id argument out of the block altogether instead of
// setting it to an empty string.
std::string At(const TwoLevel& s, const std::string& policy) {
  return Fill(R"(
    resource "$TYPE" "it" {
      config_id = 12345
      $POLICY
      $SETTING
    })",
              {{"$TYPE", s.type},
               {"$POLICY", policy.empty() ? "" : "security_policy_id = \"" + policy + "\""},
               {"$SETTING", s.setting}});
}

// The policy chooses between the two path constants and its value goes no further: "ab12_67890"
// and "ab12_67891" give the same result. It serves both to look up recorded requests and to place
// a fault.
std::string Path(const TwoLevel& s, const std::string& policy) {
  return std::string("PUT ") + (policy.empty() ? kVersionPath : kPolicyPath) + "/advanced-settings/" + s.path;
}

class AppsecAdvancedSettings : public AppsecProtectionsTest {};

// Five settings at two levels make ten rounds. Each ends in a destroy, so that the next one starts
// without the resource.
TEST_F(AppsecAdvancedSettings, EachLevelIsWrittenImportedAndResetWhereItsIDSays) {
  for (const TwoLevel& s : kTwoLevels) {
    for (const std::string policy : {"", "ab12_67890"}) {
      SCOPED_TRACE(s.type + " at " + (policy.empty() ? "the configuration" : policy));
      // Without this, the policy round would still see the two writes that the configuration round
      // of the same setting made, and the check for silence at the other level would fail.
      sandbox.ClearRequests();
      const std::string address = s.type + ".it";
      Apply(At(s, policy));
      EXPECT_EQ(State(address)["id"], policy.empty() ? s.config_id : "12345:ab12_67890");
      EXPECT_EQ(State(address)["security_policy_id"], policy);
      EXPECT_FALSE(protections.Setting(kFirst, 1, s.path, policy).is_null());
      // At the configuration level each setting is imported twice. Given "12345", logging keeps
      // "12345" while the request body limit reads back as "12345:"; given "12345:", both show
      // "12345:".
      for (const std::string& id : policy.empty() ? s.imports : std::vector<std::string>{"12345:ab12_67890"}) {
        Import(At(s, policy), address, id);
        // Those whose ID ends in the policy give the bare configuration its colon; the others keep the ID given.
        EXPECT_EQ(State(address)["id"], s.level_from_id || !policy.empty() ? id : "12345:");
      }
      Destroy();
      const std::vector<json> written = Bodies(Path(s, policy));
      // One write from the apply and one from the destroy, so the imports in between wrote
      // nothing. It has to be an assertion that stops the test, since back() on an empty vector is
      // undefined.
      ASSERT_EQ(written.size(), 2u);
      EXPECT_EQ(written.back(), s.neutral(policy));
      // Nothing was written at the other level.
      EXPECT_THAT(sandbox.Requests(Path(s, policy.empty() ? "ab12_67890" : "")), IsEmpty());
    }
  }
}

TEST_F(AppsecAdvancedSettings, ASettingWhoseIDSaysItsLevelKeepsIt) {
  for (const TwoLevel& s : kTwoLevels) {
    // A policy added, and one taken away.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"", "ab12_67890"}, {"ab12_67890", ""}}) {
      SCOPED_TRACE(s.type + " from '" + from + "' to '" + to + "'");
      Apply(At(s, from));
      // Drops the write of the first apply, so that what is counted below belongs to the move
      // alone.
      sandbox.ClearRequests();
      if (s.level_from_id) {
        // The plan warns, and the update refuses before it chooses a version to write to.
        const std::string refusal =
            "security_policy_id value " + to + " specified in configuration differs from resource ID's value " + from;
        // One plan serves both checks: the move is planned as an update in place, and the warning
        // comes with it. With no policy before, the refusal ends in "resource ID's value " and an
        // empty value.
        const Outcome plan = PlanOutcome(At(s, to));
        EXPECT_EQ(plan.Planned, (Actions{{s.type + ".it", "update"}}));
        EXPECT_THAT(plan.Diagnostics, HasWarning("The apply will refuse this change: " + refusal, testing::_));
        EXPECT_THAT(ApplyFails(At(s, to)), HasError(refusal, testing::_));
        EXPECT_THAT(Writes(), IsEmpty());
        EXPECT_EQ(State(s.type + ".it")["security_policy_id"], from);
        // With the old block back there is nothing to do, so the refused update left neither state
        // nor platform changed.
        ExpectEmptyPlan(At(s, from));
      } else {
        // The others follow their attributes.
        Apply(At(s, to));
        EXPECT_THAT(sandbox.Requests(Path(s, to)), testing::SizeIs(1));
      }
      Destroy();
    }
  }
}

// The pragma header's plan refuses no change of its place: it warns, and its update refuses. The others' plans refuse.
TEST_F(AppsecAdvancedSettings, AnotherPolicyStopsThePlanOfAllButThePragmaHeader) {
  policies.AddPolicy(kFirst, 1, "api");  // ab12_67891
  const std::string refusal =
      "security_policy_id value ab12_67891 specified in configuration differs from resource ID's value ab12_67890";
  // Both rows carry their level in the ID, but they differ in when a change from one policy to
  // another is refused.
  for (const TwoLevel& s : {kTwoLevels[0], kTwoLevels[3]}) {
    SCOPED_TRACE(s.type);
    Apply(At(s, "ab12_67890"));
    sandbox.ClearRequests();
    if (s.type == "orbisk_appsec_advanced_settings_logging") {
      // Planned twice to check two things: first the full summary, which wraps the refusal in a
      // list of errors, then the attribute that the error points at.
      EXPECT_THAT(PlanFails(At(s, "ab12_67891")), HasError("1 error occurred:\n\t* " + refusal + "\n\n", testing::_));
      EXPECT_THAT(PlanFails(At(s, "ab12_67891")), HasErrorAt(HasSubstr(refusal), "security_policy_id"));
    } else {
      const Diagnostics warned = PlanOutcome(At(s, "ab12_67891")).Diagnostics;
      EXPECT_THAT(warned, HasWarning("The apply will refuse this change: " + refusal,
                                     HasSubstr("Set `security_policy_id` back to \"ab12_67890\"")));
      EXPECT_THAT(warned, HasWarningAt(HasSubstr(refusal), "security_policy_id"));
      // The apply gives the bare refusal, without the words that the plan's warning puts before
      // it.
      EXPECT_THAT(ApplyFails(At(s, "ab12_67891")), HasError(refusal, testing::_));
    }
    EXPECT_THAT(Writes(), IsEmpty());
    ExpectEmptyPlan(At(s, "ab12_67890"));
    Destroy();
  }
}

// The replacement that the way out of a move offers, whose write to the new place fails: it has first restored the
// default here, unless the block asks for the new place first, which keeps the setting as it was.
TEST_F(AppsecAdvancedSettings, AMoveReplacedWhoseWriteFailsKeepsTheSettingOnlyIfTheNewPlaceComesFirst) {
  const TwoLevel& logging = kTwoLevels[0];
  const std::string address = logging.type + ".it";
  for (const bool made_first : {false, true}) {
    SCOPED_TRACE(made_first ? "create_before_destroy" : "removed first");
    const auto at = [&](const std::string& policy) {
      std::string block = At(logging, policy);
      // The last brace closes the resource block. Searching from the front would stop at the one
      // that closes cookies, inside the jsonencode call.
      if (made_first) block.insert(block.rfind('}'), "lifecycle {\n create_before_destroy = true\n }\n");
      return block;
    };
    Apply(at(""));
    const json before = State(address);
    const json setting = protections.Setting(kFirst, 1, logging.path);
    terraform.Configure(at("ab12_67890"));
    // The fault sits on the policy's path alone, so a reset at the configuration level still goes
    // through. That is what lets the two orders end differently.
    sandbox.Inject(Path(logging, "ab12_67890"), Fault::Status(400, "refused"));
    sandbox.ClearRequests();
    // A plain apply of this move would be an update, which is refused; forcing the replacement
    // turns it into a destroy and a create.
    const Outcome replaced = terraform.Apply({"-replace=" + address});
    EXPECT_FALSE(replaced.Succeeded()) << replaced;
    // The create fails before the old object's turn to be destroyed, so no reset is sent and the
    // state still holds the old ID.
    if (made_first) {
      EXPECT_THAT(Writes(), testing::Not(testing::Contains(Path(logging, ""))));
      EXPECT_EQ(protections.Setting(kFirst, 1, logging.path), setting);
      EXPECT_EQ(State(address)["id"], before["id"]);
    } else {
      // Here the destroy has already run: the platform holds the neutral document and the state
      // holds nothing, as the create that followed failed.
      EXPECT_THAT(Writes(), testing::Contains(Path(logging, "")));
      EXPECT_EQ(protections.Setting(kFirst, 1, logging.path), logging.neutral(""));
      EXPECT_EQ(State(address), nullptr);
    }
    terraform.Configure(at(""));
    // Clears up for the next round. After the first round the resource is already gone from the
    // state, so there is nothing left to remove.
    ASSERT_TRUE(terraform.Apply({"-destroy", "-refresh=false"}).Succeeded());
  }
}

TEST_F(AppsecAdvancedSettings, DocumentsAreComparedByMeaning) {
  const TwoLevel& logging = kTwoLevels[0];
  Apply(At(logging, ""));
  // The platform sorted the values.
  EXPECT_EQ(protections.Setting(kFirst, 1, "logging")["cookies"]["values"], (json{"consent", "session"}));
  // The state follows the platform's order, although the configuration lists "session" before
  // "consent".
  EXPECT_THAT(State("orbisk_appsec_advanced_settings_logging.it")["logging"].get<std::string>(),
              HasSubstr(R"("values":["consent","session"])"));
  // The other type is a change.
  EXPECT_EQ(Plan(Fill(At(logging, ""), {{"\"exclude\"", "\"all\""}})),
            (Actions{{"orbisk_appsec_advanced_settings_logging.it", "update"}}));

  const TwoLevel& pragma = kTwoLevels[3];
  Apply(At(pragma, ""));
  sandbox.ClearRequests();
  // At reads just the type and the setting of a row, so the other members can be left at their
  // defaults.
  EXPECT_THAT(ApplyFails(At({.type = pragma.type, .setting = R"(pragma_header = "{not json")"}, "")),
              HasError("contains an invalid JSON"));
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(AppsecAdvancedSettings, ALimitThatThePlatformRefusesIsReportedAndPlannedAgain) {
  const TwoLevel& body = kTwoLevels[4];
  // The quotes are part of the text replaced, so the limit changes from "16" to "64" and stays a
  // string.
  const std::string refused = Fill(At(body, "ab12_67890"), {{"\"16\"", "\"64\""}});
  EXPECT_THAT(ApplyFails(refused), HasError("requestBodyInspectionLimitInKB must be default, 8, 16 or 32"));
  EXPECT_EQ(State("orbisk_appsec_advanced_settings_request_body.it"), nullptr);
  Apply(At(body, "ab12_67890"));
  EXPECT_THAT(ApplyFails(refused), HasError("must be default"));
  // The state still has "16" after the failed update. Had it taken "64", this plan would be empty
  // and the refused change would go unnoticed.
  EXPECT_EQ(Plan(refused), (Actions{{"orbisk_appsec_advanced_settings_request_body.it", "update"}}));
  // Two colons make three parts, one more than the form allows.
  EXPECT_THAT(ImportFails(At(body, ""), "orbisk_appsec_advanced_settings_request_body.it", "12345:a:b"),
              HasError("ID '12345:a:b' incorrectly formatted: should be of form 'configID:policyID'"));
  // The policy may be left out, and the detail says so.
  EXPECT_THAT(ImportFails(At(body, ""), "orbisk_appsec_advanced_settings_request_body.it", "site"),
              HasError(R"(parsing "site": invalid syntax)", "The ID should be of the form 'configID[:policyID]'."));
}

}  // namespace
}  // namespace orbisk::test
