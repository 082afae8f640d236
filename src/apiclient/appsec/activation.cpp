#include "apiclient/appsec/activation.h"

namespace orbisk::appsec {
namespace {

using api::Path;

api::Url ActivationPath(int activation_id) { return Path("/appsec/v1/activations/{}", activation_id); }

}  // namespace

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  return Call<GetActivationsResponse>(
      ctx, api::Operation("GetActivations")
               .Check(request)
               .Get(ActivationPath(request.ActivationID).Query("updateLatestNetworkStatus", true)));
}

Result<GetActivationHistoryResponse> Client::GetActivationHistory(const Context& ctx,
                                                                  const GetActivationHistoryRequest& request) const {
  return Call<GetActivationHistoryResponse>(ctx, api::Operation("GetActivationHistory")
                                                     .Check(request)
                                                     .Get(Path("/appsec/v1/configs/{}/activations", request.ConfigID)));
}

// The read-back fills in what the platform knows by then. When it fails, the activation has begun all the same, and
// the failure carries the first answer.
Result<CreateActivationsResponse> Client::CreateActivations(const Context& ctx, const CreateActivationsRequest& request,
                                                            bool) const {
  auto activation = TRY(Call<CreateActivationsResponse>(
      ctx, api::Operation("CreateActivations").Post(Path("/appsec/v1/activations")).Body(request)));
  const Status read = CallInto(
      ctx, api::Operation("GetActivation").Unlogged().Get(ActivationPath(activation.ActivationID)), activation);
  if (!read.ok()) return Error::Of(ActivationStarted{std::move(activation), read.error().Text()}, {read.error()});
  return activation;
}

Result<RemoveActivationsResponse> Client::RemoveActivations(const Context& ctx,
                                                            const RemoveActivationsRequest& request) const {
  return Call<RemoveActivationsResponse>(
      ctx, api::Operation("RemoveActivations").Post(Path("/appsec/v1/activations")).Body(request));
}

}  // namespace orbisk::appsec
