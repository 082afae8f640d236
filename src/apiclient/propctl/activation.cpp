#include "apiclient/propctl/activation.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

using api::Operation;
using api::Path;

api::Url ActivationsUrl(const auto& request) {
  return ScopedIfSet(Path("/propctl/v1/properties/{}/activations", request.PropertyID), request);
}

api::Url ActivationUrl(const GetActivationRequest& request) {
  return Scoped(Path("/propctl/v1/properties/{}/activations/{}", request.PropertyID, request.ActivationID), request);
}

}  // namespace

Result<CreateActivationResponse> Client::CreateActivation(const Context& ctx,
                                                          const CreateActivationRequest& request) const {
  Activation body = request.Activation;
  if (body.ActivationType.empty()) body.ActivationType = kActivate;
  auto response = TRY(Call<CreateActivationResponse>(
      ctx, Operation(ErrCreateActivation).CheckFirst(request).Post(ActivationsUrl(request)).Body(body).Accept({201})));
  response.ActivationID = TRY(CreatedID(ErrCreateActivation, response.ActivationLink));
  return response;
}

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  return Call<GetActivationsResponse>(ctx,
                                      Operation(ErrGetActivations).CheckFirst(request).Get(ActivationsUrl(request)));
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  std::string retry_after;
  auto response = TRY(Call<GetActivationResponse>(ctx, Operation(ErrGetActivation)
                                                           .CheckFirst(request)
                                                           .Get(ActivationUrl(request))
                                                           .ReadHeader("Retry-After", retry_after)
                                                           .BuildFailsAs("failed to create request")));
  response.RetryAfter = ParseInt(retry_after).ValueOr(0);
  response.Activation = TRY(FirstItem(ErrGetActivation, response.Activations, "ActivationID: " + request.ActivationID));
  return response;
}

Result<CancelActivationResponse> Client::CancelActivation(const Context& ctx,
                                                          const CancelActivationRequest& request) const {
  return Call<CancelActivationResponse>(ctx, Operation(ErrCancelActivation)
                                                 .CheckFirst(request)
                                                 .Delete(ActivationUrl(request))
                                                 .BuildFailsAs("failed to create request"));
}

}  // namespace orbisk::propctl
