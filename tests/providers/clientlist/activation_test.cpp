#include "base/text.h"
#include "tests/providers/clientlist/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char kActivate[] = "POST /client-list/v1/lists/{id}/activations";
constexpr char kPoll[] = "GET /client-list/v1/activations/{id}";

class ClientListActivation : public ClientListTest {
 protected:
  ClientListActivation() : id(lists.Add({{"name", "blocked"}, {"version", 3}})) {}

  std::string Activation(const std::string& more = "", const std::string& network = "STAGING") const {
    return fmt::format(R"(
      resource "orbisk_clientlist_activation" "it" {{
        list_id  = "{}"
        version  = {}
        network  = "{}"
        comments = "first"
        notification_recipients = ["ops@example.com"]
        {}
      }})",
                       id, lists.Lists.at(id)["version"].get<int64_t>(), network, more);
  }

  json& Latest() { return lists.Activations.rbegin()->second.Record; }

  const std::string id;
};

TEST_F(ClientListActivation, PollsUntilActive) {
  Apply(Activation());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kActivate).front().Json(),
              HasMembers(R"({"action": "ACTIVATE", "network": "STAGING", "comments": "first"})"));
  // Two pending, then active; then the read-back and the refresh.
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(5));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"status": "ACTIVE", "version": 3, "list_id": "100_blocked"})"));

  ExpectEmptyPlan(Activation().replace(Activation().find("first"), 5, "other"));
  sandbox.ClearRequests();
  EXPECT_THAT(Destroy().Diagnostics, HasWarning("Client Lists API does not support activation deletion"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(ClientListActivation, AFailedActivationKeepsItsId) {
  lists.FinalStatus = "FAILED";
  EXPECT_THAT(ApplyFails(Activation()), HasError("activation failed"));
  EXPECT_EQ(State(kActivation)["id"], std::to_string(lists.Activations.begin()->first));
  EXPECT_TRUE(Tainted(kActivation));
}

TEST_F(ClientListActivation, AnInactiveStatusPlansANewActivation) {
  Apply(Activation());
  Latest()["activationStatus"] = "INACTIVE";
  EXPECT_EQ(Plan(Activation()), (Actions{{kActivation, "update"}}));
  Apply(Activation());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
}

// Recipients and the ticket go out only with an activation. A change of them alone is warned of by the plan and
// refused by the apply, before anything is sent; a destroy and an import pass with it configured all the same.
TEST_F(ClientListActivation, RecipientsAndTicketCannotChangeAlone) {
  const std::string refusal =
      "The following attributes 'notification_recipients', 'siebel_ticket_id' cannot be modified after activation.";
  const auto way_out =
      testing::AllOf(testing::StartsWith("Recipients and the ticket go out only with an activation"),
                     testing::HasSubstr("with `version = orbisk_clientlist_list.NAME.version`, add or remove an item"));
  Apply(Activation());
  const json before = State(kActivation);
  const std::string recipients = ReplaceAll(Activation(), "ops@example.com", "dev@example.com");
  const std::string ticket = R"(siebel_ticket_id = "T-1")";
  for (const std::string& changed :
       {recipients, Activation(ticket), ReplaceAll(Activation(ticket), "ops@example.com", "dev@example.com")}) {
    SCOPED_TRACE(changed);
    sandbox.ClearRequests();
    const Outcome planned = PlanOutcome(changed);
    EXPECT_EQ(planned.Planned, (Actions{{kActivation, "update"}}));
    EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this change: " + refusal, way_out));
    EXPECT_THAT(ApplyFails(changed), HasError(refusal, way_out));
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
    EXPECT_EQ(State(kActivation), before);
  }

  ImportOnly(recipients, kActivation, id + ":STAGING");
  EXPECT_THAT(PlanOutcome(recipients).Diagnostics,
              HasWarning("The apply will refuse this change: " + refusal, way_out));
  terraform.Forget(kActivation);
  const Outcome import_block = terraform.PlanImport(kActivation, id + ":STAGING");
  EXPECT_TRUE(import_block.Succeeded()) << import_block;
  EXPECT_THAT(import_block.Diagnostics, HasWarning("The apply will refuse this change: " + refusal, way_out));
  ImportOnly(recipients, kActivation, id + ":STAGING");
  sandbox.ClearRequests();
  EXPECT_THAT(Destroy().Diagnostics, HasWarning("Client Lists API does not support activation deletion"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// The way out: a new version of the list, made in the same apply, is activated with them. So is the list again, once
// its activation is no longer in force.
TEST_F(ClientListActivation, ANewVersionOrANewActivationSendsNewRecipients) {
  const auto config = [](const std::string& items, const std::string& recipient) {
    return ReplaceAll(ListConfig(items), R"("blocked")", R"("reviewed")") + fmt::format(R"(
      resource "orbisk_clientlist_activation" "it" {{
        list_id                 = orbisk_clientlist_list.it.list_id
        version                 = orbisk_clientlist_list.it.version
        network                 = "STAGING"
        notification_recipients = ["{}"]
      }})",
                                                                                        recipient);
  };
  Apply(config(Item("192.0.2.1"), "ops@example.com"));
  sandbox.ClearRequests();
  const std::string changed = config(Item("192.0.2.1") + Item("192.0.2.2"), "dev@example.com");
  const Outcome planned = PlanOutcome(changed);
  EXPECT_EQ(planned.Planned, (Actions{{kList, "update"}, {kActivation, "update"}}));
  EXPECT_THAT(planned.Diagnostics, testing::Not(HasWarning("The apply will refuse")));
  Apply(changed);
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kActivate).front().Json(),
              HasMembers(R"({"notificationRecipients": ["dev@example.com"]})"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": 2, "notification_recipients": ["dev@example.com"]})"));

  Latest()["activationStatus"] = "INACTIVE";
  const std::string again = config(Item("192.0.2.1") + Item("192.0.2.2"), "ops@example.com");
  EXPECT_THAT(PlanOutcome(again).Diagnostics, testing::Not(HasWarning("The apply will refuse")));
  Apply(again);
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
}

TEST_F(ClientListActivation, AnEndedWaitKeepsNoIdAndTheNextApplyWaitsForTheActivation) {
  lists.PendingPolls = 1000;
  EXPECT_THAT(ApplyFails(Activation()), HasError("activation context terminated: context deadline exceeded"));
  EXPECT_EQ(State(kActivation), nullptr);

  lists.PendingPolls = 1;
  lists.Activations.begin()->second.PollsLeft = 1;
  Apply(Activation());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_EQ(State(kActivation)["id"], std::to_string(lists.Activations.begin()->first));
}

TEST_F(ClientListActivation, ImportsByListAndNetworkWaitingWhilePending) {
  ApplyOnly(Activation());
  Latest()["activationStatus"] = "PENDING_ACTIVATION";
  lists.Activations.rbegin()->second.PollsLeft = 1;
  Import(Activation(), kActivation, id + ":STAGING");
  EXPECT_EQ(State(kActivation)["status"], "ACTIVE");

  EXPECT_THAT(ImportFails(Activation(), kActivation, "123_ABC"),
              HasError("invalid client list activation identifier: 123_ABC. Correct format is: list_id:network. For "
                       "example: 123_ABC:PRODUCTION"));
  EXPECT_THAT(ImportFails(Activation(), kActivation, "123_ABC:prod"), HasError("invalid network attribute: prod "));
}

TEST_F(ClientListActivation, RefusesALowerCaseNetwork) {
  EXPECT_THAT(ApplyFails(Activation("", "staging")), HasError("expected network to be one of"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "no request was sent";
}

}  // namespace
}  // namespace orbisk::test
