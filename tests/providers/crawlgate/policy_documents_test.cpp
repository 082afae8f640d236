// The documents that a security policy keeps for each category, detection and API operation, through Terraform:
// written into the clone with their IDs put in, read back directly after a write and through one list request per
// kind on a refresh, and, of them all, only the transactional endpoints removed on destroy.
#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Puts two resources of each of four kinds under one policy and follows them through create,
// refresh, update, import and destroy, comparing requests, state and stored documents. The kinds
// share one table but not one life: the three actions are written by PUT at an ID the
// configuration chooses, while a transactional endpoint is created by POST to its collection and
// is deleted on destroy. Tests pick out that kind by its type name. The later tests cover empty,
// missing and changed IDs, mostly with one resource each.
struct Kind {
  std::string type;
  std::string id_attribute;
  std::string collection;  // After the policy.
  std::string id_key;
  // The form that a refused import must quote. It can't be built from the other fields:
  // bot_detection_action has the attribute detection_id but the form says botDetectionID.
  std::string form;
};

// Both category kinds use the same id_attribute and id_key, so only the type and the collection
// tell them apart.
const std::vector<Kind> kKinds = {
    {"orbisk_bot_category_action", "category_id", "orbisk-bot-category-actions", "categoryId",
     "configID:securityPolicyID:categoryID"},
    {"custom_bot_category_action", "category_id", "custom-bot-category-actions", "categoryId",
     "configID:securityPolicyID:categoryID"},
    {"bot_detection_action", "detection_id", "bot-detection-actions", "detectionId",
     "configID:securityPolicyID:botDetectionID"},
    {"transactional_endpoint", "operation_id", "transactional-endpoints/bot-protection", "operationId",
     "configID:securityPolicyID:operationID"},
};

constexpr char kPolicy[] = "ab12_1";

std::string Address(const Kind& kind, int n) { return fmt::format("orbisk_crawlgate_{}.n{}", kind.type, n); }
// These IDs are made up here and typed into the configuration, not given by the platform. Both
// category kinds get categoryId-1 and categoryId-2, which do not clash because their collections
// differ.
std::string ObjectID(const Kind& kind, int n) { return fmt::format("{}-{}", kind.id_key, n); }

// Two of each kind in the policy.
std::string Config(const std::string& action) {
  std::string config;
  for (const Kind& kind : kKinds) {
    for (int n = 1; n <= 2; ++n) {
      // Numbered arguments let the type serve both as the resource's name and as the attribute's.
      // The weight is typed as 1.0 so that the tests can see it come out as 1.
      config += fmt::format(R"(
        resource "orbisk_crawlgate_{0}" "n{1}" {{
          config_id          = 42
          security_policy_id = "{2}"
          {3}       = "{4}"
          {0} = jsonencode({{ action = "{5}", weight = 1.0 }})
        }})",
                            kind.type, n, kPolicy, kind.id_attribute, ObjectID(kind, n), action);
    }
  }
  return config;
}

class CrawlgatePolicyDocuments : public CrawlgateTest {};

TEST_F(CrawlgatePolicyDocuments, AreWrittenWithTheirIDsAndRefreshedFromOneListOfEachKind) {
  Apply(Config("deny"));
  // All eight resources must share one clone.
  EXPECT_EQ(sandbox.Requests("POST /appsec/v1/configs/42/versions").size(), 1);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    const std::string collection = fmt::format("{}security-policies/{}/{}", kVersion6, kPolicy, kind.collection);
    const bool created = kind.type == "transactional_endpoint";
    for (int n = 1; n <= 2; ++n) {
      // Written as exact text: members sorted, the ID put in between action and weight, and 1.0
      // sent as 1. For a detection this gives
      // {"action":"deny","detectionId":"detectionId-1","weight":1}.
      const std::string body =
          fmt::format(R"({{"action":"deny","{}":"{}","weight":1}})", kind.id_key, ObjectID(kind, n));
      const std::string write = created ? "POST " + collection : "PUT " + collection + "/" + ObjectID(kind, n);
      // Both endpoints post to the same path, so the path does not tell their bodies apart. Their
      // requests are counted after the loop instead.
      if (!created) {
        EXPECT_EQ(Sent(write), body);
      }
      // The ID that was put into the body must not show in the state's document, which holds just
      // what the configuration typed.
      EXPECT_THAT(State(Address(kind, n)), HasMembers(json{{"id", fmt::format("42:{}:{}", kPolicy, ObjectID(kind, n))},
                                                           {kind.type, R"({"action":"deny","weight":1})"}}));
    }
    if (created) {
      EXPECT_EQ(sandbox.Requests("POST " + collection).size(), 2);
    }
  }

  sandbox.ClearRequests();
  // Requests were cleared just before, so the reads counted below come from this plan's refresh
  // alone. An empty plan also shows that the listed documents match the configuration.
  EXPECT_THAT(Plan(Config("deny")), IsEmpty());
  for (const Kind& kind : kKinds) {
    const std::string collection = fmt::format("GET {}security-policies/{}/{}", kVersion6, kPolicy, kind.collection);
    // Two resources of a kind, yet one list request and, on the next line, no read of a single
    // document.
    EXPECT_EQ(sandbox.Requests(collection).size(), 1) << kind.type;
    EXPECT_THAT(sandbox.Requests(collection + "/*"), IsEmpty()) << kind.type;
  }

  sandbox.ClearRequests();
  Apply(Config("allow"));
  // Four kinds times two. A second clone would make it nine.
  EXPECT_EQ(sandbox.Writes().size(), 8);
  for (const Kind& kind : kKinds) {
    const std::string path =
        fmt::format("{}security-policies/{}/{}/{}", kVersion6, kPolicy, kind.collection, ObjectID(kind, 1));
    // An update is a PUT at the document's own path for every kind, the endpoint included,
    // although that one was created by POST.
    EXPECT_THAT(Bodies("PUT " + path),
                ElementsAre(json{{"action", "allow"}, {kind.id_key, ObjectID(kind, 1)}, {"weight", 1}}))
        << kind.type;
    Import(Config("allow"), Address(kind, 1), fmt::format("42:{}:{}", kPolicy, ObjectID(kind, 1)));
  }

  sandbox.ClearRequests();
  Destroy();
  // Terraform removes resources that do not depend on each other in no fixed order. The list is
  // complete, so the six actions must send nothing.
  EXPECT_THAT(Writes(),
              testing::UnorderedElementsAre(
                  fmt::format("DELETE {}security-policies/{}/transactional-endpoints/bot-protection/operationId-1",
                              kVersion6, kPolicy),
                  fmt::format("DELETE {}security-policies/{}/transactional-endpoints/bot-protection/operationId-2",
                              kVersion6, kPolicy)));
  // The detection actions are gone from the state but still stand on the platform.
  EXPECT_EQ(crawlgate.Objects(kConfig, 6, fmt::format("security-policies/{}/bot-detection-actions", kPolicy)).size(),
            2);
}

TEST_F(CrawlgatePolicyDocuments, RefuseANullDocumentAndIDsOfAnotherForm) {
  for (const Kind& kind : kKinds) {
    // The text null is valid JSON, so a check of syntax alone would let it through; it is refused
    // for not being an object.
    const std::string config = fmt::format(R"(
      resource "orbisk_crawlgate_{0}" "it" {{
        config_id          = 42
        security_policy_id = "{1}"
        {2}       = "x"
        {0} = "null"
      }})",
                                           kind.type, kPolicy, kind.id_attribute);
    EXPECT_THAT(ApplyFails(config), HasError(kind.type + " must hold a JSON object")) << kind.type;
    const std::string address = "orbisk_crawlgate_" + kind.type + ".it";
    // Has the configuration and the policy but lacks the third part, which all four forms require.
    EXPECT_THAT(ImportFails(config, address, "42:ab12_1"),
                HasError(fmt::format("ID '42:ab12_1' incorrectly formatted: should be of form '{}'", kind.form)));
  }
  EXPECT_THAT(sandbox.Requests("* /appsec/v1/configs/42/versions/*/security-policies/**"), IsEmpty());
}

// Of the actions, only the custom category's create goes on without its ID, and the client refuses the write. A
// missing policy is told of before a missing ID.
TEST_F(CrawlgatePolicyDocuments, RefuseAnEmptyIDBeforeAnyPolicyRequest) {
  for (const Kind& kind : kKinds) {
    if (kind.type == "transactional_endpoint") continue;
    // The ID is empty in both uses and only the policy varies. With both empty, the error must
    // name security_policy_id; with ab12_1 filled in, the empty ID is what remains to be refused.
    const auto configured = [&](std::string_view policy) {
      return fmt::format(R"(
      resource "orbisk_crawlgate_{0}" "it" {{
        config_id          = 42
        security_policy_id = "{1}"
        {2}       = ""
        {0} = jsonencode({{ action = "deny" }})
      }})",
                         kind.type, policy, kind.id_attribute);
    };
    EXPECT_THAT(ApplyFails(configured("")), HasError("value not found: security_policy_id")) << kind.type;
    const std::string config = configured(kPolicy);
    if (kind.type == "custom_bot_category_action") {
      // Matches only the start of the message, which comes from the client's own validation and
      // not from the provider's "value not found" check.
      EXPECT_THAT(ApplyFails(config), HasError(testing::StartsWith("struct validation: "), testing::_));
    } else {
      EXPECT_THAT(ApplyFails(config), HasError("value not found: " + kind.id_attribute)) << kind.type;
    }
  }
  EXPECT_THAT(sandbox.Requests("* /appsec/v1/configs/42/versions/*/security-policies/**"), IsEmpty());
}

TEST_F(CrawlgatePolicyDocuments, FailARefreshOfAnActionMissingFromItsList) {
  const std::string config = R"(
    resource "orbisk_crawlgate_bot_detection_action" "it" {
      config_id            = 42
      security_policy_id   = "ab12_1"
      detection_id         = "det-1"
      bot_detection_action = jsonencode({ action = "monitor" })
    })";
  Apply(config);
  // Empties the platform's list while the state still names det-1.
  crawlgate.Objects(kConfig, 6, "security-policies/ab12_1/bot-detection-actions").clear();
  // The list request itself succeeds, so the error is about an ID not found in it and not about a
  // failed request.
  EXPECT_THAT(PlanFails(config), HasError("BotDetectionAction with id: det-1 does not exist"));
  // With the cache off the same refresh ends in the platform's own Not Found, so the lookup in a
  // shared list depends on the cache being on.
  EXPECT_THAT(PlanFails(config + "\nprovider \"orbisk\" {\n  cache_enabled = false\n}\n"),
              HasError("Title: Not Found"));
  EXPECT_FALSE(State("orbisk_crawlgate_bot_detection_action.it").is_null());
}

TEST_F(CrawlgatePolicyDocuments, TakeTheSentOperationWhereTheAnswerNamesNone) {
  // The answer holds no operationId. Unlike an object whose ID only the platform knows, the
  // endpoint has its ID in the configuration, so the create can go on with op-1.
  sandbox.Inject(
      "POST /appsec/v1/configs/42/versions/6/security-policies/ab12_1/transactional-endpoints/bot-protection",
      Fault::Answer(Created({{"action", "deny"}})).AfterHandler());
  Apply(R"(
    resource "orbisk_crawlgate_transactional_endpoint" "it" {
      config_id              = 42
      security_policy_id     = "ab12_1"
      operation_id           = "op-1"
      transactional_endpoint = jsonencode({ action = "deny" })
    })");
  EXPECT_EQ(State("orbisk_crawlgate_transactional_endpoint.it")["id"], "42:ab12_1:op-1");
}

TEST_F(CrawlgatePolicyDocuments, RefuseAMoveToAnotherPolicyOrOperation) {
  const auto config = [](const char* policy, const char* operation) {
    return fmt::format(R"(
      resource "orbisk_crawlgate_transactional_endpoint" "it" {{
        config_id              = 42
        security_policy_id     = "{}"
        operation_id           = "{}"
        transactional_endpoint = jsonencode({{ action = "deny" }})
      }})",
                       policy, operation);
  };
  Apply(config("ab12_1", "op-1"));
  // The policy and the operation are both parts of the resource's ID, so a change to either is
  // refused at plan and not turned into a replacement.
  EXPECT_THAT(PlanFails(config("ab12_1", "op-2")),
              HasError("1 error occurred:\n\t* operation_id value op-2 specified in configuration differs from "
                       "resource ID's value op-1\n\n"));
  // Both differences are told of in one error, the policy before the operation, so a user need not
  // find them one run at a time.
  EXPECT_THAT(PlanFails(config("cd34_2", "op-2")),
              HasError("2 errors occurred:\n\t* security_policy_id value cd34_2 specified in configuration differs "
                       "from resource ID's value ab12_1\n\t* operation_id value op-2 specified in configuration "
                       "differs from resource ID's value op-1\n\n"));
}

}  // namespace
}  // namespace orbisk::test
