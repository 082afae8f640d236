// A policy's objects, actions and settings written in one apply to a configuration whose latest version is live, and
// destroyed, through Terraform.
#include "tests/providers/appsec/objects_fixture.h"
#include "tests/providers/appsec/story_configurations.h"
#include "tests/support/sandbox/appsec/protections.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

constexpr char kClonePolicyPath[] = "/appsec/v1/configs/12345/versions/2/security-policies/ab12_67890";
constexpr char kCloneVersionPath[] = "/appsec/v1/configs/12345/versions/2";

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
  Apply(PolicyObjects("uploads", "scrapers"));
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
  Apply(PolicyObjects("forms", "bots"));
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
