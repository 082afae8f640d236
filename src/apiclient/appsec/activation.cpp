#include "apiclient/appsec/activation.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"
namespace orbisk::appsec {
namespace {

constexpr std::string_view kActivations = "/appsec/v1/activations";
constexpr std::string_view kActivation = "/appsec/v1/activations/{}";

constexpr api::Op kGetActivations = Get("GetActivations", kActivation, "updateLatestNetworkStatus=true");
constexpr api::Op kGetActivationHistory = Get("GetActivationHistory", "/appsec/v1/configs/{}/activations");
constexpr api::Op kCreateActivations{.name = "CreateActivations", .method = "POST", .path = kActivations};
constexpr api::Op kGetActivation{.name = "GetActivation", .method = "GET", .path = kActivation, .logged = false};
constexpr api::Op kRemoveActivations{.name = "RemoveActivations", .method = "POST", .path = kActivations};

}  // namespace

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  return Call<GetActivationsResponse>(ctx, kGetActivations,
                                      {.checked = request, .path = api::Values(request.ActivationID)});
}

Result<GetActivationHistoryResponse> Client::GetActivationHistory(const Context& ctx,
                                                                  const GetActivationHistoryRequest& request) const {
  return Call<GetActivationHistoryResponse>(ctx, kGetActivationHistory,
                                            {.checked = request, .path = api::Values(request.ConfigID)});
}

// The read-back fills in what the platform knows by then. When it fails, the activation has begun all the same, and
// the failure carries the first answer.
Result<CreateActivationsResponse> Client::CreateActivations(const Context& ctx, const CreateActivationsRequest& request,
                                                            bool) const {
  auto activation = TRY(Call<CreateActivationsResponse>(ctx, kCreateActivations, {.body = request}));
  const Status read = CallInto(ctx, kGetActivation, {.path = api::Values(activation.ActivationID)}, activation);
  if (!read.ok()) return Error::Of(ActivationStarted{std::move(activation), read.error().Text()}, {read.error()});
  return activation;
}

Result<RemoveActivationsResponse> Client::RemoveActivations(const Context& ctx,
                                                            const RemoveActivationsRequest& request) const {
  return Call<RemoveActivationsResponse>(ctx, kRemoveActivations, {.body = request});
}

}  // namespace orbisk::appsec
