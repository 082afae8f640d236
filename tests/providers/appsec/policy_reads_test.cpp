// The data sources of the rate policies, reputation profiles and malware policies, of a policy's actions for them,
// and of its penalty box, reputation analysis and slow POST settings, through Terraform.
#include <functional>

#include "tests/providers/appsec/objects_fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Checks a table of data source reads against the sandbox. For each row the test empties version 1
// of the configuration, lets the row's seed fill in objects and controls, applies one data block
// and compares the resulting state with the row. The block must carry the label "it", since the
// test looks the state up by type and that label. Seeds shared between rows store records under
// the version and their actions under the controls of policy ab12_67890. A second test asks for
// numbers that are not stored.
std::string OfTheConfiguration(const std::string& type, const std::string& body = "") {
  return Fill(R"(
    data "$TYPE" "it" {
      config_id = 12345
      $BODY
    })",
              {{"$TYPE", type}, {"$BODY", body}});
}

// The same for a data source that also names a policy. The optional body adds a filter such as
// rate_policy_id = 5; without it the block asks for the whole list.
std::string OfPolicy(const std::string& type, const std::string& body = "") { return OfThePolicy("data", type, body); }

// One row of the table. The name goes into the trace of a failure, and the rest is either input
// (config, seed) or what the state must hold after the apply.
struct ReadCase {
  std::string name;
  std::string config;
  // Runs after the objects and controls of version 1 were erased and before the apply, so it has
  // to write everything the row relies on.
  std::function<void(AppsecObjects&)> seed;
  json json_text;                  // What `json` holds, or null where the data source has none.
  std::vector<std::string> shown;  // What `output_text` shows.
  json members;                    // Other attributes.
  // Compared as text, even where it is a number. It is often the configuration's number alone, but
  // one malware policy gives "12345:7" and one rate policy action gives "5".
  std::string id;
};

// Stores three policies but an action for number 5 alone, so that a listing of actions also has to
// deal with policies that have none. The records hold just an ID and a name; the further members
// in the expected JSON, such as "used" as null, are added by the read.
void RatePolicies(AppsecObjects& objects) {
  // A reference, so the assignments below land in the sandbox and are what the data source reads.
  json& policies = objects.Objects(12345, 1, "rate-policies");
  policies["3"] = {{"id", 3}, {"name", "pages"}};
  policies["5"] = {{"id", 5}, {"name", "logins"}};
  policies["9"] = {{"id", 9}, {"name", "search"}};
  json& actions = objects.Controls(12345, 1, "ab12_67890")["ratePolicyActions"];
  // Keyed by the policy's number as text. Policy 9 has no entry here, and the row for every action
  // expects it to be shown with "none".
  actions["5"] = {{"ipv4Action", "deny"}, {"ipv6Action", "alert"}};
}

// The threshold is given to profile 4 only: the expected JSON repeats it there and leaves it out
// for 6, so nothing is filled in for a missing member.
void Profiles(AppsecObjects& objects) {
  json& profiles = objects.Objects(12345, 1, "reputation-profiles");
  profiles["4"] = {{"id", 4}, {"name", "scrapers"}, {"threshold", 7}};
  profiles["6"] = {{"id", 6}, {"name", "bots"}};
  // Here an action is a plain string under the profile's number. The data source turns the pair
  // "4", "alert" into the record {"action": "alert", "id": 4}.
  objects.Controls(12345, 1, "ab12_67890")["reputationProfileActions"] = {{"4", "alert"}, {"6", "deny"}};
}

// Stores one policy with a hostname and a path and one with neither, to show that empty lists come
// back as empty lists.
void MalwarePolicies(AppsecObjects& objects) {
  json& policies = objects.Objects(12345, 1, "malware-policies");
  policies["7"] = {{"id", 7}, {"name", "uploads"}, {"hostnames", {"a.example.com"}}, {"paths", {"/up"}}};
  // json::array() is spelled out because bare braces would not make an empty list.
  policies["8"] = {{"id", 8}, {"name", "forms"}, {"hostnames", json::array()}, {"paths", json::array()}};
  // Unlike the rate and reputation actions, these are a list of records that each carry their own
  // ID, not a map keyed by number.
  objects.Controls(12345, 1, "ab12_67890")["malwarePolicyActions"] = {
      {{"id", 7}, {"action", "deny"}, {"unscannedAction", "alert"}},
      {{"id", 8}, {"action", "none"}, {"unscannedAction", "none"}}};
}

// Leaves the store as the test has just emptied it. What such a row still shows, like the two
// content types or the "alert" of slow POST, comes without any seed.
void Nothing(AppsecObjects&) {}

// An empty result differs by data source: rate policies and reputation profiles give {}, while
// malware policies give their member with an empty list. The spaces in the expected table cells
// are part of the expectation, so a change of column width or alignment breaks rows here.
const ReadCase kReads[] = {
    {"no rate policy",
     OfTheConfiguration("orbisk_appsec_rate_policies"),
     Nothing,
     json::object(),
     {"POLICY NAME"},
     json::object(),
     "12345"},
    {"every rate policy",
     OfTheConfiguration("orbisk_appsec_rate_policies"),
     RatePolicies,
     {{"ratePolicies",
       {{{"id", 3},
         {"name", "pages"},
         {"useXForwardForHeaders", false},
         {"sameActionOnIpv6", false},
         {"pathUriPositiveMatch", false},
         {"used", nullptr},
         {"sameActionOnIpv", false}},
        {{"id", 5},
         {"name", "logins"},
         {"useXForwardForHeaders", false},
         {"sameActionOnIpv6", false},
         {"pathUriPositiveMatch", false},
         {"used", nullptr},
         {"sameActionOnIpv", false}},
        {{"id", 9},
         {"name", "search"},
         {"useXForwardForHeaders", false},
         {"sameActionOnIpv6", false},
         {"pathUriPositiveMatch", false},
         {"used", nullptr},
         {"sameActionOnIpv", false}}}}},
     {"| 3 ", "| pages ", "| search "},
     json::object(),
     "12345"},
    {"one rate policy",
     OfTheConfiguration("orbisk_appsec_rate_policies", "rate_policy_id = 5"),
     RatePolicies,
     nullptr,
     {"| logins "},
     json::object(),
     "12345"},
    {"no reputation profile",
     OfTheConfiguration("orbisk_appsec_reputation_profiles"),
     Nothing,
     json::object(),
     {"NAME(TITLE)"},
     json::object(),
     "12345"},
    {"one reputation profile",
     OfTheConfiguration("orbisk_appsec_reputation_profiles", "reputation_profile_id = 4"),
     Profiles,
     nullptr,
     {"| 4 ", "| scrapers "},
     json::object(),
     "12345"},
    {"every reputation profile",
     OfTheConfiguration("orbisk_appsec_reputation_profiles"),
     Profiles,
     {{"reputationProfiles", {{{"id", 4}, {"name", "scrapers"}, {"threshold", 7}}, {{"id", 6}, {"name", "bots"}}}}},
     {"| 4 ", "| scrapers ", "| 6 ", "| bots "},
     json::object(),
     "12345"},
    {"no malware policy",
     OfTheConfiguration("orbisk_appsec_malware_policies"),
     Nothing,
     {{"MalwarePolicies", json::array()}},
     {"MALWAREPOLICYID"},
     json::object(),
     "12345"},
    // The whole records, under a member of the record's own name.
    {"every malware policy",
     OfTheConfiguration("orbisk_appsec_malware_policies"),
     MalwarePolicies,
     {{"MalwarePolicies",
       {{{"id", 7}, {"name", "uploads"}, {"hostnames", {"a.example.com"}}, {"paths", {"/up"}}},
        {{"id", 8}, {"name", "forms"}, {"hostnames", json::array()}, {"paths", json::array()}}}}},
     {"| uploads ", "| forms "},
     json::object(),
     "12345"},
    {"one malware policy",
     OfTheConfiguration("orbisk_appsec_malware_policies", "malware_policy_id = 7"),
     MalwarePolicies,
     {{"id", 7}, {"name", "uploads"}, {"hostnames", {"a.example.com"}}, {"paths", {"/up"}}},
     {"| 7 ", "| uploads "},
     json::object(),
     "12345:7"},
    {"content types",
     OfTheConfiguration("orbisk_appsec_malware_content_types"),
     Nothing,
     {{"malwareContentTypes", {"application/pdf", "application/zip"}}},
     {"| application/zip "},
     json::object(),
     "12345"},
    {"no malware policy actions",
     OfPolicy("orbisk_appsec_malware_policy_actions"),
     Nothing,
     nullptr,
     {"UNSCANNEDACTION"},
     json::object(),
     "12345"},
    {"malware policy actions",
     OfPolicy("orbisk_appsec_malware_policy_actions"),
     MalwarePolicies,
     nullptr,
     {"| 7  |  deny  | alert ", "| 8  |  none  | none "},
     json::object(),
     "12345"},
    {"penalty box",
     OfPolicy("orbisk_appsec_penalty_box"),
     [](AppsecObjects& objects) {
       // The stored penaltyBoxProtection is what the state calls "enabled". The next row leaves
       // the flag out and expects false.
       objects.Controls(12345, 1, "ab12_67890")["penaltyBox"] = {{"action", "deny"}, {"penaltyBoxProtection", true}};
     },
     nullptr,
     {"| true ", "| deny "},
     {{"action", "deny"}, {"enabled", true}},
     "12345"},
    {"penalty box without its flag",
     OfPolicy("orbisk_appsec_penalty_box"),
     [](AppsecObjects& objects) { objects.Controls(12345, 1, "ab12_67890")["penaltyBox"] = {{"action", "alert"}}; },
     nullptr,
     {"| false "},
     {{"action", "alert"}, {"enabled", false}},
     "12345"},
    {"reputation analysis",
     OfPolicy("orbisk_appsec_reputation_profile_analysis"),
     [](AppsecObjects& objects) {
       // Sets one of the two flags only. The other must still appear in the JSON, as false.
       objects.Controls(12345, 1, "ab12_67890")["reputationAnalysis"]["forwardToHTTPHeader"] = true;
     },
     {{"forwardToHTTPHeader", true}, {"forwardSharedIPToHTTPHeaderAndSIEM", false}},
     {"| true ", "| false "},
     json::object(),
     "12345"},
    {"slow POST",
     OfPolicy("orbisk_appsec_slow_post"),
     [](AppsecObjects& objects) {
       // Gives both thresholds, so that 10, 60 and 20 each fill a cell. The row after this one
       // seeds none and expects "null" in the table and no threshold members in the JSON.
       objects.Controls(12345, 1, "ab12_67890")["slowPost"] = {{"action", "abort"},
                                                               {"slowRateThreshold", {{"rate", 10}, {"period", 60}}},
                                                               {"durationThreshold", {{"timeout", 20}}}};
     },
     {{"action", "abort"},
      {"slowRateThreshold", {{"rate", 10}, {"period", 60}}},
      {"durationThreshold", {{"timeout", 20}}}},
     {"| abort ", "| 10 ", "| 60 ", "| 20 "},
     json::object(),
     "12345"},
    {"slow POST without thresholds",
     OfPolicy("orbisk_appsec_slow_post"),
     Nothing,
     {{"action", "alert"}},
     {"| alert ", "| null "},
     json::object(),
     "12345"},
    // Without an entry no ID is set, and the toolkit gives its placeholder.
    {"no rate policy action",
     OfPolicy("orbisk_appsec_rate_policy_actions"),
     Nothing,
     nullptr,
     {"IPV4ACTION"},
     json::object(),
     "-"},
    // The ID is the last listed rate policy's number.
    {"every rate policy action",
     OfPolicy("orbisk_appsec_rate_policy_actions"),
     RatePolicies,
     nullptr,
     {"| 5  |  deny      | alert ", "| 9  |  none "},
     json::object(),
     "9"},
    {"one rate policy action",
     OfPolicy("orbisk_appsec_rate_policy_actions", "rate_policy_id = 5"),
     RatePolicies,
     nullptr,
     {"| 5  |  deny      | alert "},
     json::object(),
     "5"},
    {"no reputation profile action",
     OfPolicy("orbisk_appsec_reputation_profile_actions"),
     Nothing,
     json::object(),
     {"ACTION"},
     json::object(),
     "12345"},
    {"every reputation profile action",
     OfPolicy("orbisk_appsec_reputation_profile_actions"),
     Profiles,
     {{"reputationProfiles", {{{"action", "alert"}, {"id", 4}}, {{"action", "deny"}, {"id", 6}}}}},
     {"| 4          |  alert ", "| 6          |  deny "},
     {{"action", "alert"}},
     "12345"},
    {"one reputation profile action",
     OfPolicy("orbisk_appsec_reputation_profile_actions", "reputation_profile_id = 6"),
     Profiles,
     {{"reputationProfiles", {{{"action", "deny"}, {"id", 6}}}}},
     {"| 6          |  deny "},
     {{"action", "deny"}},
     "12345"},
};

class AppsecPolicyReads : public AppsecObjectsTest {};

// All rows run in one test and share its fixture, so a row must not depend on what an earlier one
// left behind. A failed expectation does not stop the rows that follow.
TEST_F(AppsecPolicyReads, EachShowsWhatItRead) {
  for (const ReadCase& c : kReads) {
    SCOPED_TRACE(c.name);
    // Without these two erasures "no malware policy actions" would still find the actions that the
    // malware rows before it had seeded.
    appsec.Version(kFirst, 1).erase("objects");
    appsec.Version(kFirst, 1).erase("controls");
    c.seed(objects);
    ApplyOnly(c.config);
    // Cuts the type out of the configuration, from after the first quote up to the quote that
    // closes it before the label. With the opening quote at 10 and a type of 27 characters the
    // closing one is at 38, and 38 - 10 - 1 = 27.
    const std::string type = c.config.substr(c.config.find('"') + 1, c.config.find("\" \"") - c.config.find('"') - 1);
    const json state = State("data." + type + ".it");
    // A null in the row skips the comparison; reading the attribute as a string would fail where
    // there is none.
    if (!c.json_text.is_null()) {
      // Parsed first, so spacing and the order of members do not matter, while the order of a list
      // does.
      EXPECT_EQ(json::parse(state["json"].get<std::string>()), c.json_text);
    }
    // The bar and the space around a value keep "| 3 " from matching a cell that merely starts
    // with 3.
    for (const std::string& shown : c.shown) EXPECT_THAT(state["output_text"].get<std::string>(), HasSubstr(shown));
    EXPECT_THAT(state, HasMembers(c.members));
    EXPECT_EQ(state["id"], c.id);
  }
}

TEST_F(AppsecPolicyReads, AFilterThatNamesNoneGivesAnEmptyListOrTheErrorOfTheRead) {
  // Numbers 3, 5 and 9 exist, so 4 matches nothing.
  RatePolicies(objects);
  ApplyOnly(OfTheConfiguration("orbisk_appsec_rate_policies", "rate_policy_id = 4"));
  // Compared as raw text here: the filter leaves an empty object, not an empty string or a missing
  // attribute.
  EXPECT_EQ(State("data.orbisk_appsec_rate_policies.it")["json"], "{}");
  // Shows that a filter without a match does not fall back to the whole list.
  EXPECT_THAT(State("data.orbisk_appsec_rate_policies.it")["output_text"].get<std::string>(), Not(HasSubstr("pages")));
  // No malware policy is seeded at all. Asking for one by number reads that single record, so its
  // absence is an error and not an empty list.
  EXPECT_THAT(ApplyFails(OfTheConfiguration("orbisk_appsec_malware_policies", "malware_policy_id = 4")),
              HasError("malware-policies 4 does not exist"));
}

}  // namespace
}  // namespace orbisk::test
