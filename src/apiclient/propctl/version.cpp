#include "apiclient/propctl/version.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {

using api::Findings;
using api::Operation;
using api::Path;

Result<GetPropertyVersionsResponse> Client::GetPropertyVersions(const Context& ctx,
                                                                const GetPropertyVersionsRequest& request) const {
  const auto url = Scoped(Path("/propctl/v1/properties/{}/versions", request.PropertyID), request)
                       .QueryIfSet("limit", request.Limit)
                       .QueryIfSet("offset", request.Offset);
  return Call<GetPropertyVersionsResponse>(
      ctx, Operation(ErrGetPropertyVersions).CheckFirst(request).Get(url).BuildFailsAs("failed to create request"));
}

Result<GetPropertyVersionsResponse> Client::GetPropertyVersion(const Context& ctx,
                                                               const GetPropertyVersionRequest& request) const {
  const auto url = Path("/propctl/v1/properties/{}/versions/{}", request.PropertyID, request.PropertyVersion);
  auto response = TRY(Call<GetPropertyVersionsResponse>(ctx, Operation(ErrGetPropertyVersion)
                                                                 .CheckFirst(request)
                                                                 .Get(Scoped(url, request))
                                                                 .BuildFailsAs("failed to create request")));
  const auto wanted = fmt::format("Version {} for PropertyID: {}", request.PropertyVersion, request.PropertyID);
  response.Version = TRY(FirstItem(ErrGetPropertyVersion, response.Versions, wanted));
  return response;
}

Result<GetPropertyVersionsResponse> Client::GetLatestVersion(const Context& ctx,
                                                             const GetLatestVersionRequest& request) const {
  const auto url = Path("/propctl/v1/properties/{}/versions/latest", request.PropertyID)
                       .QueryIfSet("activatedOn", request.ActivatedOn);
  auto response = TRY(Call<GetPropertyVersionsResponse>(ctx, Operation(ErrGetLatestVersion)
                                                                 .CheckFirst(request)
                                                                 .Get(Scoped(url, request))
                                                                 .BuildFailsAs("failed to create request")));
  const auto wanted = "latest version for PropertyID: " + request.PropertyID;
  response.Version = TRY(FirstItem(ErrGetLatestVersion, response.Versions, wanted));
  return response;
}

Result<CreatePropertyVersionResponse> Client::CreatePropertyVersion(const Context& ctx,
                                                                    const CreatePropertyVersionRequest& request) const {
  auto response = TRY(Call<CreatePropertyVersionResponse>(
      ctx, Operation(ErrCreatePropertyVersion)
               .CheckFirst(request, Findings::kListedBelow)
               .Post(Scoped(Path("/propctl/v1/properties/{}/versions", request.PropertyID), request))
               .Body(request.Version)
               .Accept({201})
               .BuildFailsAs("failed to create request")));
  const std::string id = TRY(CreatedID(ErrCreatePropertyVersion, response.VersionLink));
  const Result<int64_t> version = ParseInt(id);
  if (!version.ok()) return InvalidLink(ErrCreatePropertyVersion, "version should be a number: " + id);
  response.PropertyVersion = *version;
  return response;
}

Result<GetBehaviorsResponse> Client::GetAvailableBehaviors(const Context& ctx,
                                                           const GetAvailableBehaviorsRequest& request) const {
  const auto url =
      Path("/propctl/v1/properties/{}/versions/{}/available-behaviors", request.PropertyID, request.PropertyVersion);
  return Call<GetBehaviorsResponse>(ctx, Operation(ErrGetAvailableBehaviors)
                                             .CheckFirst(request)
                                             .Get(ScopedIfSet(url, request))
                                             .BuildFailsAs("failed to parse uri"));
}

Result<GetCriteriaResponse> Client::GetAvailableCriteria(const Context& ctx,
                                                         const GetAvailableCriteriaRequest& request) const {
  const auto url =
      Path("/propctl/v1/properties/{}/versions/{}/available-criteria", request.PropertyID, request.PropertyVersion);
  return Call<GetCriteriaResponse>(ctx, Operation(ErrGetAvailableCriteria)
                                            .CheckFirst(request)
                                            .Get(ScopedIfSet(url, request))
                                            .BuildFailsAs("failed to parse uri"));
}

}  // namespace orbisk::propctl
