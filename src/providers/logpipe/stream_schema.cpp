/*
 * Builds the schema of the log stream resource from the fixed attributes, the nested delivery
 * block and one optional block for each entry of the connector table. Attributes that mirror a
 * field of the platform's stream version point at it directly, while those that need a conversion
 * name a small function that takes the same record. The page notes on accepted values are mostly
 * derived from the client's own request checks, found by field offset, so they follow those
 * checks. Several attribute names are also keys that stream_fields.cpp looks up as text, so a
 * rename has to be made in both places.
 */
#include "providers/logpipe/stream_schema.h"

#include <algorithm>

#include "base/text.h"
#include "core/email.h"
#include "core/refused_values.h"
#include "core/suppressors.h"
#include "providers/logpipe/connectors.h"
#include "providers/logpipe/stream_fields.h"

namespace orbisk::logpipe_provider {
namespace {

using logpipe::DetailedStreamVersion;
using namespace plugin;

// Marks a row that is filled from the platform's answer but is not used to fill a record from the
// configuration.
constexpr Only kToState = Only::kToState;

// This becomes valid JSON only once RuleJSON has put a number in place of STREAM_ID, which stands
// without quotes. The text must not contain that word anywhere else, since each occurrence is
// replaced.
constexpr char kRuleFormat[] = R"(
{
    "name": "Logpipe Rule",
    "children": [],
    "behaviors": [
        {
            "name": "logpipe",
            "options": {
                "streamType": "LOG",
                "logEnabled": true,
                "logStreamName": STREAM_ID,
                "samplingPercentage": 100
            }
        }
    ],
    "criteria": [],
    "criteriaMustSatisfy": "all"
}
)";

// Only the activated status reads as true; a stream in any other status shows as not active.
tf::Value Active(const DetailedStreamVersion& stream) { return stream.StreamStatus == logpipe::kStatusActivated; }

// State holds the bare number, such as "123". The prefix suppressor on `group_id` is there for
// configurations that write "grp_123".
tf::Value Group(const DetailedStreamVersion& stream) { return std::to_string(stream.GroupID); }

// Keeps the order of the platform's answer, because `dataset_fields` is a list whose order sets
// the order of values in a log line. Whether a different order counts as a change is left to
// isOrderDifferent.
tf::Value DatasetFields(const DetailedStreamVersion& stream) {
  std::vector<tf::Value> ids;
  for (const logpipe::DataSetField& field : stream.DatasetFields) ids.emplace_back(field.DatasetFieldID);
  return tf::Value::List(std::move(ids));
}

tf::Value Properties(const DetailedStreamVersion& stream) { return PropertyToList(stream.Properties); }

tf::Value RuleJSON(const DetailedStreamVersion& stream) {
  // For stream 7 the line reads `"logStreamName": 7`, a JSON number and not a string.
  return ReplaceAll(kRuleFormat, "STREAM_ID", std::to_string(stream.StreamID));
}

// Destinations that take no file names show the only ones that they accept, whatever the platform says.
tf::Value Delivery(const DetailedStreamVersion& stream) {
  const logpipe::DeliveryConfiguration& delivery = stream.DeliveryConfiguration;
  std::string prefix = delivery.UploadFilePrefix, suffix = delivery.UploadFileSuffix;
  // The destination type of the answer is first mapped to its connector block, since the list of
  // destinations without file names is kept by block.
  const auto plain = ConnectorBlocksWithoutFileNames();
  if (const auto block = ConnectorBlockOfType(stream.Destination.DestinationType);
      std::ranges::find(plain, block) != plain.end()) {
    // These two must stay equal to the defaults of `upload_file_prefix` and `upload_file_suffix`
    // in DeliverySchema. A configuration that leaves both out then matches state; with other
    // values here, it would show a difference after every read.
    prefix = "ob";
    suffix = "lp";
  }
  // The single object is wrapped in a list because the attribute is a set of one block, and
  // `frequency` is wrapped in the same way inside it. The keys are those that GetConfig and
  // GetFrequency read, and an unset delimiter becomes empty text.
  return tf::Value::List({tf::Value::Object({
      {"field_delimiter", delivery.Delimiter.value_or("")},
      {"format", delivery.Format},
      {"frequency", tf::Value::List({tf::Value::Object({{"interval_in_secs", delivery.Frequency.IntervalInSeconds}})})},
      {"upload_file_prefix", prefix},
      {"upload_file_suffix", suffix},
  })});
}

// What the client's checks of the request take of the field at that offset in its configuration, in their words.
template <class Request>
std::string TakenIn(size_t at, std::string_view doer) {
  // The rules are looked up by offset from the start of the whole request, so the place of the
  // configuration in it is added to the field's own. If the configuration starts at 16 and the
  // field at 40 within it, the rules are those at 56. Each request type has its own start, which
  // is why this is worked out per type.
  const size_t configuration = field::OffsetOf(&Request::StreamConfiguration);
  return record::TakesOnly(doer, record::AskedOf(record::RulesOf(record::TypeOf<Request>(), configuration + at)));
}

// What the checks of a create and of an update take of it: the apply's, where both ask the same.
std::string TakenByStream(size_t at) {
  using logpipe::CreateStreamRequest, logpipe::UpdateStreamRequest;
  // Both requests are asked with the same doer, "apply", so that the two texts can differ only
  // where the rules do. With "create" and "update" as doers they would differ by that word alone,
  // and the short form would never be chosen.
  std::string created = TakenIn<CreateStreamRequest>(at, "apply");
  if (created == TakenIn<UpdateStreamRequest>(at, "apply")) return created;
  // The rules differ, so the note is made again as two statements, each naming the operation that
  // it holds for.
  return TakenIn<CreateStreamRequest>(at, "create") + " " + TakenIn<UpdateStreamRequest>(at, "update");
}

// Lets a row name a direct member of the configuration. Fields that lie deeper need the offset
// form above, with the offsets of each level added up.
template <class T>
std::string TakenByStream(T logpipe::StreamConfiguration::* field) {
  return TakenByStream(field::OffsetOf(field));
}

// The same of a field of the delivery configuration.
template <class T>
std::string TakenByDelivery(T logpipe::DeliveryConfiguration::* field) {
  // Offsets add up because the delivery configuration lies inside the stream configuration by
  // value: with delivery at 32 and the field at 8 within it, the field is at 40.
  return TakenByStream(field::OffsetOf(&logpipe::StreamConfiguration::DeliveryConfiguration) + field::OffsetOf(field));
}

// The inner block of `delivery_configuration`. `frequency` is a set held to exactly one item,
// which is what GetFrequency expects when it takes the only element. Its interval lies two levels
// down, so its note adds three offsets by hand where the other notes use TakenByDelivery. The keys
// here, in Delivery and in GetConfig have to stay the same.
Block DeliverySchema() {
  return {
      {"field_delimiter", String()
                              .Optional()
                              .PageNote(TakenByDelivery(&logpipe::DeliveryConfiguration::Delimiter))
                              .Description("A delimiter that you use to separate data set fields in log lines")},
      {"format", String()
                     .Required()
                     .PageNote(TakenByDelivery(&logpipe::DeliveryConfiguration::Format))
                     .Description("The format in which logs will be received")},
      {"frequency",
       SetOf(Block{{"interval_in_secs",
                    Int()
                        .Required()
                        .PageNote(TakenByStream(field::OffsetOf(&logpipe::StreamConfiguration::DeliveryConfiguration) +
                                                field::OffsetOf(&logpipe::DeliveryConfiguration::Frequency) +
                                                field::OffsetOf(&logpipe::Frequency::IntervalInSeconds)))
                        .Description("The time in seconds after which the system bundles log "
                                     "lines into a file and sends it to a destination")}})
           .Required()
           .MinItems(1)
           .MaxItems(1)
           .Description("The frequency of collecting logs from each uploader and sending these logs to a "
                        "destination")},
      {"upload_file_prefix",
       String().Optional().Default("ob").Description("The prefix of the log file that will be send to a destination")},
      {"upload_file_suffix",
       String().Optional().Default("lp").Description("The suffix of the log file that will be send to a destination")},
  };
}

// Gives a text attribute that only the provider fills; the caller adds the field or function that
// it is filled from.
Attribute Computed(std::string description) { return String().Computed().Description(std::move(description)); }

// Rows with a member pointer copy that field to state, and rows with a function store what it
// returns. The suppressor of `dataset_fields` looks at `delivery_configuration` as well, so those
// two names are tied to stream_fields.cpp. The note of `group_id` asks the rules of a create
// alone, unlike the other notes, which cover both requests.
std::vector<Block::Member> StreamAttributes() {
  return {
      {"active", Bool().Required().Description("Defining if stream should be active or not").Field(Active)},
      {"collect_midgress", Bool()
                               .Optional()
                               .Description("Identifies if stream needs to collect midgress data")
                               .Field(&DetailedStreamVersion::CollectMidgress, kToState)},
      {"delivery_configuration", SetOf(DeliverySchema())
                                     .Required()
                                     .MinItems(1)
                                     .MaxItems(1)
                                     .Description("Provides information about the configuration related to logs "
                                                  "(format, file names, delivery frequency)")
                                     .Field(Delivery)},
      {"contract_id", String()
                          .Required()
                          .Suppress(FieldPrefixSuppress("ctr_"))
                          .Description("Identifies the contract that has access to the product")
                          .PageNote(TakenByStream(&logpipe::StreamConfiguration::ContractID))
                          .Field(&DetailedStreamVersion::ContractID, kToState)},
      {"created_by",
       Computed("The username who created the stream").Field(&DetailedStreamVersion::CreatedBy, kToState)},
      {"created_date",
       Computed("The date and time when the stream was created").Field(&DetailedStreamVersion::CreatedDate, kToState)},
      {"dataset_fields", ListOf(Int())
                             .Required()
                             .Suppress(isOrderDifferent)
                             .Description("Identifiers of the data set fields within the template that you want to "
                                          "receive in logs. The order of the identifiers define how the value for "
                                          "these fields appear in the log lines")
                             .PageNote(TakenByStream(&logpipe::StreamConfiguration::DatasetFields))
                             .Field(DatasetFields)},
      {"notification_emails", ListOf(String().Validate(ValidateEmail))
                                  .Optional()
                                  .Description("List of email addresses where the system sends notifications about "
                                               "activations and deactivations of the stream")
                                  .Field(&DetailedStreamVersion::NotificationEmails, kToState)},
      {"group_id",
       String()
           .Required()
           .Suppress(FieldPrefixSuppress("grp_"))
           .Description("Identifies the group that has access to the product and for which the stream "
                        "configuration was created")
           // An update sends no group.
           .PageNote("It is read as a number, with or without the prefix `grp_`. " +
                     TakenIn<logpipe::CreateStreamRequest>(field::OffsetOf(&logpipe::StreamConfiguration::GroupID),
                                                           "create") +
                     " A stream stays in the group that it was created in: the plan warns "
                     "of a change of it, and the apply refuses it before it sends anything. A replacement "
                     "of the stream takes it: it deletes the stream first, so a create that fails leaves none, "
                     "unless `lifecycle { create_before_destroy = true }` in its block makes the new one, of the "
                     "same name, first and keeps the old one if that fails.")
           .Field(Group)},
      {"modified_by",
       Computed("The username who modified the stream").Field(&DetailedStreamVersion::ModifiedBy, kToState)},
      {"modified_date", Computed("The date and time when the stream was modified")
                            .Field(&DetailedStreamVersion::ModifiedDate, kToState)},
      {"propctl_json", Computed("The rule JSON, ready to paste into a delivery configuration, that turns on log "
                                "streaming for this stream")
                           .Field(RuleJSON)},
      {"product_id", Computed("The ID of the product for which the stream was created")
                         .Field(&DetailedStreamVersion::ProductID, kToState)},
      {"properties", ListOf(String().Suppress(FieldPrefixSuppress("prp_")))
                         .Required()
                         .Description("Identifies the properties monitored in the stream")
                         .PageNote(TakenByStream(&logpipe::StreamConfiguration::Properties) +
                                   " Each is read as a number, with or without the prefix `prp_`.")
                         .Field(Properties)},
      {"stream_name", String()
                          .Required()
                          .Description("The name of the stream")
                          .PageNote(TakenByStream(&logpipe::StreamConfiguration::StreamName))
                          .Field(&DetailedStreamVersion::StreamName, kToState)},
      {"stream_version", Int()
                             .Computed()
                             .Description("Identifies the configuration version of the stream")
                             .Field(&DetailedStreamVersion::StreamVersion, kToState)},
      {"latest_version", Int()
                             .Computed()
                             .Description("Identifies the latest active configuration version of the stream")
                             .Field(&DetailedStreamVersion::LatestVersion, kToState)},
  };
}

}  // namespace

Block LogpipeSchema() {
  std::vector<Block::Member> members = StreamAttributes();
  // The names serve the rule that spans all connector blocks, so they have to cover the same
  // blocks as the table walked below.
  const auto names = ConnectorBlockNames();
  for (const auto& [name, destination, block] : ConnectorBlocks()) {
    // Each block is optional by itself and may appear at most once. That alone would still allow
    // none, or two of different kinds; the rule added below to one of them excludes both cases.
    // That rule hangs on the name "s3_connector": if the table no longer had an entry of that
    // name, no attribute would carry it.
    Attribute attribute = SetOf(block).Optional().MaxItems(1).Description(
        std::string(destination) +
        " as the destination of the logs. A stream has exactly one connector block, of "
        "any kind");
    // INTENDED: one block carries the rule for all eleven.
    if (name == "s3_connector") attribute = attribute.ExactlyOneOf({names.begin(), names.end()});
    // Connector blocks are added after the fixed attributes as members of the same level, so a
    // connector's name must not repeat one of theirs.
    members.emplace_back(std::string(name), attribute);
  }
  return Block(std::move(members));
}

}  // namespace orbisk::logpipe_provider
