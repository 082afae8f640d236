// What the callbacks of the rate policies, reputation profiles and malware policies, the actions that a policy gives
// them, and a policy's penalty boxes, reputation analysis, slow POST settings and malware policy actions write in the
// log when the platform refuses them, through Terraform.
#include "tests/providers/appsec/objects_fixture.h"

namespace orbisk::test {
namespace {

std::string Resource(const std::string& type, const std::string& body) { return OfThePolicy("resource", type, body); }

std::string Document(const std::string& type, const std::string& attribute, const std::string& document) {
  return Fill(R"(
    resource "$TYPE" "it" {
      config_id  = 12345
      $ATTRIBUTE = jsonencode($DOCUMENT)
    })",
              {{"$TYPE", type}, {"$ATTRIBUTE", attribute}, {"$DOCUMENT", document}});
}

struct RefusedCase {
  std::string config;
  std::string refused;  // The request that the platform refuses, below the configuration's version.
  std::string level;    // Of the log line.
  std::string line;     // What it says before the error.
};

const RefusedCase kRefusedCreates[] = {
    {Document("orbisk_appsec_rate_policy", "rate_policy", R"({ name = "burst", matchType = "path", type = "WAF" })"),
     "POST /rate-policies", "WARN", "calling 'createRatePolicy': "},
    {Document("orbisk_appsec_reputation_profile", "reputation_profile", R"({ name = "scrapers", threshold = 7 })"),
     "POST /reputation-profiles", "ERROR", "calling 'CreateReputationProfile': "},
    {Document("orbisk_appsec_malware_policy", "malware_policy", R"({ name = "uploads", hostnames = [], paths = [] })"),
     "POST /malware-policies", "WARN", "calling 'createMalwarePolicy': "},
    {Resource("orbisk_appsec_rate_policy_action",
              "rate_policy_id = 1001\nipv4_action = \"deny\"\nipv6_action = \"deny\""),
     "PUT /security-policies/ab12_67890/rate-policies/1001", "ERROR", "calling 'updateRatePolicyAction': "},
    {Resource("orbisk_appsec_reputation_profile_action", "reputation_profile_id = 2001\naction = \"deny\""),
     "PUT /security-policies/ab12_67890/reputation-profiles/2001", "ERROR",
     "calling 'createReputationProfileAction': "},
    {Resource("orbisk_appsec_malware_policy_action",
              "malware_policy_id = 3001\naction = \"deny\"\nunscanned_action = \"alert\""),
     "PUT /security-policies/ab12_67890/malware-policies/3001", "ERROR", "calling 'updateMalwarePolicyAction': "},
    {Resource("orbisk_appsec_penalty_box", "penalty_box_protection = true\npenalty_box_action = \"deny\""),
     "PUT /security-policies/ab12_67890/penalty-box", "ERROR", "calling 'createPenaltyBox': "},
    {Resource("orbisk_appsec_eval_penalty_box", "penalty_box_protection = true\npenalty_box_action = \"deny\""),
     "PUT /security-policies/ab12_67890/eval-penalty-box", "ERROR", "calling 'createEvalPenaltyBox': "},
    {Resource("orbisk_appsec_reputation_profile_analysis",
              "forward_to_http_header = true\nforward_shared_ip_to_http_header_siem = true"),
     "PUT /security-policies/ab12_67890/reputation-analysis", "ERROR", "calling 'createReputationAnalysis': "},
    {Resource("orbisk_appsec_slow_post", "slow_rate_action = \"abort\""), "PUT /security-policies/ab12_67890/slow-post",
     "ERROR", "calling 'updateSlowPostProtectionSetting': "},
    {Resource("orbisk_appsec_malware_policy_actions",
              R"(malware_policy_actions = jsonencode({ malwarePolicyActions = [] }))"),
     "PUT /security-policies/ab12_67890/malware-policies", "ERROR", "calling 'updateMalwarePolicyActions': "},
};

class AppsecPolicyLogs : public AppsecObjectsTest {
 protected:
  // Injects a refusal of `request`, runs the step with the log at `level` and returns its outcome.
  Outcome Refused(const std::string& request, const std::string& level, const std::function<Outcome()>& step) {
    const size_t blank = request.find(' ');
    sandbox.Inject(request.substr(0, blank + 1) + kObjectsVersionPath + request.substr(blank + 1),
                   Fault::Status(403, "not yours"));
    terraform.Env["TF_LOG"] = level;
    Outcome outcome = step();
    terraform.Env.erase("TF_LOG");
    sandbox.ClearFaults();
    return outcome;
  }
};

TEST_F(AppsecPolicyLogs, ARefusedCreateIsLoggedInItsOwnWordsAndLevel) {
  for (const RefusedCase& c : kRefusedCreates) {
    SCOPED_TRACE(c.line);
    terraform.Configure(c.config);
    const Outcome refused = Refused(c.refused, "warn", [&] { return terraform.Apply(); });
    EXPECT_THAT(refused.Diagnostics, HasError("not yours"));
    EXPECT_THAT(refused.Log, testing::ContainsRegex("\\[" + c.level + "\\].*" + c.line + ".*not yours"));
  }
}

// The words that differ from the create's: the two updates' first lines, a read and a destroy.
TEST_F(AppsecPolicyLogs, UpdatesReadsAndDestroysNameTheirCallbacks) {
  const std::string policy =
      Document("orbisk_appsec_rate_policy", "rate_policy", R"({ name = "$NAME", type = "WAF" })");
  const std::string malware =
      Document("orbisk_appsec_malware_policy", "malware_policy", R"({ name = "$NAME", hostnames = [], paths = [] })");
  const std::string objects = Fill(policy + malware, {{"$NAME", "first"}});
  const std::string controls =
      Resource("orbisk_appsec_eval_penalty_box", "penalty_box_protection = true\npenalty_box_action = \"deny\"") +
      Fill(Resource("orbisk_appsec_slow_post", "slow_rate_action = \"abort\""), {{"\"it\"", "\"slow\""}});
  ApplyOnly(objects + controls);

  terraform.Env["TF_LOG"] = "debug";
  const std::string log = ApplyOnly(Fill(policy + malware, {{"$NAME", "second"}}) + controls).Log;
  terraform.Env.erase("TF_LOG");
  EXPECT_THAT(log, testing::HasSubstr("in resourceRatePolicy`Update"));
  EXPECT_THAT(log, testing::HasSubstr("in resourceMalwarePolicy`Update"));

  // The evaluation penalty box's read speaks of the penalty box.
  const Outcome read =
      Refused("GET /security-policies/ab12_67890/eval-penalty-box", "error", [&] { return terraform.Plan(); });
  EXPECT_THAT(read.Diagnostics, HasError("not yours"));
  EXPECT_THAT(read.Log, testing::ContainsRegex("\\[ERROR\\].*calling 'getPenaltyBox': .*not yours"));

  // Slow POST is switched off through the protections, and says so without quotes.
  terraform.Configure(objects + controls);
  const Outcome destroyed =
      Refused("PUT /security-policies/ab12_67890/protections", "error", [&] { return terraform.Destroy(); });
  EXPECT_THAT(destroyed.Diagnostics, HasError("not yours"));
  EXPECT_THAT(destroyed.Log, testing::ContainsRegex("\\[ERROR\\].*calling UpdateSlowPostProtection: .*not yours"));
}

}  // namespace
}  // namespace orbisk::test
