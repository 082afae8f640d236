// The data sources of the protections and settings: each read through Terraform, with nothing, one entry and several
// to show where it lists.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;

// One row of the table below, filled by position: a new field goes last, or every row changes with
// it. The test runs `given` first, then reads the data source named by `type` with `inputs`, then
// compares the other three with the state it gets.
struct Read {
  std::string what;
  std::string type;
  std::string inputs;                             // Besides config_id, which some have not.
  std::function<void(AppsecProtections&)> given;  // What the platform holds.
  // Only the members listed here are compared, so a row can leave out attributes. A member given
  // as nullptr is expected to be null.
  json state;                                     // Members of the state, its ID among them.
  // A row passes nullptr to skip this check. An empty object is not null: the row without
  // constraints passes json::object() and so does expect `{}`.
  json json_value;                                // Its `json`, decoded, where it has one.
  std::string text;                               // A part of `output_text`; empty where it is empty.
};

// Adds nothing to its base; it gives these tests a suite name of their own.
class AppsecSettingDataSources : public AppsecProtectionsTest {};

// A whole line of configuration, not the bare ID that rules_fixture.h keeps under the same name.
// Lookup from inside this unnamed namespace finds this one first.
constexpr char kPolicy[] = R"(security_policy_id = "ab12_67890")";

// The rows run in this order against one platform, and the loop does not undo what a row has
// given. A row that expects defaults must therefore stand before the row that writes the same
// place: "no protection switched" before "two protections switched on", and "no API request
// constraints" before the two that set some. In the nested braces, a list of pairs that each begin
// with a string becomes a JSON object, and one more pair of braces around it makes an array of one
// object.
const Read kReads[] = {
    {"logging of the configuration",
     "orbisk_appsec_advanced_settings_logging",
     "",
     nullptr,
     {{"id", "12345"}},
     {{"allowSampling", false},
      {"cookies", {{"type", "all"}}},
      {"customHeaders", {{"type", "all"}}},
      {"standardHeaders", {{"type", "all"}}}},
     "ALLOW SAMPLING"},
    {"logging of a policy",
     "orbisk_appsec_advanced_settings_logging",
     kPolicy,
     [](AppsecProtections& p) {
       // Gives no cookies and no header sections. The logging table draws nothing without them, so
       // the text is expected empty while `json` still shows both members.
       p.Setting(kFirst, 1, "logging", "ab12_67890") = {{"override", true}, {"allowSampling", true}};
     },
     {{"id", "12345"}},
     {{"override", true}, {"allowSampling", true}},
     ""},
    {"attack payload logging",
     "orbisk_appsec_advanced_settings_attack_payload_logging",
     kPolicy,
     nullptr,
     {{"id", "12345:ab12_67890"}},
     {{"override", false},
      {"enabled", true},
      {"requestBody", {{"type", "ATTACK_PAYLOAD"}}},
      {"responseBody", {{"type", "ATTACK_PAYLOAD"}}}},
     "ATTACK_PAYLOAD"},
    {"evasive path match",
     "orbisk_appsec_advanced_settings_evasive_path_match",
     "",
     [](AppsecProtections& p) { p.Setting(kFirst, 1, "evasive-path-match") = {{"enablePathMatch", true}}; },
     {{"id", "12345"}},
     {{"enablePathMatch", true}},
     "ENABLE PATH MATCH"},
    {"pragma header",
     "orbisk_appsec_advanced_settings_pragma_header",
     kPolicy,
     [](AppsecProtections& p) {
       // The condition is given with two members and read back with eight: those left out come
       // back as false, null or an empty string.
       p.Setting(kFirst, 1, "pragma-header", "ab12_67890") = {
           {"action", "REMOVE"}, {"excludeCondition", {{{"type", "requestHeaderValueMatch"}, {"header", "accept"}}}}};
     },
     {{"id", "12345"}},
     {{"action", "REMOVE"},
      {"excludeCondition",
       {{{"type", "requestHeaderValueMatch"},
         {"positiveMatch", false},
         {"header", "accept"},
         {"value", nullptr},
         {"name", ""},
         {"valueCase", false},
         {"valueWildcard", false},
         {"useHeaders", false}}}}},
     "Pragma header excluded conditions"},
    {"prefetch",
     "orbisk_appsec_advanced_settings_prefetch",
     "",
     [](AppsecProtections& p) {
       // Assigning replaces the whole setting, so the next row, which gives no extensions, does
       // not inherit "cgi" from this one.
       p.Setting(kFirst, 1, "prefetch") = {
           {"allExtensions", false}, {"enableAppLayer", true}, {"enableRateControls", false}, {"extensions", {"cgi"}}};
     },
     {{"id", "12345"}},
     {{"allExtensions", false}, {"enableAppLayer", true}, {"enableRateControls", false}, {"extensions", {"cgi"}}},
     "cgi "},
    {"prefetch without extensions",
     "orbisk_appsec_advanced_settings_prefetch",
     "",
     [](AppsecProtections& p) {
       // A missing `extensions` stays missing in `json`; it does not turn into null or an empty
       // list.
       p.Setting(kFirst, 1, "prefetch") = {
           {"allExtensions", false}, {"enableAppLayer", false}, {"enableRateControls", false}};
     },
     {{"id", "12345"}},
     {{"allExtensions", false}, {"enableAppLayer", false}, {"enableRateControls", false}},
     "ENABLE APP LAYER"},
    {"PII learning",
     "orbisk_appsec_advanced_settings_pii_learning",
     "",
     nullptr,
     {{"id", "12345"}},
     {{"enablePiiLearning", false}},
     "ENABLE PII LEARNING"},
    {"request body of the configuration",
     "orbisk_appsec_advanced_settings_request_body",
     "",
     nullptr,
     {{"id", "12345:"}},
     {{"requestBodyInspectionLimitInKB", "default"}},
     "REQUEST BODY INSPECTION LIMIT"},
    {"no API request constraints",
     "orbisk_appsec_api_request_constraints",
     kPolicy,
     nullptr,
     {{"id", "12345"}},
     json::object(),
     "ID"},
    {"the API request constraints of one endpoint",
     "orbisk_appsec_api_request_constraints",
     std::string(kPolicy) + "\n api_id = 2",
     [](AppsecProtections& p) {
       // Of the three entries, `api_id = 2` keeps one: ID 2 with "alert". The keys are strings
       // here, and the IDs come out as numbers. The next row assigns the map anew, which drops the
       // entry with the empty key.
       p.Constraints(kFirst, 1, "ab12_67890") = {{"1", "deny"}, {"2", "alert"}, {"", "none"}};
     },
     {{"id", "12345"}},
     {{"apiEndpoints", {{{"id", 2}, {"action", "alert"}}}}},
     "alert"},
    {"the API request constraints of every endpoint",
     "orbisk_appsec_api_request_constraints",
     kPolicy,
     [](AppsecProtections& p) { p.Constraints(kFirst, 1, "ab12_67890") = {{"1", "deny"}, {"2", "alert"}}; },
     {{"id", "12345"}},
     {{"apiEndpoints", {{{"id", 1}, {"action", "deny"}}, {{"id", 2}, {"action", "alert"}}}}},
     "deny"},
    {"a firewall that blocks",
     "orbisk_appsec_ip_geo",
     kPolicy,
     [](AppsecProtections& p) {
       // "blockSpecificIPGeo" reads as mode "block", and the value in the next row as "allow". In
       // block mode the lists not given, here IP and ASN, read as empty; in allow mode the geo
       // lists read as null.
       p.IPGeo(kFirst, 1, "ab12_67890") = {{"block", "blockSpecificIPGeo"},
                                           {"geoControls", {{"blockedIPNetworkLists", {{"networkList", {"GEO_1"}}}}}},
                                           {"ipControls", {{"allowedIPNetworkLists", {{"networkList", {"ALLOW_1"}}}}}},
                                           {"ukraineGeoControl", {{"action", "deny"}}}};
     },
     {{"id", "12345"},
      {"mode", "block"},
      {"geo_network_lists", {"GEO_1"}},
      {"ip_network_lists", json::array()},
      {"asn_network_lists", json::array()},
      // The lists always allowed apply in this mode too.
      {"exception_ip_network_lists", {"ALLOW_1"}},
      {"ukraine_geo_control_action", "deny"}},
     nullptr,
     "blockSpecificIPGeo"},
    {"a firewall that allows",
     "orbisk_appsec_ip_geo",
     kPolicy,
     [](AppsecProtections& p) { p.IPGeo(kFirst, 1, "ab12_67890") = {{"block", "blockAllTrafficExceptAllowedIPs"}}; },
     {{"id", "12345"},
      {"mode", "allow"},
      {"exception_ip_network_lists", json::array()},
      {"geo_network_lists", nullptr}},
     nullptr,
     "IP/Geo Firewall"},
    {"SIEM settings",
     "orbisk_appsec_siem_settings",
     "",
     [](AppsecProtections& p) {
       // Three members are given and five are read back, the other two as false.
       p.Siem(kFirst, 1) = {{"enableSiem", true}, {"siemDefinitionId", 1}, {"firewallPolicyIds", {"ab12_67890"}}};
     },
     {{"id", "12345"}},
     {{"enableForAllPolicies", false},
      {"enableSiem", true},
      {"enabledCrawlgateSiemEvents", false},
      {"siemDefinitionId", 1},
      {"firewallPolicyIds", {"ab12_67890"}}},
     "FIREWALLPOLICYIDS"},
    {"no protection switched",
     "orbisk_appsec_security_policy_protections",
     kPolicy,
     nullptr,
     {{"id", "12345"}, {"apply_rate_controls", false}, {"apply_slow_post_controls", false}},
     {{"applyApiConstraints", false},
      {"applyApplicationLayerControls", false},
      {"applyCrawlgateControls", false},
      {"applyMalwareControls", false},
      {"applyNetworkLayerControls", false},
      {"applyRateControls", false},
      {"applyReputationControls", false},
      {"applySlowPostControls", false}},
     "Security Policy Protections"},
    {"two protections switched on",
     "orbisk_appsec_security_policy_protections",
     kPolicy,
     [](AppsecProtections& p) {
       // Replaces the whole record with two switches; the six not named read as false, both in
       // `json` and in the attribute checked here.
       p.Protections(kFirst, 1, "ab12_67890") = {{"applyRateControls", true}, {"applyNetworkLayerControls", true}};
     },
     {{"id", "12345"},
      {"apply_rate_controls", true},
      {"apply_network_layer_controls", true},
      {"apply_malware_controls", false}},
     {{"applyApiConstraints", false},
      {"applyApplicationLayerControls", false},
      {"applyCrawlgateControls", false},
      {"applyMalwareControls", false},
      {"applyNetworkLayerControls", true},
      {"applyRateControls", true},
      {"applyReputationControls", false},
      {"applySlowPostControls", false}},
     "Security Policy Protections"},
};

// The SIEM definitions belong to the account: they have no configuration.
struct Definitions {
  // Empty means that the configuration leaves the name out, so nothing is filtered.
  std::string name;
  // A string, although the listed definitions carry numbers: JSON "1" and 1 are not equal. Without
  // a name it is the ID of the first definition listed.
  json id;
  // Null when no definition has the name.
  json listed;
};

const Definitions kDefinitions[] = {
    {"", "1", {{{"id", 1}, {"name", "SIEM Version 01"}}, {{"id", 2}, {"name", "Archive"}}}},
    {"Archive", "2", {{{"id", 2}, {"name", "Archive"}}}},
    {"archive", "-", nullptr},  // Letter case counts, and nothing gives the ID: the plugin layer puts its placeholder.
};

TEST_F(AppsecSettingDataSources, EachShowsWhatThePlatformHolds) {
  for (const Read& read : kReads) {
    SCOPED_TRACE(read.what);
    // A row's nullptr makes an empty std::function, and calling that would throw.
    if (read.given) read.given(protections);
    ApplyOnly(Fill(R"(
      data "$TYPE" "it" {
        config_id = 12345
        $INPUTS
      })",
                   {{"$TYPE", read.type}, {"$INPUTS", read.inputs}}));
    const json state = State("data." + read.type + ".it");
    EXPECT_THAT(state, HasMembers(read.state));
    if (!read.json_value.is_null()) {
      // The attribute holds JSON as text. Parsing it first makes the comparison independent of the
      // order of keys and of spacing.
      EXPECT_EQ(json::parse(state["json"].get<std::string>()), read.json_value);
    }
    // An empty text: the table cannot be drawn, and nothing is shown.
    if (read.text.empty()) {
      EXPECT_EQ(state["output_text"], "");
    } else {
      EXPECT_THAT(state["output_text"].get<std::string>(), HasSubstr(read.text));
    }
  }
}

TEST_F(AppsecSettingDataSources, SiemDefinitionsAreFoundByTheirExactName) {
  for (const Definitions& d : kDefinitions) {
    SCOPED_TRACE(d.name);
    // The unnamed case needs a block without the attribute, since an empty string would be a value
    // written in the configuration.
    ApplyOnly(d.name.empty() ? R"(data "orbisk_appsec_siem_definitions" "it" {})"
                             : Fill(R"(data "orbisk_appsec_siem_definitions" "it" { siem_definition_name = "$N" })",
                                    {{"$N", d.name}}));
    const json state = State("data.orbisk_appsec_siem_definitions.it");
    EXPECT_EQ(state["id"], d.id);
    // The double braces make an object with one key. The parentheses around it keep the macro from
    // taking the comma inside as one between its arguments. For "archive" the list itself is
    // expected to be null.
    EXPECT_EQ(json::parse(state["json"].get<std::string>()), (json{{"siemDefinitions", d.listed}}));
    // Indexing a constant JSON null throws, so the case without a match must skip this.
    if (!d.listed.is_null()) {
      EXPECT_THAT(state["output_text"].get<std::string>(), HasSubstr(d.listed[0]["name"].get<std::string>()));
    }
  }
}

// The configuration is the one that the reads above use, so the policy ID alone is what the
// platform lacks.
TEST_F(AppsecSettingDataSources, AMissingPolicyIsReported) {
  EXPECT_THAT(ApplyFails(R"(
      data "orbisk_appsec_ip_geo" "it" {
        config_id          = 12345
        security_policy_id = "ab12_1"
      })"),
              HasError("does not exist"));
}

}  // namespace
}  // namespace orbisk::test
