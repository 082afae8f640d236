/*
 * Activates a network list on the sandbox's platform and checks which requests go out and which
 * activation the state ends up with. The fixture puts one list on the platform first, and its id
 * and sync point go into the configurations. PendingPolls and the injected faults decide how long
 * an activation stays pending and which answers fail. Request counts run from the start of a test
 * unless they are cleared, so a count often spans several applies, and that is how a repeated
 * request is told from an adopted activation.
 */
#include "tests/providers/networklist/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char kActivation[] = "orbisk_networklist_activations.it";
constexpr char kActivate[] = "POST /network-list/v2/network-lists/{id}/environments/{network}/activate";
constexpr char kPoll[] = "GET /network-list/v2/activations/{id}";

class NetworkListActivation : public NetworkListTest {
 protected:
  // The list is put on the platform directly, so a test needs no list block in its configuration.
  NetworkListActivation() : id(lists.Add({{"name", "edge"}, {"list", {"10.0.0.1"}}})) {}

  // The sync point is read from the sandbox at each call, so the text fits the list as it is then.
  // A second name allows two activations in one configuration.
  std::string Activation(const std::string& more = "", const std::string& name = "it") const {
    return fmt::format(R"(
      resource "orbisk_networklist_activations" "{}" {{
        network_list_id     = "{}"
        sync_point          = {}
        notification_emails = ["ops@example.com"]
        {}
      }})",
                       name, id, lists.Lists.at(id)["syncPoint"].get<int64_t>(), more);
  }

  const std::string id;
};

TEST_F(NetworkListActivation, ActivatesThroughAConflictAndPendingPolls) {
  sandbox.Inject(kActivate, Fault::Status(409, "busy"));
  Apply(Activation());
  // The one answered with 409 and its repeat: a conflict is tried again, where a 400 is not.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
  EXPECT_THAT(sandbox.Requests(kActivate).back().Json(),
              HasMembers(R"({"network": "STAGING", "comments": "Activation Comments",
                             "notificationRecipients": ["ops@example.com"]})"));
  // The first read after the request and the poll: two pending, one activated. Then the read-back and the refresh.
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(5));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"status": "ACTIVATED", "sync_point": 0, "network": "STAGING"})"));

  sandbox.ClearRequests();
  // Other notes alone are no reason to activate the list again.
  ExpectEmptyPlan(Activation(R"(notes = "other words")"));
  EXPECT_THAT(Destroy().Diagnostics,
              HasWarning("removing activation resource (will be removed from local state only)"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(NetworkListActivation, ANewSyncPointMakesANewActivation) {
  // Both values refer to the list's block, so a change of its items reaches the activation in the
  // same apply.
  const std::string activated = R"(
    resource "orbisk_networklist_activations" "it" {
      network_list_id     = orbisk_networklist_network_list.it.network_list_id
      sync_point          = orbisk_networklist_network_list.it.sync_point
      notification_emails = ["ops@example.com"]
    })";
  Apply(ListConfig() + activated);
  const std::string first_id = State(kActivation)["id"];
  EXPECT_EQ(Apply(ListConfig({.items = R"(["10.0.0.9"])"}) + activated).Planned,
            (Actions{{kList, "update"}, {kActivation, "update"}}));
  // One request for each of the two applies. The new items raise the sync point from 0 to 1.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
  EXPECT_NE(State(kActivation)["id"], first_id);
  EXPECT_EQ(State(kActivation)["sync_point"], 1);
}

TEST_F(NetworkListActivation, NewRecipientsAloneMakeANewActivation) {
  lists.PendingPolls = 0;
  Apply(Activation());
  const std::string first_id = State(kActivation)["id"];
  // Written out in full, because Activation fixes the recipients to one address.
  const std::string recipients = fmt::format(R"(
    resource "orbisk_networklist_activations" "it" {{
      network_list_id     = "{}"
      sync_point          = {}
      notification_emails = ["ops@example.com", "dev@example.com"]
    }})",
                                             id, lists.Lists.at(id)["syncPoint"].get<int64_t>());
  EXPECT_EQ(Apply(recipients).Planned, (Actions{{kActivation, "update"}}));
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
  EXPECT_THAT(sandbox.Requests(kActivate).back().Json(),
              HasMembers(R"({"notificationRecipients": ["dev@example.com", "ops@example.com"]})"));
  EXPECT_NE(State(kActivation)["id"], first_id);
}

TEST_F(NetworkListActivation, RequestsGoOutOneAtATime) {
  lists.PendingPolls = 0;
  // The two blocks do not depend on each other, so Terraform may run them at the same time.
  // Holding back both answers leaves room for the second request to overtake if nothing kept them
  // apart.
  sandbox.Inject(kActivate, Fault::Delay(std::chrono::milliseconds(300)).Times(2));
  Apply(Activation() + Activation(R"(network = "PRODUCTION")", "other"));
  std::vector<std::string> order;  // "POST STAGING", "GET PRODUCTION", ...
  for (const Request& request : sandbox.Requests("* /network-list/v2/network-lists/**")) {
    const std::string path = request.Path();
    if (!path.contains("/environments/")) continue;
    // 14 is the length of "/environments/", so the path ".../environments/STAGING/activate" gives
    // "STAGING".
    const size_t network = path.find("/environments/") + 14;
    order.push_back(request.Method + " " + path.substr(network, path.find('/', network) - network));
  }
  const auto first = std::ranges::find_if(order, [](const std::string& it) { return it.starts_with("POST"); });
  ASSERT_NE(first, order.end());
  // substr(5) drops "POST ", which turns "POST STAGING" into "GET STAGING". The search starts at
  // the request, so a look at the status before it does not count. A status never read gives
  // end(), and the comparison below fails.
  const auto its_status = std::find(first, order.end(), "GET " + first->substr(5));
  const auto second =
      std::find_if(first + 1, order.end(), [](const std::string& it) { return it.starts_with("POST"); });
  ASSERT_NE(second, order.end());
  EXPECT_LT(its_status, second) << testing::PrintToString(order);
}

TEST_F(NetworkListActivation, AnEndedWaitKeepsNoIdAndTheNextApplyAdoptsTheActivation) {
  // Enough pending answers to outlast the deadline of the wait.
  lists.PendingPolls = 1000;
  EXPECT_THAT(ApplyFails(Activation()), HasError("activation context terminated: context deadline exceeded"));
  EXPECT_EQ(State(kActivation), nullptr);

  sandbox.Inject(kPoll, Fault::Stall().Skip(3));
  terraform.Configure(Activation());
  BackgroundRun run = terraform.StartApply();
  // The polls of the first apply are still counted, so the target is set from the present number:
  // three more pass and the fourth stalls.
  sandbox.AwaitRequests(kPoll, sandbox.Requests(kPoll).size() + 4);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, HasError("activation context terminated: context canceled"));
  EXPECT_EQ(State(kActivation), nullptr);

  lists.Activations.begin()->second.Status = "ACTIVATED";
  Apply(Activation());
  // One request across three applies: the first sent it, and the interrupted one and the last took
  // up the same activation.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_EQ(State(kActivation)["id"], std::to_string(lists.Activations.begin()->first));
}

// A failure answered after the platform took the request, to the request itself or to the read of its status that
// follows it: the activation that it started is adopted, and nothing is sent again.
TEST_F(NetworkListActivation, AnActivationBehindAFailedAnswerIsAdoptedNotSentAgain) {
  lists.PendingPolls = 0;
  const std::string status = "GET /network-list/v2/network-lists/{id}/environments/{network}/status";
  // The platform handles the request before the 500 goes out, so the activation exists although
  // its answer says otherwise.
  sandbox.Inject(kActivate, Fault::Status(500).AfterHandler());
  Apply(Activation());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_EQ(State(kActivation)["id"], std::to_string(lists.Activations.rbegin()->first));

  // New recipients, the same sync point: the activation in state is not the one to adopt, the new one is.
  const std::string first_id = State(kActivation)["id"];
  sandbox.Inject(status, Fault::Status(503).Skip(1));  // The look before the request passes.
  Apply(Activation().replace(Activation().find("[\"ops"), 1, R"(["dev@example.com", )"));
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
  EXPECT_EQ(lists.Activations.size(), 2);
  EXPECT_NE(State(kActivation)["id"], first_id);
  EXPECT_EQ(State(kActivation)["id"], std::to_string(lists.Activations.rbegin()->first));
}

// The look for an earlier activation before the first request: a list never activated on the network may have no
// status there at all, and a passing failure is looked past again. Either way the list is activated, once.
TEST_F(NetworkListActivation, AFirstActivationGoesOutWhateverTheLookBeforeItFinds) {
  lists.PendingPolls = 0;
  const std::string status = "GET /network-list/v2/network-lists/{id}/environments/{network}/status";
  sandbox.Inject(status, Fault::Status(404, "no activation on this network"));
  Apply(Activation());
  sandbox.Inject(status, Fault::Status(503));
  Apply(Activation(R"(network = "PRODUCTION")"));
  // One request for each network, STAGING by default and then PRODUCTION.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(2));
  EXPECT_EQ(lists.Activations.size(), 2);
}

TEST_F(NetworkListActivation, ARefusedRequestIsNotRetried) {
  sandbox.Inject(kActivate, Fault::Status(400, "bad network"));
  EXPECT_THAT(ApplyFails(Activation()), HasError("create activation failed: Title: Bad Request"));
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
}

TEST_F(NetworkListActivation, SixFailedPollsInARowEndTheWait) {
  // Five failures in a row are still survived, one short of the limit that the second half
  // reaches.
  sandbox.Inject(kPoll, Fault::Status(503).Skip(1).Times(5));  // After the read that follows the request.
  Apply(Activation());

  sandbox.Inject(kPoll, Fault::Status(500).Skip(2).Times(6));  // After the refresh, too.
  EXPECT_THAT(ApplyFails(Activation(R"(network = "PRODUCTION")")), HasError("reached max number of 5xx retries: 6"));
}

}  // namespace
}  // namespace orbisk::test
