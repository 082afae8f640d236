/*
 * Starts, ends and looks up activations of a configuration. Constants pair each call's method and
 * path with the way its request fills them, and the Client methods hand these to Call. Creation
 * takes two calls: a POST, then a read of the new activation by the ID that the POST returned,
 * into the same object.
 */
#include "apiclient/appsec/activation.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"
namespace orbisk::appsec {
namespace {

constexpr std::string_view kActivations = "/appsec/v1/activations";
constexpr std::string_view kActivation = "/appsec/v1/activations/{}";

// The activation of a path "/appsec/v1/activations/{}".
template <class Request>
std::vector<std::string> InActivation(const Request& request) {
  return api::Values(request.ActivationID);
}

constexpr api::Operation<GetActivationsRequest, GetActivationsResponse> kGetActivations{
    .op = Get("GetActivations", kActivation, "updateLatestNetworkStatus=true"), .path = InActivation};
constexpr api::Operation<GetActivationHistoryRequest, GetActivationHistoryResponse> kGetActivationHistory{
    .op = Get("GetActivationHistory", "/appsec/v1/configs/{}/activations"), .path = InConfig};
// A bare Op, tied to no request type: CreateActivations passes the body itself and keeps the
// answer in a variable that the read-back fills again.
constexpr api::Op kCreateActivations{.name = "CreateActivations", .method = "POST", .path = kActivations};
constexpr api::Op kGetActivation{.name = "GetActivation", .method = "GET", .path = kActivation, .logged = false};
// Removal posts to the same path as creation, so only the Action in the body tells the two apart,
// and the caller must set it.
constexpr api::Operation<RemoveActivationsRequest, RemoveActivationsResponse> kRemoveActivations{
    .op = {.name = "RemoveActivations", .method = "POST", .path = kActivations},
    .checked = nullptr,
    .body = api::Itself};

}  // namespace

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  return Call(ctx, kGetActivations, request);
}

Result<GetActivationHistoryResponse> Client::GetActivationHistory(const Context& ctx,
                                                                  const GetActivationHistoryRequest& request) const {
  return Call(ctx, kGetActivationHistory, request);
}

// The read-back fills in what the platform knows by then. When it fails, the activation has begun all the same, and
// the failure carries the first answer.
Result<CreateActivationsResponse> Client::CreateActivations(const Context& ctx, const CreateActivationsRequest& request,
                                                            bool) const {
  // A failed POST returns here with its own error and not as ActivationStarted, which is reserved
  // for an activation that has begun.
  auto activation = TRY(Call<CreateActivationsResponse>(ctx, kCreateActivations, {.body = request}));
  // The unnamed bool changes nothing: the read-back follows every accepted POST.
  const Status read = CallInto(ctx, kGetActivation, {.path = api::Values(activation.ActivationID)}, activation);
  // activation is moved from only on this failing path, so the return below still has it whole.
  if (!read.ok()) return Error::Of(ActivationStarted{std::move(activation), read.error().Text()}, {read.error()});
  return activation;
}

Result<RemoveActivationsResponse> Client::RemoveActivations(const Context& ctx,
                                                            const RemoveActivationsRequest& request) const {
  return Call(ctx, kRemoveActivations, request);
}

}  // namespace orbisk::appsec
