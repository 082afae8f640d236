/*
 * Takes the list resource through its life with Terraform against the fake platform: create,
 * update, import, refresh and destroy. Most tests apply one configuration, then plan or apply an
 * edited one, and check which calls go out: changes of items go by a request of their own, changes
 * of the list's fields by a PUT. The last tests cover input that is refused before anything is
 * written.
 */
#include "tests/providers/clientlist/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr char kItems[] = "POST /client-list/v1/lists/{id}/items";

class ClientList : public ClientListTest {
 protected:
  std::string Id() const { return State(kList)["id"]; }
  // Gives the plan's text for people, in which Terraform writes "(known after apply)" for a value
  // it cannot tell yet. Without colour there are no escape codes to break a search.
  std::string Planned(const std::string& config) {
    terraform.Configure(config);
    return terraform.Run({"plan", "-no-color"}).Stdout;
  }
};

TEST_F(ClientList, IsCreatedWithItemsAndDestroyed) {
  Apply(ListConfig(Item("192.0.2.1", "one") + Item("192.0.2.2")));
  const json body = sandbox.Requests("POST /client-list/v1/lists").front().Json();
  EXPECT_THAT(body, HasMembers(R"({"contractId": "C-1", "groupId": 12, "name": "blocked", "type": "IP"})"));
  // Both items travel within the create request itself.
  EXPECT_THAT(body["items"], SizeIs(2));
  EXPECT_THAT(State(kList), HasMembers(R"({"version": 1, "items_count": 2, "list_id": "100_blocked"})"));
  Destroy();
  EXPECT_THAT(lists.Lists, IsEmpty());
}

TEST_F(ClientList, ADescriptionGoesUnderUpdateAndKeepsTheVersion) {
  Apply(ListConfig(Item("192.0.2.1", "one") + Item("192.0.2.2")));
  const std::string changed = ListConfig(Item("192.0.2.1", "first") + Item("192.0.2.2"));
  // The version stays as it is, so the plan can already tell every value.
  EXPECT_THAT(Planned(changed), testing::Not(testing::HasSubstr("(known after apply)")));
  Apply(changed);
  const json body = sandbox.Requests(kItems).back().Json();
  EXPECT_EQ(body["append"], json::array());
  EXPECT_EQ(body["delete"], json::array());
  // Only the changed item is sent, but with all its fields, the unchanged tag too. The list's own
  // fields did not change, so no PUT goes with it.
  EXPECT_EQ(body["update"], json::parse(R"([{"value": "192.0.2.1", "tags": ["t"], "description": "first",
                                              "expirationDate": ""}])"));
  EXPECT_THAT(sandbox.Requests("PUT /**"), IsEmpty());
}

TEST_F(ClientList, AReplacedValueIsAppendedAndDeletedWithANewVersion) {
  Apply(ListConfig(Item("192.0.2.1") + Item("192.0.2.2")));
  const std::string replaced = ListConfig(Item("192.0.2.1") + Item("192.0.2.3"));
  // The new value brings a new version, which the plan cannot know beforehand.
  EXPECT_THAT(Planned(replaced), testing::HasSubstr("(known after apply)"));
  Apply(replaced);
  const json body = sandbox.Requests(kItems).back().Json();
  EXPECT_EQ(body["append"], json::parse(R"([{"value": "192.0.2.3", "tags": ["t"], "description": "",
                                              "expirationDate": ""}])"));
  // The deleted item is named by its value; its tag is not sent, whereas the appended one above
  // carries its own.
  EXPECT_EQ(body["delete"], json::parse(R"([{"value": "192.0.2.2", "tags": null, "description": "",
                                              "expirationDate": ""}])"));
  EXPECT_EQ(State(kList)["version"], 2);
}

TEST_F(ClientList, ChangingOnlyTheNameSendsNoItems) {
  Apply(ListConfig(Item("192.0.2.1")));
  // The name stands before the items in the text, so the position found in a configuration without
  // items fits the one with an item. 7 is the length of "blocked".
  Apply(ListConfig(Item("192.0.2.1")).replace(ListConfig("").find("blocked"), 7, "allowed"));
  EXPECT_THAT(sandbox.Requests(kItems), IsEmpty());
  // The PUT carries the unchanged notes along with the new name.
  EXPECT_THAT(sandbox.Requests("PUT /**").back().Json(), HasMembers(R"({"name": "allowed", "notes": "kept out"})"));
}

TEST_F(ClientList, AListThatIsGoneOrDeprecatedLeavesStateQuietly) {
  Apply(ListConfig(Item("192.0.2.1")));
  // A deprecated list is still at the platform, but counts as gone: the plan creates it anew, just
  // as when it is really missing below.
  lists.Lists.at(Id())["deprecated"] = true;
  EXPECT_EQ(Plan(ListConfig(Item("192.0.2.1"))), (Actions{{kList, "create"}}));
  lists.Lists.clear();
  EXPECT_EQ(Plan(ListConfig(Item("192.0.2.1"))), (Actions{{kList, "create"}}));
  // A server error must not pass for a missing list, or the plan would offer to create one that
  // still exists.
  sandbox.Inject("GET /**", Fault::Status(500, "down"));
  EXPECT_THAT(PlanFails(ListConfig(Item("192.0.2.1"))), HasError("down"));
}

TEST_F(ClientList, ImportsByItsId) {
  // Put straight into the platform, with the name, notes, tags and item that the configuration
  // below gives, so that the import has nothing to write.
  const std::string id = lists.Add({{"name", "blocked"},
                                    {"notes", "kept out"},
                                    {"tags", {"a", "b"}},
                                    {"items", json::parse(R"([{"value": "192.0.2.1", "tags": ["t"],
                                      "description": "", "expirationDate": ""}])")}});
  Import(ListConfig(Item("192.0.2.1")), kList, id);
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(ClientList, RefusesBeforeAnyRequest) {
  const struct {
    std::string config;
    std::string error;
  } cases[] = {
      {ListConfig(Item("192.0.2.1", "one") + Item("192.0.2.1", "two")),
       "'Items' collection contains duplicate values for 'value' field. Duplicate value: 192.0.2.1"},
      {ListConfig("").replace(ListConfig("").find("\"IP\""), 4, "\"ip\""), "expected type to be one of"},
      {ListConfig("").replace(ListConfig("").find("12"), 2, "0"), "value not found: group_id"},
  };
  for (const auto& [config, error] : cases) EXPECT_THAT(ApplyFails(config), HasError(error)) << config;
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "no request was sent";
}

// At create and at update, whose other changes wait: the items are not written before the list's name is refused.
TEST_F(ClientList, AnEmptyNameIsWarnedOfAtItsLineAndRefusedBeforeAnyWrite) {
  const auto unnamed = [](const std::string& items) {
    std::string config = ListConfig(items);
    // 9 is the length of the name with its two quotes. The text is copied first, as the position
    // has to come from the very string that is changed.
    return config.replace(config.find("\"blocked\""), 9, "\"\"");
  };
  const std::string line = R"(name        = "")";
  for (const bool made : {false, true}) {
    if (made) Apply(ListConfig(Item("192.0.2.1")));
    sandbox.ClearRequests();
    // At update the item changes too, so there is a write that could go out before the name is
    // looked at; the check below shows that it does not.
    const std::string config = unnamed(Item(made ? "192.0.2.2" : "192.0.2.1"));
    // The plan only warns and the apply refuses, with different texts, but both point at the line
    // of the name.
    EXPECT_THAT(PlanOutcome(config).Diagnostics, HasWarningAt(testing::HasSubstr("name: cannot be blank"), line));
    EXPECT_THAT(ApplyFails(config), HasErrorAt(testing::StrEq("value not found: name"), line));
    EXPECT_THAT(sandbox.Writes(), IsEmpty()) << (made ? "at update" : "at create");
  }
}

// The product holds no secret of its own; the credentials are the provider's.
TEST_F(ClientList, NoSecretInTheTrace) { ExpectNoSecretInTrace(ListConfig(Item("192.0.2.1")), {}); }

}  // namespace
}  // namespace orbisk::test
