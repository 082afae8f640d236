// What the platform lists: the streams of an account or a group, a stream's activation history, the dataset fields
// that a stream can log and the properties of a group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/logpipe/stream.h"

namespace orbisk::logpipe {

// A stream as the list shows it, without the dataset fields, delivery and destination that
// DetailedStreamVersion adds.
struct StreamDetails {
  std::string ContractID;
  std::string CreatedBy;
  std::string CreatedDate;
  int64_t GroupID = 0;
  int64_t LatestVersion = 0;
  std::string ModifiedBy;
  std::string ModifiedDate;
  std::vector<Property> Properties;
  std::string ProductID;
  int64_t StreamID = 0;
  std::string StreamName;
  std::string StreamStatus;
  int64_t StreamVersion = 0;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"),
         FIELD(GroupID, "groupId"), FIELD(LatestVersion, "latestVersion"), FIELD(ModifiedBy, "modifiedBy"),
         FIELD(ModifiedDate, "modifiedDate"), FIELD(Properties, "properties"), FIELD(ProductID, "productId"),
         FIELD(StreamID, "streamId"), FIELD(StreamName, "streamName"), FIELD(StreamStatus, "streamStatus"),
         FIELD(StreamVersion, "streamVersion"));
};

struct ActivationHistoryEntry {
  std::string ModifiedBy;
  std::string ModifiedDate;
  // Within this struct the name Status means this text and no longer the result type that the
  // client returns.
  std::string Status;
  int64_t StreamID = 0;
  int64_t StreamVersion = 0;

  FIELDS(FIELD(ModifiedBy, "modifiedBy"), FIELD(ModifiedDate, "modifiedDate"), FIELD(Status, "status"),
         FIELD(StreamID, "streamId"), FIELD(StreamVersion, "streamVersion"));
};

// The answer is an object with a single array in it, hence a record around the vector.
struct DataSets {
  std::vector<DataSetField> DataSetFields;

  FIELDS(FIELD(DataSetFields, "datasetFields"));
};

struct PropertyDetails {
  std::vector<std::string> Hostnames;
  std::string ProductID;
  std::string ProductName;
  int64_t PropertyID = 0;
  std::string PropertyName;
  std::string ContractID;

  FIELDS(FIELD(Hostnames, "hostnames"), FIELD(ProductID, "productId"), FIELD(ProductName, "productName"),
         FIELD(PropertyID, "propertyId"), FIELD(PropertyName, "propertyName"), FIELD(ContractID, "contractId"));
};

// The whole answer for one group; the singular PropertyDetails is one entry of it.
struct PropertiesDetails {
  std::vector<PropertyDetails> Properties;
  int64_t GroupID = 0;

  FIELDS(FIELD(Properties, "properties"), FIELD(GroupID, "groupId"));
};

struct GetPropertiesRequest {
  // Given no JSON key, as the client puts it into the path instead of a body.
  int64_t GroupId = 0;

  FIELDS(FIELD(GroupId).Required());
};

struct GetDatasetFieldsRequest {
  // Being optional, it tells a filter that was not given from an empty one. The client passes it
  // on as "productId" in the query.
  std::optional<std::string> ProductID;
};

struct ListStreamsRequest {
  // An unset group differs from a group 0 here, unlike in StreamConfiguration, where 0 stands for
  // no group.
  std::optional<int64_t> GroupID;
};

}  // namespace orbisk::logpipe
