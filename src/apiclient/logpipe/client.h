// The client of the log-stream configuration API. Every failure begins with the operation's own text; those that
// come before an answer also wrap the operation's sentinel, and a refusal wraps the Problem. It holds no state, takes
// no lock and never retries or waits, so any number of callbacks may use clients at once.
#pragma once

#include <vector>

#include "apiclient/logpipe/listing.h"
#include "apiclient/logpipe/problem.h"
#include "apiclient/logpipe/stream.h"
#include "apiclient/road/client.h"

namespace orbisk::logpipe {

inline constexpr api::OperationSentinel ErrActivateStream{"ActivateStream", "activate stream"};
inline constexpr api::OperationSentinel ErrCreateStream{"CreateStream", "creating stream"};
inline constexpr api::OperationSentinel ErrDeactivateStream{"DeactivateStream", "deactivate stream"};
inline constexpr api::OperationSentinel ErrDeleteStream{"DeleteStream", "deleting stream"};
inline constexpr api::OperationSentinel ErrGetActivationHistory{"GetActivationHistory", "view activation history"};
inline constexpr api::OperationSentinel ErrGetDatasetFields{"GetDatasetFields", "list data set fields"};
inline constexpr api::OperationSentinel ErrGetProperties{"GetProperties", "list properties"};
inline constexpr api::OperationSentinel ErrGetStream{"GetStream", "fetching stream information"};
inline constexpr api::OperationSentinel ErrListStreams{"ListStreams", "listing streams"};
inline constexpr api::OperationSentinel ErrUpdateStream{"UpdateStream", "updating stream"};

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  Result<DetailedStreamVersion> ActivateStream(const Context& ctx, const ActivateStreamRequest& request) const;
  // Sets the destination's type before it checks the request.
  Result<DetailedStreamVersion> CreateStream(const Context& ctx, CreateStreamRequest request) const;
  Result<DetailedStreamVersion> DeactivateStream(const Context& ctx, const DeactivateStreamRequest& request) const;
  Status DeleteStream(const Context& ctx, const DeleteStreamRequest& request) const;
  Result<std::vector<ActivationHistoryEntry>> GetActivationHistory(const Context& ctx,
                                                                   const GetActivationHistoryRequest& request) const;
  Result<DataSets> GetDatasetFields(const Context& ctx, const GetDatasetFieldsRequest& request) const;
  Result<PropertiesDetails> GetProperties(const Context& ctx, const GetPropertiesRequest& request) const;
  Result<DetailedStreamVersion> GetStream(const Context& ctx, const GetStreamRequest& request) const;
  Result<std::vector<StreamDetails>> ListStreams(const Context& ctx, const ListStreamsRequest& request) const;
  // Sets the destination's type before it checks the request.
  Result<DetailedStreamVersion> UpdateStream(const Context& ctx, UpdateStreamRequest request) const;
  // What UpdateStream would refuse before sending, in its words.
  Status CheckUpdateStream(UpdateStreamRequest request) const;
};

}  // namespace orbisk::logpipe
