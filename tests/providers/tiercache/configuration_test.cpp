/*
 * Runs Terraform with generated configuration text against a sandboxed platform and compares what
 * each run leaves behind. Stored() gives the platform's JSON, State() gives Terraform's, and the
 * sandbox keeps the requests that lie between them. Tests change the platform behind Terraform's
 * back by writing to tier_cache, or queue an answer with sandbox.Inject before the run that is to
 * meet it. The request record adds up over runs, so a test that counts the requests of a later
 * step calls ClearRequests first.
 */
#include "core/failed_read.h"
#include "tests/providers/tiercache/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

using TierCacheConfiguration = TierCacheTest;

// Stands in for Settings::more where a test needs a change of the timeouts and of nothing that the
// platform stores.
constexpr char kOneMinute[] = R"(timeouts { delete = "1m" })";

// Takes one configuration through create, equal respelling, update, import and destroy. The
// traffic type is a reference to the data source, so the 2 that the platform stores for "US East"
// and LIVE_VOD comes from the look-up and not from the default of 1.
TEST_F(TierCacheConfiguration, LivesFromALookUpToItsDeletion) {
  // The settings come by value, so setting the traffic type here changes only the copy; a caller
  // names just the members that differ from the defaults.
  const auto config = [](Settings settings) {
    settings.traffic_type = "data.orbisk_tiercache_location.it.traffic_type_id";
    return Configuration(settings) + Activation() + R"(
      data "orbisk_tiercache_location" "it" {
        location_name = "US East"
        traffic_type  = "LIVE_VOD"
      })";
  };
  Apply(config({}));
  // The platform holds the bare IDs "11" and "12", while the state below keeps "prp_11" and
  // "prp_12" as they were written.
  EXPECT_THAT(Stored(), HasMembers(R"({"status": "ACTIVE", "configName": "edge", "propertyIds": ["11", "12"],
      "locations": [{"trafficTypeId": 2, "capacity": {"value": 10, "unit": "GB"}}]})"));
  EXPECT_THAT(State(kConfiguration), HasMembers(R"({"id": 5000000001, "contract_id": "ctr_C-1",
      "property_ids": ["prp_11", "prp_12"], "retain_idle_objects": false, "notification_emails": [],
      "capacity_alerts_threshold": null, "revision": "64990346721844a852ab"})"));
  // The first write is the create. It asks for no activation, so the ACTIVE status above is the
  // work of the activation resource.
  EXPECT_EQ(sandbox.Writes().at(0).Query("activate"), "false");
  EXPECT_EQ(sandbox.Writes().at(0).Json()["contractId"], "ctr_C-1");

  // An ID with its prefix and one without are the same ID: "C-1" against a state of "ctr_C-1" must
  // plan nothing, least of all a replacement.
  ExpectEmptyPlan(config({.contract = R"("C-1")", .properties = R"(["11", "12"])"}));

  // Drops 11, adds 13 and mixes both spellings. The new properties give a new revision, which the
  // activation refers to, so both resources are updated.
  const std::string swapped = config({.properties = R"(["12", "prp_13"])"});
  EXPECT_EQ(Apply(swapped).Planned, (Actions{{kConfiguration, "update"}, {kActivation, "update"}}));
  EXPECT_THAT(Stored(), HasMembers(R"({"status": "ACTIVE", "propertyIds": ["12", "13"]})"));
  EXPECT_EQ(State(kConfiguration)["property_ids"], json({"12", "prp_13"}));

  // An import has no earlier spelling to keep, so the state takes the platform's bare IDs,
  // although this configuration says "prp_13".
  Import(swapped, kConfiguration, first_id);
  EXPECT_THAT(State(kConfiguration),
              HasMembers(R"({"contract_id": "C-1", "property_ids": ["12", "13"], "timeouts": null})"));
  Import(swapped, kActivation, first_id);

  // From here on only the requests of the destroy count. Two resources go but one write is sent,
  // since the activation's part ends in a warning that there is no deactivation.
  sandbox.ClearRequests();
  EXPECT_THAT(Destroy().Diagnostics,
              AllOf(HasWarning("Deletion May Not Succeed"), HasWarning("Deactivation is not Available")));
  EXPECT_THAT(tier_cache.Configurations, IsEmpty());
  EXPECT_THAT(sandbox.Writes(), SizeIs(1));
}

// The two plans are never applied, so both are compared with the same state.
TEST_F(TierCacheConfiguration, OnlyAnotherNameOrContractReplacesIt) {
  ApplyOnly(Configuration());
  const Actions replace = {{kConfiguration, "replace"}};
  EXPECT_EQ(Plan(Configuration({.name = R"("other")"})), replace);
  EXPECT_EQ(Plan(Configuration({.contract = R"("ctr_C-2")"})), replace);

  Apply(Configuration({.contract = R"("C-1")", .more = "retain_idle_objects = true\ncapacity_alerts_threshold = 75"}));
  EXPECT_THAT(Stored(), HasMembers(R"({"retainIdleObjects": true, "capacityAlertsThreshold": 75})"));
  // Leaving an option out has to reset it on the platform: true goes back to false, and 75 to
  // null, where a request that merely skipped them could leave the old values standing.
  Apply(Configuration());
  EXPECT_THAT(Stored(), HasMembers(R"({"retainIdleObjects": false, "capacityAlertsThreshold": null})"));
}

// A planned value that is known must be the value after the apply, or Terraform rejects the
// result. So the plan may not promise the old revision while a value that goes into it is unknown,
// whether that is a list element or a whole set of blocks.
TEST_F(TierCacheConfiguration, AnUnknownAtAnyDepthLeavesTheRevisionUnknown) {
  ApplyOnly(Configuration() + Activation());
  // The first member is what terraform_data.late takes as input, and the second uses its output.
  // The last case hides even the number of locations, since the for_each itself is unknown.
  const std::vector<std::pair<std::string, Settings>> cases = {
      {R"("13")", {.properties = R"(["prp_11", terraform_data.late.output])"}},
      {R"("a@example.com")", {.more = R"(notification_emails = ["b@example.com", terraform_data.late.output])"}},
      {R"(["west"])", {.more = R"(
        dynamic "location" {
          for_each = terraform_data.late.output
          content {
            comments        = location.value
            traffic_type_id = 3
            capacity {
              value = 1
              unit  = "TB"
            }
          }
        })"}},
  };
  // The resource "late" exists after the first round, but each round gives it another input, which
  // makes its output unknown again at plan.
  for (const auto& [late, settings] : cases) {
    // Read anew in each round, so a case is compared with the one before it and not with the first
    // apply.
    const json before = State(kConfiguration)["revision"];
    Apply(Configuration(settings) + Activation() + "\nresource \"terraform_data\" \"late\" { input = " + late + " }");
    EXPECT_NE(State(kConfiguration)["revision"], before) << late;
    EXPECT_EQ(State(kActivation)["revision"], State(kConfiguration)["revision"]) << late;
  }
  // The fixed location and the one made from "west".
  EXPECT_THAT(Stored()["locations"], SizeIs(2));
  // These were set by the second case, and the third leaves notification_emails out: an omitted
  // list keeps the addresses that the platform has.
  EXPECT_EQ(Stored()["notificationEmails"], json({"a@example.com", "b@example.com"}));
}

// The second step changes two things at once: it drops the timeouts block and turns the traffic
// type from 1 to 2. A check that looked at the timeouts or the revision alone would skip the
// request and lose the new type.
TEST_F(TierCacheConfiguration, TimeoutsAloneNeedNoRequestButHideNoOtherChange) {
  ApplyOnly(Configuration());
  sandbox.ClearRequests();
  EXPECT_THAT(Apply(Configuration({.more = kOneMinute})).Diagnostics,
              HasWarning("Update in Place: requested only timeout change; API won't be called"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // The revision leaves out the traffic type.
  EXPECT_THAT(Apply(Configuration({.traffic_type = "2"})).Diagnostics, Not(HasWarning("Update in Place")));
  EXPECT_EQ(Stored()["locations"][0]["trafficTypeId"], 2);
}

// An omitted list stays null in the state and a written [] stays [], whichever of the two the
// platform answers with. Otherwise the result would differ from the plan, and Terraform would fail
// the apply.
TEST_F(TierCacheConfiguration, HavingNoAddressesKeepsItsForm) {
  tier_cache.NoEmails = nullptr;
  Apply(Configuration());
  EXPECT_EQ(State(kConfiguration)["notification_emails"], nullptr);

  tier_cache.NoEmails = json::array();
  // The other traffic type forces an update, so that the platform's changed answer is met by a
  // write.
  Apply(Configuration({.traffic_type = "2"}));
  EXPECT_EQ(State(kConfiguration)["notification_emails"], nullptr);

  tier_cache.NoEmails = nullptr;
  Apply(Configuration({.more = "notification_emails = []"}));
  EXPECT_EQ(State(kConfiguration)["notification_emails"], json::array());
}

// Unlike an omitted list after a create, which stays null, an import has no earlier value to
// follow, so it has to fit a configuration that says [].
TEST_F(TierCacheConfiguration, AnImportTakesThePlatformsEmptyListOfAddresses) {
  ApplyOnly(Configuration());
  Import(Configuration({.more = "notification_emails = []"}), kConfiguration, first_id);
}

TEST_F(TierCacheConfiguration, AddressesSavedInAnotherOrderAreNoChange) {
  const std::string addresses = "notification_emails = [\"a@example.com\", \"b@example.com\"]\n";
  ApplyOnly(Configuration({.more = addresses}));
  // Reorders the list on the platform itself, so the next refresh reads b before a while the
  // configuration still says a before b.
  Stored()["notificationEmails"] = {"b@example.com", "a@example.com"};
  sandbox.ClearRequests();
  ExpectEmptyPlan(Configuration({.more = addresses}));
  // The timeouts do change here, and the new order must not turn that into a request.
  Apply(Configuration({.more = addresses + kOneMinute}));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// "11" and "prp_11" name one property. The create gets two spellings of it, and the update gets
// three entries that come to two properties, "11" and "12".
TEST_F(TierCacheConfiguration, APropertyNamedTwiceIsSentOnce) {
  Apply(Configuration({.properties = R"(["11", "prp_11"])"}));
  Apply(Configuration({.properties = R"(["11", "prp_11", "12"])"}));
  EXPECT_EQ(Stored()["propertyIds"], json({"11", "12"}));
}

TEST_F(TierCacheConfiguration, ARefreshShowsDriftAndDeletion) {
  ApplyOnly(Configuration());
  // Changed on the platform alone: the refresh has to see 13 in place of 12, and the update has to
  // put 12 back.
  Stored()["propertyIds"] = {"11", "13"};
  EXPECT_EQ(Apply(Configuration()).Planned, (Actions{{kConfiguration, "update"}}));
  EXPECT_EQ(Stored()["propertyIds"], json({"11", "12"}));

  Stored()["multiCdnSettings"] = json::object();
  EXPECT_THAT(PlanFails(Configuration()), HasError("Configuration Contains Multi CDN Settings"));

  tier_cache.Configurations.clear();
  // A 404 that does not come from the platform's own handler is no proof of deletion. If it were
  // taken as one, the state would drop a configuration that may still exist, so the plan fails
  // instead.
  sandbox.Inject(kGetOne, Fault::Status(404, "no such gateway route"));
  EXPECT_THAT(PlanFails(Configuration()), HasError("Reading Configuration Failed", HasSubstr("no such gateway route")));
  // The injected answer is used up, so this read gets the platform's own answer for a missing
  // configuration, and only that leads to a new create.
  EXPECT_EQ(Plan(Configuration()), (Actions{{kConfiguration, "create"}}));
}

TEST_F(TierCacheConfiguration, ARefusedWriteLeavesTheStateAsItWas) {
  // The client lets 99 pass, and it is the platform that finds no location for it, so the refusal
  // comes from a request that was really sent.
  const std::string refused = Configuration({.traffic_type = "99"});
  EXPECT_THAT(ApplyFails(refused), HasError("Create Failed", HasSubstr("no location has the traffic type 99")));
  EXPECT_EQ(State(kConfiguration), nullptr);

  ApplyOnly(Configuration());
  // Kept whole, so that a refused update which stored even one of the new values would show.
  const json before = State(kConfiguration);
  EXPECT_THAT(ApplyFails(refused), HasError("Update Failed", HasSubstr("update configuration: API error")));
  EXPECT_EQ(State(kConfiguration), before);
}

// The platform makes the configuration, so the state must name it.
TEST_F(TierCacheConfiguration, ACtrlCWhileItIsMadeKeepsItInState) {
  // The delay holds the create open. AwaitRequests then makes sure that the request has arrived
  // before the interrupt; an earlier interrupt could end the run with nothing made.
  sandbox.Inject("POST /tier-cache/v1/configurations", Fault::Delay(std::chrono::seconds(2)));
  terraform.Configure(Configuration());
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests("POST /tier-cache/v1/configurations");
  run.Interrupt();
  run.Wait();
  EXPECT_THAT(State(kConfiguration), HasMembers(R"({"id": 5000000001, "config_name": "edge"})"));
  // An empty plan shows that the interrupted run left a complete state, with nothing to create
  // again or to update.
  ExpectEmptyPlan(Configuration());
  Destroy();
  EXPECT_THAT(tier_cache.Configurations, IsEmpty());
}

// Holds the name "edge" and the contract ctr_C-1 from the defaults of Settings, so a change of
// those defaults has to be made here too.
constexpr char kNoIDWayOut[] =
    "the answer names no configuration, although one may have been saved. This state does not name it, so the next "
    "apply makes another. Look for the configuration named \"edge\" in the contract ctr_C-1 first: the data source "
    "`orbisk_tiercache_configurations` lists each with its ID. If it is there, run `terraform import <its address> "
    "<its ID>` to manage it here; if it is not, the next apply makes it.";

// Terraform would store such an answer all the same, and lose the configuration that the state names.
TEST_F(TierCacheConfiguration, AnAnswerOfNoOrAnotherConfigurationChangesNoState) {
  for (const std::string body : {"{}", "null"}) {
    // This answer takes the place of the platform's handler, so nothing is saved, and the create
    // further down makes the first configuration.
    sandbox.Inject("POST /tier-cache/v1/configurations", Fault::Answer({.Status = 201, .Body = body}));
    EXPECT_THAT(ApplyFails(Configuration()), HasError("Create Failed", kNoIDWayOut)) << body;
    EXPECT_EQ(State(kConfiguration), nullptr);
  }

  ApplyOnly(Configuration());
  const json before = State(kConfiguration);
  // The first two bodies hold no ID, and the third holds 5000000002 where 5000000001 was updated.
  // None may be taken as the result of this update.
  for (const std::string body : {"{}", "null", R"({"configId": 5000000002})"}) {
    sandbox.Inject("PUT /**", Fault::Answer({.Status = 200, .Body = body}));
    EXPECT_THAT(ApplyFails(Configuration({.traffic_type = "2"})),
                HasError("Update Failed", HasSubstr("the answer names the configuration ")))
        << body;
    EXPECT_EQ(State(kConfiguration), before);
  }

  // A success without an ID reads as configuration 0. It is neither the one asked for nor a sign
  // of deletion, so the state must stay.
  sandbox.Inject(kGetOne, Fault::Answer(Ok(json::object())));
  EXPECT_THAT(ApplyFails(Configuration()),
              HasError("Reading Configuration Failed", "the answer names the configuration 0, not 5000000001"));
  EXPECT_EQ(State(kConfiguration), before);
  // The updates above were answered before they reached the platform, so it still holds traffic
  // type 1 and there is nothing to plan.
  ExpectEmptyPlan(Configuration());
}

// The platform saved it and answered without its ID: the way out finds it and takes it, and no second one is made.
TEST_F(TierCacheConfiguration, AConfigurationSavedWithoutItsIDIsFoundAndImportedAsTheErrorSays) {
  // AfterHandler lets the platform save the configuration first and replaces only its answer, so
  // one exists that no state names.
  sandbox.Inject("POST /tier-cache/v1/configurations", Fault::Answer({.Status = 201, .Body = "{}"}).AfterHandler());
  EXPECT_THAT(ApplyFails(Configuration()), HasError("Create Failed", kNoIDWayOut));
  EXPECT_EQ(State(kConfiguration), nullptr);
  ASSERT_THAT(tier_cache.Configurations, SizeIs(1));

  // Follows the error's advice: list the configurations and pick the ID by the name "edge".
  const std::string listed = R"(
    data "orbisk_tiercache_configurations" "all" {}
    output "ids" {
      value = [for c in data.orbisk_tiercache_configurations.all.configurations : c.id if c.config_name == "edge"]
    })";
  ApplyOnly(listed);
  EXPECT_EQ(Output("ids"), json::array({TierCache::kFirstID}));

  Import(Configuration(), kConfiguration, first_id);
  // Still one, so the import took over the saved configuration and made no other.
  EXPECT_THAT(tier_cache.Configurations, SizeIs(1));
  Destroy();
  EXPECT_THAT(tier_cache.Configurations, IsEmpty());
}

// All the mistakes have to come out of one plan, so that none hides another. The location in
// `more` stands beside the complete default one, and it alone causes the error about the capacity.
TEST_F(TierCacheConfiguration, MistakesAreFoundBeforeAnyRequest) {
  const auto found = PlanFails(Configuration({.name = R"("")", .properties = "[null]", .more = R"(
    capacity_alerts_threshold = 49
    timeouts { delete = "soon" }
    location {
      comments        = "no capacity"
      traffic_type_id = 2
    })"}));
  EXPECT_THAT(found, AllOf(HasError("config_name"), HasError("property_ids"), HasError("capacity_alerts_threshold"),
                           HasError("Invalid Timeout"), HasError("capacity must be configured")));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// A traffic type of 0 and no properties, which the page says, are warned of at plan and refused at apply before any
// request, at a create and at an update; one known only at apply is left to the apply.
TEST_F(TierCacheConfiguration, ATrafficTypeOrPropertiesThatTheClientRefusesAreWarnedOfAtPlan) {
  // Terraform finds the one block of a set that the configuration holds one of: a member of the only location is warned
  // of at its own line.
  const struct {
    // One mistake, told twice: `warning` is the plan's text with the attribute's path, `line` is
    // the source text that the warning must point at, and `refusal` is the client's own wording at
    // the apply.
    Settings settings;
    std::string warning, line, refusal;
  } cases[] = {
      {{.traffic_type = "0"},
       "location.traffic_type_id: cannot be blank",
       "traffic_type_id = 0",
       "TrafficTypeID: cannot be blank"},
      {{.properties = "[]"}, "property_ids: cannot be blank", "property_ids ", "PropertyIDs: cannot be blank"},
  };
  // Runs at a create and again at an update, where only the error's summary differs. It ends by
  // expecting no write at all, so requests of earlier steps must be cleared before it is called.
  const auto each = [&](const std::string& failure) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.warning);
      const std::string config = Configuration(c.settings);
      EXPECT_THAT(PlanOutcome(config).Diagnostics,
                  HasWarningAt("The apply will refuse this value: " + c.warning, c.line));
      EXPECT_THAT(ApplyFails(config), HasError(failure, HasSubstr(c.refusal)));
    }
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
  };
  each("Create Failed");
  ApplyOnly(Configuration());
  // Removes the create just made, which the count in the lambda would otherwise find.
  sandbox.ClearRequests();
  each("Update Failed");
  EXPECT_THAT(PlanOutcome(Configuration()).Diagnostics, IsEmpty());
  // The same 0 as in the first case, but as the output of a resource not yet created it is unknown
  // to the plan, which must stay silent.
  const std::string later = R"(
    resource "terraform_data" "type" {
      input = 0
    })";
  EXPECT_THAT(PlanOutcome(later + Configuration({.traffic_type = "terraform_data.type.output"})).Diagnostics,
              IsEmpty());
}

TEST_F(TierCacheConfiguration, ACapacityThatTheClientRefusesIsWarnedOfAtPlan) {
  // An empty `warned` means that plan and apply use the same words. They differ for 0, which the
  // client calls blank, while the plan names the bound: at least 1.
  const struct {
    std::string capacity;
    std::string words;
    std::string warned;  // Where the warning says the bound that a blank value is outside.
  } cases[] = {
      {"0", "cannot be blank", "must be no less than 1"},
      {"-1", "must be no less than 1"},
      {"10000000001", "must be no greater than 10000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    const std::string config = Configuration({.capacity = c.capacity});
    EXPECT_THAT(PlanOutcome(config).Diagnostics,
                HasWarning("The apply will refuse this value: location.capacity.value: " +
                           (c.warned.empty() ? c.words : c.warned)));
    EXPECT_THAT(ApplyFails(config), HasError("Create Failed", HasSubstr("Value: " + c.words)));
  }
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // An update is refused as a create is, and the destroy, which plans the configuration first, goes on.
  ApplyOnly(Configuration());
  sandbox.ClearRequests();
  // One above the largest value, 10000000000. Both are too big for 32 bits, so this also needs the
  // number to be carried in a wider type.
  const std::string refused = Configuration({.capacity = "10000000001"});
  EXPECT_THAT(PlanOutcome(refused).Diagnostics,
              HasWarning("The apply will refuse this value: location.capacity.value: must be no greater than "
                         "10000000000"));
  EXPECT_THAT(ApplyFails(refused), HasError("Update Failed", HasSubstr("must be no greater than 10000000000")));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  Destroy();
  EXPECT_THAT(tier_cache.Configurations, IsEmpty());

  // The largest value is taken, and one known only at apply is left to the apply.
  EXPECT_THAT(PlanOutcome(Configuration({.capacity = "10000000000"})).Diagnostics, IsEmpty());
  const std::string later = R"(
    resource "terraform_data" "capacity" {
      input = 0
    })";
  EXPECT_THAT(PlanOutcome(later + Configuration({.capacity = "terraform_data.capacity.output"})).Diagnostics,
              IsEmpty());
}

TEST_F(TierCacheConfiguration, ADeletionThatDoesNotEndStaysInTheStateAndIsResumed) {
  // Four polls 30 s apart span 90 s, and a fifth would come 120 s or more after the start, past
  // the limit of 119 s.
  ApplyOnly(Configuration({.more = R"(timeouts { delete = "119s" })"}));
  sandbox.Inject("DELETE /**", Fault::Status(403, "another reason"));
  EXPECT_THAT(DestroyFails(), HasError("Deletion Failed", HasSubstr("another reason")));

  // More pending reads than the six that the next destroy makes, so its time runs out before the
  // deletion ends.
  tier_cache.PendingReads = 7;
  sandbox.ClearRequests();
  EXPECT_THAT(DestroyFails(), HasError("Deletion Terminated", "context terminated the wait for deletion to finish"));
  EXPECT_THAT(sandbox.Requests(kGetOne), SizeIs(6));  // The refresh, the check, and four polls 30 s apart.
  // The entry must survive, since the next destroy needs it to take up the wait.
  EXPECT_NE(State(kConfiguration), nullptr);

  // The refresh and the check pass, so the 500 meets the first poll, and one failed poll must not
  // end the wait.
  sandbox.Inject(kGetOne, Fault::Status(500).Skip(2));
  Destroy();
  // Counts both destroys since the clearing: the one that ran out of time sent the deletion, and
  // the resumed one only waited for it.
  EXPECT_THAT(sandbox.Writes(), SizeIs(1));
  EXPECT_THAT(tier_cache.Configurations, IsEmpty());
}

TEST_F(TierCacheConfiguration, ARefusedDeletionOnlyForgetsIt) {
  ApplyOnly(Configuration());
  // Lets the refresh pass and answers the read after it. At that point even the platform's own
  // not-found is an error and not a finished deletion.
  sandbox.Inject(kGetOne, Fault::Answer(Problem(404, "gone", {{"type", "/tier-cache/error-types/not-found"}})).Skip(1));
  EXPECT_THAT(DestroyFails(), HasError("Error Retreiving Configutation", HasSubstr("gone")));

  // Now the platform refuses the deletion itself. Unlike the 403 for another reason in the test
  // before, this ends in a warning: the state forgets the configuration and the platform keeps it.
  tier_cache.MayDelete = false;
  EXPECT_THAT(Destroy().Diagnostics, HasWarning("To completely remove this configuration [id=5000000001], contact"));
  EXPECT_EQ(State(kConfiguration), nullptr);
  EXPECT_THAT(tier_cache.Configurations, SizeIs(1));
}

// The refusal of a configuration that has Multi CDN settings stops every plan; each way past it that its detail names
// works as it says.
TEST_F(TierCacheConfiguration, MultiCDNSettingsAtReadNameTheWaysPastThem) {
  for (const bool forget : {true, false}) {
    SCOPED_TRACE(forget ? "state rm" : "destroy -target");
    // The round with `state rm` leaves its configuration on the platform, and the next round
    // expects to find exactly one.
    tier_cache.Configurations.clear();
    Apply(Configuration());
    ASSERT_THAT(tier_cache.Configurations, SizeIs(1));
    // Taken by position, since Stored() looks under the first ID, which the configuration of the
    // second round need not have.
    tier_cache.Configurations.begin()->second["multiCdnSettings"] = json::object();
    const Diagnostics refused = PlanFails(Configuration());
    EXPECT_THAT(refused, HasError("Configuration Contains Multi CDN Settings",
                                  fmt::format("Tier Cache Configuration resource does not currently support Mutli CDN "
                                              "settings. This error is caused by a configuration drift. Make sure to "
                                              "remove Mutli CDN settings before continuing.\n\n{}",
                                              kUnmanageable)));
    terraform.Configure(Configuration());
    // A plain destroy refreshes first and so meets the same refusal.
    EXPECT_FALSE(terraform.Destroy().Succeeded());
    if (forget) {
      terraform.Forget(kConfiguration);
      ExpectEmptyPlan("");
      EXPECT_THAT(tier_cache.Configurations, SizeIs(1));
    } else {
      // Without the refresh the settings are not read while planning, so the refusal does not
      // arise and the deletion goes ahead.
      ASSERT_TRUE(
          terraform.Apply({"-destroy", "-target=" + std::string(kConfiguration), "-refresh=false"}).Succeeded());
      EXPECT_THAT(tier_cache.Configurations, IsEmpty());
    }
    EXPECT_EQ(State(kConfiguration), nullptr);
  }
}

TEST_F(TierCacheConfiguration, ImportRefusesWhatItCannotManage) {
  // Put on the platform directly, under the first ID. The three imports then fail at different
  // stages: "12a" is no number, "12" is a number that no configuration has, and the last one
  // exists but holds Multi CDN settings.
  tier_cache.Add({{"multiCdnSettings", json::object()}});
  EXPECT_THAT(ImportFails(Configuration(), kConfiguration, "12a"),
              HasError("Incorrect ID", R"(parsing "12a": invalid syntax: The ID should be of the form 'configID'.)"));
  EXPECT_THAT(ImportFails(Configuration(), kConfiguration, "12"), HasError("Cannot Find Configuration"));
  EXPECT_THAT(ImportFails(Configuration(), kConfiguration, first_id),
              HasError("Cannot Import", "Importing configuration with Multi CDN is not supported"));
}

}  // namespace
}  // namespace orbisk::test
