// Activating a version of a load balancer: the refusals that are sent again, the polls, what is taken over without a
// request, and what is refused.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/load_balancers.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char kActivation[] = "orbisk_flexrules_jovarin_activation.it";
// The patterns name the endpoint with `{origin}` left open. The same text serves to inject faults
// and to count the requests that arrived.
constexpr char kActivate[] = "POST /flexrules/api/v2/origins/{origin}/activations";
constexpr char kList[] = "GET /flexrules/api/v2/origins/{origin}/activations";

// The network is put in quotes and the version is not, so a test can pass any integer, 0 and -1
// included. `more` takes a whole block, such as `timeouts`.
std::string ActivationConfig(std::string_view network = "staging", int version = 1, std::string_view more = "") {
  return fmt::format(R"(
    resource "orbisk_flexrules_jovarin_activation" "it" {{
      origin_id = "lb_one"
      network   = "{}"
      version   = {}
      {}
    }})",
                     network, version, more);
}

class JovarinActivation : public ProductTest {
 protected:
  // The first call of `origin()` creates the origin. Both versions exist from the start but
  // neither is active, so a test that needs an active one adds it or applies.
  JovarinActivation() {
    origin().ID = "lb_one";
    for (const int number : {1, 2}) origin().Versions[number] = {{"originID", "lb_one"}, {"version", number}};
  }

  // `operator[]` creates the origin when it is missing, which the constructor relies on.
  FlexrulesLoadBalancers::Origin& origin() { return balancers.Origins["lb_one"]; }
  // `back()` on an empty list is undefined, so call this only after an apply or AddActivation has
  // left an activation on the origin.
  FlexrulesLoadBalancers::Activation& Latest() { return origin().Activations.back(); }

  FlexrulesLoadBalancers balancers{sandbox};
};

TEST_F(JovarinActivation, IsSentAgainWhileTheNetworkDoesNotKnowTheOriginAndPolledUntilActive) {
  balancers.PendingPolls = 3;
  // Two refusals and then the sandbox's own answer make the three requests counted below. The
  // refusal is in capitals here and in mixed case in ARefusalIsGivenUpAfterItsWaits, and both are
  // sent again, so the text is matched without regard to case.
  sandbox.Inject(kActivate,
                 Fault::Status(400, "Origin lb_one is NOT DEFINED IN PROPERTY CONSOLE FOR THIS NETWORK").Times(2));
  Apply(ActivationConfig());
  ASSERT_THAT(sandbox.Requests(kActivate), SizeIs(3));
  EXPECT_EQ(sandbox.Requests(kActivate)[2].Target, "/flexrules/api/v2/origins/lb_one/activations?async=true");
  // The configuration says `staging`, but the request and the state carry the platform's word,
  // STAGING.
  EXPECT_EQ(sandbox.Requests(kActivate)[2].Json(), json::parse(R"({"network": "STAGING", "version": 1})"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "lb_one:STAGING", "network": "STAGING", "status": "active"})"));
  // The earlier apply wrote `staging`. Both spellings mean the same network, so changing one for
  // the other plans nothing.
  ExpectEmptyPlan(ActivationConfig("STAGING"));

  // A new version is activated in place; the ID follows the network.
  Apply(ActivationConfig("prod", 2));
  // The requests were not cleared, so this is the three from before and one for version 2.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(4));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "lb_one:PRODUCTION", "version": 2})"));

  // Clearing first leaves the destroy's requests alone to be checked. The destroy sends no write,
  // so the activation stays on the platform.
  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(JovarinActivation, AnActiveVersionIsTakenOverWithoutARequest) {
  // The activation is in place before the resource exists, so the create finds it in the list and
  // has nothing to send.
  balancers.AddActivation(origin(), "PRODUCTION", 1, "active");
  Apply(ActivationConfig("production"));
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "lb_one:PRODUCTION", "status": "active"})"));
}

// A refusal of another kind is given up after one wait; one that keeps naming the network, after six requests.
TEST_F(JovarinActivation, ARefusalIsGivenUpAfterItsWaits) {
  const struct {
    std::string refusal;
    size_t requests;
  } cases[] = {{"not yours", 1}, {"origin not defined in Property Console for this network", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    sandbox.ClearRequests();
    // The fault of the previous case answers always. Left in place, it could answer this case's
    // requests too.
    sandbox.ClearFaults();
    sandbox.Inject(kActivate, Fault::Status(403, c.refusal).Always());
    EXPECT_THAT(ApplyFails(ActivationConfig()),
                HasError("jovarin activation create: jovarin activation failed. No changes were written to server:\n"
                         "activate load balancer version: API error"));
    EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(c.requests));
    // A create that fails leaves no state, so the next case starts with a create again.
    EXPECT_EQ(State(kActivation), nullptr);
  }
}

TEST_F(JovarinActivation, AStatusOtherThanPendingEndsTheWait) {
  balancers.PendingPolls = 5;
  // The first list request gets the sandbox's own answer, with no activation in it, and the later
  // ones get `failed`. Without the skip, the list read before the request would already hold the
  // failed record.
  sandbox.Inject(
      kList,
      Fault::Answer(
          Ok(json::array({{{"network", "STAGING"}, {"originId", "lb_one"}, {"status", "failed"}, {"version", 1}}})))
          .Skip(1)
          .Always());
  EXPECT_THAT(ApplyFails(ActivationConfig()),
              HasError("jovarin activation create: error while waiting until load balancer activation status == "
                       "'active':\njovarin activation: originID: lb_one, status: failed"));
}

TEST_F(JovarinActivation, AWaitCutShortStoresNothingAndTheNextApplyTakesTheActivationOver) {
  // With so many polls left the activation stays pending, and the wait ends by its time-out. The
  // request itself was accepted, so the platform keeps an activation that the state does not know.
  balancers.PendingPolls = 1000;
  EXPECT_THAT(ApplyFails(ActivationConfig("staging", 1, R"(timeouts { default = "5m" })")),
              HasError("jovarin activation timeout"));
  EXPECT_EQ(State(kActivation), nullptr);

  sandbox.ClearRequests();
  // The delay on each list answer keeps the run polling long enough to be interrupted.
  sandbox.Inject(kList, Fault::Delay(std::chrono::seconds(1)).Always());
  terraform.Configure(ActivationConfig());
  BackgroundRun run = terraform.StartApply();
  // Interrupting before the polls have begun would test a different path, so the run must first
  // have sent four list requests.
  sandbox.AwaitRequests(kList, 4);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, HasError("operation canceled while waiting for jovarin activation status"));
  EXPECT_EQ(State(kActivation), nullptr);

  sandbox.ClearFaults();
  // The delay is gone and the pending activation has one poll left, so the last apply can see it
  // become active.
  Latest().PollsLeft = 1;
  Apply(ActivationConfig());
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());  // Since the first apply's.
  // Three applies ran, and the one request of the first made the one activation there is.
  EXPECT_THAT(origin().Activations, SizeIs(1));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"status": "active"})"));
}

TEST_F(JovarinActivation, ChangesItsTimeOutsAlone) {
  Apply(ActivationConfig());
  sandbox.ClearRequests();
  Apply(ActivationConfig("staging", 1, R"(timeouts { default = "45m" })"));
  // The time-outs concern the provider's own waiting, so changing them updates the state and sends
  // no write.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_THAT(State(kActivation)["timeouts"], HasMembers(R"([{"default": "45m"}])"));
}

TEST_F(JovarinActivation, TakesOverTheTimeOutsOfTheEarlierSchema) {
  // The activation must be active on the platform as well as in the state, since a read that does
  // not find it fails.
  balancers.AddActivation(origin(), "STAGING", 1, "active");
  // The seeded state holds `timeouts` as a single object, where the present schema holds a list of
  // blocks. The plan must convert it and find no difference.
  terraform.Seed(kActivation, {{"id", "lb_one:STAGING"},
                               {"origin_id", "lb_one"},
                               {"network", "STAGING"},
                               {"version", 1},
                               {"status", "active"},
                               {"timeouts", {{"default", "30m"}}}});
  ExpectEmptyPlan(ActivationConfig("STAGING", 1, R"(timeouts { default = "30m" })"));
}

TEST_F(JovarinActivation, RefusesNetworksItDoesNotKnow) {
  // The accepted words are matched exactly: `prod` and `PRODUCTION` are taken, but `PROD` and
  // `Staging` are not.
  for (const std::string_view network : {"Staging", "PROD", "stag", "p"}) {
    EXPECT_THAT(PlanFails(ActivationConfig(network)),
                HasError(fmt::format("'{}' is an invalid network value: should be 'PRODUCTION', 'STAGING', 'prod', "
                                     "'production', 'staging'",
                                     network)));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// A version that the client refuses is warned of at plan, and refused with nothing sent; a network that the apply
// words for the platform, such as "prod", is taken.
TEST_F(JovarinActivation, AVersionThatTheClientRefusesIsWarnedOfAtPlan) {
  const Outcome planned = PlanOutcome(ActivationConfig("prod", -1));
  EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: version: must be no less than 0"));
  // Just one diagnostic, which is about the version: the network `prod` must not be warned of.
  EXPECT_THAT(planned.Diagnostics, SizeIs(1));
  EXPECT_THAT(ApplyFails(ActivationConfig("prod", -1)), HasError("Version: must be no less than 0"));
  // A version of 0 reads as none given.
  EXPECT_THAT(
      PlanOutcome(ActivationConfig("prod", 0)).Diagnostics,
      HasWarningAt(
          "The apply will refuse this value: version: it is 0 here, and the apply takes only a value that is not zero",
          "version "));
  // A 0 gets as far as the create, which takes it for a missing value. It therefore fails with
  // other words than -1 does, and its error points at the `version` line.
  const Diagnostics refused = ApplyFails(ActivationConfig("prod", 0));
  EXPECT_THAT(refused, HasErrorAt("jovarin activation create: value not found: version", "version "));
  EXPECT_THAT(refused,
              HasError("jovarin activation create: value not found: version",
                       "`version` is 0 here, and the apply takes only a value that is not zero. It stopped there, "
                       "changing nothing."));
  // This covers the two plans and both failed applies above.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  Apply(ActivationConfig());
  // The warning is also given for a change to an existing activation, not just for a new one. The
  // plan stores nothing, so the state still holds version 1 when it is destroyed.
  EXPECT_THAT(PlanOutcome(ActivationConfig("staging", -1)).Diagnostics,
              HasWarning("The apply will refuse this value: version: must be no less than 0"));
  Destroy();
  EXPECT_TRUE(State(kActivation).is_null());
}

TEST_F(JovarinActivation, ReadFailsWhenTheVersionIsNoLongerActive) {
  Apply(ActivationConfig());
  // The record is changed behind the provider's back. The refresh at the start of the plan looks
  // for version 1 as active on STAGING, and fails instead of planning a new activation.
  Latest().Record["status"] = "inactive";
  EXPECT_THAT(PlanFails(ActivationConfig()),
              HasError("jovarin activation: cannot find the given jovarin activation version '1' for network "
                       "'STAGING'"));
}

}  // namespace
}  // namespace orbisk::test
