// The orders of a configuration's custom bot categories and custom clients, and a catalogue bot placed in a custom
// category, through Terraform.
#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Applies two ordered lists, and separately the placing of one catalogue bot in a category, and
// checks the exact bodies sent, the state and what a destroy leaves behind. The two sequences
// belong to a configuration as a whole, so its number alone is their ID, and destroying them sends
// no write. A placed bot has an ID of configuration and bot and is deleted on destroy. Answers
// that report errors or leave out the bot are injected before the apply they are meant for.
std::string Sequences(const std::string& categories, const std::string& clients) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_custom_bot_category_sequence" "it" {{
      config_id    = 42
      category_ids = {}
    }}
    resource "orbisk_crawlgate_custom_client_sequence" "it" {{
      config_id         = 42
      custom_client_ids = {}
    }})",
                     categories, clients);
}

class CrawlgateSequences : public CrawlgateTest {};

TEST_F(CrawlgateSequences, SendEveryIDInItsOrderAndAreOnlyForgottenOnDestroy) {
  // The repeated "c" and the unsorted order show that the list is sent as typed, neither sorted
  // nor stripped of duplicates.
  Apply(Sequences(R"(["c", "a", "c"])", R"(["x", "y"])"));
  EXPECT_EQ(Sent(std::string("PUT ") + kVersion6 + "custom-bot-category-sequence"), R"({"sequence":["c","a","c"]})");
  EXPECT_EQ(Sent(std::string("PUT ") + kVersion6 + "custom-client-sequence"), R"({"sequence":["x","y"]})");
  EXPECT_THAT(State("orbisk_crawlgate_custom_bot_category_sequence.it"),
              HasMembers(R"({"id": "42", "category_ids": ["c", "a", "c"]})"));

  // The same three IDs in another order must count as a change. The clients are unchanged, so only
  // one resource is planned.
  EXPECT_EQ(Plan(Sequences(R"(["a", "c", "c"])", R"(["x", "y"])")),
            (Actions{{"orbisk_crawlgate_custom_bot_category_sequence.it", "update"}}));
  Import(Sequences(R"(["c", "a", "c"])", R"(["x", "y"])"), "orbisk_crawlgate_custom_client_sequence.it", "42");

  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(Writes(), IsEmpty());
  // The platform keeps the order after the destroy; only the state has lost it.
  EXPECT_EQ(crawlgate.Setting("configs/42/versions/6/custom-client-sequence")["sequence"], json({"x", "y"}));
}

TEST_F(CrawlgateSequences, SucceedWhateverThePlatformReportsOfTheOrder) {
  // The answer carries a validation error about the order, yet the apply must succeed, so that
  // part of the answer does not decide the outcome.
  sandbox.Inject(std::string("PUT ") + kVersion6 + "custom-client-sequence",
                 Fault::Answer(Ok({{"sequence", {"x"}},
                                   {"validation", {{"errors", {{{"title", "unknown"}, {"detail", "no client x"}}}}}}}))
                     .AfterHandler());
  Apply(Sequences(R"(["a"])", R"(["x"])"));
}

TEST_F(CrawlgateSequences, RefuseAnEmptyListAndAnIDThatIsNotANumber) {
  EXPECT_THAT(ApplyFails(Sequences("[]", R"(["x"])")), HasError("value not found: category_ids"));
  // Looks only at the category sequence, because the valid client sequence in the same
  // configuration is independent of it and may be written.
  EXPECT_THAT(sandbox.Requests(std::string("PUT ") + kVersion6 + "custom-bot-category-sequence"), IsEmpty());
  // A second part, as the IDs of other resources have, leaves something that is not a plain
  // number.
  EXPECT_THAT(ImportFails(Sequences(R"(["a"])", R"(["x"])"), "orbisk_crawlgate_custom_client_sequence.it", "42:1"),
              HasError(testing::HasSubstr("42:1"), testing::_));
}

std::string Recategorized(const std::string& bot, const std::string& category, int config = 42) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_recategorized_orbisk_defined_bot" "it" {{
      config_id   = {}
      bot_id      = "{}"
      category_id = "{}"
    }})",
                     config, bot, category);
}

TEST_F(CrawlgateSequences, PlaceACatalogueBotInACategoryAndMoveItInPlace) {
  Apply(Recategorized("bot-1", "cat-1"));
  // The attribute category_id travels as customBotCategoryId, a name that differs by more than its
  // spelling style.
  EXPECT_EQ(Sent(std::string("POST ") + kVersion6 + "recategorized-orbisk-defined-bots"),
            R"({"botId":"bot-1","customBotCategoryId":"cat-1"})");
  EXPECT_THAT(State("orbisk_crawlgate_recategorized_orbisk_defined_bot.it"),
              HasMembers(R"({"id": "42:bot-1", "category_id": "cat-1"})"));

  // The category is no part of the ID 42:bot-1, so changing it is an update at the same path.
  Apply(Recategorized("bot-1", "cat-2"));
  EXPECT_EQ(Sent(std::string("PUT ") + kVersion6 + "recategorized-orbisk-defined-bots/bot-1"),
            R"({"botId":"bot-1","customBotCategoryId":"cat-2"})");

  // The configuration and the bot do make up the ID, so both changes are refused, and in one
  // error.
  EXPECT_THAT(PlanFails(Recategorized("bot-2", "cat-2", 43)),
              HasError("2 errors occurred:\n\t* config_id value 43 specified in configuration differs from resource "
                       "ID's value 42\n\t* bot_id value bot-2 specified in configuration differs from resource ID's "
                       "value bot-1\n\n"));
  Import(Recategorized("bot-1", "cat-2"), "orbisk_crawlgate_recategorized_orbisk_defined_bot.it", "42:bot-1");

  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(Writes(), ElementsAre(std::string("DELETE ") + kVersion6 + "recategorized-orbisk-defined-bots/bot-1"));
}

TEST_F(CrawlgateSequences, TakeTheSentBotWhereTheAnswerNamesNone) {
  // The answer names the category but not the bot, so the ID must be built from the bot_id that
  // was sent.
  sandbox.Inject(std::string("POST ") + kVersion6 + "recategorized-orbisk-defined-bots",
                 Fault::Answer(Created({{"customBotCategoryId", "cat-1"}})).AfterHandler());
  Apply(Recategorized("bot-1", "cat-1"));
  EXPECT_EQ(State("orbisk_crawlgate_recategorized_orbisk_defined_bot.it")["id"], "42:bot-1");
}

}  // namespace
}  // namespace orbisk::test
