#include "apiclient/propctl/version.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

constexpr std::string_view kVersions = "/propctl/v1/properties/{}/versions";

constexpr api::Op kGetPropertyVersions{.sentinel = &ErrGetPropertyVersions,
                                       .method = "GET",
                                       .path = kVersions,
                                       .build_failure = "failed to create request",
                                       .check_first = true};
constexpr api::Op kGetPropertyVersion{.sentinel = &ErrGetPropertyVersion,
                                      .method = "GET",
                                      .path = "/propctl/v1/properties/{}/versions/{}",
                                      .build_failure = "failed to create request",
                                      .check_first = true};
constexpr api::Op kGetLatestVersion{.sentinel = &ErrGetLatestVersion,
                                    .method = "GET",
                                    .path = "/propctl/v1/properties/{}/versions/latest",
                                    .build_failure = "failed to create request",
                                    .check_first = true};
constexpr api::Op kCreatePropertyVersion{.sentinel = &ErrCreatePropertyVersion,
                                         .method = "POST",
                                         .path = kVersions,
                                         .accept = {201},
                                         .findings = api::Findings::kListedBelow,
                                         .build_failure = "failed to create request",
                                         .check_first = true};
constexpr api::Op kGetAvailableBehaviors{.sentinel = &ErrGetAvailableBehaviors,
                                         .method = "GET",
                                         .path = "/propctl/v1/properties/{}/versions/{}/available-behaviors",
                                         .build_failure = "failed to parse uri",
                                         .check_first = true};
constexpr api::Op kGetAvailableCriteria{.sentinel = &ErrGetAvailableCriteria,
                                        .method = "GET",
                                        .path = "/propctl/v1/properties/{}/versions/{}/available-criteria",
                                        .build_failure = "failed to parse uri",
                                        .check_first = true};

// The version that the request names.
api::Args OfVersion(const auto& request, api::Query query) {
  return {.checked = request, .path = api::Values(request.PropertyID, request.PropertyVersion), .query = query};
}

}  // namespace

Result<GetPropertyVersionsResponse> Client::GetPropertyVersions(const Context& ctx,
                                                                const GetPropertyVersionsRequest& request) const {
  const auto query = Scoped(request).AddIfSet("limit", request.Limit).AddIfSet("offset", request.Offset);
  return Call<GetPropertyVersionsResponse>(
      ctx, kGetPropertyVersions, {.checked = request, .path = api::Values(request.PropertyID), .query = query});
}

Result<GetPropertyVersionsResponse> Client::GetPropertyVersion(const Context& ctx,
                                                               const GetPropertyVersionRequest& request) const {
  auto response = TRY(Call<GetPropertyVersionsResponse>(ctx, kGetPropertyVersion, OfVersion(request, Scoped(request))));
  const auto wanted = fmt::format("Version {} for PropertyID: {}", request.PropertyVersion, request.PropertyID);
  response.Version = TRY(FirstItem(ErrGetPropertyVersion, response.Versions, wanted));
  return response;
}

Result<GetPropertyVersionsResponse> Client::GetLatestVersion(const Context& ctx,
                                                             const GetLatestVersionRequest& request) const {
  const auto query = Scoped(request).AddIfSet("activatedOn", request.ActivatedOn);
  auto response = TRY(Call<GetPropertyVersionsResponse>(
      ctx, kGetLatestVersion, {.checked = request, .path = api::Values(request.PropertyID), .query = query}));
  const auto wanted = "latest version for PropertyID: " + request.PropertyID;
  response.Version = TRY(FirstItem(ErrGetLatestVersion, response.Versions, wanted));
  return response;
}

Result<CreatePropertyVersionResponse> Client::CreatePropertyVersion(const Context& ctx,
                                                                    const CreatePropertyVersionRequest& request) const {
  auto response = TRY(Call<CreatePropertyVersionResponse>(ctx, kCreatePropertyVersion,
                                                          {.checked = request,
                                                           .path = api::Values(request.PropertyID),
                                                           .query = Scoped(request),
                                                           .body = request.Version}));
  const std::string id = TRY(CreatedID(ErrCreatePropertyVersion, response.VersionLink));
  const Result<int64_t> version = ParseInt(id);
  if (!version.ok()) return InvalidLink(ErrCreatePropertyVersion, "version should be a number: " + id);
  response.PropertyVersion = *version;
  return response;
}

Result<GetBehaviorsResponse> Client::GetAvailableBehaviors(const Context& ctx,
                                                           const GetAvailableBehaviorsRequest& request) const {
  return Call<GetBehaviorsResponse>(ctx, kGetAvailableBehaviors, OfVersion(request, ScopedIfSet(request)));
}

Result<GetCriteriaResponse> Client::GetAvailableCriteria(const Context& ctx,
                                                         const GetAvailableCriteriaRequest& request) const {
  return Call<GetCriteriaResponse>(ctx, kGetAvailableCriteria, OfVersion(request, ScopedIfSet(request)));
}

}  // namespace orbisk::propctl
