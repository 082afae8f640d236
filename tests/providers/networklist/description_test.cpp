/*
 * Checks the two resources that act on an existing network list: one writes its name and
 * description, the other subscribes recipients to notifications about it. The tests add lists
 * straight to the sandbox's service, apply a configuration, and then compare the state with what
 * the service recorded. Faults and cleared request logs separate what one run sent from what
 * earlier runs did.
 */
#include "tests/providers/networklist/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

class Description : public NetworkListTest {};

constexpr char kDescription[] = "orbisk_networklist_description.it";
constexpr char kSubscription[] = "orbisk_networklist_subscription.it";

std::string DescriptionConfig(const std::string& id, const std::string& name) {
  return fmt::format(R"(
    resource "orbisk_networklist_description" "it" {{
      network_list_id = "{}"
      name            = "{}"
      description     = "told here"
    }})",
                     id, name);
}

std::string SubscriptionConfig(const std::string& recipients, const std::string& lists) {
  return fmt::format(R"(
    resource "orbisk_networklist_subscription" "it" {{
      recipients   = {}
      network_list = {}
    }})",
                     recipients, lists);
}

TEST_F(Description, IsWrittenAndNeverReadBack) {
  const std::string id = lists.Add({{"name", "theirs"}});
  Apply(DescriptionConfig(id, "ours"));
  EXPECT_THAT(lists.Lists.at(id), HasMembers(R"({"name": "ours", "description": "told here"})"));
  EXPECT_EQ(State(kDescription)["id"], id);

  // The name is changed behind Terraform's back, and the plan stays empty because the platform's
  // value is not compared.
  lists.Lists.at(id)["name"] = "changed elsewhere";
  ExpectEmptyPlan(DescriptionConfig(id, "ours"));

  Destroy();
  EXPECT_THAT(sandbox.Writes(), SizeIs(1));  // Only the first.
}

// Warned of at plan, at the attribute, and refused at apply before any request; at a create and an update.
TEST_F(Description, AnEmptyListIdIsWarnedOfAndRefusedBeforeAnyRequest) {
  const std::string id = lists.Add({{"name", "theirs"}});
  const auto each = [&] {
    EXPECT_THAT(PlanOutcome(DescriptionConfig("", "ours")).Diagnostics,
                HasWarningAt("The apply will refuse this value: network_list_id: cannot be blank", "network_list_id "));
    EXPECT_THAT(ApplyFails(DescriptionConfig("", "ours")), HasError("struct validation: UniqueID: cannot be blank."));
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
  };
  each();
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  Apply(DescriptionConfig(id, "ours"));
  // The apply above has written once, which would fail the check for no writes in the second
  // round.
  sandbox.ClearRequests();
  each();
}

TEST_F(Description, ImportsByTheListsId) {
  const std::string id = lists.Add({{"name", "theirs"}});
  ImportOnly(DescriptionConfig(id, "ours"), kDescription, id);
  // Right after the import an update is planned, since the configuration's name has yet to be
  // written.
  EXPECT_EQ(Plan(DescriptionConfig(id, "ours")), (Actions{{kDescription, "update"}}));
}

TEST_F(Description, SubscriptionsAreMadeChangedInPlaceAndUnsubscribed) {
  const std::string a = lists.Add({{"name", "a"}}), b = lists.Add({{"name", "b"}});
  Apply(SubscriptionConfig(R"(["x@example.com", "y@example.com"])", fmt::format(R"(["{}", "{}"])", a, b)));
  const std::string first_id = State(kSubscription)["id"];
  EXPECT_THAT(first_id, MatchesRegex("[0-9a-f]{40}:[0-9a-f]{40}"));

  // Only the order of the recipients changes. That is enough for an update and a new id, and the
  // update subscribes again without unsubscribing the earlier order.
  EXPECT_EQ(ApplyOnly(SubscriptionConfig(R"(["y@example.com", "x@example.com"])", fmt::format(R"(["{}", "{}"])", a, b)))
                .Planned,
            (Actions{{kSubscription, "update"}}));
  EXPECT_NE(State(kSubscription)["id"], first_id);
  EXPECT_THAT(lists.Unsubscribed, IsEmpty());
  ASSERT_THAT(lists.Subscribed, SizeIs(2));
  EXPECT_EQ(lists.Subscribed.back()["recipients"], json({"y@example.com", "x@example.com"}));

  // The first destroy meets the fault and the resource stays in state, so the second can still
  // unsubscribe, with the recipients in their latest order.
  sandbox.Inject("POST /network-list/v2/notifications/unsubscribe", Fault::Status(500, "try later"));
  EXPECT_THAT(DestroyFails(), HasError("try later"));
  Destroy();
  EXPECT_THAT(lists.Unsubscribed,
              ElementsAre(json{{"recipients", {"y@example.com", "x@example.com"}}, {"uniqueIds", {a, b}}}));
}

}  // namespace
}  // namespace orbisk::test
