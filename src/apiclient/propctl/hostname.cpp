/*
 * Reads and replaces the hostnames of a property version. Both operations use one path and one
 * helper for their arguments, and differ in method, error text and body. The answers are returned
 * as Call delivers them, with no further step.
 */
#include "apiclient/propctl/hostname.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

// The slots are filled in order, property first: property "p1" with version 3 gives
// /propctl/v1/properties/p1/versions/3/hostnames.
constexpr std::string_view kHostnames = "/propctl/v1/properties/{}/versions/{}/hostnames";

constexpr api::Op kGetPropertyVersionHostnames{.sentinel = &ErrGetPropertyVersionHostnames,
                                               .method = "GET",
                                               .path = kHostnames,
                                               .build_failure = "failed to create request",
                                               .check_first = true};
constexpr api::Op kUpdatePropertyVersionHostnames{.sentinel = &ErrUpdatePropertyVersionHostnames,
                                                  .method = "PUT",
                                                  .path = kHostnames,
                                                  .build_failure = "failed to create request",
                                                  .check_first = true};

// Works for both request types because they name these members alike. The body defaults to none,
// which is what the read needs. Both flags are added with Add, not AddIfSet, so a false is stated
// in the query as well.
api::Args Hostnames(const auto& request, std::optional<record::Ref> body = {}) {
  return {.checked = request,
          .path = api::Values(request.PropertyID, request.PropertyVersion),
          .query = Scoped(request)
                       .Add("validateHostnames", request.ValidateHostnames)
                       .Add("includeCertStatus", request.IncludeCertStatus),
          .body = body};
}

}  // namespace

Result<GetPropertyVersionHostnamesResponse> Client::GetPropertyVersionHostnames(
    const Context& ctx, const GetPropertyVersionHostnamesRequest& request) const {
  return Call<GetPropertyVersionHostnamesResponse>(ctx, kGetPropertyVersionHostnames, Hostnames(request));
}

Result<UpdatePropertyVersionHostnamesResponse> Client::UpdatePropertyVersionHostnames(
    const Context& ctx, const UpdatePropertyVersionHostnamesRequest& request) const {
  // The body is the bare list of hostnames, not an object around it; the remaining members of the
  // request travel in the path and the query.
  return Call<UpdatePropertyVersionHostnamesResponse>(ctx, kUpdatePropertyVersionHostnames,
                                                      Hostnames(request, request.Hostnames));
}

}  // namespace orbisk::propctl
