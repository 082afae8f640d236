#include "apiclient/propctl/include.h"

#include <algorithm>

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

struct ExternalResources {
  std::map<std::string, ExternalIncludeData> Includes;

  FIELDS(FIELD(Includes, "include"));
};

struct ExternalResourcesResponse {
  ExternalResources Resources;

  FIELDS(FIELD(Resources, "externalResources"));
};

}  // namespace

Result<ListIncludesResponse> Client::ListIncludes(const Context& ctx, const ListIncludesRequest& request) const {
  return Call<ListIncludesResponse>(
      ctx, Operation(ErrListIncludes).Check(request).Get(ScopedIfSet(Path("/propctl/v1/includes"), request)));
}

Result<ListIncludeParentsResponse> Client::ListIncludeParents(const Context& ctx,
                                                              const ListIncludeParentsRequest& request) const {
  return Call<ListIncludeParentsResponse>(
      ctx, Operation(ErrListIncludeParents)
               .Check(request)
               .Get(ScopedIfSet(Path("/propctl/v1/includes/{}/parents", request.IncludeID), request)));
}

Result<GetIncludeResponse> Client::GetInclude(const Context& ctx, const GetIncludeRequest& request) const {
  auto response =
      TRY(Call<GetIncludeResponse>(ctx, Operation(ErrGetInclude)
                                            .Check(request, Findings::kListed)
                                            .Get(Scoped(Path("/propctl/v1/includes/{}", request.IncludeID), request))));
  response.Include = TRY(FirstItem(ErrGetInclude, response.Includes, "IncludeID: " + request.IncludeID));
  return response;
}

Result<CreateIncludeResponse> Client::CreateInclude(const Context& ctx, const CreateIncludeRequest& request) const {
  CreateIncludeResponseHeaders limits;
  auto response = TRY(Call<CreateIncludeResponse>(
      ctx, Operation(ErrCreateInclude)
               .Check(request, Findings::kListed)
               .Post(Scoped(Path("/propctl/v1/includes"), request))
               .Body(request)
               .Accept({201})
               .ReadHeader("x-limit-includes-per-contract-limit", limits.IncludesLimitTotal)
               .ReadHeader("x-limit-includes-per-contract-remaining", limits.IncludesLimitRemaining)));
  response.ResponseHeaders = std::move(limits);
  response.IncludeID = TRY(CreatedID(ErrCreateInclude, response.IncludeLink));
  return response;
}

Result<DeleteIncludeResponse> Client::DeleteInclude(const Context& ctx, const DeleteIncludeRequest& request) const {
  return Call<DeleteIncludeResponse>(
      ctx, Operation(ErrDeleteInclude)
               .Check(request)
               .Delete(ScopedIfSet(Path("/propctl/v1/includes/{}", request.IncludeID), request)));
}

Result<ListAvailableIncludesResponse> Client::ListAvailableIncludes(const Context& ctx,
                                                                    const ListAvailableIncludesRequest& request) const {
  const auto url =
      Path("/propctl/v1/properties/{}/versions/{}/external-resources", request.PropertyID, request.PropertyVersion);
  auto answer = TRY(Call<ExternalResourcesResponse>(
      ctx, Operation(ErrListAvailableIncludes).Check(request).Get(ScopedIfSet(url, request))));
  std::vector<ExternalIncludeData> includes;
  for (auto& [key, include] : answer.Resources.Includes) includes.push_back(std::move(include));
  std::ranges::stable_sort(includes, {}, &ExternalIncludeData::IncludeID);
  return ListAvailableIncludesResponse{std::move(includes)};
}

Result<ListReferencedIncludesResponse> Client::ListReferencedIncludes(
    const Context& ctx, const ListReferencedIncludesRequest& request) const {
  const auto url = Path("/propctl/v1/properties/{}/versions/{}/includes", request.PropertyID, request.PropertyVersion);
  return Call<ListReferencedIncludesResponse>(
      ctx, Operation(ErrListReferencedIncludes).Check(request).Get(Scoped(url, request)));
}

Result<CreateIncludeVersionResponse> Client::CreateIncludeVersion(const Context& ctx,
                                                                  const CreateIncludeVersionRequest& request) const {
  auto response =
      TRY(Call<CreateIncludeVersionResponse>(ctx, Operation(ErrCreateIncludeVersion)
                                                      .Check(request, Findings::kListed)
                                                      .Post(Path("/propctl/v1/includes/{}/versions", request.IncludeID))
                                                      .Body(request)
                                                      .Accept({201})
                                                      .BuildFailsAs("failed to create request")));
  const std::string id = TRY(CreatedID(ErrCreateIncludeVersion, response.VersionLink));
  const Result<int64_t> version = ParseInt(id);
  if (!version.ok()) return InvalidLink(ErrCreateIncludeVersion, version.error().Text());
  response.Version = *version;
  return response;
}

Result<GetIncludeVersionResponse> Client::GetIncludeVersion(const Context& ctx,
                                                            const GetIncludeVersionRequest& request) const {
  auto response = TRY(Call<GetIncludeVersionResponse>(
      ctx, Operation(ErrGetIncludeVersion)
               .Check(request, Findings::kListed)
               .Get(Scoped(Path("/propctl/v1/includes/{}/versions/{}", request.IncludeID, request.Version), request))));
  response.IncludeVersion = TRY(FirstItem(ErrGetIncludeVersion, response.Versions, "IncludeID: " + request.IncludeID));
  return response;
}

Result<ListIncludeVersionsResponse> Client::ListIncludeVersions(const Context& ctx,
                                                                const ListIncludeVersionsRequest& request) const {
  return Call<ListIncludeVersionsResponse>(
      ctx, Operation(ErrListIncludeVersions)
               .Check(request, Findings::kListed)
               .Get(Scoped(Path("/propctl/v1/includes/{}/versions", request.IncludeID), request)));
}

Result<AvailableCriteriaResponse> Client::ListIncludeVersionAvailableCriteria(
    const Context& ctx, const ListAvailableCriteriaRequest& request) const {
  return Call<AvailableCriteriaResponse>(
      ctx, Operation(ErrListIncludeVersionAvailableCriteria)
               .Check(request, Findings::kListed)
               .Get(Path("/propctl/v1/includes/{}/versions/{}/available-criteria", request.IncludeID, request.Version))
               .BuildFailsAs("failed to create request"));
}

Result<AvailableBehaviorsResponse> Client::ListIncludeVersionAvailableBehaviors(
    const Context& ctx, const ListAvailableBehaviorsRequest& request) const {
  return Call<AvailableBehaviorsResponse>(
      ctx, Operation(ErrListIncludeVersionAvailableBehaviors)
               .Check(request, Findings::kListed)
               .Get(Path("/propctl/v1/includes/{}/versions/{}/available-behaviors", request.IncludeID, request.Version))
               .BuildFailsAs("failed to create request"));
}

}  // namespace orbisk::propctl
