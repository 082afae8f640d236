/*
 * Reads streams, their activation history and the dataset fields through Terraform data sources,
 * against a sandbox platform. Where a stream is needed, a first apply creates it, and later
 * configurations repeat it beside the data sources, because Terraform would destroy a resource
 * that is no longer configured. The checks cover the state, the exact request targets, and the
 * tags on the log lines that each read leaves.
 */
#include "tests/providers/logpipe/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The rest of the first log line whose message begins with `text`; empty when there is none.
std::string LineOf(const std::string& log, const std::string& text) {
  // The leading space keeps the text from matching inside a longer word. The result starts at the
  // message, so a tag standing before it on the line would not be seen.
  const size_t at = log.find(" " + text);
  if (at == std::string::npos) return "";
  // On a last line without a newline the count runs past the end, and substr stops at the end of
  // the log.
  return log.substr(at, log.find('\n', at) - at);
}

class LogpipeData : public LogpipeTest {};

TEST_F(LogpipeData, TheActivationHistoryOfAStream) {
  Apply(StreamConfig());
  // The platform gives the ID, so the data source can be written only after the first apply.
  const int64_t id = Only().ID;
  ApplyOnly(StreamConfig() + fmt::format(R"(
    data "orbisk_logpipe_activation_history" "it" {{
      stream_id = {}
    }})",
                                         id));
  const json history = State("data.orbisk_logpipe_activation_history.it");
  EXPECT_EQ(history["id"], std::to_string(id));
  // One entry: the create activated version 1, and the second apply left the stream unchanged.
  EXPECT_THAT(history["activations"],
              ElementsAre(HasMembers(json{{"stream_id", id}, {"status", "ACTIVATING"}, {"stream_version", 1}})));

  // A stream_id of 0 is treated as a missing value and refused while planning.
  EXPECT_THAT(PlanFails(R"(
    data "orbisk_logpipe_activation_history" "it" {
      stream_id = 0
    })"),
              HasError("value not found"));
}

// The ID is a digest of the fields' text, so a change in how that text is built would give a new
// ID even for the same fields.
TEST_F(LogpipeData, TheDatasetFieldsAreNamedByTheirDigest) {
  logpipe.DatasetFields = {{{"datasetFieldId", 1000},
                            {"datasetFieldName", "ID"},
                            {"datasetFieldDescription", "the id"},
                            {"datasetFieldJsonKey", "id"},
                            {"datasetFieldGroup", "Log information"}}};
  ApplyOnly(R"(data "orbisk_logpipe_dataset_fields" "all" {})");
  const json all = State("data.orbisk_logpipe_dataset_fields.all");
  // MD5 of the framed text "[map[dataset_field_description:the id dataset_field_group:Log information ...]]".
  EXPECT_EQ(all["id"], "a0e723e847b6169465b25a089c91e036");
  EXPECT_THAT(all["dataset_fields"], ElementsAre(HasMembers(R"({"dataset_field_id": 1000, "dataset_field_name": "ID",
      "dataset_field_json_key": "id", "dataset_field_group": "Log information"})")));
  // Without a product_id the query has to be absent, not present with an empty value.
  EXPECT_EQ(sandbox.Requests("GET /logpipe-config-api/v2/log/datasets-fields")[0].Target,
            "/logpipe-config-api/v2/log/datasets-fields");

  logpipe.DatasetFields.clear();
  // Makes index 0 below the request of the second read.
  sandbox.ClearRequests();
  ApplyOnly(R"(data "orbisk_logpipe_dataset_fields" "all" {
    product_id = "FLC"
  })");
  EXPECT_EQ(State("data.orbisk_logpipe_dataset_fields.all")["id"], "c204102eb5a206020a5c6767b2849880");  // Of "[]".
  EXPECT_EQ(sandbox.Requests("GET /logpipe-config-api/v2/log/datasets-fields")[0].Target,
            "/logpipe-config-api/v2/log/datasets-fields?productId=FLC");
}

TEST_F(LogpipeData, TheStreamsOfTheAccountOrOfAGroup) {
  Apply(StreamConfig());
  // Nothing in the lists refers to the stream, so without depends_on Terraform could read them
  // before it has dealt with the stream.
  const std::string lists = StreamConfig() + R"(
    data "orbisk_logpipes" "all" {
      depends_on = [orbisk_logpipe.it]
    }
    data "orbisk_logpipes" "group" {
      group_id   = 12
      depends_on = [orbisk_logpipe.it]
    }
    data "orbisk_logpipes" "other" {
      group_id   = 13
      depends_on = [orbisk_logpipe.it]
    })";
  ApplyOnly(lists);
  EXPECT_EQ(State("data.orbisk_logpipes.all")["id"], "orbisk_logpipes");
  // The group becomes part of the ID, which keeps it apart from that of the unfiltered list.
  EXPECT_EQ(State("data.orbisk_logpipes.group")["id"], "orbisk_logpipes_12");
  EXPECT_THAT(State("data.orbisk_logpipes.group")["streams_details"],
              ElementsAre(HasMembers(json{{"stream_id", Only().ID},
                                          {"stream_name", "edge"},
                                          {"group_id", 12},
                                          {"stream_status", "ACTIVATED"},
                                          {"properties", {{{"property_id", 7}, {"property_name", "property 7"}}}}})));
  EXPECT_THAT(State("data.orbisk_logpipes.all")["streams_details"], SizeIs(1));
  // The stream is in group 12, so group 13 gives an empty list and not an error.
  EXPECT_THAT(State("data.orbisk_logpipes.other")["streams_details"], IsEmpty());

  // Injected after the good reads, which use the same request.
  sandbox.Inject("GET /logpipe-config-api/v2/log/streams", Fault::Status(500, "down"));
  EXPECT_THAT(PlanFails(R"(data "orbisk_logpipes" "broken" {})"), HasError("listing streams: API error"));
}

// The activation history logs its own lines under its tag, and leaves the client to log through the session's log.
TEST_F(LogpipeData, EachReadLogsUnderItsOwnTag) {
  Apply(StreamConfig());
  // Set after the first apply, so the log holds just the second run, in which the existing stream
  // is refreshed and the data sources are read.
  terraform.Env["TF_LOG"] = "debug";
  const std::string log = ApplyOnly(StreamConfig() + fmt::format(R"(
    data "orbisk_logpipe_activation_history" "it" {{
      stream_id = {}
    }}
    data "orbisk_logpipe_dataset_fields" "all" {{}}
    data "orbisk_logpipes" "all" {{
      depends_on = [orbisk_logpipe.it]
    }})",
                                                                 Only().ID))
                              .Log;
  // The tags differ in case (LogPipe, logpipe, Logpipe), and the search respects case, so each has
  // to be spelled as it is logged.
  const struct {
    std::string line;
    std::string tag;  // Empty: none of the product's tags.
  } cases[] = {
      {"Getting activation history:", "LogPipe=dataOrbiskLogpipeActivationHistoryRead"},
      {"GetActivationHistory:", ""},
      {"Listing dataset fields:", "logpipe=dataSourceDatasetFieldsRead"},
      {"GetDatasetFields:", "logpipe=dataSourceDatasetFieldsRead"},
      {"ListStreams:", "logpipe=dataLogpipeStreamsRead"},
      {"Fetched 1 streams:", "logpipe=dataLogpipeStreamsRead"},
      {"Reading a stream:", "Logpipe=resourceLogpipeRead"},
  };
  for (const auto& [line, tag] : cases) {
    const std::string found = LineOf(log, line);
    // LineOf gives an empty string for a missing line, and that would pass the check for no tag
    // below.
    ASSERT_THAT(found, Not(IsEmpty())) << line;
    if (tag.empty()) {
      // All three spellings have to be ruled out one by one, as none of them matches another.
      EXPECT_THAT(found, AllOf(Not(HasSubstr("LogPipe=")), Not(HasSubstr("logpipe=")), Not(HasSubstr("Logpipe="))));
    } else {
      EXPECT_THAT(found, HasSubstr(tag));
    }
  }
}

}  // namespace
}  // namespace orbisk::test
