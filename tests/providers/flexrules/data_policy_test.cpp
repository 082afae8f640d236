// Reading a legacy policy and one of its versions.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/flexrules.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

// Has to match the labels that DataConfig writes, or the state is looked up under an address that
// isn't there.
constexpr char kData[] = "data.orbisk_flexrules_policy.it";

// `more` is where a test puts the version; left out, the read picks one itself.
std::string DataConfig(int64_t policy_id, std::string more = "") {
  return fmt::format(R"(
    data "orbisk_flexrules_policy" "it" {{
      policy_id = {}
      {}
    }})",
                     policy_id, more);
}

class FlexrulesPolicyData : public ProductTest {
 protected:
  // Stores policy 42 with versions 1 and 2 and returns a reference to it, so that a test can
  // change it in place. Tests call it themselves, because the last one needs a sandbox without
  // policies. Version 1 has no rules or activations. In version 2 the two activations differ on
  // purpose: only the one on staging says who activated it and when.
  Flexrules::Policy& AddPolicy() {
    Flexrules::Policy& policy = flexrules.Policies[42] = {.ID = 42, .Name = "edge", .GroupID = 12, .Code = "QM"};
    policy.Versions[1] = {.Number = 1, .Description = "one"};
    policy.Versions[2] = {
        .Number = 2,
        .Description = "two",
        .MatchRules = json::parse(R"([{"name": "r", "type": "qmMatchRule", "statusCode": 302, "redirectURL": "/x"}])"),
        .Activations = json::parse(R"([
          {"apiVersion": "2.0", "network": "staging",
           "policyInfo": {"policyId": 42, "name": "edge", "version": 2, "status": "active", "activatedBy": "ann",
                          "activationDate": 1700000000000},
           "propertyInfo": {"name": "shop", "version": 3, "groupId": 12, "status": "active"}},
          {"apiVersion": "2.0", "network": "prod",
           "policyInfo": {"policyId": 42, "name": "edge", "version": 2, "status": "pending"},
           "propertyInfo": {"name": "blog", "version": 1, "groupId": 12, "status": "active"}}])")};
    return policy;
  }

  Flexrules flexrules{sandbox};
};

TEST_F(FlexrulesPolicyData, ReadsTheNewestVersionUnlessOneIsGiven) {
  AddPolicy();
  // Version 0 counts as none given, so both rounds have to read version 2.
  for (const std::string more : {"", "version = 0"}) {
    SCOPED_TRACE(more);
    Apply(DataConfig(42, more));
    const json state = State(kData);
    EXPECT_THAT(state, HasMembers(json{{"id", "42:2"},
                                       {"version", 2},
                                       {"name", "edge"},
                                       {"group_id", 12},
                                       {"flexrule_id", 0},
                                       {"flexrule_code", "QM"},
                                       {"version_description", "two"},
                                       {"rules_locked", true},
                                       {"warnings", "null"}}));  // The service sent none.
    // The rules come as JSON text that is written anew, not as a copy of what was stored: the two
    // useIncoming members are missing from the stored rule and appear here as false.
    EXPECT_EQ(state["match_rules"],
              "[\n  {\n    \"name\": \"r\",\n    \"type\": \"qmMatchRule\",\n"
              "    \"statusCode\": 302,\n    \"redirectURL\": \"/x\",\n"
              "    \"useIncomingQueryString\": false,\n"
              "    \"useIncomingSchemeAndHost\": false\n  }\n]");
    ASSERT_EQ(state["activations"].size(), 2);
    for (const json& activation : state["activations"]) {
      // Each info object is a list with a single entry in the state.
      EXPECT_EQ(activation["policy_info"].size(), 1);
      EXPECT_EQ(activation["property_info"].size(), 1);
    }
    // Each value in its own attribute, and what the service leaves out as zero.
    EXPECT_THAT(state["activations"], testing::Contains(json::parse(R"({
      "api_version": "2.0", "network": "staging",
      "policy_info": [{"policy_id": 42, "name": "edge", "version": 2, "status": "active", "status_detail": "",
                       "activated_by": "ann", "activation_date": 1700000000000}],
      "property_info": [{"name": "shop", "version": 3, "group_id": 12, "status": "active", "activated_by": "",
                         "activation_date": 0}]})")));
  }
  // A version without activations gives an empty list, and the ID follows the version asked for.
  Apply(DataConfig(42, "version = 1"));
  EXPECT_THAT(State(kData),
              HasMembers(json{{"id", "42:1"}, {"version_description", "one"}, {"activations", json::array()}}));
}

TEST_F(FlexrulesPolicyData, APolicyWithoutVersionsGivesItsOwnValuesAlone) {
  // With no version to read, the ID is the policy's number alone, "42" and not "42:2", and the
  // rules are a real null rather than the text "null".
  AddPolicy().Versions.clear();
  Apply(DataConfig(42));
  EXPECT_THAT(State(kData), HasMembers(json{{"id", "42"}, {"name", "edge"}, {"match_rules", nullptr}}));
}

TEST_F(FlexrulesPolicyData, AnAbsentListIsNullAndAnEmptyOneIsEmpty) {
  AddPolicy();
  // Adds the members that each answer shares. `more` is the lambda's own copy, so it can be
  // extended and returned.
  const auto version = [](json more) {
    more.update({{"policyId", 42}, {"version", 1}, {"activations", json::array()}});
    return more;
  };
  // Both attributes hold text, so an absent list is the four letters null and an empty one is
  // "[]". In the last case the warning's status of 0 is left out of the text.
  const struct {
    json answer;
    std::string match_rules;
    std::string warnings;
  } cases[] = {
      {version(json::object()), "null", "null"},
      {version({{"matchRules", json::array()}, {"warnings", json::array()}}), "[]", "[]"},
      {version({{"warnings", {{{"title", "t"}, {"type", "w"}, {"status", 0}}}}}), "null",
       "[\n  {\n    \"title\": \"t\",\n    \"type\": \"w\"\n  }\n]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.dump());
    // The configuration names version 1, so the answer set here for a single version is the one
    // that the read gets.
    sandbox.Inject("GET /flexrules/api/v2/policies/{id}/versions/{version}", Fault::Answer(Ok(c.answer)));
    Apply(DataConfig(42, "version = 1"));
    EXPECT_THAT(State(kData), HasMembers(json{{"match_rules", c.match_rules}, {"warnings", c.warnings}}));
  }
}

TEST_F(FlexrulesPolicyData, ADeletedVersionOrPolicyIsNotRead) {
  AddPolicy();
  // Each round marks one of the two answers as deleted, the version's or the policy's, and each
  // has its own message.
  const struct {
    std::string route;
    json answer;
    std::string failure;
  } cases[] = {
      {"GET /flexrules/api/v2/policies/{id}/versions/{version}",
       {{"policyId", 42}, {"version", 1}, {"deleted", true}},
       "specified policy version is deleted: version = 1"},
      {"GET /flexrules/api/v2/policies/{id}",
       {{"policyId", 42}, {"name", "edge"}, {"deleted", true}},
       "specified policy is deleted: policy_id = 42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    sandbox.Inject(c.route, Fault::Answer(Ok(c.answer)));
    EXPECT_THAT(ApplyFails(DataConfig(42, "version = 1")), HasError(c.failure));
  }
}

// Every page is listed before the newest version, the first listed, is taken.
TEST_F(FlexrulesPolicyData, ListsVersionsAThousandAtATime) {
  Flexrules::Policy& policy = AddPolicy();
  // Together with versions 1 and 2 from AddPolicy this makes exactly 1000, one full page.
  for (int64_t number = 3; number <= 1000; ++number) policy.Versions[number] = {.Number = number};
  const struct {
    int64_t newest;
    // A full page doesn't tell whether more follow, so 1000 versions take a second request, at
    // offset 1000. With 999 the first page is short and ends the listing.
    std::vector<std::string> offsets;
  } cases[] = {{1000, {"0", "1000"}}, {999, {"0"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newest);
    // Removes nothing in the first round, where there is no version 1001, and version 1000 in the
    // second. The larger case therefore has to come first.
    policy.Versions.erase(c.newest + 1);
    // Drops the requests of the round before, so that the offsets gathered below are those of this
    // plan alone.
    sandbox.ClearRequests();
    Plan(DataConfig(42));
    std::vector<std::string> offsets;
    for (const Request& listed : sandbox.Requests("GET /flexrules/api/v2/policies/{id}/versions")) {
      EXPECT_EQ(listed.Query("pageSize"), "1000");
      offsets.push_back(listed.Query("offset"));
    }
    EXPECT_EQ(offsets, c.offsets);
    Apply(DataConfig(42));
    // Numbers decide and not text, in which "999" would come after "1000".
    EXPECT_EQ(State(kData)["id"], fmt::format("42:{}", c.newest));
  }
}

TEST_F(FlexrulesPolicyData, FailuresAreTold) {
  EXPECT_THAT(ApplyFails(DataConfig(0)), HasError("policy_id"));
  // Has to stand before the next read, so that it covers only the refused policy_id of 0.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  // AddPolicy isn't called in this test, so no policy is there to be found.
  EXPECT_THAT(ApplyFails(DataConfig(7, "version = 1")), HasError("policy 7 does not exist"));
}

}  // namespace
}  // namespace orbisk::test
