// A policy given every protection, object, action and setting in one apply, on a configuration whose latest version is
// active, read back in the platform's own forms, and taken down again, through Terraform.
#include <set>
#include <string>
#include <vector>

#include "tests/providers/appsec/objects_fixture.h"
#include "tests/providers/appsec/story_configurations.h"
#include "tests/support/sandbox/appsec/protections.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;

constexpr char kVersions[] = "/appsec/v1/configs/12345/versions";
constexpr char kClone[] = "/appsec/v1/configs/12345/versions/2";
constexpr char kPolicyOfClone[] = "/appsec/v1/configs/12345/versions/2/security-policies/ab12_67890";

// Both halves in one configuration; the reputation profiles carry a condition, whose values the platform may give
// back in another order and letter case.
std::string Everything() {
  return ProtectedPolicy() + Fill(PolicyObjects("uploads", "scrapers"), {{"threshold = 7 })", R"(threshold = 7,
        condition = { atomicConditions = [{ className = "RequestHeaderCondition", value = ["Bot", "crawler"] }] } }))"}});
}

// The list of malware policy actions goes to a second policy, ab12_67891, as in the objects' own story.
class AppsecProtectionsAndPolicyStory : public AppsecObjectsTest {
 protected:
  void SetUp() override {
    AppsecObjectsTest::SetUp();
    policies.AddPolicy(kFirst, 1, "api");
  }

  std::vector<json> Sorted(std::vector<json> bodies) {
    std::sort(bodies.begin(), bodies.end());
    return bodies;
  }

  // What the platform would give back of each document, in another form of the same meaning.
  void ReformatDocuments() {
    for (auto& [id, policy] : objects.Objects(kFirst, 2, "rate-policies").items()) policy["averageThreshold"] = 5.0;
    for (auto& [id, profile] : objects.Objects(kFirst, 2, "reputation-profiles").items()) {
      profile["condition"]["atomicConditions"][0]["value"] = {"CRAWLER", "bot"};
    }
    json& logging = protections.Setting(kFirst, 2, "logging", kPolicy);
    ASSERT_FALSE(logging.is_null());
    logging["cookies"]["values"] = {"b", "a"};
  }

  AppsecProtections protections{sandbox, appsec, policies};
};

TEST_F(AppsecProtectionsAndPolicyStory, OneCloneTakesEveryWriteAndADestroyTakesItAllDown) {
  appsec.MakeActive(kFirst, 1, "PRODUCTION");
  Apply(Everything());

  EXPECT_THAT(sandbox.Requests(std::string("POST ") + kVersions), SizeIs(1));
  for (const Request& write : sandbox.Writes()) {
    if (write.Target != kVersions) {
      EXPECT_THAT(write.Target, StartsWith(std::string(kClone) + "/"));
    }
  }
  EXPECT_EQ(protections.Setting(kFirst, 1, "pii-learning"), nullptr);  // The active version is as it was.
  EXPECT_THAT(objects.Objects(kFirst, 1, "rate-policies"), IsEmpty());

  // Each switch sends its own key alone, and none overwrites another's.
  std::vector<json> one_each;
  for (const auto& [type, key] : kProtectionSwitches) one_each.push_back({{key, true}});
  EXPECT_EQ(Sorted(Bodies(std::string("PUT ") + kPolicyOfClone + "/protections")), Sorted(one_each));
  EXPECT_THAT(protections.Protections(kFirst, 2, kPolicy),
              AllOf(SizeIs(7), Each(testing::Property(&json::get<bool>, true))));
  EXPECT_THAT(Bodies(std::string("PUT ") + kPolicyOfClone + "/ip-geo-firewall"), ElementsAre(json::parse(R"({
                "block": "blockSpecificIPGeo",
                "geoControls": {"blockedIPNetworkLists": {"networkList": ["GEO_1", "GEO_2"]}},
                "ipControls": {"allowedIPNetworkLists": {"networkList": ["ALLOW_1"]},
                               "blockedIPNetworkLists": {"networkList": ["IP_1"]}},
                "asnControls": {"blockedIPNetworkLists": {"networkList": ["ASN_1"]}},
                "ukraineGeoControl": {"action": "alert"}})")));

  // The objects, their actions and the policy's controls, beside the protections.
  EXPECT_THAT(objects.Objects(kFirst, 2, "rate-policies"), SizeIs(1));
  EXPECT_THAT(objects.Objects(kFirst, 2, "reputation-profiles"), SizeIs(2));
  EXPECT_THAT(objects.Objects(kFirst, 2, "malware-policies"), SizeIs(2));
  EXPECT_THAT(sandbox.Requests(std::string("PUT ") + kPolicyOfClone + "/rate-policies/**"), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(std::string("PUT ") + kPolicyOfClone + "/reputation-profiles/**"), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(std::string("PUT ") + kPolicyOfClone + "/malware-policies/**"), SizeIs(1));
  EXPECT_EQ(objects.Controls(kFirst, 2, "ab12_67891")["malwarePolicyActions"].size(), 1u);
  const json& controls = objects.Controls(kFirst, 2, kPolicy);
  EXPECT_EQ(controls["penaltyBox"], (json{{"action", "deny"}, {"penaltyBoxProtection", true}}));
  EXPECT_EQ(rules.Firewall(kFirst, 2, kPolicy)["evalPenaltyBox"],
            (json{{"action", "alert"}, {"penaltyBoxProtection", true}}));
  EXPECT_EQ(controls["slowPost"]["durationThreshold"], (json{{"timeout", 20}}));
  EXPECT_EQ(controls["reputationAnalysis"],
            (json{{"forwardToHTTPHeader", true}, {"forwardSharedIPToHTTPHeaderAndSIEM", true}}));

  // The settings of the version and the constraints of both forms.
  EXPECT_EQ(protections.Siem(kFirst, 2)["siemDefinitionId"], 2);
  EXPECT_EQ(protections.Siem(kFirst, 2)["enableSiem"], true);
  EXPECT_EQ(protections.Setting(kFirst, 2, "prefetch")["extensions"].get<std::set<std::string>>(),
            (std::set<std::string>{"cgi", "php"}));
  EXPECT_EQ(protections.Setting(kFirst, 2, "pii-learning")["enablePiiLearning"], true);
  EXPECT_EQ(protections.Constraints(kFirst, 2, kPolicy), (json{{"", "alert"}, {"624913", "deny"}}));

  // Documents given back in another form of the same meaning plan nothing.
  ReformatDocuments();
  ExpectEmptyPlan(Everything());

  sandbox.ClearRequests();
  Destroy();
  std::vector<std::string> removed;
  for (const Request& write : sandbox.Requests("DELETE /**")) {
    EXPECT_THAT(write.Target, StartsWith(std::string(kClone) + "/"));
    removed.push_back(write.Target);
  }
  EXPECT_THAT(removed, SizeIs(5));
  for (const char* kind : {"rate-policies", "reputation-profiles", "malware-policies"}) {
    EXPECT_THAT(objects.Objects(kFirst, 2, kind), IsEmpty()) << kind;
  }
  // Nine flags off, each alone: the seven switches', the firewall's, slow POST's and the policy form of the
  // constraints'; the firewall, slow POST and the policy's constraints are not written.
  std::vector<json> off;
  for (const auto& [type, key] : kProtectionSwitches) off.push_back({{key, false}});
  for (const char* key : {"applyNetworkLayerControls", "applySlowPostControls", "applyApiConstraints"}) {
    off.push_back({{key, false}});
  }
  EXPECT_EQ(Sorted(Bodies(std::string("PUT ") + kPolicyOfClone + "/protections")), Sorted(off));
  EXPECT_THAT(protections.Protections(kFirst, 2, kPolicy),
              AllOf(SizeIs(7), Each(testing::Property(&json::get<bool>, false))));
  for (const char* untouched : {"/ip-geo-firewall", "/slow-post", "/api-request-constraints"}) {
    EXPECT_THAT(sandbox.Requests(std::string("PUT ") + kPolicyOfClone + untouched), IsEmpty()) << untouched;
  }
  // The neutral values; the endpoint's constraint is set to none.
  EXPECT_EQ(objects.Controls(kFirst, 2, kPolicy)["penaltyBox"],
            (json{{"action", "none"}, {"penaltyBoxProtection", false}}));
  EXPECT_EQ(rules.Firewall(kFirst, 2, kPolicy)["evalPenaltyBox"],
            (json{{"action", "none"}, {"penaltyBoxProtection", false}}));
  EXPECT_EQ(objects.Controls(kFirst, 2, kPolicy)["reputationAnalysis"],
            (json{{"forwardToHTTPHeader", false}, {"forwardSharedIPToHTTPHeaderAndSIEM", false}}));
  EXPECT_EQ(protections.Siem(kFirst, 2)["enableSiem"], false);
  EXPECT_EQ(protections.Constraints(kFirst, 2, kPolicy), (json{{"", "alert"}, {"624913", "none"}}));
  // Nothing is sent for the list of malware policy actions.
  EXPECT_THAT(sandbox.Requests("PUT /appsec/v1/configs/12345/versions/2/security-policies/ab12_67891/**"), IsEmpty());
  EXPECT_EQ(objects.Controls(kFirst, 2, "ab12_67891")["malwarePolicyActions"].size(), 1u);
}

}  // namespace
}  // namespace orbisk::test
