#include "apiclient/scriptlets/activation.h"

#include "apiclient/scriptlets/client.h"

namespace orbisk::scriptlets {
namespace {

using api::Operation;
using api::Path;

// INTENDED: the deactivations word their URL failures in capitals, the list of activations does not.
constexpr std::string_view kParseFailure = "failed to parse url";
constexpr std::string_view kParseFailureCapitals = "failed to parse URL";

api::Url ActivationsPath(int id) { return Path("/scriptlets/v1/ids/{}/activations", id); }
api::Url DeactivationsPath(int id) { return Path("/scriptlets/v1/ids/{}/deactivations", id); }

}  // namespace

Result<ListActivationsResponse> Client::ListActivations(const Context& ctx,
                                                        const ListActivationsRequest& request) const {
  return Call<ListActivationsResponse>(
      ctx, Operation(ErrListActivations)
               .Check(request)
               .Get(ActivationsPath(request.ScriptletID).QueryIfSet("version", request.Version))
               .BuildFailsAs(kParseFailure));
}

Result<Activation> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  return Call<Activation>(
      ctx, Operation(ErrGetActivation)
               .Check(request)
               .Get(Path("/scriptlets/v1/ids/{}/activations/{}", request.ScriptletID, request.ActivationID)));
}

Result<Activation> Client::ActivateVersion(const Context& ctx, const ActivateVersionRequest& request) const {
  return Call<Activation>(ctx, Operation(ErrActivateVersion)
                                   .Check(request)
                                   .Post(ActivationsPath(request.ScriptletID))
                                   .Body(request.ActivateVersion)
                                   .Accept({201}));
}

Result<Activation> Client::CancelPendingActivation(const Context& ctx, const CancelActivationRequest& request) const {
  return Call<Activation>(
      ctx, Operation(ErrCancelPendingActivation)
               .Check(request)
               .Delete(Path("/scriptlets/v1/ids/{}/activations/{}", request.ScriptletID, request.ActivationID)));
}

Result<ListContractsResponse> Client::ListContracts(const Context& ctx) const {
  return Call<ListContractsResponse>(ctx, Operation(ErrListContracts).Get(Path("/scriptlets/v1/contracts")));
}

Result<ListDeactivationsResponse> Client::ListDeactivations(const Context& ctx,
                                                            const ListDeactivationsRequest& request) const {
  return Call<ListDeactivationsResponse>(
      ctx, Operation(ErrListDeactivations)
               .Check(request)
               .Get(DeactivationsPath(request.ScriptletID).QueryIfSet("version", request.Version))
               .BuildFailsAs(kParseFailureCapitals));
}

Result<Deactivation> Client::DeactivateVersion(const Context& ctx, const DeactivateVersionRequest& request) const {
  return Call<Deactivation>(ctx, Operation(ErrDeactivateVersion)
                                     .Check(request)
                                     .Post(DeactivationsPath(request.ScriptletID))
                                     .Body(request.DeactivateVersion)
                                     .Accept({201})
                                     .BuildFailsAs(kParseFailureCapitals));
}

Result<Deactivation> Client::GetDeactivation(const Context& ctx, const GetDeactivationRequest& request) const {
  return Call<Deactivation>(
      ctx, Operation(ErrGetDeactivation)
               .Check(request)
               .Get(Path("/scriptlets/v1/ids/{}/deactivations/{}", request.ScriptletID, request.DeactivationID))
               .BuildFailsAs(kParseFailureCapitals));
}

}  // namespace orbisk::scriptlets
