/*
 * Turns each operation of the log-stream API into one HTTP call. An operation is a constexpr
 * api::Op that holds what never varies, such as the sentinel, the HTTP method and the path
 * template, while the method of the same name adds the request's own part as api::Args. The
 * inherited Call takes both and gives the decoded answer or an error. Creating and updating need
 * one step first: the destination's type must be written into the request, or the connector's
 * check refuses it. UpdateStream and CheckUpdateStream build their Args in one helper, so both
 * judge the same request.
 */
#include "apiclient/logpipe/client.h"

namespace orbisk::logpipe {
namespace {

using api::Query;
using api::Values;

constexpr std::string_view kStreams = "/logpipe-config-api/v2/log/streams";
// Reading, updating and deleting share this template and differ by HTTP method. The placeholder
// takes the StreamID from Values: 7 gives a path that ends in "/streams/7".
constexpr std::string_view kStream = "/logpipe-config-api/v2/log/streams/{}";
// INTENDED: four operations word a path that cannot be built otherwise than the rest.
constexpr std::string_view kParseFailure = "failed to parse url";

constexpr api::Op kActivateStream{
    .sentinel = &ErrActivateStream, .method = "POST", .path = "/logpipe-config-api/v2/log/streams/{}/activate"};
// Creating and deleting name the status they accept, 201 and 204; the other operations rest on the
// default of api::Op.
constexpr api::Op kCreateStream{.sentinel = &ErrCreateStream, .method = "POST", .path = kStreams, .accept = {201}};
constexpr api::Op kDeactivateStream{
    .sentinel = &ErrDeactivateStream, .method = "POST", .path = "/logpipe-config-api/v2/log/streams/{}/deactivate"};
constexpr api::Op kDeleteStream{
    .sentinel = &ErrDeleteStream, .method = "DELETE", .path = kStream, .accept = {204}, .build_failure = kParseFailure};
constexpr api::Op kGetActivationHistory{.sentinel = &ErrGetActivationHistory,
                                        .method = "GET",
                                        .path = "/logpipe-config-api/v2/log/streams/{}/activation-history"};
constexpr api::Op kGetDatasetFields{
    .sentinel = &ErrGetDatasetFields, .method = "GET", .path = "/logpipe-config-api/v2/log/datasets-fields"};
constexpr api::Op kGetProperties{
    .sentinel = &ErrGetProperties, .method = "GET", .path = "/logpipe-config-api/v2/log/groups/{}/properties"};
constexpr api::Op kGetStream{
    .sentinel = &ErrGetStream, .method = "GET", .path = kStream, .build_failure = kParseFailure};
constexpr api::Op kListStreams{
    .sentinel = &ErrListStreams, .method = "GET", .path = kStreams, .build_failure = kParseFailure};
constexpr api::Op kUpdateStream{
    .sentinel = &ErrUpdateStream, .method = "PUT", .path = kStream, .build_failure = kParseFailure};

// A Connector starts with an empty DestinationType, which Connector::Findings reports as blank, so
// this has to run before any check. Without a Destination it does nothing and leaves the finding
// to the Required rule of StreamConfigurationRules.
void SetDestinationType(StreamConfiguration& configuration) {
  if (configuration.Destination) configuration.Destination->SetDestinationType();
}

// Sets the destination's type before the operation checks the request, which must outlive the call.
api::Args UpdateStreamArgs(UpdateStreamRequest& request) {
  SetDestinationType(request.StreamConfiguration);
  // The request is split three ways: StreamID goes into the path, Activate into the query, and
  // only StreamConfiguration into the body.
  return {.checked = request,
          .path = Values(request.StreamID),
          .query = Query().Add("activate", request.Activate),
          .body = request.StreamConfiguration};
}

}  // namespace

// The base is private, so callers reach nothing but the operations declared in this class. The
// build_failure given here words a path failure for the operations whose Op has no build_failure
// of its own.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "LogPipe2",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "parsing URL",
                            .send_failure = "request failed"}) {}

Result<DetailedStreamVersion> Client::ActivateStream(const Context& ctx, const ActivateStreamRequest& request) const {
  return Call<DetailedStreamVersion>(ctx, kActivateStream, {.checked = request, .path = Values(request.StreamID)});
}

// Takes the request by value because it writes the destination's type into it: the caller's copy
// stays as it was, and this one lives until Call has returned.
Result<DetailedStreamVersion> Client::CreateStream(const Context& ctx, CreateStreamRequest request) const {
  SetDestinationType(request.StreamConfiguration);
  return Call<DetailedStreamVersion>(
      ctx, kCreateStream,
      {.checked = request, .query = Query().Add("activate", request.Activate), .body = request.StreamConfiguration});
}

Result<DetailedStreamVersion> Client::DeactivateStream(const Context& ctx,
                                                       const DeactivateStreamRequest& request) const {
  return Call<DetailedStreamVersion>(ctx, kDeactivateStream, {.checked = request, .path = Values(request.StreamID)});
}

Status Client::DeleteStream(const Context& ctx, const DeleteStreamRequest& request) const {
  return Call(ctx, kDeleteStream, {.checked = request, .path = Values(request.StreamID)});
}

Result<std::vector<ActivationHistoryEntry>> Client::GetActivationHistory(
    const Context& ctx, const GetActivationHistoryRequest& request) const {
  return Call<std::vector<ActivationHistoryEntry>>(ctx, kGetActivationHistory,
                                                   {.checked = request, .path = Values(request.StreamID)});
}

// GetDatasetFieldsRequest declares no rules, so there is nothing to pass as checked; the same
// holds for ListStreams.
Result<DataSets> Client::GetDatasetFields(const Context& ctx, const GetDatasetFieldsRequest& request) const {
  return Call<DataSets>(ctx, kGetDatasetFields, {.query = Query().AddIfPresent("productId", request.ProductID)});
}

Result<PropertiesDetails> Client::GetProperties(const Context& ctx, const GetPropertiesRequest& request) const {
  return Call<PropertiesDetails>(ctx, kGetProperties, {.checked = request, .path = Values(request.GroupId)});
}

Result<DetailedStreamVersion> Client::GetStream(const Context& ctx, const GetStreamRequest& request) const {
  return Call<DetailedStreamVersion>(ctx, kGetStream,
                                     {.checked = request,
                                      .path = Values(request.StreamID),
                                      .query = Query().AddIfPresent("version", request.Version)});
}

Result<std::vector<StreamDetails>> Client::ListStreams(const Context& ctx, const ListStreamsRequest& request) const {
  return Call<std::vector<StreamDetails>>(ctx, kListStreams,
                                          {.query = Query().AddIfPresent("groupId", request.GroupID)});
}

Result<DetailedStreamVersion> Client::UpdateStream(const Context& ctx, UpdateStreamRequest request) const {
  return Call<DetailedStreamVersion>(ctx, kUpdateStream, UpdateStreamArgs(request));
}

// Takes its own copy, as UpdateStreamArgs writes to the request. A rule added for updates reaches
// this check and the real update alike.
Status Client::CheckUpdateStream(UpdateStreamRequest request) const {
  return Check(kUpdateStream, UpdateStreamArgs(request));
}

}  // namespace orbisk::logpipe
