// The settings documents of a configuration version, through Terraform: written as typed into one clone of the
// active version, read back whole in one form, compared by meaning, and only forgotten on destroy.
#include <map>

#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

struct Document {
  std::string type;  // After "orbisk_crawlgate_", which is also the attribute's name.
  std::string path;  // Under the version.
};

// Some tests pick entries by position (0 is bot_analytics_cookie, 3 client_side_security, 4
// custom_code), so the order must hold and a new entry belongs at the end.
const Document kDocuments[] = {
    {"bot_analytics_cookie", "advanced-settings/bot-analytics-cookie"},
    {"challenge_injection_rules", "response-actions/challenge-injection-rules"},
    {"challenge_interception_rules", "response-actions/challenge-interception-rules"},
    {"client_side_security", "advanced-settings/client-side-security"},
    {"custom_code", "advanced-settings/transactional-endpoint-protection/custom-code"},
    {"transactional_endpoint_protection", "advanced-settings/transactional-endpoint-protection"},
};

// Typed with blanks, a "<" and an "&", and a number with a trailing zero.
constexpr char kTyped[] = R"({ "name": "x < y & z", "ratio": 1.50, "list": [2, 1], "on": true })";
constexpr char kSent[] = R"({"name":"x \u003c y \u0026 z","ratio":1.50,"list":[2,1],"on":true})";
// What the state must hold after the read-back: the members sorted by name and 1.50 shortened to
// 1.5. The list stays [2,1], since the order of an array is part of its value.
constexpr char kStored[] = R"({"list":[2,1],"name":"x \u003c y \u0026 z","on":true,"ratio":1.5})";
// The same value as kTyped in another spelling: other member order, 1.5e0 for 1.50, and one of the
// two special characters escaped. A plan that compared text would show a change.
constexpr char kReordered[] = R"({
  "on": true,
  "list": [ 2, 1 ],
  "ratio": 1.5e0,
  "name": "x \u003c y & z"
})";

// The heredoc takes the JSON with its quotes as they are, and `config` goes in unquoted, as a
// number. Doubled braces come out of fmt as single ones. The label is fixed, so one configuration
// can hold one resource of each type.
std::string Resource(const std::string& type, const std::string& document, const std::string& config = "42") {
  return fmt::format(R"(
    resource "orbisk_crawlgate_{0}" "it" {{
      config_id = {2}
      {0} = <<-EOT
        {1}
      EOT
    }})",
                     type, document, config);
}

// Every document, each typed so but for those that `changed` gives.
std::string AllSix(const std::string& document, const std::map<std::string, std::string>& changed = {}) {
  std::string config;
  for (const Document& it : kDocuments) {
    config += Resource(it.type, changed.contains(it.type) ? changed.at(it.type) : document);
  }
  return config;
}

class CrawlgateSettings : public CrawlgateTest {};

// Version 5 is active, so the writes have to go to a clone, version 6, and the six resources must
// share it rather than clone one each.
TEST_F(CrawlgateSettings, AreWrittenAsTypedIntoOneCloneAndReadBackInOneForm) {
  terraform.Env["TF_LOG"] = "debug";
  const Outcome applied = Apply(AllSix(kTyped));
  // The read that ends a create logs under the Read's name, as a refresh does.
  EXPECT_THAT(applied.Log, testing::ContainsRegex("GetBotAnalyticsCookie: OperationID=[-0-9a-f]+ "
                                                  "crawlgate=resourceBotAnalyticsCookieRead"));
  terraform.Env.erase("TF_LOG");
  // One clone and six PUTs, compared without order because Terraform applies resources that do not
  // depend on each other concurrently.
  std::vector<std::string> writes = {kCloneRequest};
  for (const Document& it : kDocuments) writes.push_back("PUT " + InVersion(6, it.path));
  EXPECT_THAT(Writes(), UnorderedElementsAreArray(writes));
  EXPECT_EQ(sandbox.Requests(kCloneRequest).size(), 1u);
  for (const Document& it : kDocuments) {
    SCOPED_TRACE(it.type);
    EXPECT_EQ(sandbox.Requests("PUT " + InVersion(6, it.path)).front().Body, kSent);
    EXPECT_EQ(sandbox.Requests("GET " + InVersion(5, it.path)).size(), 0u);  // Read back from the clone.
    const json state = State("orbisk_crawlgate_" + it.type + ".it");
    EXPECT_EQ(state[it.type], kStored);
    EXPECT_EQ(state["config_id"], 42);
    EXPECT_EQ(state["id"], "42");
  }
  // Version 5 itself was not written to: its document is still an empty object.
  EXPECT_EQ(crawlgate.Setting("configs/42/versions/5/advanced-settings/bot-analytics-cookie"), json::object());

  ExpectEmptyPlan(AllSix(kReordered));
}

// One document of six changes, and the other five must not be planned or written again. No clone
// is expected either, as version 6 from the first apply still takes writes.
TEST_F(CrawlgateSettings, ChangeInPlaceAndKeepTheirConfiguration) {
  Apply(AllSix(kTyped));
  sandbox.ClearRequests();
  const std::map<std::string, std::string> changed = {{"custom_code", R"({"name": "changed"})"}};
  EXPECT_EQ(Plan(AllSix(kTyped, changed)), (Actions{{"orbisk_crawlgate_custom_code.it", "update"}}));
  Apply(AllSix(kTyped, changed));
  EXPECT_THAT(Writes(), ElementsAre("PUT " + InVersion(6, kDocuments[4].path)));
  EXPECT_EQ(State("orbisk_crawlgate_custom_code.it")["custom_code"], R"({"name":"changed"})");

  // Nothing forces a replacement: the ID's configuration cannot change.
  EXPECT_THAT(PlanFails(Resource("custom_code", kTyped, "43")),
              HasError("1 error occurred:\n\t* config_id value 43 specified in configuration differs from resource "
                       "ID's value 42\n\n"));
}

// The destroy must send no write at all, so the log is what shows that the Delete callbacks ran
// and left the settings in place.
TEST_F(CrawlgateSettings, AreOnlyForgottenAndStayOnThePlatform) {
  Apply(AllSix(kTyped));
  sandbox.ClearRequests();
  terraform.Env["TF_LOG"] = "debug";
  const Outcome destroyed = Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  for (const char* line : {"in resourceBotAnalyticsDelete", "in resourceTransactionEndpointProtectionDelete",
                           "in resourceCustomCodeDelete",
                           "Crawlgate API does not support bot analytics cookie settings deletion - resource will "
                           "only be removed from state",
                           "Crawlgate API does not support custom code deletion - resource will only be removed "
                           "from state"}) {
    EXPECT_THAT(destroyed.Log, HasSubstr(line));
  }
  // The two Deletes that are named unlike their resource log under their own names.
  EXPECT_THAT(destroyed.Log, HasSubstr("crawlgate=resourceBotAnalyticsDelete"));
  EXPECT_THAT(destroyed.Log, HasSubstr("crawlgate=resourceTransactionEndpointProtectionDelete"));
  EXPECT_THAT(destroyed.Log, testing::Not(HasSubstr("crawlgate=resourceBotAnalyticsCookieDelete")));
  // Both sides are parsed JSON, so member order and the spelling of 1.50 do not count in this
  // comparison.
  EXPECT_EQ(crawlgate.Setting("configs/42/versions/6/advanced-settings/transactional-endpoint-protection/custom-code"),
            json::parse(kTyped));
}

// The documents are put into version 5: nothing is written here, so no clone exists and the
// imports read that version.
TEST_F(CrawlgateSettings, ImportByTheConfigurationSomeInPlainDecimal) {
  crawlgate.Setting("configs/42/versions/5/advanced-settings/transactional-endpoint-protection/custom-code") =
      json::parse(kTyped);
  crawlgate.Setting("configs/42/versions/5/advanced-settings/bot-analytics-cookie") = json::parse(kTyped);
  const std::string config = Resource("custom_code", kReordered) + Resource("bot_analytics_cookie", kReordered);
  ImportOnly(config, "orbisk_crawlgate_custom_code.it", "0042");
  Import(config, "orbisk_crawlgate_bot_analytics_cookie.it", "0042");
  // The leading zeros tell two kinds of resource apart: custom_code brings "0042" into plain
  // decimal, while bot_analytics_cookie keeps the ID as it was given.
  EXPECT_EQ(State("orbisk_crawlgate_custom_code.it")["id"], "42");
  EXPECT_EQ(State("orbisk_crawlgate_bot_analytics_cookie.it")["id"], "0042");
  EXPECT_EQ(State("orbisk_crawlgate_custom_code.it")["custom_code"], kStored);
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  EXPECT_THAT(ImportFails(Resource("client_side_security", kTyped), "orbisk_crawlgate_client_side_security.it", "4x2"),
              HasError("4x2"));
}

TEST_F(CrawlgateSettings, RefuseWhatCannotBeSent) {
  EXPECT_THAT(PlanFails(Resource("bot_analytics_cookie", R"({"a": )")),
              HasError(R"("bot_analytics_cookie" contains an invalid JSON: )"));
  // A config_id of 0 counts as not given, hence "not found" rather than a range error.
  EXPECT_THAT(ApplyFails(Resource("custom_code", kTyped, "0")), HasError("value not found: config_id"));
  // 2^32 + 42 names no configuration that the platform can have, and least of all configuration 42.
  EXPECT_THAT(ApplyFails(Resource("custom_code", kTyped, "4294967338")),
              HasError("config_id value 4294967338 is out of range"));
  // This looks at reads too, not just writes: the three refusals above come before any request.
  // Cut to 32 bits, 4294967338 would have become 42 and named another configuration.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // An empty document is warned of at plan, and refused before the version is chosen, which would clone one.
  EXPECT_THAT(ApplyFails(R"(resource "orbisk_crawlgate_custom_code" "it" {
                              config_id   = 42
                              custom_code = ""
                            })"),
              HasError("value not found: custom_code"));
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(CrawlgateSettings, ShowARefusalWithItsSubErrorsOrItsPage) {
  // The fault sits on the PUT into version 6, so the clone succeeds before the write fails, and
  // the second apply writes to that same version.
  const std::string path = "PUT " + InVersion(6, kDocuments[3].path);
  sandbox.Inject(
      path, Fault::Answer({.Status = 400, .Body = R"({"type": "bad-request", "title": "Invalid", "detail": "2 problems",
                                                  "errors": [{"detail": "a"}, {"detail": "b"}]})"}));
  EXPECT_THAT(ApplyFails(Resource("client_side_security", kTyped)),
              HasError("Title: Invalid; Type: bad-request; Detail: 2 problems: [a, b ]"));
  EXPECT_EQ(State("orbisk_crawlgate_client_side_security.it"), nullptr);  // Nothing was written.

  // The body is not JSON, so no title or type can be taken from it: the title is a fixed text, the
  // type stays empty, and the page goes into the detail with &amp; decoded.
  sandbox.Inject(path, Fault::Html(502, "<html><p>Bad &amp; gone</p></html>"));
  EXPECT_THAT(ApplyFails(Resource("client_side_security", kTyped)),
              HasError("Title: Failed to unmarshal error body. Crawl Gatekeeper API failed. Check details for more "
                       "information.; Type: ; Detail: <html><p>Bad & gone</p></html>"));
}

// A 404 on the read is reported as an error and not taken to mean that the setting is gone.
// Dropping it from the state would make the next apply plan a create.
TEST_F(CrawlgateSettings, StayInTheStateWhenTheirReadIsRefused) {
  Apply(Resource("bot_analytics_cookie", kTyped));
  sandbox.Inject("GET " + InVersion(6, kDocuments[0].path), Fault::Status(404, "gone"));
  EXPECT_THAT(PlanFails(Resource("bot_analytics_cookie", kTyped)), HasError("gone"));
  EXPECT_EQ(State("orbisk_crawlgate_bot_analytics_cookie.it")["bot_analytics_cookie"], kStored);
}

}  // namespace
}  // namespace orbisk::test
