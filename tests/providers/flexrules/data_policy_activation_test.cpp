// Which version of a legacy or shared policy is active on a network.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/flexrules.h"

namespace orbisk::test {
namespace {

// Follows the type and name labels in DataConfig; a change to either label has to be made here
// too.
constexpr char kData[] = "data.orbisk_flexrules_policy_activation.it";

// The network is put between quotes here, so callers pass the bare word. `more` takes a whole
// further attribute, such as associated_properties.
std::string DataConfig(int64_t policy_id, std::string_view network, std::string_view more = "") {
  return fmt::format(R"(
    data "orbisk_flexrules_policy_activation" "it" {{
      policy_id = {}
      network   = "{}"
      {}
    }})",
                     policy_id, network, more);
}

// Holds a legacy policy, 42, with two versions and a shared one, 77, with one. Neither has an
// activation at first; each test adds those it needs.
class FlexrulesPolicyActivationData : public ProductTest {
 protected:
  FlexrulesPolicyActivationData() {
    Flexrules::Policy& legacy = flexrules.Policies[42] = {.ID = 42, .Name = "edge", .GroupID = 12, .Code = "QM"};
    for (const int64_t version : {1, 2}) legacy.Versions[version] = {.Number = version};
    Flexrules::Policy& shared =
        flexrules.Policies[77] = {.ID = 77, .Name = "shared", .GroupID = 12, .Code = "QM", .Shared = true};
    shared.Versions[1] = {.Number = 1};
  }

  // Adds one record to policy 42 for one property on one network. Records are appended, so the
  // list keeps the order of the calls.
  void Record(const std::string& network, int64_t version, const std::string& property, const std::string& status,
              int64_t date) {
    Flexrules::Policy& legacy = flexrules.Policies.at(42);
    legacy.LegacyActivations.push_back(flexrules.LegacyRecord(legacy, network, version, property, status, date));
  }

  Flexrules flexrules{sandbox};
};

TEST_F(FlexrulesPolicyActivationData, ALegacyPolicyGivesItsNewestVersionAndActiveProperties) {
  // On production the newest record is version 2, pending, and it decides the version and the
  // status. The properties come from the active records, here blog and shop of version 1. The
  // pending news is left out, and so is other, which is active but on staging, although its date
  // is the latest of all.
  Record("prod", 1, "blog", "active", 1000);
  Record("prod", 1, "shop", "active", 1000);
  Record("prod", 2, "news", "pending", 2000);
  Record("staging", 2, "other", "active", 3000);
  // Three spellings of one network. The ID and the network keep the spelling of the configuration,
  // so "p" gives the ID 42:"p".
  for (const std::string network : {"PROD", "p", "Production"}) {
    SCOPED_TRACE(network);
    // The properties given in the configuration must not reach the state, which shows those found
    // on the service.
    ApplyOnly(DataConfig(42, network, R"(associated_properties = ["ignored"])"));
    EXPECT_THAT(State(kData), HasMembers(json{{"id", "42:\"" + network + "\""},
                                              {"network", network},
                                              {"version", 2},
                                              {"status", "pending"},
                                              {"associated_properties", {"blog", "shop"}}}));
  }
}

// The first line and the requests that follow it carry the read's name.
TEST_F(FlexrulesPolicyActivationData, TheReadLogsUnderItsName) {
  // A read that finds no activation fails, so there has to be one.
  Record("prod", 1, "blog", "active", 1000);
  terraform.Env["TF_LOG"] = "debug";
  const std::string log = ApplyOnly(DataConfig(42, "prod")).Log;
  for (const std::string line : {"Flexrules Policy Activation DataSource Read", "GetPolicy", "ListPolicyActivations"}) {
    SCOPED_TRACE(line);
    const size_t at = log.find(" " + line);
    // Ends the test when the text is missing; otherwise substr would throw on the position npos.
    ASSERT_NE(at, std::string::npos);
    EXPECT_THAT(log.substr(at, log.find('\n', at) - at), testing::HasSubstr("Flexrules=Read"));
  }
}

TEST_F(FlexrulesPolicyActivationData, NoActivePropertyGivesNoSet) {
  // A failed record still gives the version and the status. With no active one, the properties are
  // null and not an empty set.
  Record("staging", 1, "blog", "failed", 1000);
  ApplyOnly(DataConfig(42, "S"));
  EXPECT_THAT(State(kData), HasMembers(R"({"version": 1, "status": "failed", "associated_properties": null})"));
}

TEST_F(FlexrulesPolicyActivationData, ASharedPolicyGivesItsEffectiveActivation) {
  flexrules.Activate(flexrules.Policies.at(77), "staging", 1);
  ApplyOnly(DataConfig(77, "stag", R"(associated_properties = ["ignored"])"));
  EXPECT_THAT(State(kData), HasMembers(R"({"id": "77:\"stag\"", "version": 1, "status": "SUCCESS",
      "associated_properties": null})"));
}

TEST_F(FlexrulesPolicyActivationData, AMissingActivationIsAFailure) {
  flexrules.Activate(flexrules.Policies.at(77), "production", 1);
  // Activate comes first, as it makes the entry that is changed here. The effective operation is
  // then a deactivation, which must not count as an activation.
  flexrules.Policies.at(77).Current["production"]["effective"]["operation"] = "DEACTIVATION";
  // Only a latest activation on staging, not yet in effect.
  flexrules.Policies.at(77).Current["staging"] = {{"latest",
                                                   {{"id", 78},
                                                    {"network", "STAGING"},
                                                    {"operation", "ACTIVATION"},
                                                    {"status", "IN_PROGRESS"},
                                                    {"policyId", 77},
                                                    {"policyVersion", 1}}}};
  // Policy 42 has no records in this test, 77 has nothing active on either network, and 9 does not
  // exist, so its lookup fails both as a shared and as a legacy policy. The details repeat the
  // network as it was written, "s" and not "staging".
  const struct {
    std::string config;
    std::string detail;
  } cases[] = {
      {DataConfig(42, "staging"),
       "policy activation read: cannot find any activation for the given policy '42' and network 'staging'"},
      {DataConfig(77, "production"),
       "policy activation read: cannot find any activation for the given policy '77' and network 'production'"},
      {DataConfig(77, "s"),
       "policy activation read: cannot find any activation for the given policy '77' and network 's'"},
      {DataConfig(9, "s"), "could not get policy 9: neither as V2 (get policy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    EXPECT_THAT(ApplyFails(c.config), HasError("Reading Policy Failed", testing::HasSubstr(c.detail)));
  }
  // An unknown network is refused by the plan, before any policy is read.
  EXPECT_THAT(PlanFails(DataConfig(42, "qa")), HasError("network"));
}

}  // namespace
}  // namespace orbisk::test
