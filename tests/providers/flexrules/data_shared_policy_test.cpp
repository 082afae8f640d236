// Reading a shared policy: its own values, one of its versions, its activations on each network, and the failures.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/flexrules.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

constexpr char kData[] = "data.orbisk_flexrules_shared_policy.it";
constexpr int64_t kPolicyID = 5001;

// `more` is pasted in unquoted as a line of the block, so it can be a whole attribute such as
// `version = 1`, or nothing. The doubled braces come out of fmt as single ones.
std::string DataConfig(std::string_view more = "") {
  return fmt::format(R"(
    data "orbisk_flexrules_shared_policy" "it" {{
      policy_id = {}
      {}
    }})",
                     kPolicyID, more);
}

class FlexrulesSharedPolicyData : public ProductTest {
 protected:
  // The two versions differ in all that the tests read from a version: 1 has a description and one
  // rule, 2 has no description and an empty rule list. The values in the state therefore tell
  // which of them was read.
  FlexrulesSharedPolicyData() {
    const json rules = json::parse(R"([{"name": "r1", "type": "qmMatchRule", "matchURL": "/a", "statusCode": 301,
      "redirectURL": "/b?x=1&y=2", "useIncomingQueryString": false, "useIncomingSchemeAndHost": true}])");
    flexrules.Policies[kPolicyID] = {.ID = kPolicyID,
                                     .Name = "shared_one",
                                     .GroupID = 12,
                                     .Code = "QM",
                                     .Shared = true,
                                     .Versions = {{1, {.Number = 1, .Description = "first", .MatchRules = rules}},
                                                  {2, {.Number = 2, .MatchRules = json::array()}}}};
  }

  // `at` throws for an ID that is not there, so a test cannot create an empty policy by accident
  // and then read it. The reference is to the sandbox's own record: a change to it shows in the
  // next read.
  Flexrules::Policy& policy() { return flexrules.Policies.at(kPolicyID); }

  Flexrules flexrules{sandbox};
};

TEST_F(FlexrulesSharedPolicyData, ReadsTheFirstListedVersionUnlessOneIsGiven) {
  // A version of 0 counts as not given. Both spellings must give version 2, which is seeded after
  // version 1 and yet is the first that the listing shows.
  for (const std::string_view unset : {"", "version = 0"}) {
    Apply(DataConfig(unset));
    EXPECT_THAT(State(kData), HasMembers(R"({"id": "orbisk_flexrules_shared_policy", "version": 2, "name": "shared_one",
                                             "group_id": 12, "flexrule_type": "QM", "description": null,
                                             "version_description": null, "match_rules": "[]", "warnings": "[]"})"));
  }
  // Version 1 is named here, so its description and its rule must replace the nulls and the empty
  // list above.
  Apply(DataConfig("version = 1"));
  EXPECT_THAT(State(kData), HasMembers(R"({"version": 1, "version_description": "first"})"));
  // Written anew from the rule's record, in its order.
  EXPECT_EQ(State(kData)["match_rules"].get<std::string>(),
            R"([{"name":"r1","type":"qmMatchRule","statusCode":301,"redirectURL":"/b?x=1\u0026y=2","matchURL":"/a",)"
            R"("useIncomingQueryString":false,"useIncomingSchemeAndHost":true}])");
  // Reading sends nothing that changes the platform, over all three applies.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(FlexrulesSharedPolicyData, ShowsTheActivationsOfEachNetwork) {
  Apply(DataConfig());
  // Without activations both networks are still there, each with a null `effective` and a null
  // `latest`, so a configuration can refer to them at any time.
  EXPECT_THAT(State(kData)["activations"], HasMembers(R"({"production": {"effective": null, "latest": null},
                             "staging": {"effective": null, "latest": null}})"));

  // The two records differ on purpose: activation 70 has ended with SUCCESS, while 71 is a
  // deactivation still in progress and has no finish date. Mixing them up would show in the ID,
  // the operation and the status.
  policy().Current["staging"] = {{"effective",
                                  {{"id", 70},
                                   {"createdBy", "tester"},
                                   {"createdDate", "2026-03-04T05:06:07.250Z"},
                                   {"finishDate", "2026-03-04T07:06:07+02:00"},
                                   {"network", "STAGING"},
                                   {"operation", "ACTIVATION"},
                                   {"policyId", kPolicyID},
                                   {"policyVersion", 1},
                                   {"status", "SUCCESS"},
                                   {"policyVersionDeleted", false}}},
                                 {"latest",
                                  {{"id", 71},
                                   {"createdBy", "tester"},
                                   {"createdDate", "2026-03-05T00:00:00Z"},
                                   {"network", "STAGING"},
                                   {"operation", "DEACTIVATION"},
                                   {"policyId", kPolicyID},
                                   {"policyVersion", 1},
                                   {"status", "IN_PROGRESS"}}}};
  Apply(DataConfig());
  // Times are rewritten on the way to the state: the fraction .250 loses its trailing zero and
  // becomes .25, and an offset of +02:00 stays as it is instead of being turned into UTC. The
  // missing finish date of 71 becomes null.
  EXPECT_THAT(State(kData)["activations"], HasMembers(R"({"production": {"effective": null, "latest": null},
    "staging": {
      "effective": {"activation_id": 70, "created_by": "tester", "created_date": "2026-03-04 05:06:07.25 +0000 UTC",
                    "finish_date": "2026-03-04 07:06:07 +0200 +0200", "network": "STAGING", "operation": "ACTIVATION",
                    "policy_id": 5001, "policy_version": 1, "status": "SUCCESS", "policy_version_deleted": false},
      "latest": {"activation_id": 71, "created_date": "2026-03-05 00:00:00 +0000 UTC", "finish_date": null,
                 "operation": "DEACTIVATION", "status": "IN_PROGRESS"}}})"));
}

TEST_F(FlexrulesSharedPolicyData, APolicyWithoutVersionsGivesItsOwnValuesAlone) {
  policy().Versions.clear();
  Apply(DataConfig());
  // With no version to read, what comes from a version is a true null, not the text "[]" that an
  // empty rule list gives, while the policy's own name is still filled in.
  EXPECT_THAT(State(kData), HasMembers(R"({"version": null, "version_description": null, "match_rules": null,
                                           "warnings": null, "name": "shared_one"})"));
}

TEST_F(FlexrulesSharedPolicyData, WarningsLeftOutAreNull) {
  // The answer has no `warnings` at all and a null `matchRules`. Both end up as the JSON text
  // "null", a string of four letters, which is not the same as the null attribute of a policy
  // without versions.
  sandbox.Inject("GET /flexrules/v3/policies/{id}/versions/{version}",
                 Fault::Answer(Ok({{"id", 1}, {"policyId", kPolicyID}, {"version", 1}, {"matchRules", nullptr}})));
  Apply(DataConfig("version = 1"));
  EXPECT_THAT(State(kData), HasMembers(R"({"warnings": "null", "match_rules": "null"})"));
}

TEST_F(FlexrulesSharedPolicyData, FailuresAreTold) {
  // `Shared` is not set here, which is what makes policy 7 the wrong type. The policy exists, so
  // the message covers both reasons with the same words.
  flexrules.Policies[7] = {.ID = 7, .Name = "legacy", .Code = "QM"};
  // The block is written out because DataConfig fixes the policy ID to 5001.
  EXPECT_THAT(ApplyFails(R"(data "orbisk_flexrules_shared_policy" "it" { policy_id = 7 })"),
              HasError(testing::StrEq("Policy does not exist or is not of 'SHARED' type"), testing::_));
  // The policy has versions 1 and 2, so 9 passes the plan's look at the policy and fails on the
  // version.
  EXPECT_THAT(ApplyFails(DataConfig("version = 9")),
              HasError(testing::StrEq("Reading Flexrules Shared Policy Failed"), testing::HasSubstr("version")));
}

}  // namespace
}  // namespace orbisk::test
