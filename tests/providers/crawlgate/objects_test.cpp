// The seven objects of a configuration version whose IDs the platform gives, through Terraform: created in the clone
// of a live version, changed with their IDs put in, imported, and removed on destroy.
#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Builds one Terraform configuration from a table of kinds, runs it against a sandbox platform,
// and compares the requests sent, the state and the objects the platform holds. Config and
// Document are a pair: one writes the HCL, the other the JSON it must come to, so a change to one
// needs the same change in the other. A test's steps build on each other, since the state and the
// platform's objects last from one Apply to the next, and ClearRequests marks where counting
// starts again. The later tests each use a single kind to cover refused imports, moves, answers
// and documents.
struct Kind {
  std::string type;
  std::string document;
  // The state's name for the ID, while id_key is the JSON member that carries the same ID in an
  // update's body: custom_client_id against customClientId.
  std::string id_attribute;
  // Joined straight onto kVersion6, so it has no leading slash. The same text picks the objects
  // out of the sandbox.
  std::string collection;
  std::string id_key;
};

const std::vector<Kind> kKinds = {
    {"challenge_action", "challenge_action", "action_id", "response-actions/challenge-actions", "actionId"},
    {"conditional_action", "conditional_action", "action_id", "response-actions/conditional-actions", "actionId"},
    {"custom_bot_category", "custom_bot_category", "category_id", "custom-bot-categories", "categoryId"},
    {"custom_client", "custom_client", "custom_client_id", "custom-clients", "customClientId"},
    {"custom_defined_bot", "custom_defined_bot", "bot_id", "custom-defined-bots", "botId"},
    {"custom_deny_action", "custom_deny_action", "action_id", "response-actions/custom-deny-actions", "actionId"},
    {"serve_alternate_action", "serve_alternate_action", "action_id", "response-actions/serve-alternate-actions",
     "actionId"},
};

std::string Address(const Kind& kind) { return "orbisk_crawlgate_" + kind.type + ".it"; }

// Each kind's document, with its own name, a text that must be escaped and a number.
std::string Config(int weight, const std::string& more = "") {
  std::string config;
  for (const Kind& kind : kKinds) {
    // Doubled braces come out single. The value of more lands after the tags, so it must be empty
    // or begin with a comma; being an argument and not part of the format, it may hold single
    // braces.
    config += fmt::format(R"(
      resource "orbisk_crawlgate_{}" "it" {{
        config_id = 42
        {}        = jsonencode({{ name = "{}", weight = {}, note = "<b> & c", tags = ["b", "a"] {} }})
      }})",
                          kind.type, kind.document, kind.type, weight, more);
  }
  return config;
}

// Compared as JSON values, so the order of members is free but that of the tags is not. The inner
// {"b", "a"} becomes an array because its elements are texts and not pairs.
json Document(const Kind& kind, int weight) {
  return {{"name", kind.type}, {"note", "<b> & c"}, {"tags", {"b", "a"}}, {"weight", weight}};
}

class CrawlgateObjects : public CrawlgateTest {
 protected:
  // Reads the ID from the state, so it has an answer only between an apply and the destroy.
  std::string ObjectID(const Kind& kind) const { return State(Address(kind))[kind.id_attribute]; }
};

TEST_F(CrawlgateObjects, LiveInTheCloneOfTheLiveVersionAndGoOnDestroy) {
  Apply(Config(1));
  // Seven creates in one apply must share one clone, so a single request for a new version is
  // expected.
  EXPECT_EQ(sandbox.Requests("POST /appsec/v1/configs/42/versions").size(), 1);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    // A create sends the text as typed, which Terraform's jsonencode wrote with its keys sorted and <, > and &
    // escaped.
    EXPECT_EQ(Sent("POST " + std::string(kVersion6) + kind.collection),
              R"({"name":")" + kind.type + R"(","note":"\u003cb\u003e \u0026 c","tags":["b","a"],"weight":1})");
    const json values = State(Address(kind));
    EXPECT_EQ(values["id"], "42:" + ObjectID(kind));
    // The state keeps the document as text. Parsing it first leaves its spacing and member order
    // out of the comparison.
    EXPECT_EQ(json::parse(values[kind.document].get<std::string>()), Document(kind, 1));
    EXPECT_EQ(crawlgate.Objects(kConfig, 6, kind.collection).size(), 1);
    // Version 5 must stay empty: a write that reached it would have missed the clone.
    EXPECT_THAT(crawlgate.Objects(kConfig, 5, kind.collection), IsEmpty());
  }

  sandbox.ClearRequests();
  Apply(Config(2));
  // No POST at all means that the change of weight from 1 to 2 neither created an object again nor
  // cloned another version.
  EXPECT_THAT(sandbox.Requests("POST /**"), IsEmpty());
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    json sent = Document(kind, 2);
    // The configuration never holds this member; the update adds it from the state. ElementsAre
    // also demands that each object gets exactly one PUT.
    sent[kind.id_key] = ObjectID(kind);
    EXPECT_THAT(Bodies("PUT " + std::string(kVersion6) + kind.collection + "/" + ObjectID(kind)), ElementsAre(sent));
  }

  // Uses the configuration applied last, with weight 2, and an import ID of the configuration's
  // ID, a colon and the object's ID.
  for (const Kind& kind : kKinds) Import(Config(2), Address(kind), "42:" + ObjectID(kind));

  sandbox.ClearRequests();
  Destroy();
  EXPECT_EQ(sandbox.Requests("DELETE /**").size(), kKinds.size());
  for (const Kind& kind : kKinds) EXPECT_THAT(crawlgate.Objects(kConfig, 6, kind.collection), IsEmpty()) << kind.type;
}

TEST_F(CrawlgateObjects, AnIDMemberInTheDocumentPlansAChangeOnEveryRun) {
  // One text serves all the kinds: each document gets its own ID member along with those of the
  // others, besides two members that are no kind's ID.
  const std::string config = Config(1, R"(, actionId = "mine", categoryId = "mine", customClientId = "mine",
                                          botId = "mine", metadata = {}, ruleId = 7)");
  ApplyOnly(config);
  // Plan gives an entry for each resource to be changed, so a count equal to the table's size
  // means that none of the seven settled.
  EXPECT_EQ(Plan(config).size(), kKinds.size());
}

TEST_F(CrawlgateObjects, StayInTheStateWhenRemovedElsewhereAndFailToBeDestroyed) {
  const std::string config = R"(
    resource "orbisk_crawlgate_custom_defined_bot" "it" {
      config_id          = 42
      custom_defined_bot = jsonencode({ name = "crawler" })
    })";
  Apply(config);
  // Empties the sandbox's own store behind Terraform's back, so the state still names an object
  // that the platform no longer has.
  crawlgate.Objects(kConfig, 6, "custom-defined-bots").clear();
  // The refresh reports the missing object as an error and does not drop it from the state, so no
  // plan to create it anew is made.
  EXPECT_THAT(PlanFails(config), HasError("Title: Not Found"));
  EXPECT_THAT(DestroyFails(), HasError(testing::StartsWith("Title: Not Found"), testing::_));
  EXPECT_FALSE(State("orbisk_crawlgate_custom_defined_bot.it").is_null());
}

TEST_F(CrawlgateObjects, RefuseIDsOfAnotherFormAndAMoveToAnotherConfiguration) {
  const std::string one = R"(
    resource "orbisk_crawlgate_custom_client" "it" {
      config_id     = 42
      custom_client = jsonencode({ name = "crawler" })
    })";
  // One part too few, then one too many.
  for (const char* id : {"42", "42:a:b"}) {
    EXPECT_THAT(
        ImportFails(one, "orbisk_crawlgate_custom_client.it", id),
        HasError(fmt::format("ID '{}' incorrectly formatted: should be of form 'configID:customClientID'", id)));
  }
  // Has the right number of parts, but its configuration part is not a number, so another error is
  // expected, one that names x.
  EXPECT_THAT(ImportFails(one, "orbisk_crawlgate_custom_client.it", "x:a"), HasError("x"));

  Apply(one);
  std::string moved = one;
  // The first "42" in the text is the value of config_id, so only that is replaced.
  moved.replace(moved.find("42"), 2, "43");
  EXPECT_THAT(PlanFails(moved), HasError("1 error occurred:\n\t* config_id value 43 specified in configuration differs "
                                         "from resource ID's value 42\n\n"));
}

// A configuration not yet known when planning is checked once it is.
TEST_F(CrawlgateObjects, RefuseAMoveToAConfigurationKnownOnlyOnApply) {
  // A changed input leaves the output of terraform_data unknown until apply. Going from 42 to 43,
  // the plan has no number to compare, and the check can only fail during the apply.
  const auto config = [](int config_id) {
    return fmt::format(R"(
      resource "terraform_data" "config" {{
        input = {}
      }}
      resource "orbisk_crawlgate_custom_client" "it" {{
        config_id     = terraform_data.config.output
        custom_client = jsonencode({{ name = "crawler" }})
      }})",
                       config_id);
  };
  Apply(config(42));
  EXPECT_THAT(ApplyFails(config(43)),
              HasError("1 error occurred:\n\t* config_id value 43 specified in configuration differs from resource "
                       "ID's value 42\n\n"));
  EXPECT_THAT(sandbox.Requests("* /appsec/v1/configs/43/**"), IsEmpty());
  // The refused move must leave the resource recorded under its old configuration.
  EXPECT_EQ(State("orbisk_crawlgate_custom_client.it")["config_id"], 42);
}

TEST_F(CrawlgateObjects, NeedAnIDInTheAnswerAndWriteAWholeNumberInDecimal) {
  const std::string config = R"(
    resource "orbisk_crawlgate_challenge_action" "it" {
      config_id        = 42
      challenge_action = jsonencode({ name = "captcha" })
    })";
  // The answer has a name but no actionId. The Apply below posts to the same path and needs a real
  // answer, so this fault may serve one request only.
  sandbox.Inject("POST /appsec/v1/configs/42/versions/6/response-actions/challenge-actions",
                 Fault::Answer(Created({{"name", "captcha"}})));
  EXPECT_THAT(ApplyFails(config), HasError("the platform's answer gives no actionId for the new object"));
  EXPECT_TRUE(State("orbisk_crawlgate_challenge_action.it").is_null());

  // Large enough to show an exponent form, such as 1.234567e+06, if the number were written as a
  // floating-point value.
  crawlgate.NextID = 1234567;
  Apply(config);
  EXPECT_EQ(State("orbisk_crawlgate_challenge_action.it")["id"], "42:1234567");
}

TEST_F(CrawlgateObjects, TakeOnlyATextAsTheIDOfACustomClient) {
  // Makes the sandbox answer with a number. The challenge action above accepts one as its ID, but
  // a custom client does not.
  crawlgate.NextID = 77;
  EXPECT_THAT(ApplyFails(R"(
    resource "orbisk_crawlgate_custom_client" "it" {
      config_id     = 42
      custom_client = jsonencode({ name = "crawler" })
    })"),
              HasError("the platform's answer gives customClientId as 77, not as a text"));
}

TEST_F(CrawlgateObjects, RefuseWhatIsNotJSONOrEmptyBeforeAnyRequest) {
  // The document goes in as an HCL expression, so callers bring their own quotes or a jsonencode
  // call.
  const auto config = [](const std::string& document, int config_id = 42) {
    return fmt::format(R"(
      resource "orbisk_crawlgate_custom_deny_action" "it" {{
        config_id          = {}
        custom_deny_action = {}
      }})",
                       config_id, document);
  };
  EXPECT_THAT(PlanFails(config(R"("{ nope")")),
              HasError(testing::HasSubstr("\"custom_deny_action\" contains an invalid JSON:"), testing::_));
  // Broken JSON already fails the plan, while an empty text is refused at apply. The next case
  // pairs a valid document with a config_id of 0, so that only the number can be at fault.
  EXPECT_THAT(ApplyFails(config(R"("")")), HasError("value not found: custom_deny_action"));
  EXPECT_THAT(ApplyFails(config(R"(jsonencode({}))", 0)), HasError("value not found: config_id"));
  EXPECT_THAT(sandbox.Requests("* /appsec/v1/configs/42/versions/*/response-actions/**"), IsEmpty());
}

TEST_F(CrawlgateObjects, NoSecretInTheTrace) {
  // The key is a member inside the JSON document and not an attribute of its own, so it has to be
  // kept out of the trace as part of a larger body.
  ExpectNoSecretInTrace(R"(
    resource "orbisk_crawlgate_challenge_action" "it" {
      config_id        = 42
      challenge_action = jsonencode({ name = "captcha", googleReCaptchaSecretKey = "s3cret-key" })
    })",
                        {"s3cret-key"});
}

}  // namespace
}  // namespace orbisk::test
