// An error that stays at plan stops `terraform destroy` too, and its way out names the destroy of the object and what
// depends on it: for each type that has such a refusal, `terraform destroy -target=<its address> -refresh=false`
// removes that object from the platform and the state, and leaves every other object of the configuration as it was.
#include <regex>

#include "tests/products/examples.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Another object of the configuration, which the destroy leaves.
constexpr std::string_view kOther = R"(
  resource "orbisk_iam_group" "other" {
    parent_group_id = 12345
    name            = "web team"
  })";
constexpr std::string_view kOtherAddress = "orbisk_iam_group.other";

struct Row {
  std::string_view type;
  std::string_view address;
  std::string_view refused;      // What the change replaces, as a pattern,
  std::string_view by;           // and by what, so that the plan refuses the object.
  std::string_view config = {};  // Where not the type's example.
  // What depends on the object: Terraform destroys it too, and says so in the destroy's plan.
  std::vector<std::string_view> dependents = {};

  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.type; }
};

const Row kRows[] = {
    {"orbisk_appsec_custom_rule", "orbisk_appsec_custom_rule.admin", "config_id = 43253", "config_id = 42"},
    {"orbisk_appsec_match_target", "orbisk_appsec_match_target.site", "config_id = 43253", "config_id = 42"},
    {"orbisk_appsec_rate_policy", "orbisk_appsec_rate_policy.burst", "config_id = 43253", "config_id = 42"},
    {"orbisk_appsec_reputation_profile", "orbisk_appsec_reputation_profile.scrapers", "config_id = 43253",
     "config_id = 42"},
    {"orbisk_appsec_security_policy",
     "orbisk_appsec_security_policy.site",
     "config_id              = 43253",
     "config_id = 42",
     {},
     {"orbisk_appsec_security_policy.trial"}},
    {"orbisk_crawlgate_challenge_action", "orbisk_crawlgate_challenge_action.it", "config_id = 42",
     "config_id = 43253"},
    {"orbisk_crawlgate_custom_client", "orbisk_crawlgate_custom_client.it", "config_id     = 42", "config_id = 43253"},
    {"orbisk_flexrules_policy", "orbisk_flexrules_policy.redirects", "flexrule_code = \"QM\"",
     "flexrule_code = \"RD\""},
    {"orbisk_scriptlet", "orbisk_scriptlet.hello", "bundles/hello-world.tgz", "bundles/missing.tgz"},
    {"orbisk_property", "orbisk_property.www", "hostnames \\{[^}]*\\}", ""},
    {"orbisk_property_bootstrap", "orbisk_property_bootstrap.www", "grp_12345", "grp_99",
     R"(
       resource "orbisk_property_bootstrap" "www" {
         name        = "www.example.com"
         contract_id = "ctr_1-ABC"
         group_id    = "grp_12345"
         product_id  = "prd_Sitecast"
       })"},
    {"orbisk_networklist_network_list", "orbisk_networklist_network_list.blocked", "group_id    = 12345",
     "group_id = 99"},
};

class ARefusalAtPlan : public ProductTest, public testing::WithParamInterface<Row> {
 protected:
  ARefusalAtPlan() { platform.AddWhatTheExamplesName(); }

  EveryProduct platform{sandbox};
};

TEST_P(ARefusalAtPlan, IsPassedByTheDestroyOfTheObjectAlone) {
  const Row& row = GetParam();
  const std::string example = row.config.empty() ? Example(row.type, terraform) : std::string(row.config);
  const std::string config = example + std::string(kOther);
  Apply(config);
  const std::string refused = std::regex_replace(config, std::regex(std::string(row.refused)), std::string(row.by));
  ASSERT_NE(refused, config);

  terraform.Configure(refused);
  const Outcome planned = terraform.Plan();
  ASSERT_FALSE(planned.Succeeded()) << planned;
  EXPECT_THAT(planned.Diagnostics,
              HasError(testing::_, HasSubstr("`terraform destroy -target=<its address> -refresh=false`")));
  EXPECT_FALSE(terraform.Destroy().Succeeded());

  sandbox.ClearRequests();
  const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false", "-target=" + std::string(row.address)});
  ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
  Actions gone = {{std::string(row.address), "create"}};
  for (const std::string_view dependent : row.dependents) gone.emplace(dependent, "create");
  for (const auto& [address, made] : gone) EXPECT_TRUE(State(address).is_null()) << address;
  EXPECT_FALSE(State(kOtherAddress).is_null());
  EXPECT_THAT(sandbox.Requests("DELETE /**"), Not(IsEmpty()));
  EXPECT_THAT(sandbox.Requests("* /identity-management/**"), IsEmpty());

  // What stays is as it was, and the object is made again.
  EXPECT_EQ(Plan(config), gone);
  Apply(config);
}

INSTANTIATE_TEST_SUITE_P(EveryType, ARefusalAtPlan, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.type); });

}  // namespace
}  // namespace orbisk::test
