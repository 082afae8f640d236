#include "apiclient/logpipe/client.h"

namespace orbisk::logpipe {
namespace {

using api::Operation;
using api::Path;

// INTENDED: four operations word a path that cannot be built otherwise than the rest.
constexpr std::string_view kParseFailure = "failed to parse url";

api::Url StreamPath(int64_t id) { return Path("/logpipe-config-api/v2/log/streams/{}", id); }

void SetDestinationType(StreamConfiguration& configuration) {
  if (configuration.Destination) configuration.Destination->SetDestinationType();
}

// Sets the destination's type before the operation checks the request, which must outlive the operation.
Operation UpdateStreamOperation(UpdateStreamRequest& request) {
  SetDestinationType(request.StreamConfiguration);
  return std::move(Operation(ErrUpdateStream)
                       .BuildFailsAs(kParseFailure)
                       .Check(request)
                       .Put(StreamPath(request.StreamID).Query("activate", request.Activate))
                       .Body(request.StreamConfiguration));
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "LogPipe2",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "parsing URL",
                            .send_failure = "request failed"}) {}

Result<DetailedStreamVersion> Client::ActivateStream(const Context& ctx, const ActivateStreamRequest& request) const {
  return Call<DetailedStreamVersion>(
      ctx, Operation(ErrActivateStream)
               .Check(request)
               .Post(Path("/logpipe-config-api/v2/log/streams/{}/activate", request.StreamID)));
}

Result<DetailedStreamVersion> Client::CreateStream(const Context& ctx, CreateStreamRequest request) const {
  SetDestinationType(request.StreamConfiguration);
  return Call<DetailedStreamVersion>(
      ctx, Operation(ErrCreateStream)
               .Check(request)
               .Post(Path("/logpipe-config-api/v2/log/streams").Query("activate", request.Activate))
               .Body(request.StreamConfiguration)
               .Accept({201}));
}

Result<DetailedStreamVersion> Client::DeactivateStream(const Context& ctx,
                                                       const DeactivateStreamRequest& request) const {
  return Call<DetailedStreamVersion>(
      ctx, Operation(ErrDeactivateStream)
               .Check(request)
               .Post(Path("/logpipe-config-api/v2/log/streams/{}/deactivate", request.StreamID)));
}

Status Client::DeleteStream(const Context& ctx, const DeleteStreamRequest& request) const {
  return Call(ctx, Operation(ErrDeleteStream)
                       .BuildFailsAs(kParseFailure)
                       .Check(request)
                       .Delete(StreamPath(request.StreamID))
                       .Accept({204}));
}

Result<std::vector<ActivationHistoryEntry>> Client::GetActivationHistory(
    const Context& ctx, const GetActivationHistoryRequest& request) const {
  return Call<std::vector<ActivationHistoryEntry>>(
      ctx, Operation(ErrGetActivationHistory)
               .Check(request)
               .Get(Path("/logpipe-config-api/v2/log/streams/{}/activation-history", request.StreamID)));
}

Result<DataSets> Client::GetDatasetFields(const Context& ctx, const GetDatasetFieldsRequest& request) const {
  api::Url url = Path("/logpipe-config-api/v2/log/datasets-fields");
  if (request.ProductID) url.Query("productId", *request.ProductID);
  return Call<DataSets>(ctx, Operation(ErrGetDatasetFields).Get(std::move(url)));
}

Result<PropertiesDetails> Client::GetProperties(const Context& ctx, const GetPropertiesRequest& request) const {
  return Call<PropertiesDetails>(ctx,
                                 Operation(ErrGetProperties)
                                     .Check(request)
                                     .Get(Path("/logpipe-config-api/v2/log/groups/{}/properties", request.GroupId)));
}

Result<DetailedStreamVersion> Client::GetStream(const Context& ctx, const GetStreamRequest& request) const {
  api::Url url = StreamPath(request.StreamID);
  if (request.Version) url.Query("version", *request.Version);
  return Call<DetailedStreamVersion>(
      ctx, Operation(ErrGetStream).BuildFailsAs(kParseFailure).Check(request).Get(std::move(url)));
}

Result<std::vector<StreamDetails>> Client::ListStreams(const Context& ctx, const ListStreamsRequest& request) const {
  api::Url url = Path("/logpipe-config-api/v2/log/streams");
  if (request.GroupID) url.Query("groupId", *request.GroupID);
  return Call<std::vector<StreamDetails>>(ctx,
                                          Operation(ErrListStreams).BuildFailsAs(kParseFailure).Get(std::move(url)));
}

Result<DetailedStreamVersion> Client::UpdateStream(const Context& ctx, UpdateStreamRequest request) const {
  return Call<DetailedStreamVersion>(ctx, UpdateStreamOperation(request));
}

Status Client::CheckUpdateStream(UpdateStreamRequest request) const { return Check(UpdateStreamOperation(request)); }

}  // namespace orbisk::logpipe
