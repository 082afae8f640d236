// orbisk_logpipe_activation_history: when a stream was activated and deactivated, by whom, and in which version.
#include "apiclient/logpipe/listing.h"
#include "base/log.h"
#include "core/getters.h"
#include "providers/logpipe/descriptions.h"
#include "providers/logpipe/product.h"

namespace orbisk::logpipe_provider {
namespace {

using namespace plugin;
using logpipe::ActivationHistoryEntry;

// Looks up the activation records of one stream by its required stream_id and puts them in the
// computed activations list. The read takes the ID from the configuration, asks the client for the
// history, stores the entries and sets the data source's own ID last, so a failure in any earlier
// step returns before that ID is set. The schema binds each nested attribute to a member of
// ActivationHistoryEntry, which lets the read hand over the whole vector at once.
Block Schema() {
  return {
      {"stream_id", Int().Required().Description(about::kStreamID)},
      {"activations",
       ListOf(
           Block{
               // INTENDED: required inside a computed block, as at the top.
               {"stream_id", Int().Required().Description(about::kStreamID).Field(&ActivationHistoryEntry::StreamID)},
               {"modified_by",
                String().Computed().Description(about::kModifiedBy).Field(&ActivationHistoryEntry::ModifiedBy)},
               {"modified_date",
                String().Computed().Description(about::kModifiedDate).Field(&ActivationHistoryEntry::ModifiedDate)},
               {"stream_version", Int()
                                      .Computed()
                                      .Description("Identifies the version of the stream")
                                      .Field(&ActivationHistoryEntry::StreamVersion)},
               {"status", String().Computed().Description("Stream Status").Field(&ActivationHistoryEntry::Status)},
           })
           .Computed()
           .Description("Provides detailed information about an activation history for a version of a stream")},
  };
}

// The name passed to SetRecords has to match the list attribute in the schema above.
Status populateSchemaFieldsWithActivationHistory(const std::vector<ActivationHistoryEntry>& entries, ResourceData& d) {
  return d.SetRecords("activations", entries).Wrap("could not set schema attributes");
}

// INTENDED: only the read's own lines carry its tag; the client logs through the session's log.
Status dataOrbiskLogpipeActivationHistoryRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Logger log = ctx.Log().With(kHelperLogTag, "dataOrbiskLogpipeActivationHistoryRead");
  const int64_t id = TRY(GetIntValue("stream_id", d));
  log.Debug("Getting activation history");
  // Nothing is filtered or sorted here, and an empty history is not treated as an error.
  const auto entries = TRY(Client(meta).GetActivationHistory(ctx, {.StreamID = id}));
  TRY(populateSchemaFieldsWithActivationHistory(entries, d));
  // The ID is the stream's number in decimal, so stream 42 gives "42", and it stays the same
  // however long the history grows.
  d.SetId(std::to_string(id));
  return {};
}

DataSource dataOrbiskLogpipeActivationHistory() {
  return {
      .schema = Schema(),
      .read = dataOrbiskLogpipeActivationHistoryRead,
      .description = "Read the activations and deactivations of a log stream, version by version",
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewActivationHistoryDataSource() {
  return plugin::Build(dataOrbiskLogpipeActivationHistory);
}

}  // namespace orbisk::logpipe_provider
