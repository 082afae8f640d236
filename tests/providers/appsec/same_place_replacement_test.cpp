// A setting replaced at its own place: without `create_before_destroy` the old one's destroy resets the place before
// the new one writes it; with it, the new one writes first and the old one's destroy leaves the place as written.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;

constexpr char kMadeFirst[] = R"(
      lifecycle {
        create_before_destroy = true
      }
)";

struct Setting {
  std::string address;
  std::string body;
  // Whether the platform holds the setting as written.
  std::function<bool(AppsecProtections&)> written;

  friend void PrintTo(const Setting& it, std::ostream* out) { *out << it.address; }
};

const Setting kSettings[] = {
    {"orbisk_appsec_advanced_settings_pragma_header.it",
     R"(config_id          = 12345
      security_policy_id = "ab12_67890"
      pragma_header = jsonencode({ action = "REMOVE" }))",
     [](AppsecProtections& p) {
       return p.Setting(kFirst, 1, "pragma-header", "ab12_67890").value("action", "") == "REMOVE";
     }},
    {"orbisk_appsec_rate_protection.it",
     R"(config_id          = 12345
      security_policy_id = "ab12_67890"
      enabled            = true)",
     [](AppsecProtections& p) { return p.Protections(kFirst, 1, "ab12_67890").value("applyRateControls", false); }},
};

class AppsecSamePlaceReplacement : public AppsecProtectionsTest, public testing::WithParamInterface<Setting> {
 protected:
  std::string Block(bool made_first) const {
    const Setting& it = GetParam();
    const std::string type = it.address.substr(0, it.address.find('.'));
    return "resource \"" + type + "\" \"it\" {\n      " + it.body + "\n" + (made_first ? kMadeFirst : "") + "}\n";
  }
};

TEST_P(AppsecSamePlaceReplacement, MadeFirstKeepsTheSettingAsWritten) {
  const Setting& it = GetParam();
  Apply(Block(true));
  ASSERT_TRUE(it.written(protections));
  terraform.Configure(Block(true));
  ASSERT_TRUE(terraform.Run({"taint", it.address}).Succeeded());
  Apply(Block(true));  // Also expects the next plan to be empty.
  EXPECT_TRUE(it.written(protections));

  // Without it, the destroy runs first, and the new one writes the place again.
  ASSERT_TRUE(terraform.Run({"taint", it.address}).Succeeded());
  Apply(Block(false));
  EXPECT_TRUE(it.written(protections));

  Destroy();
  EXPECT_FALSE(it.written(protections));
}

INSTANTIATE_TEST_SUITE_P(EachSetting, AppsecSamePlaceReplacement, testing::ValuesIn(kSettings),
                         [](const testing::TestParamInfo<Setting>& it) {
                           return it.param.address.substr(std::string("orbisk_appsec_").size(),
                                                          it.param.address.find('.') - 14);
                         });

std::string IPGeo(bool made_first) {
  return std::string(R"(
    resource "orbisk_appsec_ip_geo" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      mode               = "block"
      ip_network_lists   = ["1_A"]
)") + (made_first ? kMadeFirst : "") +
         "}\n";
}

// The create writes the firewall alone, so a replacement that destroys first leaves the protection off, as the words
// of its way out say; one made first leaves it as it was.
TEST_F(AppsecProtectionsTest, AnIPGeoReplacementSaysThatItLeavesTheProtectionOffUnlessMadeFirst) {
  const auto on = [this] {
    return protections.Protections(kFirst, 1, "ab12_67890").value("applyNetworkLayerControls", false);
  };
  protections.Protections(kFirst, 1, "ab12_67890")["applyNetworkLayerControls"] = true;
  Apply(IPGeo(false));
  appsec.Add("other");
  const Diagnostics refused = PlanFails(std::string(IPGeo(false)).replace(IPGeo(false).find("12345"), 5, "12346"));
  EXPECT_THAT(refused,
              HasError(HasSubstr("config_id value 12346"),
                       HasSubstr("leaves the policy's IP/geo protection off, since the destroy switches it off "
                                 "and the create writes only the firewall, and the next plan shows nothing of it; "
                                 "`orbisk_appsec_ip_geo_protection` with `enabled = true` switches it on")));

  terraform.Configure(IPGeo(false));
  ASSERT_TRUE(terraform.Run({"taint", "orbisk_appsec_ip_geo.it"}).Succeeded());
  Apply(IPGeo(false));  // Also expects the next plan to be empty.
  EXPECT_FALSE(on());
  protections.Protections(kFirst, 1, "ab12_67890")["applyNetworkLayerControls"] = true;
  ASSERT_TRUE(terraform.Apply({"-replace=orbisk_appsec_ip_geo.it"}).Succeeded());
  EXPECT_FALSE(on());
  ExpectEmptyPlan(IPGeo(false));

  protections.Protections(kFirst, 1, "ab12_67890")["applyNetworkLayerControls"] = true;
  Apply(IPGeo(true));
  ASSERT_TRUE(terraform.Run({"taint", "orbisk_appsec_ip_geo.it"}).Succeeded());
  Apply(IPGeo(true));
  EXPECT_TRUE(on());
}

}  // namespace
}  // namespace orbisk::test
