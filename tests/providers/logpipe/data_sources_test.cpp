#include "tests/providers/logpipe/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class LogpipeData : public LogpipeTest {};

TEST_F(LogpipeData, TheActivationHistoryOfAStream) {
  Apply(StreamConfig());
  const int64_t id = Only().ID;
  ApplyOnly(StreamConfig() + fmt::format(R"(
    data "orbisk_logpipe_activation_history" "it" {{
      stream_id = {}
    }})",
                                         id));
  const json history = State("data.orbisk_logpipe_activation_history.it");
  EXPECT_EQ(history["id"], std::to_string(id));
  EXPECT_THAT(history["activations"],
              ElementsAre(HasMembers(json{{"stream_id", id}, {"status", "ACTIVATING"}, {"stream_version", 1}})));

  EXPECT_THAT(PlanFails(R"(
    data "orbisk_logpipe_activation_history" "it" {
      stream_id = 0
    })"),
              HasError("value not found"));
}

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
  EXPECT_EQ(sandbox.Requests("GET /logpipe-config-api/v2/log/datasets-fields")[0].Target,
            "/logpipe-config-api/v2/log/datasets-fields");

  logpipe.DatasetFields.clear();
  sandbox.ClearRequests();
  ApplyOnly(R"(data "orbisk_logpipe_dataset_fields" "all" {
    product_id = "DLR"
  })");
  EXPECT_EQ(State("data.orbisk_logpipe_dataset_fields.all")["id"], "c204102eb5a206020a5c6767b2849880");  // Of "[]".
  EXPECT_EQ(sandbox.Requests("GET /logpipe-config-api/v2/log/datasets-fields")[0].Target,
            "/logpipe-config-api/v2/log/datasets-fields?productId=DLR");
}

TEST_F(LogpipeData, TheStreamsOfTheAccountOrOfAGroup) {
  Apply(StreamConfig());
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
  EXPECT_EQ(State("data.orbisk_logpipes.group")["id"], "orbisk_logpipes_12");
  EXPECT_THAT(State("data.orbisk_logpipes.group")["streams_details"],
              ElementsAre(HasMembers(json{{"stream_id", Only().ID},
                                          {"stream_name", "edge"},
                                          {"group_id", 12},
                                          {"stream_status", "ACTIVATED"},
                                          {"properties", {{{"property_id", 7}, {"property_name", "property 7"}}}}})));
  EXPECT_THAT(State("data.orbisk_logpipes.all")["streams_details"], SizeIs(1));
  EXPECT_THAT(State("data.orbisk_logpipes.other")["streams_details"], IsEmpty());

  sandbox.Inject("GET /logpipe-config-api/v2/log/streams", Fault::Status(500, "down"));
  EXPECT_THAT(PlanFails(R"(data "orbisk_logpipes" "broken" {})"), HasError("listing streams: API error"));
}

}  // namespace
}  // namespace orbisk::test
