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

// Refused by the plan, before anything is sent.
TEST_F(ClientListActivation, RecipientsCannotChangeAlone) {
  Apply(Activation());
  const std::string more = R"(notification_recipients = ["dev@example.com"])";
  std::string changed = Activation();
  changed.replace(changed.find("notification_recipients"), 45, more);
  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(changed),
              HasError("The following attributes 'notification_recipients', 'siebel_ticket_id' cannot be modified "
                       "after activation."));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // Unless the list is to be activated again all the same, which sends them.
  Latest()["activationStatus"] = "INACTIVE";
  EXPECT_EQ(Plan(changed), (Actions{{kActivation, "update"}}));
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
