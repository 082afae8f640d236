#include "apiclient/propctl/property.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {

using api::Findings;
using api::Operation;
using api::Path;

Result<GetPropertiesResponse> Client::GetProperties(const Context& ctx, const GetPropertiesRequest& request) const {
  return Call<GetPropertiesResponse>(
      ctx, Operation(ErrGetProperties).CheckFirst(request).Get(Scoped(Path("/propctl/v1/properties"), request)));
}

Result<CreatePropertyResponse> Client::CreateProperty(const Context& ctx, const CreatePropertyRequest& request) const {
  auto response = Call<CreatePropertyResponse>(ctx, Operation(ErrCreateProperty)
                                                        .CheckFirst(request, Findings::kListedBelow)
                                                        .Post(Scoped(Path("/propctl/v1/properties"), request))
                                                        .Body(request.Property)
                                                        .Accept({201}));
  if (response.Is(ErrResourceNotFound)) return ResourceNotFound(ErrCreateProperty);
  TRY(response.status());
  response->PropertyID = TRY(CreatedID(ErrCreateProperty, response->PropertyLink));
  return response;
}

Result<GetPropertyResponse> Client::GetProperty(const Context& ctx, const GetPropertyRequest& request) const {
  auto response = TRY(Call<GetPropertyResponse>(
      ctx, Operation(ErrGetProperty)
               .CheckFirst(request)
               .Get(ScopedIfSet(Path("/propctl/v1/properties/{}", request.PropertyID), request))));
  response.Property = TRY(FirstItem(ErrGetProperty, response.Properties, "PropertyID: " + request.PropertyID));
  return response;
}

Result<RemovePropertyResponse> Client::RemoveProperty(const Context& ctx, const RemovePropertyRequest& request) const {
  return Call<RemovePropertyResponse>(
      ctx, Operation(ErrRemoveProperty)
               .CheckFirst(request)
               .Delete(ScopedIfSet(Path("/propctl/v1/properties/{}", request.PropertyID), request))
               .BuildFailsAs("failed parse url"));
}

}  // namespace orbisk::propctl
