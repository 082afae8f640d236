/*
 * Takes the datacenter resource through its whole life: create, update, import and destroy, with
 * the wait for propagation that follows a write. The sandbox domain steers the platform's side:
 * PendingPolls sets how long a change stays pending, Denial makes it refuse writes, and injected
 * faults break or slow the status requests. The tests then compare three views that have to agree,
 * namely the Terraform state, the datacenters stored in the sandbox and the requests sent. Numbers
 * of datacenters are given out by the platform, so tests read them from state or from the sandbox.
 */
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr char kEast[] = "orbisk_loadsteer_datacenter.east";
constexpr char kWest[] = "orbisk_loadsteer_datacenter.west";

// Builds one resource block. The name serves both as the label and as the nickname, so the address
// of a datacenter follows from it. Further attributes are passed as ready HCL text in more; the
// placeholders are numbered because the arguments are not in the order of the parameters.
std::string Datacenter(std::string_view name, std::string_view more = "", std::string_view domain = "shop.example") {
  return fmt::format(R"(
    resource "orbisk_loadsteer_datacenter" "{0}" {{
      domain   = "{1}"
      nickname = "{0}"
      {2}
    }})",
                     name, domain, more);
}

// The servers are deliberately not in alphabetical order, so that a platform answering in sorted
// order differs from the configuration.
const std::string kEastLoad = R"(
      city      = "Boston"
      continent = "NA"
      default_load_object {
        load_object      = "/load"
        load_object_port = 80
        load_servers     = ["b.example", "a.example"]
      })";

class LoadsteerDatacenter : public ProductTest {
 protected:
  // Looks the domain up by name at each call; at throws if it is not there, so a wrong name can't
  // add an empty domain unnoticed.
  Loadsteer::Domain& domain() { return loadsteer.Domains.at("shop.example"); }
  // Gives the sandbox's own JSON by reference, so a test can also change what the platform holds.
  // A number that isn't stored throws.
  json& Stored(int id) { return domain().Datacenters.at(id); }

  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_F(LoadsteerDatacenter, TwoDatacentersAreMadeWaitedForChangedImportedAndDestroyed) {
  // The count applies to each change and is not shared: two creates need 3 + 3 = 6 status
  // requests.
  shop.PendingPolls = 2;
  const std::string both = Datacenter("east", kEastLoad) + Datacenter("west", "country = \"US\"");
  Apply(both);
  EXPECT_EQ(loadsteer.StatusRequests, 6);  // Two pending polls and the last, for each.
  EXPECT_THAT(domain().Datacenters, SizeIs(2));
  // The platform chose the number, so it is taken from state.
  const int east = State(kEast)["datacenter_id"];
  EXPECT_THAT(Stored(east), HasMembers(R"({"nickname": "east", "city": "Boston", "continent": "NA",
      "defaultLoadObject": {"loadObject": "/load", "loadObjectPort": 80, "loadServers": ["b.example", "a.example"]}})"));
  // None of these three attributes is in the configuration: the pool comes from the platform, and
  // the other two show their defaults.
  EXPECT_THAT(
      State(kEast),
      HasMembers(json::parse(fmt::format(R"({{"id": "shop.example:{}", "servermonitor_pool": "pool-shop.example",
      "ping_interval": 60, "wait_on_complete": true}})",
                                         east))));

  // The platform's own order of the servers is no change.
  Stored(east)["defaultLoadObject"]["loadServers"] = {"a.example", "b.example"};
  // Same configuration as before, only the platform's order is new: b, a in state against a, b as
  // read must not show up as a difference.
  ExpectEmptyPlan(both);

  terraform.Env["TF_LOG"] = "debug";
  // Leaves out the city and the load object of east and changes its continent, while west stays as
  // it was.
  const std::string log = Apply(Datacenter("east", R"(continent = "EU")") + Datacenter("west", "country = \"US\"")).Log;
  // The first three lines trace how the order is kept: state has b, a, the platform returns a, b,
  // and since both hold the same servers the result is b, a again.
  for (const char* line :
       {R"(Existing Terra List: ["b.example","a.example"])", R"(Read List: ["a.example","b.example"])",
        R"(Updated Terra List: ["b.example","a.example"])", "Updating Datacenter BEFORE: ",
        "Updating Datacenter PROPOSED: ", "Datacenter Update status: ", "Datacenter Update completed",
        "Orbisk LOADSTEERv1=reconcileTerraformLists", "Orbisk LOADSTEERv1=waitForCompletion"}) {
    EXPECT_THAT(log, HasSubstr(line));
  }
  EXPECT_THAT(Stored(east), HasMembers(R"({"continent": "EU", "nickname": "east"})"));
  // Attributes dropped from the configuration have to vanish on the platform too, not keep their
  // old values.
  EXPECT_FALSE(Stored(east).contains("city"));
  EXPECT_FALSE(Stored(east).contains("defaultLoadObject"));

  // Has to be read before the next step, which removes the resource and its id from state.
  const std::string west_id = State(kWest)["id"];
  // Makes Terraform forget the datacenter without deleting it, so the import still finds it on the
  // platform.
  terraform.Run({"state", "rm", kWest});
  EXPECT_THAT(terraform.Import(kWest, west_id).Log,
              HasSubstr("Orbisk LOADSTEERv1=resourceLOADSTEERv1DatacenterImport\n"));
  terraform.Env.erase("TF_LOG");
  // Terraform refuses to import to an address that is already in state, so the first import has to
  // be forgotten before the second.
  terraform.Run({"state", "rm", kWest});
  Import(Datacenter("east", R"(continent = "EU")") + Datacenter("west", "country = \"US\""), kWest, west_id);
  EXPECT_THAT(State(kWest), HasMembers(R"({"domain": "shop.example", "country": "US", "wait_on_complete": true})"));

  Destroy();
  EXPECT_THAT(domain().Datacenters, IsEmpty());
}

// With an interval of 5 and a timeout of 300 there are 300 / 5 = 60 sleeps. One poll comes before
// the first sleep and one after each, which makes 61. Running out of time is not an error: the
// apply succeeds and the datacenter is in state.
TEST_F(LoadsteerDatacenter, APendingChangeIsPolledSixtyOneTimesAndCountsAsMade) {
  // Far more than the 61 polls, so the change never completes within the timeout.
  shop.PendingPolls = 1000;
  terraform.Env["TF_LOG"] = "debug";
  const std::string log = Apply(Datacenter("east")).Log;
  EXPECT_EQ(loadsteer.StatusRequests, 61);
  for (const char* line : {"WAIT: Sleep Interval [5]", "WAIT: Sleep Timeout [300]", "WAIT: Sleep Time Remaining [295]",
                           "WAIT: Sleep Time Remaining [0]", "WAIT: Return TIMED OUT", "Datacenter Create pending"}) {
    EXPECT_THAT(log, HasSubstr(line));
  }
  // The remaining time ends at exactly 0; one more round would log -5.
  EXPECT_THAT(log, Not(HasSubstr("WAIT: Sleep Time Remaining [-5]")));
  terraform.Env.erase("TF_LOG");
  EXPECT_THAT(State(kEast), HasMembers(R"({"nickname": "east"})"));

  shop.PendingPolls = 0;
  // Starts the count afresh, so that the next check sees only the update. With wait_on_complete
  // off, that update must not ask for the status at all.
  loadsteer.StatusRequests = 0;
  Apply(Datacenter("east", "wait_on_complete = false\ncity = \"Oslo\""));
  EXPECT_EQ(loadsteer.StatusRequests, 0);
}

// The platform leaves an empty server list out, and the state has none: that is no change.
TEST_F(LoadsteerDatacenter, AnEmptyServerListIsNoChange) {
  Apply(Datacenter("east", R"(default_load_object {
        load_object  = "/load"
        load_servers = []
      })"));
  // Confirms that the sandbox did drop the key, without which this test would not cover the case
  // it is named for.
  EXPECT_FALSE(Stored(State(kEast)["datacenter_id"])["defaultLoadObject"].contains("loadServers"));
}

// Denies a create, an update and a delete in turn. Each text holds a percent sign, which has to
// reach the user unchanged.
TEST_F(LoadsteerDatacenter, ADenialFailsEveryWriteWithThePlatformsWords) {
  shop.Denial = "Change denied: 100% of targets unreachable";
  EXPECT_THAT(ApplyFails(Datacenter("east")), HasError("Change denied: 100% of targets unreachable"));
  // A refused create leaves nothing in state, whereas after the refused delete below the
  // datacenter is still there.
  EXPECT_TRUE(State(kEast).is_null());

  shop.Denial.clear();
  Apply(Datacenter("east"));
  shop.Denial = "Denied: update 50%";
  EXPECT_THAT(ApplyFails(Datacenter("east", "city = \"Oslo\"")), HasError("Denied: update 50%"));
  shop.Denial = "Denied: delete 50%";
  EXPECT_THAT(DestroyFails(), HasError("Denied: delete 50%"));
  EXPECT_FALSE(State(kEast).is_null());
  shop.Denial.clear();
}

// The create itself was accepted and only the wait failed, so the datacenter exists on the
// platform. It has to stay in state, marked as tainted, or Terraform would lose track of it.
TEST_F(LoadsteerDatacenter, AFailedWaitLeavesTheNewDatacenterTainted) {
  constexpr char kStatus[] = "GET /config-loadsteer/v1/domains/shop.example/status/current";
  sandbox.Inject(kStatus, Fault::Status(500, "status lost"));
  EXPECT_THAT(ApplyFails(Datacenter("east")), HasError("Datacenter Create failed"));
  EXPECT_TRUE(Tainted(kEast));
  EXPECT_THAT(domain().Datacenters, SizeIs(1));

  // Statuses are told apart exactly.
  sandbox.Inject(kStatus, Fault::Answer({.Status = 200, .Body = R"({"propagationStatus": "complete"})"}).Always());
  // The status complete in small letters is not COMPLETE, so it is reported as unknown instead of
  // ending the wait.
  EXPECT_THAT(ApplyFails(Datacenter("east")),
              HasError("unknown propagationStatus while waiting for change completion"));
}

// The platform has the datacenter once its create is answered: a stop in the wait keeps it, read back, and a stop in a
// delete's wait forgets it.
TEST_F(LoadsteerDatacenter, ACtrlCInAWaitKeepsWhatThePlatformAccepted) {
  constexpr char kStatus[] = "GET /config-loadsteer/v1/domains/shop.example/status/current";
  // Keeps the change pending for the whole test step; together with the delay on status requests,
  // this makes sure that the interrupt lands in the wait.
  shop.PendingPolls = 1000;
  sandbox.Inject(kStatus, Fault::Delay(std::chrono::milliseconds(100)).Always());
  terraform.Configure(Datacenter("east"));
  BackgroundRun create = terraform.StartApply();
  // Status requests follow an accepted create, so by the third one the datacenter exists and the
  // wait is under way.
  sandbox.AwaitRequests(kStatus, 3);
  create.Interrupt();
  create.Wait();
  EXPECT_THAT(domain().Datacenters, SizeIs(1));
  EXPECT_FALSE(Tainted(kEast));
  EXPECT_EQ(State(kEast)["id"], fmt::format("shop.example:{}", domain().Datacenters.begin()->first));
  EXPECT_EQ(State(kEast)["servermonitor_pool"], "pool-shop.example");  // Read back after the stop.
  shop.PendingPolls = 0;
  // Nothing is left to do after the stop: the datacenter is neither made a second time nor
  // replaced.
  ExpectEmptyPlan(Datacenter("east"));
  EXPECT_THAT(domain().Datacenters, SizeIs(1));

  shop.PendingPolls = 1000;
  // Without this, the three status requests of the create would satisfy the next AwaitRequests
  // before the destroy had begun to wait.
  sandbox.ClearRequests();
  BackgroundRun destroy = terraform.StartApply({"-destroy"});
  sandbox.AwaitRequests(kStatus, 3);
  destroy.Interrupt();
  destroy.Wait();
  EXPECT_TRUE(State(kEast).is_null());
  EXPECT_THAT(domain().Datacenters, IsEmpty());
}

// Datacenters are made one at a time; one still waiting its turn at a stop sends nothing.
TEST_F(LoadsteerDatacenter, ACreateWaitingForAnotherIsNotSentAfterAStop) {
  constexpr char kStatus[] = "GET /config-loadsteer/v1/domains/shop.example/status/current";
  constexpr char kCreate[] = "POST /config-loadsteer/v1/domains/shop.example/datacenters";
  shop.PendingPolls = 1000;
  sandbox.Inject(kStatus, Fault::Delay(std::chrono::milliseconds(100)).Always());
  terraform.Configure(Datacenter("east") + Datacenter("west"));
  BackgroundRun run = terraform.StartApply();
  // Five polls give the second create ample time to be sent if it did not wait for the first.
  sandbox.AwaitRequests(kStatus, 5);
  EXPECT_THAT(sandbox.Requests(kCreate), SizeIs(1));
  run.Interrupt();
  run.Wait();
  // Still one after the stop: the waiting create gave up its turn instead of using it.
  EXPECT_THAT(sandbox.Requests(kCreate), SizeIs(1));
  EXPECT_THAT(domain().Datacenters, SizeIs(1));
}

// Covers a missing nickname, an import id without a datacenter number, and a move to another
// domain.
TEST_F(LoadsteerDatacenter, BadInputIsRefusedBeforeAnyWrite) {
  EXPECT_THAT(ApplyFails(R"(resource "orbisk_loadsteer_datacenter" "east" { domain = "shop.example" })"),
              HasError("value not found: nickname"));
  EXPECT_THAT(ImportFails(Datacenter("east"), kEast, "shop.example"),
              HasError("Invalid Datacenter resource ID", "The ID should be of the form 'domain:datacenterID'."));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // The target domain exists, so the move is refused for being a move and not for want of a
  // domain.
  loadsteer.AddDomain("other.example");
  Apply(Datacenter("east"));
  // Taken after the create, so that an equal count later proves that the refused move wrote
  // nothing.
  const size_t writes = sandbox.Writes().size();
  const std::string moved = Datacenter("east", "", "other.example");
  EXPECT_THAT(ApplyFails(moved), HasError("once the datacenter is created, updating its domain is not allowed"));
  EXPECT_EQ(sandbox.Writes().size(), writes);
  // The plan still shows a plain update; the refusal comes only when it is applied.
  EXPECT_THAT(Plan(moved), testing::Contains(testing::Pair(kEast, "update")));
}

}  // namespace
}  // namespace orbisk::test
