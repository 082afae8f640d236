// All 23 resources of the product in one configuration, on a version that is live and that a data source has read
// earlier in the same apply: one clone takes every write, and every read-back finds what was written there.
#include <algorithm>
#include <map>

#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;

// Groups the types by the attributes they need beside config_id, which Config writes, and by the
// ID they are imported under, which ImportID gives. kSetting and kObject are written alike and
// differ in the ID alone.
enum class Shape { kSetting, kPolicySetting, kPolicyDocument, kObject, kSequence, kRecategorized };

struct Type {
  std::string name;  // After "orbisk_crawlgate_".
  Shape shape;
  std::string id_attribute = {};  // Of a policy's document, or a sequence's list.
};

// Six settings, three policy settings, four policy documents, seven objects, two sequences and one
// recategorized bot make 23. Config, the state checks and the imports loop over this table.
const std::vector<Type> kTypes = {
    {"bot_analytics_cookie", Shape::kSetting},
    {"challenge_injection_rules", Shape::kSetting},
    {"challenge_interception_rules", Shape::kSetting},
    {"client_side_security", Shape::kSetting},
    {"custom_code", Shape::kSetting},
    {"transactional_endpoint_protection", Shape::kSetting},
    {"bot_category_exception", Shape::kPolicySetting},
    {"bot_management_settings", Shape::kPolicySetting},
    {"javascript_injection", Shape::kPolicySetting},
    {"orbisk_bot_category_action", Shape::kPolicyDocument, "category_id"},
    {"custom_bot_category_action", Shape::kPolicyDocument, "category_id"},
    {"bot_detection_action", Shape::kPolicyDocument, "detection_id"},
    {"transactional_endpoint", Shape::kPolicyDocument, "operation_id"},
    {"challenge_action", Shape::kObject},
    {"conditional_action", Shape::kObject},
    {"custom_bot_category", Shape::kObject},
    {"custom_client", Shape::kObject},
    {"custom_defined_bot", Shape::kObject},
    {"custom_deny_action", Shape::kObject},
    {"serve_alternate_action", Shape::kObject},
    {"custom_bot_category_sequence", Shape::kSequence, "category_ids"},
    {"custom_client_sequence", Shape::kSequence, "custom_client_ids"},
    {"recategorized_orbisk_defined_bot", Shape::kRecategorized},
};

constexpr char kTyped[] = R"({ "b": [1, 2], "a": 1, "c": { "d": "<x>" } })";
// Equal to kTyped by value: 1.0 for 1, the angle brackets escaped, the members in another order.
// The array keeps its order, as swapping it would be a real change.
constexpr char kReordered[] = R"({
            "c": {"d": "\u003cx\u003e"},
            "a": 1.0,
            "b": [ 1, 2 ]
          })";

// The 23 in configuration 42 once the data source has read it, each with the document `typed` unless `changed`
// says otherwise.
std::string Config(const std::string& typed, const std::map<std::string, std::string>& changed = {}) {
  // terraform_data.start is itself created in the apply, so the data source that depends on it is
  // read during the apply and not at plan. The resources take config_id from that data source and
  // so run after it, which puts a read of version 5 before the clone.
  std::string config = R"(
    resource "terraform_data" "start" {}
    data "orbisk_crawlgate_custom_code" "before" {
      config_id  = 42
      depends_on = [terraform_data.start]
    })";
  for (const Type& type : kTypes) {
    // What `changed` holds depends on the shape: a JSON document where the type carries one, a
    // Terraform list such as ["a", "b"] for a sequence, and a bare category ID for the
    // recategorized bot. The latter two ignore `typed`.
    const std::string value = changed.contains(type.name) ? changed.at(type.name) : typed;
    std::string body;
    switch (type.shape) {
      case Shape::kSetting:
      case Shape::kObject:
        body = fmt::format("{} = <<-EOT\n{}\nEOT", type.name, value);
        break;
      case Shape::kPolicySetting:
        body = fmt::format("security_policy_id = \"ab12_1\"\n{} = <<-EOT\n{}\nEOT", type.name, value);
        break;
      case Shape::kPolicyDocument:
        // The ID is made from the type, as in "bot_detection_action-1", so no two policy documents
        // share one.
        body = fmt::format("security_policy_id = \"ab12_1\"\n{} = \"{}-1\"\n{} = <<-EOT\n{}\nEOT", type.id_attribute,
                           type.name, type.name, value);
        break;
      case Shape::kSequence:
        body = fmt::format("{} = {}", type.id_attribute, changed.contains(type.name) ? value : R"(["b", "a"])");
        break;
      case Shape::kRecategorized:
        body = fmt::format("bot_id = \"bot-1\"\ncategory_id = \"{}\"", changed.contains(type.name) ? value : "cat-1");
        break;
    }
    config += fmt::format(R"(
      resource "orbisk_crawlgate_{}" "it" {{
        config_id = data.orbisk_crawlgate_custom_code.before.config_id
        {}
      }})",
                          type.name, body);
  }
  return config;
}

// For a setting, a sequence and a policy setting, the configuration and policy numbers that Config
// writes are enough. The other shapes take the ID that the state recorded, so they must have been
// applied first.
std::string ImportID(const Type& type, const json& state) {
  switch (type.shape) {
    case Shape::kSetting:
    case Shape::kSequence:
      return "42";
    case Shape::kPolicySetting:
      return "42:ab12_1";
    default:
      return state["id"];
  }
}

class CrawlgateStory : public CrawlgateTest {};

TEST_F(CrawlgateStory, OneCloneTakesEveryWriteOfAllTheTypesAndTheirReadsFindIt) {
  Apply(Config(kTyped));
  EXPECT_EQ(sandbox.Requests(kCloneRequest).size(), 1u);
  const std::vector<Request> requests = sandbox.Requests();
  // Gives the index of the first match, or the number of requests if there is none. A missing read
  // thus fails the comparison below, and a missing clone is caught by the count above.
  const auto first = [&](const std::string& method, const std::string& target) {
    return std::ranges::find_if(requests, [&](const Request& r) { return r.Method == method && r.Target == target; }) -
           requests.begin();
  };
  // The same process read the latest version before it cloned it.
  EXPECT_LT(first("GET", InVersion(5, "advanced-settings/transactional-endpoint-protection/custom-code")),
            first("POST", "/appsec/v1/configs/42/versions"));
  // The pattern wants something below a version, so the clone request, which ends in "versions",
  // is not among these.
  for (const Request& request : sandbox.Requests("* /appsec/v1/configs/42/versions/*/**")) {
    // The data source alone read version 5, before the clone.
    if (request.Target != InVersion(5, "advanced-settings/transactional-endpoint-protection/custom-code")) {
      EXPECT_THAT(request.Target, StartsWith(kVersion6)) << request.Method;
    }
  }
  for (const Type& type : kTypes) {
    const json state = State("orbisk_crawlgate_" + type.name + ".it");
    EXPECT_EQ(state["config_id"], 42) << type.name;
    // The sequences and the recategorized bot have no attribute named after their type and are
    // passed over here.
    if (state.contains(type.name)) {
      EXPECT_EQ(state[type.name], R"({"a":1,"b":[1,2],"c":{"d":"\u003cx\u003e"}})") << type.name;
    }
  }

  ExpectEmptyPlan(Config(kReordered));

  sandbox.ClearRequests();
  // One type of each shape except kPolicySetting. The client sequence goes from ["b", "a"] to
  // ["a", "b"]: the members are the same, and the order alone counts as a change.
  const std::map<std::string, std::string> changed = {{"custom_code", R"({"a": 2})"},
                                                      {"orbisk_bot_category_action", R"({"a": 2})"},
                                                      {"challenge_action", R"({"a": 2})"},
                                                      {"custom_client_sequence", R"(["a", "b"])"},
                                                      {"recategorized_orbisk_defined_bot", "cat-2"}};
  Actions updates;
  for (const auto& [name, value] : changed) updates["orbisk_crawlgate_" + name + ".it"] = "update";
  EXPECT_EQ(Plan(Config(kTyped, changed)), updates);
  Apply(Config(kTyped, changed));
  // Five writes, and by the next check all of them PUTs: one for each update and no second clone,
  // which would show up as a POST.
  EXPECT_EQ(sandbox.Writes().size(), changed.size());
  for (const Request& write : sandbox.Writes()) EXPECT_EQ(write.Method, "PUT") << write.Target;

  // The imports use the changed configuration, since that is what the platform now holds. The ID
  // is taken from the state before the import runs.
  for (const Type& type : kTypes) {
    const std::string address = "orbisk_crawlgate_" + type.name + ".it";
    Import(Config(kTyped, changed), address, ImportID(type, State(address)));
  }

  sandbox.ClearRequests();
  Destroy();
  std::vector<std::string> deletes;
  for (const Request& request : sandbox.Writes()) deletes.push_back(request.Method);
  // Nine DELETEs for 23 resources: the others send no write and are just forgotten. A custom
  // client is really deleted, while the bot category action stays on the platform, as the last two
  // checks show.
  EXPECT_THAT(deletes, UnorderedElementsAreArray(std::vector<std::string>(9, "DELETE")));
  EXPECT_EQ(crawlgate.Setting("configs/42/versions/6/advanced-settings/transactional-endpoint-protection/custom-code"),
            json({{"a", 2}}));
  EXPECT_EQ(crawlgate.Objects(kConfig, 6, "security-policies/ab12_1/orbisk-bot-category-actions").size(), 1);
  EXPECT_THAT(crawlgate.Objects(kConfig, 6, "custom-clients"), IsEmpty());
}

TEST_F(CrawlgateStory, ShowsARefusedCreateWithItsSubErrorsOrItsPage) {
  const std::string config = R"(
    resource "orbisk_crawlgate_conditional_action" "it" {
      config_id          = 42
      conditional_action = jsonencode({ name = "x" })
    })";
  // A failed create leaves nothing in the state, so the second apply creates again and meets the
  // second fault on this same POST.
  const std::string collection = "POST " + InVersion(6, "response-actions/conditional-actions");
  sandbox.Inject(
      collection,
      Fault::Answer(Problem(
          400, "refused",
          {{"type", "invalid"}, {"title", "Bad Request"}, {"errors", {{{"detail", "a"}}, {{"detail", "b"}}}}})));
  EXPECT_THAT(ApplyFails(config), HasError("Title: Bad Request; Type: invalid; Detail: refused: [a, b ]"));
  sandbox.Inject(collection, Fault::Html(502, "<html><body>Bad &amp; gone</body></html>"));
  EXPECT_THAT(ApplyFails(config),
              HasError("Title: Failed to unmarshal error body. Crawl Gatekeeper API failed. Check details for more "
                       "information.; Type: ; Detail: <html><body>Bad & gone</body></html>"));
  EXPECT_TRUE(State("orbisk_crawlgate_conditional_action.it").is_null());
}

TEST_F(CrawlgateStory, LogsEachCallbackByItsOwnNameAndWhatADestroyLeaves) {
  const std::string config = R"(
    resource "orbisk_crawlgate_challenge_action" "it" {
      config_id        = 42
      challenge_action = jsonencode({ name = "captcha" })
    }
    resource "orbisk_crawlgate_bot_detection_action" "it" {
      config_id            = 42
      security_policy_id   = "ab12_1"
      detection_id         = "det-1"
      bot_detection_action = jsonencode({ action = "deny" })
    }
    resource "orbisk_crawlgate_custom_client_sequence" "it" {
      config_id         = 42
      custom_client_ids = ["a"]
    })";
  terraform.Env["TF_LOG"] = "debug";
  const Outcome created = ApplyOnly(config);
  // The create callback of the challenge action ends in "CreateAction", unlike the other two, so
  // the names do not follow from the type by one rule.
  for (const char* line : {"in resourceChallengeActionCreateAction", "in resourceChallengeActionRead",
                           "in resourceBotDetectionActionCreate", "in resourceBotDetectionActionRead",
                           "in resourceCustomClientSequenceCreate", "in resourceCustomClientSequenceRead"}) {
    EXPECT_THAT(created.Log, testing::HasSubstr(line));
  }
  const Outcome destroyed = Destroy();
  EXPECT_THAT(destroyed.Log, testing::HasSubstr("in resourceChallengeActionDelete"));
  EXPECT_THAT(destroyed.Log, testing::HasSubstr("Crawlgate API does not support bot detection category action "
                                                "deletion - resource will only be removed from state"));
  EXPECT_THAT(destroyed.Log, testing::HasSubstr("Crawlgate API does not support custom client sequence deletion - "
                                                "resource will only be removed from state"));
  // What stays on the platform is told in the log alone: the destroy shows the user no warning.
  EXPECT_THAT(destroyed.Diagnostics, IsEmpty());
  terraform.Env.erase("TF_LOG");
}

}  // namespace
}  // namespace orbisk::test
