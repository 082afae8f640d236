/*
 * Describes each call as a constant operation and leaves the exchange itself to the base client's
 * Call. A method only picks its operation and supplies the arguments: the two that change an edge
 * hostname share one path and one way to build arguments, while the two lookups pass just an ID.
 * The update also adjusts its errors, so that a failure can be recognized by one sentinel.
 */
#include "apiclient/hostctl/client.h"

#include "base/text.h"

namespace orbisk::hostctl {
namespace {

// Filled in by position: first the DNS zone, then the record name, in the order in which Change
// lists them.
constexpr std::string_view kEdgeHostname = "/hostctl/v1/dns-zones/{}/edge-hostnames/{}";

constexpr api::Op kDeleteEdgeHostname{.sentinel = &ErrDeleteEdgeHostname,
                                      .method = "DELETE",
                                      .path = kEdgeHostname,
                                      .accept = {202},
                                      .build_failure = "failed to create request",
                                      .check_first = true};
constexpr api::Op kGetChangeRequest{
    .sentinel = &ErrGetChangeRequest, .method = "GET", .path = "/hostctl/v1/change-requests/{}"};
constexpr api::Op kGetEdgeHostname{
    .sentinel = &ErrGetEdgeHostname, .method = "GET", .path = "/hostctl/v1/edge-hostnames/{}"};
// The content type says that the body is a JSON Patch, a list of operations, and not the new state
// of the edge hostname. Like the deletion, it lists 202 as the status to accept.
constexpr api::Op kUpdateEdgeHostname{.sentinel = &ErrUpdateEdgeHostname,
                                      .method = "PATCH",
                                      .path = kEdgeHostname,
                                      .content_type = "application/json-patch+json",
                                      .accept = {202},
                                      .findings = api::Findings::kListed,
                                      .build_failure = "failed to create request",
                                      .check_first = true};

// The edge hostname that a change names, and what the change says about itself.
api::Args Change(const auto& request, std::optional<record::Ref> body = {}) {
  // Serves both request types, which need only share the four members read here. Several addresses
  // for status mails become one comma-separated parameter, and an empty list becomes an empty
  // text. The body stays unset for a deletion.
  return {.checked = request,
          .path = api::Values(request.DNSZone, request.RecordName),
          .query = api::Query()
                       .AddIfSet("comments", request.Comments)
                       .AddIfSet("statusUpdateEmail", Join(request.StatusUpdateEmail, ",")),
          .body = body};
}

}  // namespace

// The texts here are for the client as a whole; the deletion and the update each name a
// build_failure of their own.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "HOSTCTL",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed"}) {}

Result<DeleteEdgeHostnameResponse> Client::DeleteEdgeHostname(const Context& ctx,
                                                              const DeleteEdgeHostnameRequest& request) const {
  return Call<DeleteEdgeHostnameResponse>(ctx, kDeleteEdgeHostname, Change(request));
}

Result<ChangeRequest> Client::GetChangeRequest(const Context& ctx, int64_t change_id) const {
  // No request is passed as checked, so the ID goes into the path as given, 0 included.
  return Call<ChangeRequest>(ctx, kGetChangeRequest, {.path = api::Values(change_id)});
}

Result<GetEdgeHostnameResponse> Client::GetEdgeHostname(const Context& ctx, int64_t id) const {
  return Call<GetEdgeHostnameResponse>(ctx, kGetEdgeHostname, {.path = api::Values(id)});
}

Result<UpdateEdgeHostnameResponse> Client::UpdateEdgeHostname(const Context& ctx,
                                                              const UpdateEdgeHostnameRequest& request) const {
  auto response = Call<UpdateEdgeHostnameResponse>(ctx, kUpdateEdgeHostname, Change(request, request.Body));
  // An error that already matches the sentinel is returned untouched. Another one is rebuilt with
  // the same text and ErrUpdateEdgeHostname as the sentinel given, so callers can test a failure
  // of this method with Is(ErrUpdateEdgeHostname), wherever in the call it arose.
  if (response.ok() || response.Is(ErrUpdateEdgeHostname)) return response;
  return Error(response.error().Text(), {ErrUpdateEdgeHostname});
}

}  // namespace orbisk::hostctl
