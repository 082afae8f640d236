/*
 * Lists, creates, reads and removes properties. Each operation is a constant api::Op that holds
 * what never changes, and its method adds the checked request, the path values, the query and the
 * body before handing both to Call. Creation and the single read then fill in a field that the API
 * doesn't send directly: the new ID or the one property.
 */
#include "apiclient/propctl/property.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

constexpr std::string_view kProperties = "/propctl/v1/properties";
constexpr std::string_view kProperty = "/propctl/v1/properties/{}";

constexpr api::Op kGetProperties{
    .sentinel = &ErrGetProperties, .method = "GET", .path = kProperties, .check_first = true};
// Only 201 is accepted as success here.
constexpr api::Op kCreateProperty{.sentinel = &ErrCreateProperty,
                                  .method = "POST",
                                  .path = kProperties,
                                  .accept = {201},
                                  .findings = api::Findings::kListedBelow,
                                  .check_first = true};
constexpr api::Op kGetProperty{.sentinel = &ErrGetProperty, .method = "GET", .path = kProperty, .check_first = true};
constexpr api::Op kRemoveProperty{.sentinel = &ErrRemoveProperty,
                                  .method = "DELETE",
                                  .path = kProperty,
                                  .build_failure = "failed parse url",
                                  .check_first = true};

}  // namespace

Result<GetPropertiesResponse> Client::GetProperties(const Context& ctx, const GetPropertiesRequest& request) const {
  return Call<GetPropertiesResponse>(ctx, kGetProperties, {.checked = request, .query = Scoped(request)});
}

Result<CreatePropertyResponse> Client::CreateProperty(const Context& ctx, const CreatePropertyRequest& request) const {
  auto response = Call<CreatePropertyResponse>(
      ctx, kCreateProperty, {.checked = request, .query = Scoped(request), .body = request.Property});
  // This has to come before the TRY, which would pass the API's own error on unchanged. The
  // replacement carries the operation's text and both not-found sentinels, but no longer the
  // Problem's details.
  if (response.Is(ErrResourceNotFound)) return ResourceNotFound(ErrCreateProperty);
  TRY(response.status());
  // The answer names the new property only by its link, so a link without a usable ID fails the
  // call even though the API has accepted the creation.
  response->PropertyID = TRY(CreatedID(ErrCreateProperty, response->PropertyLink));
  return response;
}

Result<GetPropertyResponse> Client::GetProperty(const Context& ctx, const GetPropertyRequest& request) const {
  auto response = TRY(Call<GetPropertyResponse>(
      ctx, kGetProperty, {.checked = request, .path = api::Values(request.PropertyID), .query = ScopedIfSet(request)}));
  // An empty list becomes a not-found error that names the requested ID; otherwise the first item
  // is copied out and the list stays whole.
  response.Property = TRY(FirstItem(ErrGetProperty, response.Properties, "PropertyID: " + request.PropertyID));
  return response;
}

Result<RemovePropertyResponse> Client::RemoveProperty(const Context& ctx, const RemovePropertyRequest& request) const {
  return Call<RemovePropertyResponse>(
      ctx, kRemoveProperty,
      {.checked = request, .path = api::Values(request.PropertyID), .query = ScopedIfSet(request)});
}

}  // namespace orbisk::propctl
