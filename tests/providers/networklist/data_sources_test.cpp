/*
 * Reads stored network lists through the data source and checks both the state and the table
 * rendered as text. Lists are put straight into the sandbox's service with `lists.Add`, `Lists`
 * wraps a filter in a configuration, and `ApplyOnly` runs it before `State` and `Output` are
 * compared. The cases go from a look-up by id to filters that match several lists or nothing, and
 * end with a type refused at plan.
 */
#include "tests/providers/networklist/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NetworkListsData : public NetworkListTest {};

constexpr char kLists[] = "data.orbisk_networklist_network_lists.it";

// The filter is pasted in as it stands, so it may hold several attributes, one to a line.
std::string Lists(const std::string& filter) {
  return R"(data "orbisk_networklist_network_lists" "it" {
)" + filter +
         R"(
}
output "text" { value = data.orbisk_networklist_network_lists.it.output_text })";
}

TEST_F(NetworkListsData, ReadsOneListByItsId) {
  const std::string id = lists.Add({{"name", "edge"}, {"contractId", "C-1"}, {"groupId", 5}, {"list", {"10.0.0.1"}}});
  // The stored list is called `edge`, so finding it here shows that the id decides and the name is
  // passed over.
  ApplyOnly(Lists(R"(network_list_id = ")" + id + R"("
                     name = "ignored")"));
  const json state = State(kLists);
  EXPECT_THAT(state, HasMembers(R"({"id": "1000_EDGE", "contract_id": "C-1", "group_id": 5, "list": ["1000_EDGE"]})"));
  const json stored = json::parse(std::string(state["json"]));
  EXPECT_EQ(stored["list"], json({"10.0.0.1"}));
  EXPECT_EQ(stored["links"]["retrieve"]["href"], "/network-list/v2/network-lists/1000_EDGE");
  EXPECT_EQ(Output("text"),
            "\n"
            "+---------------------------------------------------------------+\n"
            "| networkListsDS                                                |\n"
            "+------+-----------+------+--------------+-----------+----------+\n"
            "| NAME | ID        | TYPE | ELEMENTCOUNT | SYNCPOINT | READONLY |\n"
            "+------+-----------+------+--------------+-----------+----------+\n"
            "| edge | 1000_EDGE | IP   | 1            | 0         | false    |\n"
            "+------+-----------+------+--------------+-----------+----------+");
}

TEST_F(NetworkListsData, FiltersByNameAndTypeExactly) {
  // Two of the four lists match: the second differs in case and the third in type. The first match
  // gives the id and sync point, while `list` holds the ids of both.
  lists.Add({{"name", "edge"}, {"syncPoint", 4}});
  lists.Add({{"name", "EDGE"}});
  lists.Add({{"name", "edge"}, {"type", "GEO"}});
  const std::string second = lists.Add({{"name", "edge"}});
  ApplyOnly(Lists(R"(name = "edge"
                     type = "IP")"));
  EXPECT_THAT(State(kLists), HasMembers(R"({"id": "1000_EDGE", "sync_point": 4})"));
  EXPECT_THAT(State(kLists)["list"], ElementsAre("1000_EDGE", second));
}

TEST_F(NetworkListsData, AFilterThatMatchesNothingGivesOneEmptyRow) {
  lists.Add({{"name", "edge"}});
  ApplyOnly(Lists(R"(name = "none")"));
  const json state = State(kLists);
  EXPECT_EQ(state["id"], "-");
  EXPECT_THAT(state["list"], IsEmpty());
  // Indexing the parsed temporary gives null for a missing key too, so this holds whether the key
  // is null or absent.
  EXPECT_EQ(json::parse(std::string(state["json"]))["networkLists"], nullptr);
  EXPECT_THAT(std::string(Output("text")),
              testing::EndsWith("+------+----+------+--------------+-----------+----------+\n"
                                "|      |    |      |              |           |          |\n"
                                "+------+----+------+--------------+-----------+----------+"));
}

TEST_F(NetworkListsData, RefusesALowerCaseType) {
  EXPECT_THAT(PlanFails(Lists(R"(type = "ip")")), HasError("expected type to be one of"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
