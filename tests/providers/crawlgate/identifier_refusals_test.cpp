// A plan that changes what the ID of an existing object holds is refused, and since Terraform plans a destroy and a
// replacement against the configuration too, the refusal stops them as well: its detail names the ways past it, and
// each is taken here, as a user who follows it would.
#include "core/refusal.h"
#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

std::string Endpoint(int config, std::string_view policy, std::string_view operation) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_transactional_endpoint" "it" {{
      config_id              = {}
      security_policy_id     = "{}"
      operation_id           = "{}"
      transactional_endpoint = jsonencode({{ action = "deny" }})
    }})",
                     config, policy, operation);
}

std::string Recategorized(int config, std::string_view bot) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_recategorized_orbisk_defined_bot" "it" {{
      config_id   = {}
      bot_id      = "{}"
      category_id = "cat-1"
    }})",
                     config, bot);
}

// The detail of every such refusal of the product, after what keeps the object.
std::string WayOut(const std::string& keep) { return TaintWayOut(keep, "resource"); }

struct Move {
  std::string name;
  std::string address;
  std::string config;
  std::string moved;
  std::string refusal;
  std::string keep;
  std::string new_id;
  std::string line;  // That the refusal points at: the attribute's, or the block's where two attributes move.

  friend void PrintTo(const Move& move, std::ostream* out) { *out << move.name; }
};

const Move kMoves[] = {
    {.name = "config_id",
     .address = "orbisk_crawlgate_transactional_endpoint.it",
     .config = Endpoint(42, "ab12_1", "op-1"),
     .moved = Endpoint(43, "ab12_1", "op-1"),
     .refusal = "1 error occurred:\n\t* config_id value 43 specified in configuration differs from resource ID's "
                "value 42\n\n",
     .keep = "Set `config_id` back to 42",
     .new_id = "43:ab12_1:op-1",
     .line = "config_id "},
    {.name = "security_policy_id",
     .address = "orbisk_crawlgate_transactional_endpoint.it",
     .config = Endpoint(42, "ab12_1", "op-1"),
     .moved = Endpoint(42, "cd34_2", "op-1"),
     .refusal = "1 error occurred:\n\t* security_policy_id value cd34_2 specified in configuration differs from "
                "resource ID's value ab12_1\n\n",
     .keep = R"(Set `security_policy_id` back to "ab12_1")",
     .new_id = "42:cd34_2:op-1",
     .line = "security_policy_id "},
    // The ID of the document that the object is of.
    {.name = "document_id",
     .address = "orbisk_crawlgate_transactional_endpoint.it",
     .config = Endpoint(42, "ab12_1", "op-1"),
     .moved = Endpoint(42, "ab12_1", "op-2"),
     .refusal = "1 error occurred:\n\t* operation_id value op-2 specified in configuration differs from resource ID's "
                "value op-1\n\n",
     .keep = R"(Set `operation_id` back to "op-1")",
     .new_id = "42:ab12_1:op-2",
     .line = "operation_id "},
    // With the configuration too: one detail sets both back.
    {.name = "bot_id",
     .address = "orbisk_crawlgate_recategorized_orbisk_defined_bot.it",
     .config = Recategorized(42, "bot-1"),
     .moved = Recategorized(43, "bot-2"),
     .refusal = "2 errors occurred:\n\t* config_id value 43 specified in configuration differs from resource ID's "
                "value 42\n\t* bot_id value bot-2 specified in configuration differs from resource ID's value "
                "bot-1\n\n",
     .keep = R"(Set `config_id` back to 42 and `bot_id` back to "bot-1")",
     .new_id = "43:bot-2",
     .line = R"(resource "orbisk_crawlgate_recategorized_orbisk_defined_bot")"},
};

class CrawlgateIdentifierRefusal : public CrawlgateTest, public testing::WithParamInterface<Move> {
 protected:
  CrawlgateIdentifierRefusal() { appsec.Add("other"); }  // 43, whose version 1 is not active.
};

TEST_P(CrawlgateIdentifierRefusal, StopsThePlanTheDestroyAndTheReplacementAndSaysWhatGetsPastThem) {
  const Move& move = GetParam();
  Apply(move.config);
  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(move.moved), HasError(move.refusal, WayOut(move.keep)));
  EXPECT_THAT(PlanFails(move.moved), HasErrorAt(move.refusal, move.line));
  EXPECT_THAT(DestroyFails(), HasError(move.refusal, WayOut(move.keep)));
  const Outcome replace = terraform.Plan({"-replace=" + move.address});
  EXPECT_FALSE(replace.Succeeded());
  EXPECT_THAT(replace.Diagnostics, HasError(move.refusal, WayOut(move.keep)));
  EXPECT_THAT(Writes(), IsEmpty());
  ExpectEmptyPlan(move.config);  // Set back.

  // A tainted object is planned as a new one, and its destroy removes the old one.
  terraform.Configure(move.moved);
  ASSERT_TRUE(terraform.Run({"taint", move.address}).Succeeded());
  sandbox.ClearRequests();
  Apply(move.moved);
  EXPECT_EQ(State(move.address)["id"], move.new_id);
  const std::vector<std::string> writes = Writes();
  ASSERT_FALSE(writes.empty());
  EXPECT_TRUE(writes.front().starts_with("DELETE ")) << writes.front();

  // Moved back in the configuration, it is refused again; the destroy that plans nothing of it gets past.
  terraform.Configure(move.config);
  ASSERT_FALSE(terraform.Apply({"-destroy"}).Succeeded());
  sandbox.ClearRequests();
  const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
  ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_EQ(State(move.address), nullptr);
  ASSERT_EQ(Writes().size(), 1u);
  EXPECT_TRUE(Writes().front().starts_with("DELETE ")) << Writes().front();
}

INSTANTIATE_TEST_SUITE_P(EachIdentifier, CrawlgateIdentifierRefusal, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<Move>& move) { return move.param.name; });

}  // namespace
}  // namespace orbisk::test

namespace orbisk::test {
namespace {

// The taint that the detail offers, into a configuration that does not exist, so that the create fails: the
// replacement removes the object first unless the block asks for the new one first, which keeps it.
class CrawlgateReplacementThatFails : public CrawlgateTest, public testing::WithParamInterface<bool> {};

TEST_P(CrawlgateReplacementThatFails, LosesTheObjectUnlessTheNewOneIsMadeFirst) {
  const bool made_first = GetParam();
  constexpr char kAddress[] = "orbisk_crawlgate_transactional_endpoint.it";
  const auto endpoint = [made_first](int config) {
    std::string block = Endpoint(config, "ab12_1", "op-1");
    if (made_first) block.insert(block.rfind('}'), "lifecycle {\n create_before_destroy = true\n }\n");
    return block;
  };
  Apply(endpoint(42));
  const json before = State(kAddress);
  terraform.Configure(endpoint(44));
  ASSERT_TRUE(terraform.Run({"taint", kAddress}).Succeeded());
  sandbox.ClearRequests();
  EXPECT_FALSE(terraform.Apply().Succeeded());
  const std::vector<std::string> writes = Writes();
  const bool deleted = std::ranges::any_of(writes, [](const std::string& w) { return w.starts_with("DELETE "); });
  if (made_first) {
    EXPECT_FALSE(deleted) << testing::PrintToString(writes);
    EXPECT_EQ(State(kAddress)["id"], before["id"]);
    // Kept, but tainted: set back, it would be replaced again, until `terraform untaint` keeps it as it is.
    EXPECT_TRUE(Tainted(kAddress));
    EXPECT_EQ(Plan(endpoint(42)), (Actions{{kAddress, "replace"}}));
    ASSERT_TRUE(terraform.Run({"untaint", kAddress}).Succeeded());
    ExpectEmptyPlan(endpoint(42));
  } else {
    EXPECT_TRUE(deleted) << testing::PrintToString(writes);
    EXPECT_EQ(State(kAddress), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Order, CrawlgateReplacementThatFails, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& made_first) {
                           return made_first.param ? "NewOneFirst" : "ThisOneRemovedFirst";
                         });

}  // namespace
}  // namespace orbisk::test

namespace orbisk::test {
namespace {

// A document that the platform keeps for each detection, which a destroy only forgets: the refusal says that a
// replacement leaves the old one on the platform, and a replacement whose create fails does so.
TEST_F(CrawlgateTest, AMoveOfADocumentThatADestroyOnlyForgetsSaysThatTheOldOneStays) {
  appsec.Add("other");  // 43
  const auto action = [](int config) {
    return fmt::format(R"(
      resource "orbisk_crawlgate_bot_detection_action" "it" {{
        config_id            = {}
        security_policy_id   = "ab12_1"
        detection_id         = "det-1"
        bot_detection_action = jsonencode({{ action = "monitor" }})
      }})",
                       config);
  };
  constexpr char kAddress[] = "orbisk_crawlgate_bot_detection_action.it";
  Apply(action(42));
  const std::string way_out = WayOutOfPlanRefusal("Set `config_id` back to 42 to keep this resource", "resource",
                                                  PastRefusal::kReplace, Destroy::kForgets);
  EXPECT_THAT(PlanFails(action(43)),
              HasError("1 error occurred:\n\t* config_id value 43 specified in configuration differs from resource "
                       "ID's value 42\n\n",
                       way_out));
  EXPECT_THAT(way_out, testing::HasSubstr("leaves it on the platform as it is"));

  // Taken as worded, into a configuration that does not exist: the old document stays, and the state lets go of it.
  terraform.Configure(action(44));
  ASSERT_TRUE(terraform.Run({"taint", kAddress}).Succeeded());
  sandbox.ClearRequests();
  EXPECT_FALSE(terraform.Apply().Succeeded());
  EXPECT_EQ(State(kAddress), nullptr);
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_EQ(crawlgate.Objects(kConfig, 6, "security-policies/ab12_1/bot-detection-actions").size(), 1);
}

}  // namespace
}  // namespace orbisk::test
