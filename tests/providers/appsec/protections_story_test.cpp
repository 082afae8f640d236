// A policy protected in one apply, on a configuration whose latest version is active, and taken down again.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kClonePath[] = "/appsec/v1/configs/12345/versions/2";
constexpr char kPolicyOfClone[] = "/appsec/v1/configs/12345/versions/2/security-policies/ab12_67890";

const std::string kSwitches[][2] = {
    {"orbisk_appsec_api_constraints_protection", "applyApiConstraints"},
    {"orbisk_appsec_ip_geo_protection", "applyNetworkLayerControls"},
    {"orbisk_appsec_malware_protection", "applyMalwareControls"},
    {"orbisk_appsec_rate_protection", "applyRateControls"},
    {"orbisk_appsec_reputation_protection", "applyReputationControls"},
    {"orbisk_appsec_slowpost_protection", "applySlowPostControls"},
    {"orbisk_appsec_waf_protection", "applyApplicationLayerControls"},
};

std::string Protected() {
  std::string config;
  for (const auto& [type, key] : kSwitches) {
    config += Fill(R"(
    resource "$TYPE" "on" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      enabled            = true
    })",
                   {{"$TYPE", type}});
  }
  return config + R"(
    resource "orbisk_appsec_ip_geo" "it" {
      config_id                  = 12345
      security_policy_id         = "ab12_67890"
      mode                       = "block"
      geo_network_lists          = ["GEO_1", "GEO_2"]
      ip_network_lists           = ["IP_1"]
      asn_network_lists          = ["ASN_1"]
      exception_ip_network_lists = ["ALLOW_1"]
      ukraine_geo_control_action = "alert"
    }
    resource "orbisk_appsec_siem_settings" "it" {
      config_id               = 12345
      enable_siem             = true
      enable_for_all_policies = false
      security_policy_ids     = ["ab12_67890"]
      enable_crawlgate_siem   = false
      siem_id                 = 2
    }
    resource "orbisk_appsec_advanced_settings_prefetch" "it" {
      config_id            = 12345
      enable_app_layer     = true
      all_extensions       = false
      extensions           = ["php", "cgi"]
      enable_rate_controls = true
    }
    resource "orbisk_appsec_advanced_settings_pii_learning" "it" {
      config_id           = 12345
      enable_pii_learning = true
    }
    resource "orbisk_appsec_advanced_settings_logging" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      logging = jsonencode({
        override        = true
        allowSampling   = false
        cookies         = { type = "only", values = ["b", "a"] }
        customHeaders   = { type = "all" }
        standardHeaders = { type = "all" }
      })
    }
    resource "orbisk_appsec_api_request_constraints" "policy" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      action             = "alert"
    }
    resource "orbisk_appsec_api_request_constraints" "orders" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      api_endpoint_id    = 624913
      action             = "deny"
    })";
}

class AppsecProtectionsStory : public AppsecProtectionsTest {};

TEST_F(AppsecProtectionsStory, APolicyIsProtectedInOneCloneAndTakenDownAgain) {
  appsec.MakeActive(kFirst, 1, "PRODUCTION");
  Apply(Protected());  // The next plan is empty too.

  const std::vector<std::string> writes = Writes();
  EXPECT_EQ(writes.front(), "POST /appsec/v1/configs/12345/versions");
  EXPECT_THAT(std::vector<std::string>(writes.begin() + 1, writes.end()), Each(HasSubstr(kClonePath)));
  EXPECT_THAT(sandbox.Requests("POST /appsec/v1/configs/12345/versions"), SizeIs(1));

  std::vector<json> switched = Bodies(std::string("PUT ") + kPolicyOfClone + "/protections");
  std::sort(switched.begin(), switched.end());
  std::vector<json> one_each;
  for (const auto& [type, key] : kSwitches) one_each.push_back({{key, true}});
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

  sandbox.ClearRequests();
  Destroy();
  const std::string policy = std::string("PUT ") + kPolicyOfClone;
  const std::string version = std::string("PUT ") + kClonePath;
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
  EXPECT_THAT(sandbox.Requests(policy + "/ip-geo-firewall"), IsEmpty());
  EXPECT_THAT(sandbox.Requests(policy + "/api-request-constraints"), IsEmpty());
  EXPECT_EQ(protections.Siem(kFirst, 2)["enableSiem"], false);
  EXPECT_EQ(protections.Siem(kFirst, 2)["siemDefinitionId"], 2);
  EXPECT_EQ(protections.Constraints(kFirst, 2, "ab12_67890"), (json{{"", "alert"}, {"624913", "none"}}));
}

}  // namespace
}  // namespace orbisk::test
