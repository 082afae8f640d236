// What the callbacks of the protections and settings write in the log, through Terraform.
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

// Collects the provider's log over create, update, import and destroy of the protection and
// settings resources, and compares the first line of each callback with a full map of expected
// lines and loggers. A second test has the platform refuse one PUT at a time and looks for the
// error line of that create. Both take their resources from one text, which the second test cuts
// into single blocks. The types listed here take the same three attributes, so one template serves
// them.
constexpr const char* kSwitches[] = {
    "orbisk_appsec_api_constraints_protection",
    "orbisk_appsec_ip_geo_protection",
    "orbisk_appsec_malware_protection",
    "orbisk_appsec_rate_protection",
    "orbisk_appsec_reputation_protection",
    "orbisk_appsec_slowpost_protection",
    "orbisk_appsec_waf_protection",
};

// Every resource of the protections and settings, each value of the first apply changed by the second.
std::string Everything(bool first) {
  std::string config;
  // Only $TYPE is filled in here. $ON stays in the text until the last step, which replaces it in
  // these blocks and in the ones below together.
  for (const char* type : kSwitches) {
    config += Fill(R"(
    resource "$TYPE" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      enabled            = $ON
    })",
                   {{"$TYPE", type}});
  }
  // Each resource closes with a brace after exactly four spaces, and inner braces are indented
  // further. The second test finds the end of a block by this, so the indentation matters.
  config += R"(
    resource "orbisk_appsec_advanced_settings_logging" "it" {
      config_id = 12345
      logging   = jsonencode({ allowSampling = $ON })
    }
    resource "orbisk_appsec_advanced_settings_attack_payload_logging" "it" {
      config_id              = 12345
      security_policy_id     = "ab12_67890"
      attack_payload_logging = jsonencode({
        enabled = $ON, requestBody = { type = "NONE" }, responseBody = { type = "ATTACK_PAYLOAD" }
      })
    }
    resource "orbisk_appsec_advanced_settings_evasive_path_match" "it" {
      config_id         = 12345
      enable_path_match = $ON
    }
    resource "orbisk_appsec_advanced_settings_pragma_header" "it" {
      config_id     = 12345
      pragma_header = jsonencode({ action = "$PRAGMA" })
    }
    resource "orbisk_appsec_advanced_settings_request_body" "it" {
      config_id                     = 12345
      request_body_inspection_limit = "$LIMIT"
    }
    resource "orbisk_appsec_advanced_settings_prefetch" "it" {
      config_id            = 12345
      enable_app_layer     = $ON
      all_extensions       = false
      extensions           = ["js"]
      enable_rate_controls = false
    }
    resource "orbisk_appsec_advanced_settings_pii_learning" "it" {
      config_id           = 12345
      enable_pii_learning = $ON
    }
    resource "orbisk_appsec_siem_settings" "it" {
      config_id               = 12345
      enable_siem             = $ON
      enable_for_all_policies = true
      enable_crawlgate_siem   = false
      siem_id                 = 1
    }
    resource "orbisk_appsec_api_request_constraints" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      action             = "$ACTION"
    }
    resource "orbisk_appsec_ip_geo" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      mode               = "$MODE"
    })";
  // The two sets of values have to differ for every resource: one without a change would not be
  // updated, and its Update lines would be missing from the log.
  return Fill(config, {{"$ON", first ? "true" : "false"},
                       {"$PRAGMA", first ? "REMOVE" : "LEAVE"},
                       {"$LIMIT", first ? "16" : "32"},
                       {"$ACTION", first ? "alert" : "deny"},
                       {"$MODE", first ? "block" : "allow"}});
}

class AppsecProtectionLogs : public AppsecProtectionsTest {};

// Each callback's first line names it, and so does its logger; PII learning's write none, and the two importers of
// their own announce the import.
TEST_F(AppsecProtectionLogs, EachCallbackLogsItsNameFirst) {
  // The first lines are wanted at this level, so it is set before the first apply and kept until
  // the destroy is done.
  terraform.Env["TF_LOG"] = "debug";
  // The first apply runs the Create callbacks, and the second, with the other values, the Update
  // ones.
  std::string log = ApplyOnly(Everything(true)).Log;
  log += ApplyOnly(Everything(false)).Log;
  for (const auto& [address, id] :
       {std::pair{"orbisk_appsec_advanced_settings_attack_payload_logging.it", "12345:ab12_67890"},
        std::pair{"orbisk_appsec_advanced_settings_request_body.it", "12345"}}) {
    // Terraform does not import to an address that its state already holds, so the resource is
    // dropped from the state first. It still exists on the platform.
    terraform.Forget(address);
    const Outcome imported = terraform.Import(address, id);
    ASSERT_TRUE(imported.Succeeded()) << imported;
    log += imported.Log;
  }
  // Must come last, since the Delete callbacks need the resources, including the two just
  // imported, in the state.
  log += Destroy().Log;
  terraform.Env.erase("TF_LOG");

  std::map<std::string, std::set<std::string>> first_lines;  // And the loggers that wrote each.
  // The first group is the callback's opening words and the second the logger. A line with "in
  // resourceIPGeoRead: " and later "APPSEC=resourceIPGeoCreate" is a read made at the end of a
  // create.
  const std::regex first_line("[0-9]{2}:[0-9]{2}:[0-9]{2} (in [A-Za-z]+|Import [A-Za-z]+): .* APPSEC=([A-Za-z]+)");
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // Reads happen many times over the run; the set keeps each logger once, so their number does
    // not matter.
    if (std::smatch match; std::regex_search(line, match, first_line)) first_lines[match[1]].insert(match[2]);
  }
  std::map<std::string, std::set<std::string>> expected = {
      {"Import AdvancedSettingsAttackPayloadLogging", {"resourceAdvancedSettingsAttackPayloadLoggingImport"}},
      {"Import AdvancedSettingsRequestBody", {"resourceAdvancedSettingsRequestBodyImport"}},
  };
  // Sixteen names with four callbacks each, and the two imports above, make 66 entries.
  for (const std::string name :
       {"APIConstraintsProtection", "IPGeoProtection", "MalwareProtection", "RateProtection", "ReputationProtection",
        "SlowPostProtection", "WAFProtection", "AdvancedSettingsLogging", "AdvancedSettingsAttackPayloadLogging",
        "AdvancedSettingsEvasivePathMatch", "AdvancedSettingsPragmaHeader", "AdvancedSettingsRequestBody",
        "AdvancedSettingsPrefetch", "SiemSettings", "APIRequestConstraints", "IPGeo"}) {
    const std::string of = "resource" + name;
    for (const std::string callback : {"Create", "Update", "Delete"}) expected["in " + of + callback] = {of + callback};
    // Create and Update end with a read of their own.
    expected["in " + of + "Read"] = {of + "Create", of + "Read", of + "Update"};
  }
  // Compares the whole maps, so a line from a callback that is not listed fails the test just as a
  // missing one does.
  EXPECT_EQ(first_lines, expected);
}

// A refused create is logged at error level with the words of its callback; attack payload logging logs none.
TEST_F(AppsecProtectionLogs, ARefusedCreateIsLoggedInItsOwnWords) {
  // An empty line means that the create must fail without an error line of its own.
  struct Case {
    std::string type;
    std::string path;  // What the platform refuses.
    std::string line;  // What the log says, if anything.
  } const cases[] = {
      {"orbisk_appsec_api_constraints_protection", std::string(kPolicyPath) + "/protections",
       "calling UpdateAPIConstraints: "},
      {"orbisk_appsec_ip_geo", std::string(kPolicyPath) + "/ip-geo-firewall", "calling 'createIPGeo': "},
      {"orbisk_appsec_advanced_settings_logging", std::string(kVersionPath) + "/advanced-settings/logging",
       "calling 'UpdateAdvancedSettingsLogging': "},
      {"orbisk_appsec_advanced_settings_pragma_header", std::string(kVersionPath) + "/advanced-settings/pragma-header",
       "calling 'createAdvancedSettingsPragma': "},
      {"orbisk_appsec_siem_settings", std::string(kVersionPath) + "/siem", "calling 'createSiemSettings': "},
      {"orbisk_appsec_api_request_constraints", std::string(kPolicyPath) + "/api-request-constraints",
       "calling 'createAPIRequestConstraints': "},
      {"orbisk_appsec_advanced_settings_attack_payload_logging",
       std::string(kPolicyPath) + "/advanced-settings/logging/attack-payload", ""},
  };
  // One resource of each type, from the resources of the first apply above.
  const std::string everything = Everything(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The closing quote is part of the search. Without it "orbisk_appsec_ip_geo" would find the
    // block of orbisk_appsec_ip_geo_protection, which comes earlier in the text.
    const size_t start = everything.find("resource \"" + c.type + "\"");
    ASSERT_NE(start, std::string::npos);
    // Refuses the write itself, so the create gets as far as its PUT and fails there.
    sandbox.Inject("PUT " + c.path, Fault::Status(403, "not yours"));
    // The searched text has six characters: a line break, four spaces and the brace. With a start
    // of 5 and the match at 140, the length is 140 + 6 - 5 = 141, which ends the piece right after
    // the brace.
    terraform.Configure(everything.substr(start, everything.find("\n    }", start) + 6 - start));
    // At this level the log is limited to errors, so the check for an absent "calling" concerns
    // error lines only.
    terraform.Env["TF_LOG"] = "error";
    const Outcome refused = terraform.Apply();
    terraform.Env.erase("TF_LOG");
    EXPECT_FALSE(refused.Succeeded());
    // The user sees the platform's words in every case, also where the log says nothing.
    EXPECT_THAT(refused.Diagnostics, HasError("not yours"));
    if (c.line.empty()) {
      EXPECT_THAT(refused.Log, testing::Not(testing::HasSubstr("calling")));
    } else {
      // The level, the callback's words and the platform's answer must follow one another in this
      // order.
      EXPECT_THAT(refused.Log, testing::ContainsRegex("\\[ERROR\\].*" + c.line + ".*not yours"));
    }
  }
}

}  // namespace
}  // namespace orbisk::test
