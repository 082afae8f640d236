// The 29 data sources through Terraform, each read whole and with a filter: `json` holds the list or document with
// every object's keys sorted and <, > and & escaped, null where a filter matched nothing, and the ID takes the form
// that each names.
#include <openssl/sha.h>

#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

// SHA-1 in lower-case hex. Two digits are written for each of the 20 bytes, so a byte of 10 gives
// "0a" and the result has 40 characters.
std::string Digest(const std::string& text) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  std::string hex;
  for (const unsigned char byte : digest) hex += fmt::format("{:02x}", byte);
  return hex;
}

// As the provider writes JSON: nlohmann sorts the keys, and the provider escapes these three as well.
std::string Compact(const json& value) {
  std::string text;
  for (const char c : value.dump()) {
    if (c == '<')
      text += "\\u003c";
    else if (c == '>')
      text += "\\u003e";
    else if (c == '&')
      text += "\\u0026";
    else
      text += c;
  }
  return text;
}

// The forms of a data source's ID: the SHA-1 of its JSON text, the configuration's number alone
// ("42"), number and policy ("42:ab12_1"), or number and filter ("42:two", but "42" when nothing
// is filtered).
enum class IdForm { kDigest, kNumber, kPolicyPair, kFilterPair };

// One data source that gives a list: `type` ends its Terraform name, `filter` is the attribute
// that selects entries, `id_key` the field of an entry that it is compared with, and `list_key`
// the key that the JSON text holds the list under.
struct List {
  std::string type;
  std::string filter;
  std::string list_key;
  std::string id_key;
  std::string collection;  // In version 5; empty for a catalogue.
  IdForm id;
  // Whether a security policy has to be configured. The ID's form does not tell:
  // custom_bot_category_action takes a policy, yet its ID is the number alone.
  bool policy = false;
};

// Tests refer to entries by their position: 0 to 3 are the four kinds of response action and 11 to
// 13 the catalogues, so a new entry must not shift these.
const std::vector<List> kLists = {
    {"challenge_action", "action_id", "challengeActions", "actionId", "response-actions/challenge-actions",
     IdForm::kFilterPair},
    {"conditional_action", "action_id", "conditionalActions", "actionId", "response-actions/conditional-actions",
     IdForm::kFilterPair},
    {"custom_deny_action", "action_id", "customDenyActions", "actionId", "response-actions/custom-deny-actions",
     IdForm::kFilterPair},
    {"serve_alternate_action", "action_id", "serveAlternateActions", "actionId",
     "response-actions/serve-alternate-actions", IdForm::kFilterPair},
    {"custom_bot_category", "category_id", "categories", "categoryId", "custom-bot-categories", IdForm::kNumber},
    {"custom_client", "custom_client_id", "customClients", "customClientId", "custom-clients", IdForm::kNumber},
    {"custom_defined_bot", "bot_id", "bots", "botId", "custom-defined-bots", IdForm::kNumber},
    {"orbisk_bot_category_action", "category_id", "actions", "categoryId",
     "security-policies/ab12_1/orbisk-bot-category-actions", IdForm::kPolicyPair, true},
    {"bot_detection_action", "detection_id", "actions", "detectionId", "security-policies/ab12_1/bot-detection-actions",
     IdForm::kPolicyPair, true},
    {"custom_bot_category_action", "category_id", "actions", "categoryId",
     "security-policies/ab12_1/custom-bot-category-actions", IdForm::kNumber, true},
    {"transactional_endpoint", "operation_id", "operations", "operationId",
     "security-policies/ab12_1/transactional-endpoints/bot-protection", IdForm::kPolicyPair, true},
    {"orbisk_bot_category", "category_name", "categories", "categoryName", "", IdForm::kDigest},
    {"orbisk_defined_bot", "bot_name", "bots", "botName", "", IdForm::kDigest},
    {"bot_detection", "detection_name", "detections", "detectionName", "", IdForm::kDigest},
};

json Elements(const List& list) {
  // "two" stands on both sides of "one", so a filter shows whether it gives the first match or all
  // of them, and in which order. The first entry also has keys out of order and the three
  // characters that get escaped.
  return {{{list.id_key, "two"}, {"b", "<&>"}, {"a", 1}}, {{list.id_key, "one"}}, {{list.id_key, "two"}, {"n", 2}}};
}

// Three reads of one data source: "all" with an empty filter, which reads the whole list, "two",
// which matches two entries, and "none", which matches nothing.
std::string Reads(const List& list) {
  std::string config;
  for (const char* filter : {"", "two", "none"}) {
    config += fmt::format(R"(
      data "orbisk_crawlgate_{}" "{}" {{
        {}
        {}
        {} = "{}"
      }})",
                          list.type, *filter ? filter : "all", list.collection.empty() ? "" : "config_id = 42",
                          list.policy ? R"(security_policy_id = "ab12_1")" : "", list.filter, filter);
  }
  return config;
}

class CrawlgateDataSources : public CrawlgateTest {
 protected:
  // Lists of a configuration are stored under version 5 of configuration 42, the latest one, which
  // the data sources have to find by themselves. Catalogues are whole documents, each with its
  // list under its key.
  CrawlgateDataSources() {
    for (const List& list : kLists) {
      if (!list.collection.empty()) crawlgate.Objects(kConfig, 5, list.collection) = Elements(list);
    }
    crawlgate.Categories = {{"categories", Elements(kLists[11])}};
    crawlgate.DefinedBots = {{"bots", Elements(kLists[12])}};
    crawlgate.Detections = {{"detections", Elements(kLists[13])}};
  }

  // The ID expected for a read. `text` is the JSON that the read gave and counts for the digest
  // alone, so a catalogue's ID changes with the filter's result.
  std::string Id(const List& list, const std::string& filter, const std::string& text) const {
    switch (list.id) {
      case IdForm::kDigest:
        return Digest(text);
      case IdForm::kNumber:
        return "42";
      case IdForm::kPolicyPair:
        return "42:ab12_1";
      case IdForm::kFilterPair:
        return filter.empty() ? "42" : "42:" + filter;
    }
    return {};
  }
};

TEST_F(CrawlgateDataSources, ListWholeFilteredAndEmptyWithTheIDsThatTheyName) {
  std::string config;
  for (const List& list : kLists) config += Reads(list);
  // All 14 data sources are read three times in one apply, 42 reads in all, so reads of one
  // catalogue can share the cache.
  ApplyOnly(config);
  for (const List& list : kLists) {
    SCOPED_TRACE(list.type);
    const json all = State("data.orbisk_crawlgate_" + list.type + ".all");
    const json two = State("data.orbisk_crawlgate_" + list.type + ".two");
    const json none = State("data.orbisk_crawlgate_" + list.type + ".none");
    const json elements = Elements(list);
    EXPECT_EQ(all["json"], Compact({{list.list_key, elements}}));
    EXPECT_EQ(all["id"], Id(list, "", all["json"]));
    // A catalogue, which the cache keeps, gives the first entry of a name; the others all.
    const json twos = list.collection.empty() ? json{elements[0]} : json{elements[0], elements[2]};
    EXPECT_EQ(two["json"], Compact({{list.list_key, twos}}));
    EXPECT_EQ(two["id"], Id(list, "two", two["json"]));
    // Where nothing matches, the key stays and holds null, not an empty array.
    EXPECT_EQ(none["json"], Compact({{list.list_key, nullptr}}));
    EXPECT_EQ(none["id"], Id(list, "none", none["json"]));
  }
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  // The reads "all", "two" and "none" of this catalogue made a single request.
  EXPECT_EQ(sandbox.Requests("GET /appsec/v1/orbisk-bot-categories").size(), 1);
}

TEST_F(CrawlgateDataSources, DescribeJsonByTheKeyThatHoldsTheirList) {
  // The two that may hold a secret, challenge and response actions, say so after their key.
  std::vector<std::pair<std::string, std::string>> keys = {{"bot_endpoint_coverage_report", "operations"},
                                                           {"recategorized_orbisk_defined_bot", "recategorizedBots"},
                                                           {"response_action", "responseActions"}};
  for (const List& list : kLists) keys.emplace_back(list.type, list.list_key);
  const json schema = terraform.Schema()["data_source_schemas"];
  for (const auto& [type, key] : keys) {
    SCOPED_TRACE(type);
    const std::string description = schema["orbisk_crawlgate_" + type]["block"]["attributes"]["json"]["description"];
    EXPECT_THAT(description, testing::HasSubstr(fmt::format(R"(under its key, {{"{}": [...]}})", key)));
  }
  // The 3 named above and the 14 of the table; a data source added to the table has to be counted
  // in here.
  EXPECT_EQ(keys.size(), 17);
}

TEST_F(CrawlgateDataSources, GiveEveryEntryOfANameWithTheCacheOff) {
  // The same catalogue that gave one "two" with the cache on now gives both, the first and the
  // third entry.
  ApplyOnly(Reads(kLists[11]) + "\nprovider \"orbisk\" {\n  cache_enabled = false\n}\n");
  const json elements = Elements(kLists[11]);
  EXPECT_EQ(State("data.orbisk_crawlgate_orbisk_bot_category.two")["json"],
            Compact({{"categories", {elements[0], elements[2]}}}));
}

TEST_F(CrawlgateDataSources, ListResponseActionsRecategorizedBotsAndTheCoverageReports) {
  // Only the two known fields are passed on: "other" is dropped, and the second bot, which has no
  // category, gets an empty one.
  crawlgate.Objects(kConfig, 5, "recategorized-orbisk-defined-bots") = {
      {{"botId", "one"}, {"customBotCategoryId", "c1"}, {"other", 1}}, {{"botId", "two"}}};
  crawlgate.Objects(kConfig, 5, "coverage") = {{{"operationId", "op-1"}, {"z", 1}, {"a", "<"}}};
  // The report of the account, kept apart from that of the version above; their different
  // operations show which of the two was read.
  crawlgate.CoverageReport = {{"operations", {{{"operationId", "op-9"}}}}};
  ApplyOnly(R"(
    data "orbisk_crawlgate_response_action" "it" {
      config_id = 42
      action_id = "two"
    }
    data "orbisk_crawlgate_recategorized_orbisk_defined_bot" "it" {
      config_id = 42
    }
    data "orbisk_crawlgate_recategorized_orbisk_defined_bot" "none" {
      config_id = 42
      bot_id    = "One"
    }
    data "orbisk_crawlgate_bot_endpoint_coverage_report" "version" {
      config_id = 42
    }
    data "orbisk_crawlgate_bot_endpoint_coverage_report" "account" {})");
  // One filter goes through all four kinds of action, in the order of the table, and takes the
  // first and third entry of each: eight in all. The ID is the plain number even so, unlike that
  // of each single kind.
  const json twos = {Elements(kLists[0])[0], Elements(kLists[0])[2], Elements(kLists[1])[0], Elements(kLists[1])[2],
                     Elements(kLists[2])[0], Elements(kLists[2])[2], Elements(kLists[3])[0], Elements(kLists[3])[2]};
  EXPECT_THAT(State("data.orbisk_crawlgate_response_action.it"),
              HasMembers(json{{"id", "42"}, {"json", Compact({{"responseActions", twos}})}}));
  EXPECT_THAT(State("data.orbisk_crawlgate_recategorized_orbisk_defined_bot.it"),
              HasMembers(json{{"id", "42"},
                              {"json", R"({"recategorizedBots":[{"botId":"one","customBotCategoryId":"c1"},)"
                                       R"({"botId":"two","customBotCategoryId":""}]})"}}));
  // The filter "One" does not find the bot "one": the case of letters counts.
  EXPECT_EQ(State("data.orbisk_crawlgate_recategorized_orbisk_defined_bot.none")["json"],
            R"({"recategorizedBots":null})");
  EXPECT_THAT(
      State("data.orbisk_crawlgate_bot_endpoint_coverage_report.version"),
      HasMembers(json{{"id", "42"}, {"json", R"({"operations":[{"a":"\u003c","operationId":"op-1","z":1}]})"}}));
  const std::string account = R"({"operations":[{"operationId":"op-9"}]})";
  // Read without a configuration there is no number to name it by, so the ID is the digest of the
  // text.
  EXPECT_THAT(State("data.orbisk_crawlgate_bot_endpoint_coverage_report.account"),
              HasMembers(json{{"id", Digest(account)}, {"json", account}}));
}

TEST_F(CrawlgateDataSources, ReadEachDocumentOfTheLatestVersionItsPoliciesAndTheAccount) {
  // Keys are out of order at both levels, and the inner string needs escaping, so the sorted and
  // escaped text differs from what the platform was given.
  const json document = {{"z", {{"b", 1}, {"a", "<&>"}}}, {"enabled", true}};
  // The path decides the rest: one that starts with "security-policies" needs a policy in its
  // block and has the ID "42:ab12_1", the others "42".
  const std::vector<std::pair<std::string, std::string>> documents = {
      {"bot_analytics_cookie", "advanced-settings/bot-analytics-cookie"},
      {"challenge_injection_rules", "response-actions/challenge-injection-rules"},
      {"challenge_interception_rules", "response-actions/challenge-interception-rules"},
      {"client_side_security", "advanced-settings/client-side-security"},
      {"custom_code", "advanced-settings/transactional-endpoint-protection/custom-code"},
      {"transactional_endpoint_protection", "advanced-settings/transactional-endpoint-protection"},
      {"bot_category_exception", "security-policies/ab12_1/transactional-endpoints/bot-protection-exceptions"},
      {"bot_management_settings", "security-policies/ab12_1/bot-management-settings"},
      {"javascript_injection", "security-policies/ab12_1/javascript-injection"},
  };
  std::string config;
  for (const auto& [type, path] : documents) {
    crawlgate.Setting("configs/42/versions/5/" + path) = document;
    config += fmt::format(R"(
      data "orbisk_crawlgate_{}" "it" {{
        config_id = 42
        {}
      }})",
                          type, path.starts_with("security-policies") ? R"(security_policy_id = "ab12_1")" : "");
  }
  // Order and repeats carry meaning in a sequence, so "b" has to come back twice and in its
  // places.
  crawlgate.Setting("configs/42/versions/5/custom-bot-category-sequence") = {{"sequence", {"b", "a", "b"}}};
  // A document without its sequence gives an empty list, not null.
  crawlgate.Setting("configs/42/versions/5/custom-client-sequence") = json::object();
  crawlgate.CookieValues = {{"values", {"x", "y"}}};
  ApplyOnly(config + R"(
    data "orbisk_crawlgate_custom_bot_category_sequence" "it" {
      config_id = 42
    }
    data "orbisk_crawlgate_custom_client_sequence" "it" {
      config_id = 42
    }
    data "orbisk_crawlgate_bot_analytics_cookie_values" "it" {})");
  for (const auto& [type, path] : documents) {
    EXPECT_THAT(State("data.orbisk_crawlgate_" + type + ".it"),
                HasMembers(json{{"id", path.starts_with("security-policies") ? "42:ab12_1" : "42"},
                                {"json", Compact(document)}}))
        << type;
  }
  EXPECT_THAT(State("data.orbisk_crawlgate_custom_bot_category_sequence.it"),
              HasMembers(R"({"id": "42", "category_ids": ["b", "a", "b"]})"));
  EXPECT_THAT(State("data.orbisk_crawlgate_custom_client_sequence.it"),
              HasMembers(R"({"id": "42", "custom_client_ids": []})"));
  const std::string values = R"({"values":["x","y"]})";
  // The cookie values belong to no configuration either, so their ID is a digest as well.
  EXPECT_THAT(State("data.orbisk_crawlgate_bot_analytics_cookie_values.it"),
              HasMembers(json{{"id", Digest(values)}, {"json", values}}));
}

TEST_F(CrawlgateDataSources, RefuseAConfigurationOfZeroBeforeAnyRequest) {
  // A number of 0 is refused as if it were not given, even before the latest version is looked up.
  EXPECT_THAT(ApplyFails(R"(
    data "orbisk_crawlgate_custom_client" "it" {
      config_id = 0
    })"),
              HasError("value not found: config_id"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// An empty policy is refused at its line: where the read takes the policy once it has the latest version, as its page
// says, after that read and before the read of the list or document; where it takes the policy first, before any.
TEST_F(CrawlgateDataSources, RefuseAnEmptyPolicyAtItsLineBeforeTheReadOfTheirList) {
  // The flag is true where the latest version is read before the policy is looked at, so one
  // request is expected; the last entry refuses the policy without any.
  const std::vector<std::pair<std::string, bool>> kPolicyScoped = {
      {"orbisk_bot_category_action", true}, {"bot_detection_action", true},    {"custom_bot_category_action", true},
      {"bot_category_exception", true},     {"bot_management_settings", true}, {"javascript_injection", true},
      {"transactional_endpoint", false},
  };
  for (const auto& [type, after_the_version] : kPolicyScoped) {
    SCOPED_TRACE(type);
    // Each round starts with no requests on record, or the reads of the type before would be
    // counted too.
    sandbox.ClearRequests();
    EXPECT_THAT(PlanFails(fmt::format(R"(
      data "orbisk_crawlgate_{}" "it" {{
        config_id          = 42
        security_policy_id = ""
      }})",
                                      type)),
                HasErrorAt(testing::StrEq("value not found: security_policy_id"), R"(security_policy_id = "")"));
    std::vector<std::string> reads;
    for (const Request& request : sandbox.Requests()) reads.push_back(request.Method + " " + request.Path());
    // The configuration, which names its latest version.
    const std::vector<std::string> the_version = {"GET /appsec/v1/configs/42"};
    // The whole sequence of requests is compared, so a read of the list or document itself would
    // fail the test.
    EXPECT_EQ(reads, after_the_version ? the_version : std::vector<std::string>());
  }
}

}  // namespace
}  // namespace orbisk::test
