// A policy's objects, actions and settings written in one apply to a configuration whose latest version is live, and
// destroyed, through Terraform.
#include "tests/providers/appsec/objects_fixture.h"
#include "tests/support/sandbox/appsec/protections.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

constexpr char kClonePolicyPath[] = "/appsec/v1/configs/12345/versions/2/security-policies/ab12_67890";
constexpr char kCloneVersionPath[] = "/appsec/v1/configs/12345/versions/2";

// $MALWARE names the malware policy whose actions the policy sets, $PROFILE the reputation profile.
constexpr char kEverything[] = R"(
    locals {
      config = 12345
      policy = "ab12_67890"
    }
    resource "orbisk_appsec_rate_policy" "it" {
      config_id   = local.config
      rate_policy = jsonencode({ name = "burst", matchType = "path", type = "WAF", averageThreshold = 5,
                                 burstThreshold = 8, clientIdentifier = "ip", sameActionOnIpv6 = true,
                                 useXForwardForHeaders = false, pathUriPositiveMatch = true })
    }
    resource "orbisk_appsec_reputation_profile" "it" {
      for_each           = toset(["scrapers", "bots"])
      config_id          = local.config
      reputation_profile = jsonencode({ name = each.key, context = "WEBSCRP", threshold = 7 })
    }
    resource "orbisk_appsec_malware_policy" "it" {
      for_each       = toset(["uploads", "forms"])
      config_id      = local.config
      malware_policy = jsonencode({ name = each.key, hostnames = ["www.example.com"], paths = ["/${each.key}"] })
    }
    resource "orbisk_appsec_rate_policy_action" "it" {
      config_id          = local.config
      security_policy_id = local.policy
      rate_policy_id     = orbisk_appsec_rate_policy.it.rate_policy_id
      ipv4_action        = "deny"
      ipv6_action        = "deny_custom_622900"
    }
    resource "orbisk_appsec_reputation_profile_action" "it" {
      config_id             = local.config
      security_policy_id    = local.policy
      reputation_profile_id = orbisk_appsec_reputation_profile.it["$PROFILE"].reputation_profile_id
      action                = "alert"
    }
    resource "orbisk_appsec_malware_policy_action" "it" {
      config_id          = local.config
      security_policy_id = local.policy
      malware_policy_id  = orbisk_appsec_malware_policy.it["$MALWARE"].malware_policy_id
      action             = "deny"
      unscanned_action   = "alert"
    }
    resource "orbisk_appsec_malware_policy_actions" "it" {
      config_id          = local.config
      security_policy_id = "ab12_67891"
      malware_policy_actions = jsonencode({ malwarePolicyActions = [
        { id = orbisk_appsec_malware_policy.it["forms"].malware_policy_id, action = "alert", unscannedAction = "none" }
      ] })
    }
    resource "orbisk_appsec_slow_post" "it" {
      config_id                  = local.config
      security_policy_id         = local.policy
      slow_rate_action           = "abort"
      duration_threshold_timeout = 20
    }
    resource "orbisk_appsec_penalty_box" "it" {
      config_id              = local.config
      security_policy_id     = local.policy
      penalty_box_protection = true
      penalty_box_action     = "deny"
    }
    resource "orbisk_appsec_eval_penalty_box" "it" {
      config_id              = local.config
      security_policy_id     = local.policy
      penalty_box_protection = true
      penalty_box_action     = "alert"
    }
    resource "orbisk_appsec_reputation_profile_analysis" "it" {
      config_id                             = local.config
      security_policy_id                    = local.policy
      forward_to_http_header                = true
      forward_shared_ip_to_http_header_siem = true
    })";

std::string Everything(const std::string& malware, const std::string& profile) {
  return Fill(kEverything, {{"$MALWARE", malware}, {"$PROFILE", profile}});
}

// The whole list of a policy's malware policy actions is written to a second policy, ab12_67891, so that it does not
// overwrite what the single action writes.
class AppsecPolicyStory : public AppsecObjectsTest {
 protected:
  void SetUp() override {
    AppsecObjectsTest::SetUp();
    policies.AddPolicy(kFirst, 1, "api");
  }

  // The number that the sandbox gave the object of that resource.
  int64_t Number(const std::string& address, const std::string& attribute) {
    return State(address)[attribute].get<int64_t>();
  }

  AppsecProtections protections{sandbox, appsec, policies};
};

TEST_F(AppsecPolicyStory, OneCloneTakesEveryWriteAndADestroyResetsWhatCannotBeRemoved) {
  appsec.MakeActive(kFirst, 1, "PRODUCTION");
  Apply(Everything("uploads", "scrapers"));
  EXPECT_EQ(sandbox.Requests("POST /appsec/v1/configs/12345/versions").size(), 1);
  for (const Request& write : sandbox.Writes()) {
    if (write.Target != "/appsec/v1/configs/12345/versions") {
      EXPECT_THAT(write.Target, StartsWith(std::string(kCloneVersionPath) + "/"));
    }
  }
  EXPECT_THAT(objects.Objects(kFirst, 1, "rate-policies"), IsEmpty());
  EXPECT_EQ(objects.Objects(kFirst, 2, "malware-policies").size(), 2);
  const json& controls = objects.Controls(kFirst, 2, kPolicy);
  EXPECT_EQ(controls["penaltyBox"], (json{{"action", "deny"}, {"penaltyBoxProtection", true}}));
  EXPECT_EQ(rules.Firewall(kFirst, 2, kPolicy)["evalPenaltyBox"],
            (json{{"action", "alert"}, {"penaltyBoxProtection", true}}));
  EXPECT_EQ(controls["slowPost"]["durationThreshold"], (json{{"timeout", 20}}));

  // Another object for an action replaces the resource: the old object's actions are reset.
  const int64_t uploads = Number("orbisk_appsec_malware_policy.it[\"uploads\"]", "malware_policy_id");
  const int64_t scrapers = Number("orbisk_appsec_reputation_profile.it[\"scrapers\"]", "reputation_profile_id");
  sandbox.ClearRequests();
  Apply(Everything("forms", "bots"));
  EXPECT_THAT(Bodies(fmt::format("PUT {}/reputation-profiles/{}", kClonePolicyPath, scrapers)),
              ElementsAre(json{{"action", "none"}}));
  const std::vector<json> reset = Bodies(fmt::format("PUT {}/malware-policies/{}", kClonePolicyPath, uploads));
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(reset[0]["action"], "none");
  EXPECT_EQ(reset[0]["unscannedAction"], "none");

  // The objects go; the actions and settings that cannot are reset, slow POST is switched off, and the list of
  // malware policy actions is left.
  sandbox.ClearRequests();
  Destroy();
  std::vector<std::string> removed;
  for (const Request& write : sandbox.Requests("DELETE /**")) removed.push_back(write.Target);
  EXPECT_EQ(removed.size(), 5u);
  EXPECT_THAT(objects.Objects(kFirst, 2, "rate-policies"), IsEmpty());
  EXPECT_THAT(objects.Objects(kFirst, 2, "reputation-profiles"), IsEmpty());
  EXPECT_THAT(objects.Objects(kFirst, 2, "malware-policies"), IsEmpty());
  EXPECT_THAT(Bodies(std::string("PUT ") + kClonePolicyPath + "/protections"),
              ElementsAre(json{{"applySlowPostControls", false}}));
  EXPECT_THAT(sandbox.Requests(std::string("PUT ") + kClonePolicyPath + "/slow-post"), IsEmpty());
  EXPECT_THAT(sandbox.Requests("PUT /appsec/v1/configs/12345/versions/2/security-policies/ab12_67891/**"), IsEmpty());
  EXPECT_EQ(objects.Controls(kFirst, 2, kPolicy)["penaltyBox"],
            (json{{"action", "none"}, {"penaltyBoxProtection", false}}));
  EXPECT_EQ(objects.Controls(kFirst, 2, kPolicy)["reputationAnalysis"],
            (json{{"forwardToHTTPHeader", false}, {"forwardSharedIPToHTTPHeaderAndSIEM", false}}));
  EXPECT_EQ(objects.Controls(kFirst, 2, "ab12_67891")["malwarePolicyActions"].size(), 1u);
}

}  // namespace
}  // namespace orbisk::test
