// The life of one stream: its requests, its waits, and what is refused before any request.
#include "tests/providers/logpipe/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Le;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

class LogpipeStream : public LogpipeTest {};

// One stream is carried through its life, each step starting from what the last one left. The
// requests are cleared between steps so that a count speaks of one step alone.
TEST_F(LogpipeStream, AStreamIsMadeActiveChangedAndDestroyed) {
  logpipe.ReverseFields = true;  // Under the JSON format the order of the fields is free.
  Apply(StreamConfig());
  const auto created = sandbox.Requests(kCreate);
  // An ASSERT and not an EXPECT, as created[0] below must not be read from an empty vector.
  ASSERT_THAT(created, SizeIs(1));
  EXPECT_EQ(created[0].Target, "/logpipe-config-api/v2/log/streams?activate=true");
  // The prefixes are gone from the body: "grp_12" is sent as the number 12, "prp_7" as 7 and
  // "ctr_C-1" as "C-1". The "ob" and "lp" are defaults, since the configuration names neither, and
  // the interval of 30 comes from the fixture's block.
  EXPECT_EQ(created[0].Json(), json::parse(R"({
      "contractId": "C-1", "datasetFields": [{"datasetFieldId": 1000}, {"datasetFieldId": 1002},
      {"datasetFieldId": 1003}],
      "destination": {"destinationType": "S3", "accessKey": "AKIA-ONE", "bucket": "logs", "displayName": "to S3",
                      "path": "edge/logs", "region": "us-east-1", "secretAccessKey": "s3cr3t-one"},
      "deliveryConfiguration": {"format": "JSON", "frequency": {"intervalInSeconds": 30},
                                "uploadFilePrefix": "ob", "uploadFileSuffix": "lp"},
      "groupId": 12, "properties": [{"propertyId": 7}], "streamName": "edge"})"));
  EXPECT_EQ(Only().Status, "ACTIVATED");
  const int64_t id = Only().ID;
  // The configuration lists 1000, 1002, 1003, and the state holds the reverse because
  // ReverseFields is set. compress_logs is true here although the create's body has no such
  // member.
  EXPECT_THAT(State(kStream), HasMembers(json{
                                  {"id", std::to_string(id)},
                                  {"active", true},
                                  {"group_id", "12"},
                                  {"properties", {"7"}},
                                  {"dataset_fields", {1003, 1002, 1000}},  // As the platform gives them.
                                  {"product_id", "FLC"},
                                  {"stream_version", 1},
                                  {"s3_connector", {{{"access_key", "AKIA-ONE"}, {"compress_logs", true}}}},
                              }));
  // The whole text is compared, with its indentation and the newline at each end. The stream's id
  // stands in it as a bare number, not as a string.
  EXPECT_EQ(State(kStream)["propctl_json"].get<std::string>(),
            fmt::format("\n{{\n    \"name\": \"Logpipe Rule\",\n    \"children\": [],\n    \"behaviors\": [\n"
                        "        {{\n            \"name\": \"logpipe\",\n            \"options\": {{\n"
                        "                \"streamType\": \"LOG\",\n                \"logEnabled\": true,\n"
                        "                \"logStreamName\": {},\n                \"samplingPercentage\": 100\n"
                        "            }}\n        }}\n    ],\n    \"criteria\": [],\n"
                        "    \"criteriaMustSatisfy\": \"all\"\n}}\n",
                        id));

  // Looking past the order must not hide a change of the set: one field swapped for another, and
  // then one left out, each have to plan an update.
  EXPECT_EQ(Plan(StreamConfig({.fields = "[1000, 1002, 1001]"})), (Actions{{kStream, "update"}}));
  EXPECT_EQ(Plan(StreamConfig({.fields = "[1000, 1002]"})), (Actions{{kStream, "update"}}));

  sandbox.ClearRequests();
  Apply(StreamConfig({.name = "edge 2"}));
  ASSERT_THAT(sandbox.Requests(kUpdate), SizeIs(1));
  // The stream stays active through the update, so the activation goes along in the query of the
  // PUT.
  EXPECT_EQ(sandbox.Requests(kUpdate)[0].Query("activate"), "true");
  EXPECT_EQ(sandbox.Requests(kUpdate)[0].Json()["contractId"], "C-1");  // As the state holds it.
  EXPECT_EQ(Only().Configuration["streamName"], "edge 2");
  EXPECT_EQ(Only().Status, "ACTIVATED");

  sandbox.ClearRequests();
  Apply(StreamConfig({.active = "false", .name = "edge 2"}));
  // Only the active flag changed, so the one request is the deactivation and no configuration is
  // sent.
  EXPECT_THAT(sandbox.Requests(kDeactivate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kUpdate), IsEmpty());
  EXPECT_EQ(Only().Status, "DEACTIVATED");

  std::string changed = kS3;
  // The count of 10 is the length of "s3cr3t-one", so the quotes around the value stay in place.
  changed.replace(changed.find("s3cr3t-one"), 10, "s3cr3t-two");
  Apply(StreamConfig({.active = "false", .name = "edge 2", .connector = changed}));
  ASSERT_THAT(sandbox.Requests(kUpdate), SizeIs(1));
  // An update of an inactive stream must not start it, hence "false" in the query. The new secret
  // alone is enough to make the plan send this update.
  EXPECT_EQ(sandbox.Requests(kUpdate)[0].Query("activate"), "false");
  EXPECT_EQ(Only().Configuration["destination"]["secretAccessKey"], "s3cr3t-two");
  EXPECT_EQ(State(kStream)["s3_connector"][0]["secret_access_key"], "s3cr3t-two");

  sandbox.ClearRequests();
  Destroy();
  // The stream was already deactivated two steps earlier, so the destroy goes straight to the
  // delete. The destroy of an active one is covered by the import test.
  EXPECT_THAT(sandbox.Requests(kDeactivate), IsEmpty());
  EXPECT_THAT(sandbox.Requests(kDelete), SizeIs(1));
  EXPECT_THAT(logpipe.Streams, IsEmpty());
}

// The same configuration is planned twice without an apply in between. With the answer reversed,
// 1003, 1002, 1000 differs from the 1000, 1002, 1003 that is configured, and the plan is an
// update; with the flag off the plan is empty. So the difference comes from the order that is read
// and from nothing else.
TEST_F(LogpipeStream, UnderTheStructuredFormatAReorderingIsAChange) {
  logpipe.ReverseFields = true;
  const std::string config = StreamConfig({.delivery = R"(format = "STRUCTURED"
        field_delimiter = "SPACE")"});
  ApplyOnly(config);
  EXPECT_EQ(Only().Configuration["deliveryConfiguration"]["fieldDelimiter"], "SPACE");
  EXPECT_EQ(Plan(config), (Actions{{kStream, "update"}}));
  logpipe.ReverseFields = false;
  ExpectEmptyPlan(config);
}

TEST_F(LogpipeStream, AnImportFillsAllButTheSecrets) {
  ApplyOnly(StreamConfig());
  const json before = State(kStream);
  ImportOnly(StreamConfig(), kStream, before["id"].get<std::string>());
  json imported = State(kStream);
  // Both keys come out as empty strings and not as missing members, so an import alone leaves the
  // state different from the configuration.
  EXPECT_EQ(imported["s3_connector"][0]["access_key"], "");
  EXPECT_EQ(imported["s3_connector"][0]["secret_access_key"], "");
  // Once they are known to be empty, the two keys are filled in from the earlier state, so that
  // one comparison covers all the other attributes. An attribute that an import fails to fill
  // shows up there.
  for (json* state : {&imported}) {
    (*state)["s3_connector"][0]["access_key"] = before["s3_connector"][0]["access_key"];
    (*state)["s3_connector"][0]["secret_access_key"] = before["s3_connector"][0]["secret_access_key"];
  }
  EXPECT_EQ(imported, before);
  // The empty keys in the state differ from the configured ones, so the first plan after an import
  // is an update. Applying it sends the keys again and brings the state in line.
  EXPECT_EQ(Plan(StreamConfig()), (Actions{{kStream, "update"}}));
  sandbox.ClearRequests();
  Apply(StreamConfig());
  ASSERT_THAT(sandbox.Requests(kUpdate), SizeIs(1));
  EXPECT_EQ(sandbox.Requests(kUpdate)[0].Json()["destination"]["accessKey"], "AKIA-ONE");

  sandbox.ClearRequests();
  Destroy();  // An active stream is deactivated, and deleted once it is.
  const std::string stream = "/logpipe-config-api/v2/log/streams/" + before["id"].get<std::string>();
  // ElementsAre fixes the order and the number: the deactivation comes first, then the delete, and
  // no other write is made.
  EXPECT_THAT(Writes(), ElementsAre("POST " + stream + "/deactivate", "DELETE " + stream));
  EXPECT_THAT(logpipe.Streams, IsEmpty());
}

// The wait is ended in two ways, by its own deadline and by an interrupt. Both times the platform
// has already taken the update, so the next apply has to finish the wait without sending the
// change again.
TEST_F(LogpipeStream, AnActivationWaitCutShortIsFinishedByTheNextApply) {
  const std::string more = R"(timeouts { default = "1h" })";
  Apply(StreamConfig({.more = more}));

  // While Hold is set the stream stays in ACTIVATING, so the wait cannot end by itself.
  logpipe.Hold = true;
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(StreamConfig({.name = "late", .more = more})),
              HasError("change status context terminated: context deadline exceeded"));
  EXPECT_EQ(Only().Status, "ACTIVATING");
  logpipe.Hold = false;
  Apply(StreamConfig({.name = "late", .more = more}));
  // The requests were cleared before the failed apply, so this count spans both. The one PUT
  // belongs to the apply that failed; the apply after it sent neither an update nor an activation.
  EXPECT_THAT(sandbox.Requests(kUpdate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
  EXPECT_EQ(Only().Status, "ACTIVATED");

  logpipe.Hold = true;
  sandbox.ClearRequests();
  sandbox.Inject(kRead, Fault::Stall().Skip(4));  // The refresh, the settled status, and two reads of the wait.
  terraform.Configure(StreamConfig({.name = "later", .more = more}));
  BackgroundRun run = terraform.StartApply();
  // Four reads pass and the fifth is left without an answer. Waiting for the fifth makes sure that
  // the interrupt lands inside the wait, and not in the refresh or before the update is sent.
  sandbox.AwaitRequests(kRead, 5);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, HasError("change status context terminated: context canceled"));
  // The stall and the hold both have to go before the next apply, or its reads and its wait would
  // be caught by them as well.
  sandbox.ClearFaults();
  logpipe.Hold = false;
  Apply(StreamConfig({.name = "later", .more = more}));
  EXPECT_THAT(sandbox.Requests(kUpdate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
  EXPECT_EQ(Only().Configuration["streamName"], "later");
}

// Reads are ten minutes apart, the first at once, for three hours unless the configuration says otherwise.
TEST_F(LogpipeStream, AWaitReadsEveryTenMinutesForThreeHours) {
  logpipe.Hold = true;
  // On a create the deadline gives a warning and not an error, and the id below is in the state
  // all the same.
  EXPECT_THAT(ApplyOnly(StreamConfig()).Diagnostics,
              HasWarning("change status context terminated: context deadline exceeded"));
  // Three hours hold eighteen steps of ten minutes. Reads at 0, 10 and so on up to 170 minutes
  // make 18, and the one due at 180 meets the deadline, so it may or may not go out.
  EXPECT_THAT(sandbox.Requests(kRead).size(), AllOf(Ge(18), Le(19)));
  EXPECT_EQ(State(kStream)["id"], std::to_string(Only().ID));
}

// A failed create would be tainted, and so replaced: the stream stays, untainted, and the next apply waits for it.
TEST_F(LogpipeStream, ACreateCutDuringItsWaitIsFinishedByTheNextApply) {
  // Expects a stream that the state holds and that is still activating. It lifts the hold and the
  // faults, and clears the requests, so that the three empty counts speak of this apply alone. The
  // same id afterwards shows that the stream was waited for and not replaced.
  const auto finished = [&](const std::string& config, const std::string& id) {
    logpipe.Hold = false;
    sandbox.ClearFaults();
    sandbox.ClearRequests();
    Apply(config);
    EXPECT_THAT(sandbox.Requests(kCreate), IsEmpty());
    EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
    EXPECT_THAT(sandbox.Requests(kUpdate), IsEmpty());
    EXPECT_EQ(State(kStream)["id"], id);
    EXPECT_EQ(Only().Status, "ACTIVATED");
  };

  logpipe.Hold = true;
  // A create has no refresh before it, so only one read is let through here, and the second one
  // stalls inside the wait.
  sandbox.Inject(kRead, Fault::Stall().Skip(1));
  terraform.Configure(StreamConfig());
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(kRead, 2);
  run.Interrupt();
  // The create was answered before the reads began, so the stream is on the platform by now, and
  // its id is needed for the words of the warning.
  const std::string id = std::to_string(Only().ID);
  EXPECT_THAT(run.Wait().Diagnostics,
              HasWarning("stream " + id + " is still activating: change status context terminated: context canceled"));
  EXPECT_EQ(State(kStream)["id"], id);
  finished(StreamConfig(), id);
  // The second half creates a stream of its own, and Only expects to find a single one.
  Destroy();

  const std::string in_time = StreamConfig({.more = R"(timeouts { default = "1h" })"});
  logpipe.Hold = true;
  // The same outcome by way of the deadline, shortened to an hour, where the first half used an
  // interrupt.
  EXPECT_THAT(ApplyOnly(in_time).Diagnostics, HasWarning("context deadline exceeded. The stream is kept"));
  finished(in_time, std::to_string(Only().ID));
}

// The deactivation that comes before such an update would be sent, and the update refused after it.
TEST_F(LogpipeStream, AnUpdateThatCannotBeSentDeactivatesNothing) {
  Apply(StreamConfig());
  sandbox.ClearRequests();
  // Two things change at once: the stream is to be inactive, which is a request of its own, and
  // the format now needs a delimiter that is not given. No write and a status still ACTIVATED show
  // that the check runs ahead of the deactivation too.
  EXPECT_THAT(
      ApplyFails(StreamConfig({.active = "false", .delivery = R"(format = "STRUCTURED")"})),
      HasError("updating stream: struct validation: StreamConfiguration.DeliveryConfiguration.Delimiter: cannot "
               "be blank."));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(Only().Status, "ACTIVATED");
}

TEST_F(LogpipeStream, MistakesAreRefusedBeforeAnyRequest) {
  // A case overrides only what its mistake needs, and the rest stays at the fixture's valid
  // defaults. No connector and two connectors get the same error, as exactly one is required. In
  // the datadog case only the prefix is written, so the message shows "x" beside the default "lp".
  // "grp_g" loses its prefix before it is parsed, which is why the error quotes "g".
  const struct {
    StreamSettings settings;
    std::string error;
  } cases[] = {
      {{.connector = ""}, "Invalid combination of arguments"},
      {{.connector = std::string(kS3) + R"(
        azure_connector {
          access_key     = "k"
          account_name   = "a"
          display_name   = "d"
          container_name = "c"
          path           = "p"
        })"},
       "Invalid combination of arguments"},
      {{.connector = R"(
        https_connector {
          authentication_type = "basic"
          display_name        = "d"
          endpoint            = "https://logs.example.com"
        })"},
       "expected authentication_type to be one of [NONE BASIC], got basic"},
      {{.delivery = R"(format = "JSON"
        upload_file_prefix = "x")",
        .connector = R"(
        datadog_connector {
          auth_token   = "t"
          display_name = "d"
          endpoint     = "https://logs.example.com"
        })"},
       "upload_file_prefix (x) / upload_file_suffix (lp) cannot be used with datadog_connector"},
      {{.connector = R"(
        gcs_connector {
          bucket               = "b"
          display_name         = "d"
          private_key          = "k"
          project_id           = "p"
          service_account_name = "s"
          compress_logs        = true
        })"},
       "Value for unconfigurable attribute"},
      {{.more = R"(notification_emails = ["not an address"])"}, "must be a valid email address"},
      {{.delivery = R"(format = "STRUCTURED")"},
       "creating stream: struct validation: StreamConfiguration.DeliveryConfiguration.Delimiter: cannot be blank."},
      {{.group = "grp_g", .properties = R"(["prp_p"])"}, R"("g")"},  // The group is read before the properties.
  };
  for (const auto& [settings, error] : cases) {
    EXPECT_THAT(ApplyFails(StreamConfig(settings)), HasError(error)) << error;
  }
  // Without a pattern this counts reads as well as writes, and it stands after the loop, so it
  // holds for all the cases together.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_EQ(State(kStream), nullptr);
}

// File names that a destination without them cannot take stop the plan, and with it every destroy that plans the
// block: of a new stream, whose words name the destroy of the rest, and of one that exists, whose words name the
// destroy of it alone, which deletes it as they say.
TEST_F(LogpipeStream, FileNamesThatItsDestinationCannotTakeNameTheWayPastThem) {
  // The argument goes on a line of its own after the format. An empty one leaves both file names
  // at their defaults, which this connector accepts.
  const auto datadog = [](std::string_view prefix) {
    return StreamConfig({.delivery = fmt::format("format = \"JSON\"\n{}", prefix), .connector = R"(
        datadog_connector {
          auth_token   = "t"
          display_name = "d"
          endpoint     = "https://logs.example.com"
        })"});
  };
  const std::string refused = datadog(R"(upload_file_prefix = "x")");
  constexpr char kRefusal[] = "upload_file_prefix (x) / upload_file_suffix (lp) cannot be used with datadog_connector";
  // Both ways out open with these words, and what follows tells them apart: a stream not yet made
  // may have its block removed, while an existing one is told how it can be kept.
  constexpr char kFix[] = "Leave `upload_file_prefix` and `upload_file_suffix` out, or set them to \"ob\" and \"lp\"";
  EXPECT_THAT(PlanFails(refused),
              HasError(HasSubstr(kRefusal), AllOf(StartsWith(std::string(kFix) + ", or remove its block."),
                                                  HasSubstr("`terraform destroy -refresh=false`"))));
  // The state now holds a stream, so the same refused configuration has to give the other advice.
  Apply(datadog(""));
  const testing::Matcher<const std::string&> way_out =
      AllOf(StartsWith(std::string(kFix) + " to keep this stream. A replacement does not get past it."),
            HasSubstr("`terraform destroy -target=<its address> -refresh=false` destroys the stream"));
  EXPECT_THAT(PlanFails(refused), HasError(HasSubstr(kRefusal), way_out));
  terraform.Configure(refused);
  // A plain destroy plans the block first and meets the same refusal, so the stream is still there
  // afterwards.
  EXPECT_THAT(terraform.Destroy().Diagnostics, HasError(HasSubstr(kRefusal), way_out));
  EXPECT_EQ(logpipe.Streams.size(), 1);
  // Follows the message to the letter: `terraform apply -destroy` is the long form of `terraform
  // destroy`, with the stream as its target and no refresh.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-target=" + std::string(kStream), "-refresh=false"}).Succeeded());
  EXPECT_TRUE(logpipe.Streams.empty());
  EXPECT_EQ(State(kStream), nullptr);
}

// The update would send no group, and the platform would keep the stream's: the plan warns of another group, and the
// apply refuses it before anything is sent, with whatever else changed; a replacement takes it.
TEST_F(LogpipeStream, AnotherGroupIsWarnedOfAndRefusedBeforeAnythingIsSent) {
  Apply(StreamConfig());
  const json before = State(kStream);
  Apply(StreamConfig({.group = "12"}));  // The same group, written without its prefix.
  // From here on no write may be seen until the replacement, so the create above has to be out of
  // the count.
  sandbox.ClearRequests();
  const std::string refusal =
      "group_id cannot be changed from 12 to grp_13: a stream stays in the group that it was created in";
  // A raw literal, for the quotes around 12, is joined by the compiler to the ordinary ones after
  // it. The break falls inside `<its address>`, so the space before it belongs to the text.
  const std::string way_out =
      R"(Set `group_id` back to "12" to keep this stream, or replace it with `terraform apply -replace=<its )"
      "address>`, which deletes this stream, deactivating it first, and then creates one in the new group, so a "
      "create that fails leaves no stream; with `lifecycle { create_before_destroy = true }` in its block the new "
      "stream, of the same name, is made first, and this one is kept if that fails. The replacement's plan shows "
      "this warning too, and its apply makes the change.";
  const Outcome planned = PlanOutcome(StreamConfig({.group = "grp_13"}));
  // The plan says update and not replace: another group does not force a replacement, which has to
  // be asked for.
  EXPECT_EQ(planned.Planned, (Actions{{kStream, "update"}}));
  EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this change: " + refusal, way_out));
  EXPECT_THAT(planned.Diagnostics, HasWarningAt(HasSubstr(refusal), "group_id"));
  // The new name alone could be applied. It goes along to show that the refusal holds back the
  // whole update, as the name "edge" below confirms.
  const std::string renamed = StreamConfig({.name = "renamed", .group = "grp_13"});
  const Diagnostics refused = ApplyFails(renamed);
  EXPECT_THAT(refused, HasError(refusal, way_out));
  EXPECT_THAT(refused, HasErrorAt(HasSubstr(refusal), "group_id"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kStream), before);
  EXPECT_EQ(Only().Configuration["groupId"], 12);
  EXPECT_EQ(Only().Configuration["streamName"], "edge");

  terraform.Configure(renamed);
  // The configuration is the one just refused. With -replace it goes through a create, which does
  // send the group.
  const Outcome replaced = terraform.Apply({"-replace=" + std::string(kStream)});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_EQ(Only().Configuration["groupId"], 13);
  EXPECT_EQ(Only().Configuration["streamName"], "renamed");
  ExpectEmptyPlan(renamed);
}

// The replacement that the group's way out names, its create refused by the platform, followed as its words say:
// without `create_before_destroy` no stream is left, and the next apply makes one; with it the old stream stays on
// the platform and in the state, and with no fault the new one, of the same name, is made before the old one goes.
TEST_F(LogpipeStream, AReplacementWhoseCreateIsRefusedLosesOnlyWhatItsWordsSay) {
  // Placed in the block for the second pass only, where it turns the order of the replacement
  // round.
  constexpr char kFirst[] = "lifecycle {\n create_before_destroy = true\n }";
  for (const bool made_first : {false, true}) {
    SCOPED_TRACE(made_first ? "create_before_destroy" : "removed first");
    logpipe.Streams.clear();
    Apply(StreamConfig({.more = made_first ? kFirst : ""}));
    const int64_t old_id = Only().ID;
    const std::string moved = StreamConfig({.group = "grp_13", .more = made_first ? kFirst : ""});
    terraform.Configure(moved);
    // The fault meets one create. The second replacement below succeeds without any fault being
    // cleared.
    sandbox.Inject(kCreate, Fault::Status(403, "not in this group"));
    const Outcome refused = terraform.Apply({"-replace=" + std::string(kStream)});
    EXPECT_FALSE(refused.Succeeded()) << refused;
    EXPECT_THAT(refused.Diagnostics, HasError(HasSubstr("not in this group"), testing::_));
    // With the new stream made first, the 403 comes before anything is removed, so the old one
    // keeps its id, its status and its place in the state. In the other order the delete has
    // already happened when the 403 arrives, and the next plan is a plain create.
    if (made_first) {
      EXPECT_EQ(Only().ID, old_id);
      EXPECT_EQ(Only().Status, "ACTIVATED");
      EXPECT_EQ(State(kStream)["id"], std::to_string(old_id));
      EXPECT_FALSE(Tainted(kStream));
      EXPECT_EQ(Plan(moved), (Actions{{kStream, "update"}}));  // The group's warning again, which names the way out.
    } else {
      EXPECT_THAT(logpipe.Streams, IsEmpty());
      EXPECT_EQ(State(kStream), nullptr);
      EXPECT_EQ(Plan(moved), (Actions{{kStream, "create"}}));
    }
    sandbox.ClearRequests();
    // Where no stream is left, -replace has nothing to remove and the apply simply creates one, so
    // the same command serves both passes.
    const Outcome replaced = terraform.Apply({"-replace=" + std::string(kStream)});
    ASSERT_TRUE(replaced.Succeeded()) << replaced;
    EXPECT_EQ(Only().Configuration["groupId"], 13);
    EXPECT_EQ(Only().Configuration["streamName"], "edge");
    EXPECT_NE(Only().ID, old_id);
    ExpectEmptyPlan(moved);
    if (made_first) {  // The new stream was made while the old one, of the same name, was still there.
      // Kept in a local, since the two iterators below have to point into the same vector to be
      // compared.
      const std::vector<std::string> writes = Writes();
      // The question mark after "streams" picks out the create: an activation or a deactivation
      // has a slash and an id there.
      const auto made = std::ranges::find_if(
          writes, [](const std::string& w) { return w.starts_with("POST /logpipe-config-api/v2/log/streams?"); });
      const auto removed = std::ranges::find_if(writes, [](const std::string& w) { return w.starts_with("DELETE "); });
      ASSERT_NE(made, writes.end());
      ASSERT_NE(removed, writes.end());
      EXPECT_LT(made, removed);
    }
    // Leaves nothing on the platform or in the state, so that the second pass starts as the first
    // one did.
    Destroy();
    EXPECT_THAT(logpipe.Streams, IsEmpty());
  }
}

// Writes the two attributes that the connectors in these cases share, and leaves the rest to
// members. The text starts with a newline, so the block begins on its own line wherever it is
// pasted.
std::string Connector(std::string_view block, std::string_view members) {
  return fmt::format("\n  {} {{\n    display_name = \"d\"\n    endpoint = \"https://logs.example.com\"\n    {}\n  }}",
                     block, members);
}

// The client's checks of the request, told at plan at the attribute as the configuration writes it, and refused at
// apply before any request: of a new stream, and of one that exists, whose destroy the warning does not stop. A value
// that they take is told nothing, and one known only at apply is told then.
TEST_F(LogpipeStream, ValuesThatTheClientRefusesAreWarnedOfAtPlan) {
  const std::string basic = R"(authentication_type = "BASIC")";
  // A warning names the attribute as it is configured, such as https_connector.user_name, and the
  // refusal names the request's field, UserName. The words can differ too: for "grp_0" the plan
  // says that the group must be no less than 1, while the apply calls it blank, because the
  // client's check takes a zero for a missing value. "-5" gets the same words from both.
  const struct {
    StreamSettings settings;
    std::vector<std::string> warnings;
    std::string refusal;
  } cases[] = {
      {{.connector = Connector("https_connector", basic)},
       {"https_connector.password: cannot be blank", "https_connector.user_name: cannot be blank"},
       "StreamConfiguration.Destination: (Password: cannot be blank; UserName: cannot be blank.)."},
      {{.connector = Connector("splunk_connector", R"(event_collector_token = "t"
         custom_header_name = "X Trace"
         custom_header_value = "on")")},
       {"splunk_connector.custom_header_name: must be in a valid format"},
       "(CustomHeaderName: must be in a valid format.)"},
      {{.connector = Connector("sumologic_connector", R"(collector_code = "c"
         custom_header_value = "on")")},
       {"sumologic_connector.custom_header_name: cannot be blank"},
       "(CustomHeaderName: cannot be blank.)"},
      {{.connector = Connector("https_connector", R"(authentication_type = "NONE"
         custom_header_name = "X-Trace")")},
       {"https_connector.custom_header_value: cannot be blank"},
       "(CustomHeaderValue: cannot be blank.)"},
      {{.connector = Connector("splunk_connector", R"(event_collector_token = "")")},
       {"splunk_connector.event_collector_token: cannot be blank"},
       "(EventCollectorToken: cannot be blank.)"},
      {{.name = ""}, {"stream_name: cannot be blank"}, "StreamConfiguration.StreamName: cannot be blank."},
      {{.delivery = R"(format = "STRUCTURED")"},
       {"delivery_configuration.field_delimiter: cannot be blank"},
       "StreamConfiguration.DeliveryConfiguration.Delimiter: cannot be blank."},
      {{.group = "grp_0"}, {"group_id: must be no less than 1"}, "StreamConfiguration.GroupID: cannot be blank."},
      {{.group = "-5"}, {"group_id: must be no less than 1"}, "StreamConfiguration.GroupID: must be no less than 1."},
      // What the request cannot be made of is refused in the words of its reading.
      {{.group = "grp_twelve"},
       {R"(group_id: parsing "twelve": invalid syntax)"},
       R"(parsing "twelve": invalid syntax)"},
      {{.properties = R"(["prp_7", "site"])"},
       {R"(properties: parsing "site": invalid syntax)"},
       R"(parsing "site": invalid syntax)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warnings.front());
    const Outcome planned = PlanOutcome(StreamConfig(c.settings));
    // The warnings leave the plan standing, with the create in it; only the apply fails.
    EXPECT_EQ(planned.Planned, (Actions{{kStream, "create"}}));
    for (const std::string& warning : c.warnings) {
      EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: " + warning));
      // An attribute at the top, which each of these cases writes, at its own line.
      if (const std::string attribute = warning.substr(0, warning.find(':')); !attribute.contains('.')) {
        // A name without a dot is an attribute at the top of the block: "stream_name: cannot be
        // blank" gives stream_name and is looked up, while "https_connector.password" is passed
        // over.
        EXPECT_THAT(planned.Diagnostics, HasWarningAt(HasSubstr(warning), attribute));
      }
    }
    // The exact count rules out a warning too many, such as one mistake told twice.
    EXPECT_THAT(planned.Diagnostics, SizeIs(c.warnings.size()));
    EXPECT_THAT(ApplyFails(StreamConfig(c.settings)), HasError(c.refusal));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // This header name has a hyphen, an underscore and a digit, and passes. The space in "X Trace"
  // and the dot in "X.Trace" do not.
  const std::string taken = Connector("https_connector", basic + R"(
         user_name = "u"
         password = "p"
         custom_header_name = "X-Trace_1"
         custom_header_value = "on")");
  EXPECT_THAT(PlanOutcome(StreamConfig({.connector = taken})).Diagnostics, IsEmpty());
  const std::string later = R"(
    resource "terraform_data" "header" {
      input = "X Trace"
    })";
  // The value is the same "X Trace" that is refused above, but it is the output of a resource not
  // yet created. The plan cannot know it and has to stay silent rather than guess.
  const std::string unknown = Connector("https_connector", R"(authentication_type = "NONE"
         custom_header_name = terraform_data.header.output
         custom_header_value = "on")");
  EXPECT_THAT(PlanOutcome(later + StreamConfig({.connector = unknown})).Diagnostics, IsEmpty());

  Apply(StreamConfig({.connector = taken}));
  const json before = State(kStream);
  sandbox.ClearRequests();
  const std::string refused = StreamConfig({.connector = Connector("https_connector", basic + R"(
         user_name = "u"
         password = "p"
         custom_header_name = "X.Trace"
         custom_header_value = "on")")});
  const Outcome planned = PlanOutcome(refused);
  EXPECT_EQ(planned.Planned, (Actions{{kStream, "update"}}));
  EXPECT_THAT(planned.Diagnostics,
              HasWarning("The apply will refuse this value: https_connector.custom_header_name: must be in a valid "
                         "format"));
  EXPECT_THAT(ApplyFails(refused), HasError("(CustomHeaderName: must be in a valid format.)"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kStream), before);
  // The configuration in place is still the refused one. A warning lets the destroy through,
  // unlike the file names above, whose error stops it.
  ASSERT_TRUE(Destroy().Succeeded());
  EXPECT_THAT(logpipe.Streams, IsEmpty());
}

// A create sends the contract without its prefix, an update sends it as it is planned.
TEST_F(LogpipeStream, AnUpdateSendsTheContractAsWritten) {
  Apply(StreamConfig({.active = "false"}));
  EXPECT_EQ(Only().Configuration["contractId"], "C-1");
  sandbox.ClearRequests();
  Apply(StreamConfig({.active = "false", .contract = "ctr_C-2"}));
  ASSERT_THAT(sandbox.Requests(kUpdate), SizeIs(1));
  // The prefix stays on here, though the create turned "ctr_C-1" into "C-1". Where the contract
  // does not change, an update sends the state's "C-1", as the first test shows.
  EXPECT_EQ(sandbox.Requests(kUpdate)[0].Json()["contractId"], "ctr_C-2");
}

// A read that cannot make sense of the stream fails, and the stream stays in the state.
TEST_F(LogpipeStream, AReadThatFailsKeepsTheStream) {
  EXPECT_THAT(ImportFails(StreamConfig(), kStream, "x1"),
              HasError(R"(parsing "x1": invalid syntax)", "The ID should be of the form 'streamID'."));
  Apply(StreamConfig());
  const json before = State(kStream);
  // Changes the stream on the sandbox's side, so that the next refresh reads a destination that
  // has no matching connector block.
  Only().Configuration["destination"]["destinationType"] = "ORACLE_CLOUD_STORAGE";
  EXPECT_THAT(PlanFails(StreamConfig()),
              HasError("cannot find resource name for connector type: ORACLE_CLOUD_STORAGE"));
  // extract takes the entry out of the map. The missing stream has to come back as an error, and
  // not as a plan to create it anew, and the state must keep it.
  const auto stream = logpipe.Streams.extract(Only().ID);  // Gone from the platform.
  EXPECT_THAT(PlanFails(StreamConfig()), HasError("fetching stream information: API error"));
  EXPECT_EQ(State(kStream), before);
}

TEST_F(LogpipeStream, AStreamInAnUnknownStatusIsOnlyForgotten) {
  Apply(StreamConfig());
  // A status that the destroy does not know how to leave. It sends neither a deactivation nor a
  // delete, warns with the status in its words, and drops the stream from the state while the
  // platform keeps it.
  Only().Status = "FAILED";
  sandbox.ClearRequests();
  const Outcome destroyed = Destroy();
  EXPECT_THAT(destroyed.Diagnostics, HasWarning("was not deleted"));
  EXPECT_THAT(destroyed.Diagnostics, HasWarning("\"FAILED\""));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kStream), nullptr);
  EXPECT_THAT(logpipe.Streams, SizeIs(1));
}

TEST_F(LogpipeStream, NoLogShowsASecret) {
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  // The logs of three applies and the destroy are searched as one. Each change of connector
  // settings brings old and new values into play, and the last apply leaves out the password and
  // the key that the one before it had.
  std::string log = Apply(StreamConfig()).Log;
  log += Apply(StreamConfig({.connector = R"(
    https_connector {
      authentication_type = "BASIC"
      user_name           = "user-secret"
      password            = "password-secret"
      display_name        = "d"
      endpoint            = "https://logs.example.com"
      ca_cert             = "ca-secret"
      client_cert         = "cert-secret"
      client_key          = "key-secret"
    })"}))
             .Log;
  log += Apply(StreamConfig({.connector = R"(
    https_connector {
      authentication_type = "NONE"
      display_name        = "d"
      endpoint            = "https://logs.example.com"
      client_cert         = "cert-secret"
    })"}))
             .Log;
  log += Destroy().Log;
  // The names of the secret members have to be in the log. Without them the search below would
  // pass on a log that held no request bodies at all.
  EXPECT_THAT(log, HasSubstr("secretAccessKey"));
  EXPECT_THAT(log, HasSubstr("clientKey"));
  // The made-up values share the ending "-secret", so one search finds the user name, the password
  // and the certificates alike. "s3cr3t" does the same for the key of the S3 connector.
  for (const char* secret : {"s3cr3t", "AKIA-ONE", "-secret"}) {
    const size_t at = log.find(secret);
    // Shows up to 300 characters on either side of the find. The message is built only when the
    // check fails, so at is then a real position and not npos.
    EXPECT_EQ(at, std::string::npos) << log.substr(at < 300 ? 0 : at - 300, 600);
  }
}

TEST_F(LogpipeStream, NoSecretInTheTrace) { ExpectNoSecretInTrace(StreamConfig(), {"AKIA-ONE", "s3cr3t-one"}); }

}  // namespace
}  // namespace orbisk::test
