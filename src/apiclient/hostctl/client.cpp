#include "apiclient/hostctl/client.h"

#include "base/text.h"

namespace orbisk::hostctl {
namespace {

using api::Operation;
using api::Path;

api::Url ChangeUrl(const auto& request) {
  return Path("/hostctl/v1/dns-zones/{}/edge-hostnames/{}", request.DNSZone, request.RecordName)
      .QueryIfSet("comments", request.Comments)
      .QueryIfSet("statusUpdateEmail", Join(request.StatusUpdateEmail, ","));
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "HOSTCTL",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed"}) {}

Result<DeleteEdgeHostnameResponse> Client::DeleteEdgeHostname(const Context& ctx,
                                                              const DeleteEdgeHostnameRequest& request) const {
  return Call<DeleteEdgeHostnameResponse>(ctx, Operation(ErrDeleteEdgeHostname)
                                                   .CheckFirst(request)
                                                   .Delete(ChangeUrl(request))
                                                   .Accept({202})
                                                   .BuildFailsAs("failed to create request"));
}

Result<ChangeRequest> Client::GetChangeRequest(const Context& ctx, int64_t change_id) const {
  return Call<ChangeRequest>(ctx,
                             Operation(ErrGetChangeRequest).Get(Path("/hostctl/v1/change-requests/{}", change_id)));
}

Result<GetEdgeHostnameResponse> Client::GetEdgeHostname(const Context& ctx, int64_t id) const {
  return Call<GetEdgeHostnameResponse>(ctx,
                                       Operation(ErrGetEdgeHostname).Get(Path("/hostctl/v1/edge-hostnames/{}", id)));
}

Result<UpdateEdgeHostnameResponse> Client::UpdateEdgeHostname(const Context& ctx,
                                                              const UpdateEdgeHostnameRequest& request) const {
  auto response = Call<UpdateEdgeHostnameResponse>(ctx, Operation(ErrUpdateEdgeHostname)
                                                            .CheckFirst(request, api::Findings::kListed)
                                                            .Patch(ChangeUrl(request))
                                                            .Header("Content-Type", "application/json-patch+json")
                                                            .Body(request.Body)
                                                            .Accept({202})
                                                            .BuildFailsAs("failed to create request"));
  if (response.ok() || response.Is(ErrUpdateEdgeHostname)) return response;
  return Error(response.error().Text(), {ErrUpdateEdgeHostname});
}

}  // namespace orbisk::hostctl
