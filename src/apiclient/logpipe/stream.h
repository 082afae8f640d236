// Streams: the configuration that creates and updates one, the version that the platform answers with, and the
// requests of the operations on one stream, each with the rules that it is checked by before anything is sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/logpipe/connector.h"
#include "base/record.h"

namespace orbisk::logpipe {

// The format settles the delimiter: "STRUCTURED" demands kDelimiterSpace, while "JSON" allows
// none.
inline constexpr std::string_view kFormatStructured = "STRUCTURED";
inline constexpr std::string_view kFormatJSON = "JSON";
inline constexpr std::string_view kDelimiterSpace = "SPACE";

// StreamStatus is kept as plain text in the records, so a status outside this list still fits in
// them; compare it with these constants.
inline constexpr std::string_view kStatusActivating = "ACTIVATING";
inline constexpr std::string_view kStatusActivated = "ACTIVATED";
inline constexpr std::string_view kStatusDeactivating = "DEACTIVATING";
inline constexpr std::string_view kStatusDeactivated = "DEACTIVATED";
inline constexpr std::string_view kStatusInactive = "INACTIVE";

struct Frequency {
  // StreamConfigurationRules admits 30 and 60 and nothing between or beyond.
  int64_t IntervalInSeconds = 0;

  FIELDS(FIELD(IntervalInSeconds, "intervalInSeconds"));
};

// Used both ways: in the configuration that is sent and in the version that comes back.
struct DeliveryConfiguration {
  // Optional because presence itself counts: under "JSON" even an empty delimiter is refused, so
  // it has to be unset, not cleared.
  std::optional<std::string> Delimiter;
  std::string Format;
  // The type is qualified because the member takes its name: unqualified, the name would change
  // its meaning inside the struct, which C++ forbids. The same holds for the other logpipe::
  // members below.
  logpipe::Frequency Frequency;
  std::string UploadFilePrefix;
  std::string UploadFileSuffix;

  FIELDS(FIELD(Delimiter, "fieldDelimiter").OmitEmpty(), FIELD(Format, "format"), FIELD(Frequency, "frequency"),
         FIELD(UploadFilePrefix, "uploadFilePrefix").OmitEmpty(),
         FIELD(UploadFileSuffix, "uploadFileSuffix").OmitEmpty());
};

// Wraps one number because the request lists objects, not bare ids: {"datasetFieldId": 5}. The
// member may bear the struct's name only while the struct declares no constructor.
struct DatasetFieldID {
  int64_t DatasetFieldID = 0;

  FIELDS(FIELD(DatasetFieldID, "datasetFieldId"));
};

// Follows the same pattern as DatasetFieldID, so a request sends [{"propertyId": 12}] while
// answers use Property, which has a name too.
struct PropertyID {
  int64_t PropertyID = 0;

  FIELDS(FIELD(PropertyID, "propertyId"));
};

// The body of a create and of an update.
struct StreamConfiguration {
  std::string ContractID;
  bool CollectMidgress = false;
  std::vector<logpipe::DatasetFieldID> DatasetFields;
  // Holds a Connector, whose members depend on its kind, whereas an answer brings the flat
  // Destination. It is optional so that a missing destination can be told apart and refused.
  std::optional<Connector> Destination;
  logpipe::DeliveryConfiguration DeliveryConfiguration;
  // A create needs at least 1. An update must leave it at 0, and OmitEmpty then keeps the key out
  // of the body.
  int64_t GroupID = 0;
  std::vector<std::string> NotificationEmails;
  std::vector<logpipe::PropertyID> Properties;
  std::string StreamName;

  // The keys marked OmitEmpty are the ones that a valid update can do without.
  FIELDS(FIELD(ContractID, "contractId"), FIELD(CollectMidgress, "collectMidgress").OmitEmpty(),
         FIELD(DatasetFields, "datasetFields"), FIELD(Destination, "destination"),
         FIELD(DeliveryConfiguration, "deliveryConfiguration"), FIELD(GroupID, "groupId").OmitEmpty(),
         FIELD(NotificationEmails, "notificationEmails").OmitEmpty(), FIELD(Properties, "properties"),
         FIELD(StreamName, "streamName"));
};

// A stream's destination as the platform gives it back, one flat record for every kind, without its secrets.
struct Destination {
  std::string AuthenticationType;
  bool CompressLogs = false;
  // Tells the kind, and with it which of the other members mean something for this stream.
  std::string DestinationType;
  std::string DisplayName;
  std::string Path;
  std::string Endpoint;
  std::string IndexName;
  std::string ServiceAccountName;
  std::string ProjectID;
  std::string Service;
  std::string Bucket;
  std::string Tags;
  std::string Region;
  std::string AccountName;
  std::string Namespace;
  std::string ContainerName;
  std::string Source;
  std::string ContentType;
  std::string CustomHeaderName;
  std::string CustomHeaderValue;
  std::string TLSHostname;
  std::string MTLS;

  FIELDS(FIELD(AuthenticationType, "authenticationType"), FIELD(CompressLogs, "compressLogs"),
         FIELD(DestinationType, "destinationType"), FIELD(DisplayName, "displayName"), FIELD(Path, "path"),
         FIELD(Endpoint, "endpoint"), FIELD(IndexName, "indexName"), FIELD(ServiceAccountName, "serviceAccountName"),
         FIELD(ProjectID, "projectId"), FIELD(Service, "service"), FIELD(Bucket, "bucket"), FIELD(Tags, "tags"),
         FIELD(Region, "region"), FIELD(AccountName, "accountName"), FIELD(Namespace, "namespace"),
         FIELD(ContainerName, "containerName"), FIELD(Source, "source"), FIELD(ContentType, "contentType"),
         FIELD(CustomHeaderName, "customHeaderName"), FIELD(CustomHeaderValue, "customHeaderValue"),
         FIELD(TLSHostname, "tlsHostname"), FIELD(MTLS, "mTLS"));
};

// The full description of a field, used by the DataSets listing and by DetailedStreamVersion; a
// request names a field by DatasetFieldID alone.
struct DataSetField {
  int64_t DatasetFieldID = 0;
  std::string DatasetFieldDescription;
  std::string DatasetFieldJsonKey;
  std::string DatasetFieldName;
  std::string DatasetFieldGroup;

  FIELDS(FIELD(DatasetFieldID, "datasetFieldId"), FIELD(DatasetFieldDescription, "datasetFieldDescription"),
         FIELD(DatasetFieldJsonKey, "datasetFieldJsonKey"), FIELD(DatasetFieldName, "datasetFieldName"),
         FIELD(DatasetFieldGroup, "datasetFieldGroup"));
};

struct Property {
  int64_t PropertyID = 0;
  std::string PropertyName;

  FIELDS(FIELD(PropertyID, "propertyId"), FIELD(PropertyName, "propertyName"));
};

// One version of a stream: what create, read, update, activation and deactivation answer with.
struct DetailedStreamVersion {
  std::string ContractID;
  std::string CreatedBy;
  std::string CreatedDate;
  bool CollectMidgress = false;
  std::vector<DataSetField> DatasetFields;
  logpipe::DeliveryConfiguration DeliveryConfiguration;
  logpipe::Destination Destination;
  int64_t GroupID = 0;
  // Kept apart from StreamVersion because GetStream can ask for a particular version, which need
  // not be the latest.
  int64_t LatestVersion = 0;
  std::string ModifiedBy;
  std::string ModifiedDate;
  std::vector<std::string> NotificationEmails;
  std::string ProductID;
  std::vector<Property> Properties;
  int64_t StreamID = 0;
  std::string StreamName;
  int64_t StreamVersion = 0;
  std::string StreamStatus;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"),
         FIELD(CollectMidgress, "collectMidgress").OmitEmpty(), FIELD(DatasetFields, "datasetFields"),
         FIELD(DeliveryConfiguration, "deliveryConfiguration"), FIELD(Destination, "destination"),
         FIELD(GroupID, "groupId").OmitEmpty(), FIELD(LatestVersion, "latestVersion"), FIELD(ModifiedBy, "modifiedBy"),
         FIELD(ModifiedDate, "modifiedDate"), FIELD(NotificationEmails, "notificationEmails"),
         FIELD(ProductID, "productId"), FIELD(Properties, "properties"), FIELD(StreamID, "streamId"),
         FIELD(StreamName, "streamName"), FIELD(StreamVersion, "streamVersion"), FIELD(StreamStatus, "streamStatus"));
};

// The rules of a create (`creating`) or of an update, each filed under the key that the platform's findings use.
template <class Self>
std::vector<record::Field> StreamConfigurationRules(bool creating) {
  // The conditions take the whole request, since a rule on one field depends on another. Self is
  // the create or the update request; both keep the configuration under the same member name.
  const auto structured = [](const Self& r) {
    return r.StreamConfiguration.DeliveryConfiguration.Format == kFormatStructured;
  };
  const auto json = [](const Self& r) { return r.StreamConfiguration.DeliveryConfiguration.Format == kFormatJSON; };
  const auto delimited = [](const Self& r) {
    return r.StreamConfiguration.DeliveryConfiguration.Delimiter.has_value();
  };
  const auto format_is = [](std::string_view format) { return "the format is `" + std::string(format) + "`"; };
  // Present at all, even empty, is too much.
  const auto absent = [](const std::optional<std::string>& delimiter) -> Status {
    return delimiter ? Error("must be blank") : Status();
  };
  // Format and group are built before the list because their checks differ between a create and an
  // update, while the remaining fields have the same rules in both.
  record::Field format = FIELD(StreamConfiguration.DeliveryConfiguration.Format);
  // When binds to the check just before it, so the first Required and OneOf hold for every create
  // and the later pair only when a delimiter is present. A create with "JSON" and the delimiter
  // "SPACE" therefore breaks a rule on the format and one on the delimiter; an update with the
  // same values breaks only the delimiter's.
  if (creating) {
    // A page says neither of the checks under a delimiter: the first asks what the create asks anyway, and the
    // delimiter's own words tell the second.
    format.Required().OneOf({kFormatStructured, kFormatJSON}).Required().When(delimited).Says("");
    format.OneOf({kFormatStructured}).When(delimited).Says("").Paired();  // The delimiter's own finding tells it.
  } else {
    format.OneOf({kFormatStructured, kFormatJSON});
  }
  record::Field group = FIELD(StreamConfiguration.GroupID);
  if (creating) {
    // Min(1) also turns away negative ids such as -3.
    group.Required().Min(1);
  } else {
    group.OneOf({int64_t{0}});  // An update carries no group.
  }
  // The delimiter has three checks, each with its own condition. "STRUCTURED" without a delimiter
  // fails the first, with "," it fails the second, and "JSON" with any delimiter fails the third.
  // Under some other format none of them applies, and the format's own OneOf reports the problem.
  // ContractID is filed as "ContractId", so code that looks findings up by key must use that
  // spelling.
  return {
      FIELD(StreamConfiguration.DeliveryConfiguration.Delimiter)
          .Required()
          .When(structured)
          .Where(format_is(kFormatStructured))
          .OneOf({kDelimiterSpace})
          .When(structured)
          .Where(format_is(kFormatStructured))
          .Check(absent)
          .Says("empty")  // Where the stream gives none, it sends none.
          .When(json)
          .Where(format_is(kFormatJSON)),
      format,
      FIELD(StreamConfiguration.DeliveryConfiguration.Frequency.IntervalInSeconds)
          .Required()
          .OneOf({int64_t{30}, int64_t{60}}),
      FIELD(StreamConfiguration.Destination).Required(),
      FIELD(StreamConfiguration.ContractID).Required().ReportAs("StreamConfiguration.ContractId"),
      FIELD(StreamConfiguration.DatasetFields).Required(),
      group,
      FIELD(StreamConfiguration.Properties).Required(),
      FIELD(StreamConfiguration.StreamName).Required(),
  };
}

struct CreateStreamRequest {
  logpipe::StreamConfiguration StreamConfiguration;
  bool Activate = false;

  // Written out in place of FIELDS because the rules come from a function shared with
  // UpdateStreamRequest, where only the argument differs.
  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    return StreamConfigurationRules<Self>(true);
  }
};

struct UpdateStreamRequest {
  int64_t StreamID = 0;
  logpipe::StreamConfiguration StreamConfiguration;
  // Not part of the configuration: the client sends it in the query, so the body is the same with
  // or without activation.
  bool Activate = false;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    return StreamConfigurationRules<Self>(false);
  }
};

// The request of each operation on one stream but create and update.
struct StreamRequest {
  // Four request names below are aliases of this one type, so a rule added here binds all four
  // operations, and overloads cannot tell them apart.
  int64_t StreamID = 0;

  FIELDS(FIELD(StreamID).Required().ReportAs("streamId"));
};

struct GetStreamRequest {
  int64_t StreamID = 0;
  // Has no rule of its own; when it is set, the client sends it as "version" in the query.
  std::optional<int64_t> Version;

  FIELDS(FIELD(StreamID).Required().ReportAs("streamId"));
};

using DeleteStreamRequest = StreamRequest;
using ActivateStreamRequest = StreamRequest;
using DeactivateStreamRequest = StreamRequest;
using GetActivationHistoryRequest = StreamRequest;

}  // namespace orbisk::logpipe
