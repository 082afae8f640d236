/*
 * Runs Terraform on an activation resource against a sandboxed Client Lists API and checks what is
 * sent, what the state keeps and which diagnostics appear. The fixture puts a list into the fake
 * platform, the helpers write configurations for it or for a list made in the same apply, and the
 * tests alter the fake's records to play a failed, pending or lapsed activation. Requests pile up
 * over a test, so a test clears them before the step whose requests it counts.
 */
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
  // The base class holds `lists`, so it is ready when `id` is initialised from it. The list starts
  // at version 3, the version that the first test expects to see activated.
  ClientListActivation() : id(lists.Add({{"name", "blocked"}, {"version", 3}})) {}

  std::string Activation(const std::string& more = "", const std::string& network = "STAGING") const {
    // The version is read from the fake platform at each call, so the text follows the list as it
    // then stands. Doubled braces come out of fmt as single ones.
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

  // Of the list that it makes, whose items are given.
  static std::string WithItsList(const std::string& items, const std::string& recipient, const std::string& more = "") {
    // The constructor has already added a list named "blocked", so this one is renamed; the quotes
    // in the search keep the change to the whole value. Version and ID refer to the list resource,
    // so a version made in an apply reaches the activation in that same apply.
    return ReplaceAll(ListConfig(items), R"("blocked")", R"("reviewed")") + fmt::format(R"(
      resource "orbisk_clientlist_activation" "it" {{
        list_id                 = orbisk_clientlist_list.it.list_id
        version                 = orbisk_clientlist_list.it.version
        network                 = "STAGING"
        notification_recipients = ["{}"]
        {}
      }})",
                                                                                        recipient, more);
  }

  // The map is ordered by activation ID, so its last entry is the one with the highest ID. The
  // reference lets a test change the platform's record in place; an activation must have been made
  // before.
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

  // A change of the comments alone plans nothing. Both calls build the same text, so the position
  // found in one fits the other, and 5 is the length of "first".
  ExpectEmptyPlan(Activation().replace(Activation().find("first"), 5, "other"));
  // Cleared so that the check of the writes sees the destroy alone, which sends none and only
  // warns.
  sandbox.ClearRequests();
  EXPECT_THAT(Destroy().Diagnostics, HasWarning("Client Lists API does not support activation deletion"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(ClientListActivation, AFailedActivationKeepsItsId) {
  lists.FinalStatus = "FAILED";
  EXPECT_THAT(ApplyFails(Activation()), HasError("activation failed"));
  // The state keeps the ID as text, while the platform's map has it as a number. With the ID kept
  // and the resource tainted, Terraform still knows of the failed activation and plans to replace
  // it.
  EXPECT_EQ(State(kActivation)["id"], std::to_string(lists.Activations.begin()->first));
  EXPECT_TRUE(Tainted(kActivation));
}

TEST_F(ClientListActivation, AnInactiveStatusPlansANewActivation) {
  Apply(Activation());
  // Changed behind Terraform's back: the refresh finds the activation no longer in force and plans
  // an update although the configuration is the same. The two requests counted below are the first
  // activation and this new one.
  Latest()["activationStatus"] = "INACTIVE";
  EXPECT_EQ(Plan(Activation()), (Actions{{kActivation, "update"}}));
  Apply(Activation());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
}

// Recipients and the ticket go out only with an activation. A change of them alone is warned of by the plan and
// refused by the apply, before anything is sent; a destroy and an import pass with it configured all the same.
TEST_F(ClientListActivation, RecipientsAndTicketCannotChangeAlone) {
  // Both attributes are named whichever of them changed, so one text serves all three variants
  // below.
  const std::string refusal =
      "The following attributes 'notification_recipients', 'siebel_ticket_id' cannot be modified after activation.";
  const auto way_out =
      testing::AllOf(testing::StartsWith("Recipients and the ticket go out only with an activation"),
                     testing::HasSubstr("with `version = orbisk_clientlist_list.NAME.version`, add or remove an item"),
                     testing::EndsWith("A replacement (`terraform apply -replace` or a taint) does not send them: it "
                                       "takes up the activation in force as it stands."));
  Apply(Activation());
  const json before = State(kActivation);
  const std::string recipients = ReplaceAll(Activation(), "ops@example.com", "dev@example.com");
  const std::string ticket = R"(siebel_ticket_id = "T-1")";
  // The recipients alone, the ticket alone, then both. A refused apply leaves the state equal to
  // `before`, so each round starts from the same point.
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

  // The import is given recipients that the activation was not made with. It passes, and it is the
  // plan after it that warns.
  ImportOnly(recipients, kActivation, id + ":STAGING");
  EXPECT_THAT(PlanOutcome(recipients).Diagnostics,
              HasWarning("The apply will refuse this change: " + refusal, way_out));
  // An import block acts on a resource that the state does not hold yet, so the entry has to go
  // first.
  terraform.Forget(kActivation);
  const Outcome import_block = terraform.PlanImport(kActivation, id + ":STAGING");
  EXPECT_TRUE(import_block.Succeeded()) << import_block;
  EXPECT_THAT(import_block.Diagnostics, HasWarning("The apply will refuse this change: " + refusal, way_out));
  ImportOnly(recipients, kActivation, id + ":STAGING");
  sandbox.ClearRequests();
  // The configuration still holds the recipients that an apply would refuse, and the destroy
  // passes all the same.
  EXPECT_THAT(Destroy().Diagnostics, HasWarning("Client Lists API does not support activation deletion"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// The way out: a new version of the list, made in the same apply, is activated with them. So is the list again, once
// its activation is no longer in force.
TEST_F(ClientListActivation, ANewVersionOrANewActivationSendsNewRecipients) {
  Apply(WithItsList(Item("192.0.2.1"), "ops@example.com"));
  sandbox.ClearRequests();
  // The second item raises the list from version 1 to 2, and with it the activation's version, so
  // the new recipients have an activation to go out with and the plan does not warn.
  const std::string changed = WithItsList(Item("192.0.2.1") + Item("192.0.2.2"), "dev@example.com");
  const Outcome planned = PlanOutcome(changed);
  EXPECT_EQ(planned.Planned, (Actions{{kList, "update"}, {kActivation, "update"}}));
  EXPECT_THAT(planned.Diagnostics, testing::Not(HasWarning("The apply will refuse")));
  Apply(changed);
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kActivate).front().Json(),
              HasMembers(R"({"notificationRecipients": ["dev@example.com"]})"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": 2, "notification_recipients": ["dev@example.com"]})"));

  // The list stays at version 2 this time. It is the lapsed status alone that allows the
  // recipients to change back, as a new activation has to be sent anyway.
  Latest()["activationStatus"] = "INACTIVE";
  const std::string again = WithItsList(Item("192.0.2.1") + Item("192.0.2.2"), "ops@example.com");
  EXPECT_THAT(PlanOutcome(again).Diagnostics, testing::Not(HasWarning("The apply will refuse")));
  Apply(again);
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
}

// A replacement, as a taint, takes up the activation in force, which keeps the recipients and the ticket that it was
// made with: its create says that it sent neither, and the way out that it names sends them.
TEST_F(ClientListActivation, AReplacementSaysThatItSentNeitherRecipientsNorTicket) {
  Apply(WithItsList(Item("192.0.2.1"), "ops@example.com"));
  const json before = State(kActivation);
  const std::string changed = WithItsList(Item("192.0.2.1"), "dev@example.com", R"(siebel_ticket_id = "T-1")");
  // Set once for both rounds: the runs of Terraform below use this configuration as it stands.
  terraform.Configure(changed);
  const std::string detail =
      "This resource took up that activation, " + before["id"].get<std::string>() +
      R"(, as it stands: the state holds its recipients ("ops@example.com") and its ticket (none), not the )"
      "configuration's. Recipients and the ticket go out only with an activation: to send them, activate a new "
      "version of the list with them: with `version = orbisk_clientlist_list.NAME.version`, add or remove an item of "
      "that list, or change an item's expiration date, in the same apply.";
  // Both ways of replacing leave the state equal to `before`, so the second round starts where the
  // first did.
  for (const bool taint : {false, true}) {
    SCOPED_TRACE(taint ? "taint" : "-replace");
    sandbox.ClearRequests();
    // A taint marks the resource in the state and a plain apply then replaces it; -replace asks
    // for the same within one command.
    if (taint) {
      ASSERT_TRUE(terraform.Run({"taint", kActivation}).Succeeded());
    }
    const Outcome replaced = taint ? terraform.Apply() : terraform.Apply({"-replace=" + std::string(kActivation)});
    ASSERT_TRUE(replaced.Succeeded()) << replaced;
    EXPECT_THAT(replaced.Diagnostics, HasWarning("notification_recipients and siebel_ticket_id were not sent: version "
                                                 "1 of list 101_reviewed is already ACTIVE on STAGING",
                                                 detail));
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
    // The same ID and the old recipients: the create took up the activation in force. The state
    // therefore still differs from the configuration, and the next plan warns again.
    EXPECT_EQ(State(kActivation), before);
    EXPECT_THAT(PlanOutcome(changed).Diagnostics,
                HasWarning("The apply will refuse this change: The following attributes 'notification_recipients', "
                           "'siebel_ticket_id' cannot be modified after activation."));
  }

  // The second item makes version 2, which has no activation yet, so one is sent with both the
  // recipients and the ticket. The requests were last cleared in the second round above, so
  // exactly one is counted.
  const Outcome sent =
      Apply(WithItsList(Item("192.0.2.1") + Item("192.0.2.2"), "dev@example.com", R"(siebel_ticket_id = "T-1")"));
  EXPECT_THAT(sent.Diagnostics, testing::Not(HasWarning("")));
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kActivate).front().Json(),
              HasMembers(R"({"notificationRecipients": ["dev@example.com"], "siebelTicketId": "T-1"})"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": 2, "notification_recipients": ["dev@example.com"],
                                                 "siebel_ticket_id": "T-1", "status": "ACTIVE"})"));
}

TEST_F(ClientListActivation, AnEndedWaitKeepsNoIdAndTheNextApplyWaitsForTheActivation) {
  // Far more pending polls than the wait allows, so the apply ends at its deadline while the
  // activation goes on at the platform.
  lists.PendingPolls = 1000;
  EXPECT_THAT(ApplyFails(Activation()), HasError("activation context terminated: context deadline exceeded"));
  EXPECT_EQ(State(kActivation), nullptr);

  lists.PendingPolls = 1;
  // The activation already made has a count of its own, so it is lowered there as well. The next
  // apply finds that activation and waits for it: there is still one activation request, and the
  // state gets its ID.
  lists.Activations.begin()->second.PollsLeft = 1;
  Apply(Activation());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_EQ(State(kActivation)["id"], std::to_string(lists.Activations.begin()->first));
}

TEST_F(ClientListActivation, ImportsByListAndNetworkWaitingWhilePending) {
  ApplyOnly(Activation());
  // Set back to pending with one poll left, so the import has to wait for ACTIVE instead of
  // storing the status that it meets first.
  Latest()["activationStatus"] = "PENDING_ACTIVATION";
  lists.Activations.rbegin()->second.PollsLeft = 1;
  Import(Activation(), kActivation, id + ":STAGING");
  EXPECT_EQ(State(kActivation)["status"], "ACTIVE");

  // The first identifier lacks its network part, the second has one that is not among the accepted
  // names; each gets its own error.
  EXPECT_THAT(ImportFails(Activation(), kActivation, "123_ABC"),
              HasError("invalid client list activation identifier: 123_ABC. Correct format is: list_id:network. For "
                       "example: 123_ABC:PRODUCTION"));
  EXPECT_THAT(ImportFails(Activation(), kActivation, "123_ABC:prod"), HasError("invalid network attribute: prod "));
}

TEST_F(ClientListActivation, RefusesALowerCaseNetwork) {
  EXPECT_THAT(ApplyFails(Activation("", "staging")), HasError("expected network to be one of"));
  // The fixture's list was put into the fake platform directly, not by a request, so the record is
  // empty unless the provider sent something.
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "no request was sent";
}

}  // namespace
}  // namespace orbisk::test
