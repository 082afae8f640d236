// The settings of a configuration version as a whole: prefetch, PII learning and SIEM, through Terraform.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Fill puts HCL text in place of $EXTENSIONS, so the value brings its own brackets and quotes.
constexpr char kPrefetch[] = R"(
    resource "orbisk_appsec_advanced_settings_prefetch" "it" {
      config_id            = 12345
      enable_app_layer     = true
      all_extensions       = true
      extensions           = $EXTENSIONS
      enable_rate_controls = false
    })";

// Empty policies leave security_policy_ids out altogether and switch enable_for_all_policies on,
// so the two are not configured together. Both arguments are pasted as HCL: siem_id becomes a
// number, and policies must be a bracketed list.
std::string Siem(const std::string& siem_id, const std::string& policies) {
  return Fill(R"(
    resource "orbisk_appsec_siem_settings" "it" {
      config_id               = 12345
      enable_siem             = true
      enable_for_all_policies = $ALL
      enable_crawlgate_siem   = true
      siem_id                 = $SIEM
      $POLICIES
    })",
              {{"$ALL", policies.empty() ? "true" : "false"},
               {"$SIEM", siem_id},
               {"$POLICIES", policies.empty() ? "" : "security_policy_ids = " + policies}});
}

class AppsecConfigurationSettings : public AppsecProtectionsTest {};

TEST_F(AppsecConfigurationSettings, PrefetchSendsWhatIsConfiguredAndADestroySwitchesItOff) {
  const std::string put = std::string("PUT ") + kVersionPath + "/advanced-settings/prefetch";
  Apply(Fill(kPrefetch, {{"$EXTENSIONS", R"(["js", "css"])"}}));
  EXPECT_EQ(State("orbisk_appsec_advanced_settings_prefetch.it")["id"], "12345");
  // An empty set is no error, and sends no extensions.
  Apply(Fill(kPrefetch, {{"$EXTENSIONS", "[]"}}));
  // The import sends no PUT of its own, as the three bodies below show.
  Import(Fill(kPrefetch, {{"$EXTENSIONS", "[]"}}), "orbisk_appsec_advanced_settings_prefetch.it", "12345");
  Destroy();
  // One body for each of create, update and destroy. The extensions are sent sorted, not as
  // written. With an empty set the key is missing rather than an empty list, and the destroy sends
  // the three switches as false.
  EXPECT_THAT(Bodies(put),
              ElementsAre(json{{"allExtensions", true},
                               {"enableAppLayer", true},
                               {"enableRateControls", false},
                               {"extensions", {"css", "js"}}},
                          json{{"allExtensions", true}, {"enableAppLayer", true}, {"enableRateControls", false}},
                          json{{"allExtensions", false}, {"enableAppLayer", false}, {"enableRateControls", false}}));
}

TEST_F(AppsecConfigurationSettings, PIILearningIsSwitchedAndADestroySwitchesItOff) {
  const std::string pii = R"(
    resource "orbisk_appsec_advanced_settings_pii_learning" "it" {
      config_id           = 12345
      enable_pii_learning = true
    })";
  EXPECT_THAT(ImportFails(pii, "orbisk_appsec_advanced_settings_pii_learning.it", "abc"),
              HasError(R"(parsing "abc": invalid syntax)", "The ID should be of the form 'configID'."));
  // The ID is parsed before the platform is asked, so a malformed one costs no request.
  EXPECT_THAT(sandbox.Requests("* /appsec/**"), IsEmpty());
  Apply(pii);
  Import(pii, "orbisk_appsec_advanced_settings_pii_learning.it", "12345");
  Destroy();
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersionPath + "/advanced-settings/pii-learning"),
              ElementsAre(json{{"enablePiiLearning", true}}, json{{"enablePiiLearning", false}}));
}

TEST_F(AppsecConfigurationSettings, SiemSendsItsPoliciesAsConfiguredAndADestroySendsOnlyItsSwitch) {
  const std::string put = std::string("PUT ") + kVersionPath + "/siem";
  // A create takes a zero for a missing value and stops before sending, unlike the update further
  // down.
  EXPECT_THAT(ApplyFails(Siem("0", "")), HasError("value not found: siem_id"));
  EXPECT_THAT(sandbox.Requests(put), IsEmpty());

  Apply(Siem("1", ""));
  Apply(Siem("1", R"(["ab12_67890"])"));
  // Braces around a single string make a JSON array with one element, not a string.
  EXPECT_EQ(State("orbisk_appsec_siem_settings.it")["security_policy_ids"], json{"ab12_67890"});
  Import(Siem("1", R"(["ab12_67890"])"), "orbisk_appsec_siem_settings.it", "12345");
  // An update sends a zero as it is, and the platform judges it.
  EXPECT_THAT(ApplyFails(Siem("0", R"(["ab12_67890"])")), HasError("unknown SIEM definition"));
  // A refused update must not reach the state, or the next plan would compare with a value that
  // the platform does not hold.
  EXPECT_EQ(State("orbisk_appsec_siem_settings.it")["siem_id"], 1);
  // Returns to the accepted settings before the destroy. Nothing differs from the state any more,
  // so no body is added.
  ApplyOnly(Siem("1", R"(["ab12_67890"])"));
  Destroy();
  const std::vector<json> bodies = Bodies(put);
  // The four are create, update, the refused update and destroy; the indexes below rely on that.
  ASSERT_EQ(bodies.size(), 4u);
  // Without policies the list is sent empty, not left out as the prefetch extensions are. It needs
  // json::array(), since empty braces would make a null.
  EXPECT_EQ(bodies[0], (json{{"enableForAllPolicies", true},
                             {"enableSiem", true},
                             {"enabledCrawlgateSiemEvents", true},
                             {"siemDefinitionId", 1},
                             {"firewallPolicyIds", json::array()}}));
  EXPECT_EQ(bodies[1]["firewallPolicyIds"], json{"ab12_67890"});
  EXPECT_EQ(bodies[2]["siemDefinitionId"], 0);
  EXPECT_EQ(bodies[3], (json{{"enableSiem", false}}));
  // The destroy body carries no definition, so the stored 1 remains, and the refused 0 was never
  // stored.
  EXPECT_EQ(protections.Siem(kFirst, 1)["siemDefinitionId"], 1);
}

TEST_F(AppsecConfigurationSettings, AnotherConfigurationIsRefusedAtPlanTime) {
  const std::string pii = R"(
    resource "orbisk_appsec_advanced_settings_pii_learning" "it" {
      config_id           = $ID
      enable_pii_learning = true
    })";
  // Makes 12345 the resource's ID, which the changed config_id is then held against.
  Apply(Fill(pii, {{"$ID", "12345"}}));
  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(Fill(pii, {{"$ID", "12346"}})),
              HasError("config_id value 12346 specified in configuration differs from resource ID's value 12345"));
  // The difference stops the plan, so neither configuration is written to.
  EXPECT_THAT(Writes(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
