#include "apiclient/propctl/include_activation.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

struct ActivationBody {
  ActivateIncludeRequest Request;
  std::string ActivationType;

  FIELDS(EMBED(Request), FIELD(ActivationType, "activationType"));
};

ActivationBody BodyOf(ActivateIncludeRequest request, std::string type) {
  request.IgnoreHTTPErrors = request.IgnoreHTTPErrors.value_or(true);
  return {std::move(request), std::move(type)};
}

api::Url ActivationsUrl(const auto& request) { return Path("/propctl/v1/includes/{}/activations", request.IncludeID); }

api::Url ActivationUrl(const auto& request) {
  return Path("/propctl/v1/includes/{}/activations/{}", request.IncludeID, request.ActivationID);
}

// The ActivationError that stands between the message's outermost braces, or why there is none.
Error ExtractError(std::string_view message) {
  message.remove_prefix(std::min(message.find('{'), message.size()));
  const size_t close = message.rfind('}');
  auto error = Decode<ActivationError>(close == message.npos ? "" : message.substr(0, close + 1));
  return error.ok() ? Error::Of(*std::move(error)) : error.error();
}

Status CheckReport(const std::optional<Validations>& report) {
  if (!report) return {};
  const ValidationSummary& summary = report->ValidationSummary;
  if (!summary.HasClientError && !summary.HasValidationError && !summary.HasSystemError) return {};
  return Errorf("{}: {}", ErrGetIncludeActivation.Text(), ExtractError(summary.ErrorMessage));
}

}  // namespace

Result<ActivationIncludeResponse> Client::ActivateInclude(const Context& ctx,
                                                          const ActivateIncludeRequest& request) const {
  auto response = TRY(Call<ActivationIncludeResponse>(ctx, Operation(ErrActivateInclude)
                                                               .Check(request, Findings::kListed)
                                                               .Post(ActivationsUrl(request))
                                                               .Body(BodyOf(request, kActivate))
                                                               .Accept({201})));
  response.ActivationID = TRY(CreatedID(ErrActivateInclude, response.ActivationLink));
  return response;
}

Result<DeactivationIncludeResponse> Client::DeactivateInclude(const Context& ctx,
                                                              const DeactivateIncludeRequest& request) const {
  DeactivateIncludeRequest checked = request;
  checked.ComplianceRecord = {};
  auto response = TRY(Call<DeactivationIncludeResponse>(ctx, Operation(ErrDeactivateInclude)
                                                                 .Check(checked, Findings::kListed)
                                                                 .Post(ActivationsUrl(request))
                                                                 .Body(BodyOf(request, kDeactivate))
                                                                 .Accept({201})));
  response.ActivationID = TRY(CreatedID(ErrDeactivateInclude, response.ActivationLink));
  return response;
}

Result<CancelIncludeActivationResponse> Client::CancelIncludeActivation(
    const Context& ctx, const CancelIncludeActivationRequest& request) const {
  return Call<CancelIncludeActivationResponse>(ctx, Operation(ErrCancelIncludeActivation)
                                                        .Check(request, Findings::kListed)
                                                        .Delete(Scoped(ActivationUrl(request), request)));
}

Result<GetIncludeActivationResponse> Client::GetIncludeActivation(const Context& ctx,
                                                                  const GetIncludeActivationRequest& request) const {
  auto response = TRY(Call<GetIncludeActivationResponse>(ctx, Operation(ErrGetIncludeActivation)
                                                                  .Check(request, Findings::kListed)
                                                                  .Get(ActivationUrl(request))
                                                                  .BuildFailsAs("failed to create request")));
  TRY(CheckReport(response.Validations));
  response.Activation =
      TRY(FirstItem(ErrGetIncludeActivation, response.Activations, "ActivationID: " + request.ActivationID));
  return response;
}

Result<ListIncludeActivationsResponse> Client::ListIncludeActivations(
    const Context& ctx, const ListIncludeActivationsRequest& request) const {
  return Call<ListIncludeActivationsResponse>(ctx, Operation(ErrListIncludeActivations)
                                                       .Check(request, Findings::kListed)
                                                       .Get(Scoped(ActivationsUrl(request), request)));
}

}  // namespace orbisk::propctl
