#include "apiclient/scriptlets/activation.h"

#include "apiclient/scriptlets/client.h"

namespace orbisk::scriptlets {
namespace {

// INTENDED: the deactivations word their URL failures in capitals, the list of activations does not.
constexpr std::string_view kParseFailure = "failed to parse url";
constexpr std::string_view kParseFailureCapitals = "failed to parse URL";
constexpr std::string_view kActivations = "/scriptlets/v1/ids/{}/activations";
constexpr std::string_view kActivation = "/scriptlets/v1/ids/{}/activations/{}";
constexpr std::string_view kDeactivations = "/scriptlets/v1/ids/{}/deactivations";

constexpr api::Op kListActivations{
    .sentinel = &ErrListActivations, .method = "GET", .path = kActivations, .build_failure = kParseFailure};
constexpr api::Op kGetActivation{.sentinel = &ErrGetActivation, .method = "GET", .path = kActivation};
constexpr api::Op kActivateVersion{
    .sentinel = &ErrActivateVersion, .method = "POST", .path = kActivations, .accept = {201}};
constexpr api::Op kCancelPendingActivation{
    .sentinel = &ErrCancelPendingActivation, .method = "DELETE", .path = kActivation};
constexpr api::Op kListContracts{.sentinel = &ErrListContracts, .method = "GET", .path = "/scriptlets/v1/contracts"};
constexpr api::Op kListDeactivations{
    .sentinel = &ErrListDeactivations, .method = "GET", .path = kDeactivations, .build_failure = kParseFailureCapitals};
constexpr api::Op kDeactivateVersion{.sentinel = &ErrDeactivateVersion,
                                     .method = "POST",
                                     .path = kDeactivations,
                                     .accept = {201},
                                     .build_failure = kParseFailureCapitals};
constexpr api::Op kGetDeactivation{.sentinel = &ErrGetDeactivation,
                                   .method = "GET",
                                   .path = "/scriptlets/v1/ids/{}/deactivations/{}",
                                   .build_failure = kParseFailureCapitals};

}  // namespace

Result<ListActivationsResponse> Client::ListActivations(const Context& ctx,
                                                        const ListActivationsRequest& request) const {
  return Call<ListActivationsResponse>(ctx, kListActivations,
                                       {.checked = request,
                                        .path = api::Values(request.ScriptletID),
                                        .query = api::Query().AddIfSet("version", request.Version)});
}

Result<Activation> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  return Call<Activation>(ctx, kGetActivation,
                          {.checked = request, .path = api::Values(request.ScriptletID, request.ActivationID)});
}

Result<Activation> Client::ActivateVersion(const Context& ctx, const ActivateVersionRequest& request) const {
  return Call<Activation>(
      ctx, kActivateVersion,
      {.checked = request, .path = api::Values(request.ScriptletID), .body = request.ActivateVersion});
}

Result<Activation> Client::CancelPendingActivation(const Context& ctx, const CancelActivationRequest& request) const {
  return Call<Activation>(ctx, kCancelPendingActivation,
                          {.checked = request, .path = api::Values(request.ScriptletID, request.ActivationID)});
}

Result<ListContractsResponse> Client::ListContracts(const Context& ctx) const {
  return Call<ListContractsResponse>(ctx, kListContracts, {});
}

Result<ListDeactivationsResponse> Client::ListDeactivations(const Context& ctx,
                                                            const ListDeactivationsRequest& request) const {
  return Call<ListDeactivationsResponse>(ctx, kListDeactivations,
                                         {.checked = request,
                                          .path = api::Values(request.ScriptletID),
                                          .query = api::Query().AddIfSet("version", request.Version)});
}

Result<Deactivation> Client::DeactivateVersion(const Context& ctx, const DeactivateVersionRequest& request) const {
  return Call<Deactivation>(
      ctx, kDeactivateVersion,
      {.checked = request, .path = api::Values(request.ScriptletID), .body = request.DeactivateVersion});
}

Result<Deactivation> Client::GetDeactivation(const Context& ctx, const GetDeactivationRequest& request) const {
  return Call<Deactivation>(ctx, kGetDeactivation,
                            {.checked = request, .path = api::Values(request.ScriptletID, request.DeactivationID)});
}

}  // namespace orbisk::scriptlets
