/*
 * Manages includes and their versions, and lists the includes that a property version may use or
 * already uses. A method passes a constant operation description, the path values and the scope to
 * Call, and TRY ends the method at the first error. Lookups then copy one item out of the returned
 * list, and creations turn the returned link into an ID or version number. The list of available
 * includes is the exception: it is decoded into types private to this source and flattened into a
 * sorted list.
 */
#include "apiclient/propctl/include.h"

#include <algorithm>

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

using api::Findings;

// Each of these three paths serves two operations that differ in method: list and create includes,
// get and delete one include, list and create versions. Paths with a single use stand in their
// operation.
constexpr std::string_view kIncludes = "/propctl/v1/includes";
constexpr std::string_view kInclude = "/propctl/v1/includes/{}";
constexpr std::string_view kVersions = "/propctl/v1/includes/{}/versions";

constexpr api::Op kListIncludes{.sentinel = &ErrListIncludes, .method = "GET", .path = kIncludes};
constexpr api::Op kListIncludeParents{
    .sentinel = &ErrListIncludeParents, .method = "GET", .path = "/propctl/v1/includes/{}/parents"};
constexpr api::Op kGetInclude{
    .sentinel = &ErrGetInclude, .method = "GET", .path = kInclude, .findings = Findings::kListed};
// Creating an include, like creating a version below, names 201 as its accepted status; the other
// operations here keep the default.
constexpr api::Op kCreateInclude{
    .sentinel = &ErrCreateInclude, .method = "POST", .path = kIncludes, .accept = {201}, .findings = Findings::kListed};
constexpr api::Op kDeleteInclude{.sentinel = &ErrDeleteInclude, .method = "DELETE", .path = kInclude};
constexpr api::Op kListAvailableIncludes{.sentinel = &ErrListAvailableIncludes,
                                         .method = "GET",
                                         .path = "/propctl/v1/properties/{}/versions/{}/external-resources"};
constexpr api::Op kListReferencedIncludes{
    .sentinel = &ErrListReferencedIncludes, .method = "GET", .path = "/propctl/v1/properties/{}/versions/{}/includes"};
constexpr api::Op kCreateIncludeVersion{.sentinel = &ErrCreateIncludeVersion,
                                        .method = "POST",
                                        .path = kVersions,
                                        .accept = {201},
                                        .findings = Findings::kListed,
                                        .build_failure = "failed to create request"};
constexpr api::Op kGetIncludeVersion{.sentinel = &ErrGetIncludeVersion,
                                     .method = "GET",
                                     .path = "/propctl/v1/includes/{}/versions/{}",
                                     .findings = Findings::kListed};
constexpr api::Op kListIncludeVersions{
    .sentinel = &ErrListIncludeVersions, .method = "GET", .path = kVersions, .findings = Findings::kListed};
constexpr api::Op kListIncludeVersionAvailableCriteria{.sentinel = &ErrListIncludeVersionAvailableCriteria,
                                                       .method = "GET",
                                                       .path = "/propctl/v1/includes/{}/versions/{}/available-criteria",
                                                       .findings = Findings::kListed,
                                                       .build_failure = "failed to create request"};
constexpr api::Op kListIncludeVersionAvailableBehaviors{
    .sentinel = &ErrListIncludeVersionAvailableBehaviors,
    .method = "GET",
    .path = "/propctl/v1/includes/{}/versions/{}/available-behaviors",
    .findings = Findings::kListed,
    .build_failure = "failed to create request"};

// The answer holds the includes as an object with a key for each, not as an array, hence the map.
// Its field is named "include" in the singular.
struct ExternalResources {
  std::map<std::string, ExternalIncludeData> Includes;

  FIELDS(FIELD(Includes, "include"));
};

// Mirrors the outer layer of the answer. It never reaches callers, since ListAvailableIncludes
// unpacks it.
struct ExternalResourcesResponse {
  ExternalResources Resources;

  FIELDS(FIELD(Resources, "externalResources"));
};

}  // namespace

Result<ListIncludesResponse> Client::ListIncludes(const Context& ctx, const ListIncludesRequest& request) const {
  // ScopedIfSet fits here because the request's rules let GroupID be empty.
  return Call<ListIncludesResponse>(ctx, kListIncludes, {.checked = request, .query = ScopedIfSet(request)});
}

Result<ListIncludeParentsResponse> Client::ListIncludeParents(const Context& ctx,
                                                              const ListIncludeParentsRequest& request) const {
  // Neither contract nor group is required for this request, so both may be missing from the
  // query.
  return Call<ListIncludeParentsResponse>(
      ctx, kListIncludeParents,
      {.checked = request, .path = api::Values(request.IncludeID), .query = ScopedIfSet(request)});
}

Result<GetIncludeResponse> Client::GetInclude(const Context& ctx, const GetIncludeRequest& request) const {
  // Both scope members are required by the request's rules, so plain Scoped is enough.
  auto response = TRY(Call<GetIncludeResponse>(
      ctx, kGetInclude, {.checked = request, .path = api::Values(request.IncludeID), .query = Scoped(request)}));
  // The platform answers with a list even for one include. The singular member spares callers from
  // picking the item themselves, and the ID in the text tells which include a failure is about.
  response.Include = TRY(FirstItem(ErrGetInclude, response.Includes, "IncludeID: " + request.IncludeID));
  return response;
}

Result<CreateIncludeResponse> Client::CreateInclude(const Context& ctx, const CreateIncludeRequest& request) const {
  // The limits arrive in headers, not in the body. They need a place of their own because the
  // response object does not exist until Call returns, and this one must live as long as that call
  // writes through the addresses below.
  CreateIncludeResponseHeaders limits;
  // The request is both what is checked and what is sent. Its ContractID and GroupID have no wire
  // names and go into the query.
  auto response = TRY(Call<CreateIncludeResponse>(
      ctx, kCreateInclude,
      {.checked = request,
       .query = Scoped(request),
       .body = request,
       .answer_headers = {{"x-limit-includes-per-contract-limit", &limits.IncludesLimitTotal},
                          {"x-limit-includes-per-contract-remaining", &limits.IncludesLimitRemaining}}}));
  // Reached only when the call succeeded; on an error the limits are dropped with the early
  // return.
  response.ResponseHeaders = std::move(limits);
  // Runs after the platform has accepted the creation, so an error from here can leave an include
  // in place that the caller gets no ID for.
  response.IncludeID = TRY(CreatedID(ErrCreateInclude, response.IncludeLink));
  return response;
}

Result<DeleteIncludeResponse> Client::DeleteInclude(const Context& ctx, const DeleteIncludeRequest& request) const {
  return Call<DeleteIncludeResponse>(
      ctx, kDeleteInclude, {.checked = request, .path = api::Values(request.IncludeID), .query = ScopedIfSet(request)});
}

Result<ListAvailableIncludesResponse> Client::ListAvailableIncludes(const Context& ctx,
                                                                    const ListAvailableIncludesRequest& request) const {
  // The answer's layout differs from what callers get, so it is decoded into the private type
  // first.
  auto answer = TRY(Call<ExternalResourcesResponse>(ctx, kListAvailableIncludes,
                                                    {.checked = request,
                                                     .path = api::Values(request.PropertyID, request.PropertyVersion),
                                                     .query = ScopedIfSet(request)}));
  std::vector<ExternalIncludeData> includes;
  // Moves the values out of the map and drops the keys, which callers do not see. An empty map
  // gives an empty list.
  for (auto& [key, include] : answer.Resources.Includes) includes.push_back(std::move(include));
  // Without this the order would follow the dropped keys. IDs are compared as text, so "10" comes
  // before "9"; the sort is stable, so includes with equal IDs keep the order of their keys.
  std::ranges::stable_sort(includes, {}, &ExternalIncludeData::IncludeID);
  return ListAvailableIncludesResponse{std::move(includes)};
}

Result<ListReferencedIncludesResponse> Client::ListReferencedIncludes(
    const Context& ctx, const ListReferencedIncludesRequest& request) const {
  // Here the scope is required, unlike for the available includes above, where it is added only if
  // set.
  return Call<ListReferencedIncludesResponse>(
      ctx, kListReferencedIncludes,
      {.checked = request, .path = api::Values(request.PropertyID, request.PropertyVersion), .query = Scoped(request)});
}

Result<CreateIncludeVersionResponse> Client::CreateIncludeVersion(const Context& ctx,
                                                                  const CreateIncludeVersionRequest& request) const {
  // No query is passed, as this request has no contract or group. IncludeID goes into the path and
  // the version to copy from into the body.
  auto response = TRY(Call<CreateIncludeVersionResponse>(
      ctx, kCreateIncludeVersion, {.checked = request, .path = api::Values(request.IncludeID), .body = request}));
  // CreatedID gives text, but a version is a number, so a second step is needed: "5" becomes 5.
  const std::string id = TRY(CreatedID(ErrCreateIncludeVersion, response.VersionLink));
  // Not wrapped in TRY, so that text that is no number is reported as an invalid link of this
  // operation and not as a bare parsing error.
  const Result<int64_t> version = ParseInt(id);
  if (!version.ok()) return InvalidLink(ErrCreateIncludeVersion, version.error().Text());
  response.Version = *version;
  return response;
}

Result<GetIncludeVersionResponse> Client::GetIncludeVersion(const Context& ctx,
                                                            const GetIncludeVersionRequest& request) const {
  // The path has two slots, filled with the include first and the version second. Both values
  // convert to text, so swapping them would compile and ask for the wrong thing.
  auto response = TRY(Call<GetIncludeVersionResponse>(
      ctx, kGetIncludeVersion,
      {.checked = request, .path = api::Values(request.IncludeID, request.Version), .query = Scoped(request)}));
  // As in GetInclude, the one item is copied out of a list, and having no item to copy is an
  // error.
  response.IncludeVersion = TRY(FirstItem(ErrGetIncludeVersion, response.Versions, "IncludeID: " + request.IncludeID));
  return response;
}

Result<ListIncludeVersionsResponse> Client::ListIncludeVersions(const Context& ctx,
                                                                const ListIncludeVersionsRequest& request) const {
  // Returns the list untouched, so the singular IncludeVersion of the response stays at its
  // defaults.
  return Call<ListIncludeVersionsResponse>(
      ctx, kListIncludeVersions,
      {.checked = request, .path = api::Values(request.IncludeID), .query = Scoped(request)});
}

Result<AvailableCriteriaResponse> Client::ListIncludeVersionAvailableCriteria(
    const Context& ctx, const ListAvailableCriteriaRequest& request) const {
  // The request consists of just the include and the version, both used up by the path, so there
  // is no query.
  return Call<AvailableCriteriaResponse>(ctx, kListIncludeVersionAvailableCriteria,
                                         {.checked = request, .path = api::Values(request.IncludeID, request.Version)});
}

Result<AvailableBehaviorsResponse> Client::ListIncludeVersionAvailableBehaviors(
    const Context& ctx, const ListAvailableBehaviorsRequest& request) const {
  // Same arguments as for the criteria; the operation and the type of the answer make the
  // difference.
  return Call<AvailableBehaviorsResponse>(
      ctx, kListIncludeVersionAvailableBehaviors,
      {.checked = request, .path = api::Values(request.IncludeID, request.Version)});
}

}  // namespace orbisk::propctl
