// orbisk_logpipes: the streams of the account, or of one group.
#include "apiclient/logpipe/listing.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/logpipe/descriptions.h"
#include "providers/logpipe/product.h"

namespace orbisk::logpipe_provider {
namespace {

using namespace plugin;
using logpipe::Property;
using logpipe::StreamDetails;

// Lists streams, for the whole account or for one group, into the computed streams_details set.
// The read turns an optional group_id into both the request's filter and a suffix of the ID,
// fetches the streams and stores them through the bindings in StreamSchema, which nests
// PropertySchema for the properties of each stream. This constant is the stem of the ID, so
// changing it changes the ID of each such data source.
constexpr char kTypeName[] = "orbisk_logpipes";

// Hands the attribute back so that the caller can go on to bind it with Field; around a list or
// set it marks the collection as a whole.
Attribute Computed(Attribute attribute, std::string description) {
  return attribute.Computed().Description(std::move(description));
}

// Bound to Property, not to StreamDetails: the enclosing properties attribute binds the list, and
// these bind the members of one element.
Block PropertySchema() {
  return {
      {"property_id", Computed(Int(), "The identifier of the property.").Field(&Property::PropertyID)},
      {"property_name", Computed(String(), "The descriptive label for the property.").Field(&Property::PropertyName)},
  };
}

Block StreamSchema() {
  return {
      {"stream_name", Computed(String(), "The name of the stream.").Field(&StreamDetails::StreamName)},
      {"stream_id", Computed(Int(), "Identifies the stream.").Field(&StreamDetails::StreamID)},
      {"stream_version",
       Computed(Int(), "Identifies the current version of the stream.").Field(&StreamDetails::StreamVersion)},
      {"group_id", Computed(Int(), about::kGroupID).Field(&StreamDetails::GroupID)},
      {"contract_id", Computed(String(), "Identifies the contract that the stream is associated with.")
                          .Field(&StreamDetails::ContractID)},
      {"properties", Computed(ListOf(PropertySchema()), "List of properties associated with the stream.")
                         .Field(&StreamDetails::Properties)},
      {"latest_version",
       Computed(Int(), "Identifies the latestVersion version of the stream.").Field(&StreamDetails::LatestVersion)},
      {"product_id", Computed(String(), "The productId.").Field(&StreamDetails::ProductID)},
      {"stream_status", Computed(String(), "The activation status of the stream.").Field(&StreamDetails::StreamStatus)},
      {"created_by", Computed(String(), "The username who created the stream.").Field(&StreamDetails::CreatedBy)},
      {"created_date",
       Computed(String(), "The date and time when the stream was created.").Field(&StreamDetails::CreatedDate)},
      {"modified_by", Computed(String(), about::kModifiedBy).Field(&StreamDetails::ModifiedBy)},
      {"modified_date", Computed(String(), about::kModifiedDate).Field(&StreamDetails::ModifiedDate)},
  };
}

// The streams form a set, so the order in which they are listed carries no meaning and a reordered
// listing is not a change.
Block Schema() {
  return {
      {"group_id", Int().Optional().Description(about::kGroupID)},
      {"streams_details", Computed(SetOf(StreamSchema()), "List of streams")},
  };
}

Status dataLogpipeStreamsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  logpipe::ListStreamsRequest request;
  // The ID for a listing without a group; with group_id 12 it becomes "orbisk_logpipes_12".
  std::string id = kTypeName;
  Result<int64_t> group = GetIntValue("group_id", d);
  if (group.ok()) {
    request.GroupID = *group;
    id = fmt::format("{}_{}", kTypeName, *group);
  } else if (!group.error().Is(ErrAttributeAbsent)) {
    // Only an absent group_id means every group; another error must not quietly widen the listing
    // to the whole account.
    return group.error();
  }
  const std::vector<StreamDetails> streams = TRY(Client(meta).ListStreams(ctx, request));
  ctx.Log().Debug("Fetched {} streams", streams.size());
  TRY(d.SetRecords("streams_details", streams).Wrap("{}", ErrValueSet));
  // Names the query and not its result, so the ID stays the same while streams come and go.
  d.SetId(std::move(id));
  return {};
}

DataSource dataOrbiskLogpipeStreams() {
  return {.schema = Schema(),
          .read = dataLogpipeStreamsRead,
          .description = "Retrieves a list of all streams optionally by the specified GroupID.",
          .log = {kDataLogTag, "dataLogpipeStreams"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewLogpipesDataSource() { return plugin::Build(dataOrbiskLogpipeStreams); }

}  // namespace orbisk::logpipe_provider
