/*
 * Reads client lists through a Terraform data source and checks its three renderings: structured
 * attributes, JSON text and a printed table. Each test seeds the fake platform, applies or plans a
 * configuration built from a filter, and looks at the request's query, the state and the two
 * outputs.
 */
#include "tests/providers/clientlist/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class ClientListsData : public ClientListTest {};

constexpr char kLists[] = "data.orbisk_clientlist_lists.it";

// The filter's lines go into the data block as they are, so the caller writes Terraform's
// language. The outputs carry the two texts out for the tests to read.
std::string Lists(const std::string& filter) {
  return R"(data "orbisk_clientlist_lists" "it" {
)" + filter +
         R"(
}
    output "text" { value = data.orbisk_clientlist_lists.it.output_text }
    output "json" { value = data.orbisk_clientlist_lists.it.json })";
}

TEST_F(ClientListsData, GivesTheListsOfANameAndTypesThreeWays) {
  lists.Add({{"name", "blocked"}, {"tags", {"x", "y"}}, {"notes", "a <b>"}});
  // Shares the name but not the type, as the third list shares neither filter's aim: only the
  // first passes both the name and the types.
  lists.Add({{"name", "blocked"}, {"type", "GEO"}});
  lists.Add({{"name", "other"}});
  ApplyOnly(Lists(R"(name = "blocked"
                     type = ["IP", "ASN"])"));
  // Configured as IP, ASN but sent as ASN, IP: the types form a set, and the query lists them
  // sorted, whatever the order in the configuration.
  EXPECT_EQ(sandbox.Requests().back().Target, "/client-list/v1/lists?name=blocked&type=ASN&type=IP");
  const json state = State(kLists);
  EXPECT_THAT(state["list_ids"], ElementsAre("100_blocked"));
  EXPECT_THAT(state["lists"][0], HasMembers(R"({"name": "blocked", "tags": ["x", "y"], "version": 1,
                                                "list_type": "CL", "deprecated": false})"));
  const std::string json_text = Output("json");
  // The JSON escapes the angle brackets of the notes, while the table below prints "a <b>" as it
  // is.
  EXPECT_THAT(json_text, testing::HasSubstr(R"("notes": "a \u003cb\u003e")"));
  // A list without items has null in the JSON and a count of 0 in the table.
  EXPECT_THAT(json_text, testing::HasSubstr(R"("Items": null)"));
  EXPECT_THAT(std::string(state["id"]), MatchesRegex("[0-9a-f]{40}"));
  EXPECT_EQ(
      Output("text"),
      "\n"
      "+-------------------------------------------------------------------------------------------------------+\n"
      "| clientListsDS                                                                                         |\n"
      "+-------------+---------+-------+------+------------+---------+----------+----------------------+-------+\n"
      "| LISTID      | NAME    | TAGS  | TYPE | ITEMSCOUNT | VERSION | READONLY | UPDATEDATE           | NOTES |\n"
      "+-------------+---------+-------+------+------------+---------+----------+----------------------+-------+\n"
      "| 100_blocked | blocked | [x y] | IP   | 0          | 1       | false    | 2024-01-02T03:04:05Z | a <b> |\n"
      "+-------------+---------+-------+------+------------+---------+----------+----------------------+-------+\n");
}

TEST_F(ClientListsData, NoListsGiveOneEmptyRow) {
  ApplyOnly(Lists(""));
  EXPECT_EQ(sandbox.Requests().back().Target, "/client-list/v1/lists");
  EXPECT_EQ(State(kLists)["json"], "[]");
  // With no list the table still ends in one blank row, its columns as wide as their headings,
  // while the JSON is an empty array.
  EXPECT_THAT(
      std::string(Output("text")),
      testing::EndsWith("|        |      |      |      |            |         |          |            |       |\n"
                        "+--------+------+------+------+------------+---------+----------+------------+-------+\n"));
}

TEST_F(ClientListsData, RefusesALowerCaseType) {
  EXPECT_THAT(PlanFails(Lists(R"(type = ["ip"])")), HasError("expected type to be one of"));
}

}  // namespace
}  // namespace orbisk::test
