// A policy protected in one apply, on a configuration whose latest version is active, and taken down again.
#include "tests/providers/appsec/protections_fixture.h"
#include "tests/providers/appsec/story_configurations.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Version 1 is live in this test, so the writes belong to a clone, which gets the next number, 2.
constexpr char kClonePath[] = "/appsec/v1/configs/12345/versions/2";
constexpr char kPolicyOfClone[] = "/appsec/v1/configs/12345/versions/2/security-policies/ab12_67890";

class AppsecProtectionsStory : public AppsecProtectionsTest {};

TEST_F(AppsecProtectionsStory, APolicyIsProtectedInOneCloneAndTakenDownAgain) {
  // Without this the writes could go to version 1 itself, and there would be no clone to count.
  appsec.MakeActive(kFirst, 1, "PRODUCTION");
  Apply(ProtectedPolicy());  // The next plan is empty too.

  const std::vector<std::string> writes = Writes();
  // The clone comes first because the later writes need its number in their paths. One POST in all
  // shows that the resources share the clone and do not each make their own.
  EXPECT_EQ(writes.front(), "POST /appsec/v1/configs/12345/versions");
  EXPECT_THAT(std::vector<std::string>(writes.begin() + 1, writes.end()), Each(HasSubstr(kClonePath)));
  EXPECT_THAT(sandbox.Requests("POST /appsec/v1/configs/12345/versions"), SizeIs(1));

  std::vector<json> switched = Bodies(std::string("PUT ") + kPolicyOfClone + "/protections");
  // Resources that do not depend on each other may be applied in any order, so both lists are
  // sorted. Equal lists then mean seven bodies of one key each, none missing or sent twice.
  std::sort(switched.begin(), switched.end());
  std::vector<json> one_each;
  for (const auto& [type, key] : kProtectionSwitches) one_each.push_back({{key, true}});
  std::sort(one_each.begin(), one_each.end());
  EXPECT_EQ(switched, one_each);
  EXPECT_EQ(protections.Protections(kFirst, 2, "ab12_67890").size(), 7u);
  EXPECT_THAT(Bodies(std::string("PUT ") + kPolicyOfClone + "/ip-geo-firewall"), ElementsAre(json::parse(R"({
                "block": "blockSpecificIPGeo",
                "geoControls": {"blockedIPNetworkLists": {"networkList": ["GEO_1", "GEO_2"]}},
                "ipControls": {"allowedIPNetworkLists": {"networkList": ["ALLOW_1"]},
                               "blockedIPNetworkLists": {"networkList": ["IP_1"]}},
                "asnControls": {"blockedIPNetworkLists": {"networkList": ["ASN_1"]}},
                "ukraineGeoControl": {"action": "alert"}})")));
  EXPECT_EQ(protections.Siem(kFirst, 2)["siemDefinitionId"], 2);
  EXPECT_EQ(protections.Constraints(kFirst, 2, "ab12_67890"), (json{{"", "alert"}, {"624913", "deny"}}));
  EXPECT_EQ(protections.Setting(kFirst, 1, "pii-learning"), nullptr);  // The active version is as it was.

  // From here on the lists hold the writes of the destroy alone.
  sandbox.ClearRequests();
  Destroy();
  const std::string policy = std::string("PUT ") + kPolicyOfClone;
  const std::string version = std::string("PUT ") + kClonePath;
  // Fourteen writes in any order: nine to the protections and five that put settings back. A
  // DELETE or a further PUT would fail the match.
  EXPECT_THAT(Writes(),
              testing::UnorderedElementsAreArray(std::vector<std::string>(
                  {policy + "/protections", policy + "/protections", policy + "/protections", policy + "/protections",
                   policy + "/protections", policy + "/protections", policy + "/protections", policy + "/protections",
                   policy + "/protections", version + "/siem", version + "/advanced-settings/prefetch",
                   version + "/advanced-settings/pii-learning", policy + "/advanced-settings/logging",
                   policy + "/api-request-constraints/624913"})));
  // Nine flags off: each switch's, the firewall's and the policy form of the constraints'.
  EXPECT_THAT(protections.Protections(kFirst, 2, "ab12_67890"),
              AllOf(SizeIs(7), Each(testing::Property(&json::get<bool>, false))));
  // The variable begins with PUT, so these two checks speak of writes, not of reads.
  EXPECT_THAT(sandbox.Requests(policy + "/ip-geo-firewall"), IsEmpty());
  EXPECT_THAT(sandbox.Requests(policy + "/api-request-constraints"), IsEmpty());
  EXPECT_EQ(protections.Siem(kFirst, 2)["enableSiem"], false);
  // Switching SIEM off keeps the chosen definition: 2 before the destroy and 2 after it.
  EXPECT_EQ(protections.Siem(kFirst, 2)["siemDefinitionId"], 2);
  // The first entry keeps its alert because the destroy writes no action for it, while 624913 goes
  // from deny to none.
  EXPECT_EQ(protections.Constraints(kFirst, 2, "ab12_67890"), (json{{"", "alert"}, {"624913", "none"}}));
}

}  // namespace
}  // namespace orbisk::test
