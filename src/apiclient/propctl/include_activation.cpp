/*
 * Activates and deactivates includes on the platform, and cancels, reads and lists those
 * activations. Activating and deactivating post to the same path, and only the type written into
 * the body tells them apart; both read the new activation's ID from the returned link. Reading one
 * activation has an extra step: a validation report that flags an error turns an otherwise
 * successful answer into a failure.
 */
#include "apiclient/propctl/include_activation.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

using api::Findings;

// The first path serves activating, deactivating and listing; the second, with the activation's ID
// in its last slot, serves reading and cancelling.
constexpr std::string_view kActivations = "/propctl/v1/includes/{}/activations";
constexpr std::string_view kActivation = "/propctl/v1/includes/{}/activations/{}";

constexpr api::Op kActivateInclude{.sentinel = &ErrActivateInclude,
                                   .method = "POST",
                                   .path = kActivations,
                                   .accept = {201},
                                   .findings = Findings::kListed};
// Equal to the activation above except for the sentinel, which makes errors name the right
// operation.
constexpr api::Op kDeactivateInclude{.sentinel = &ErrDeactivateInclude,
                                     .method = "POST",
                                     .path = kActivations,
                                     .accept = {201},
                                     .findings = Findings::kListed};
constexpr api::Op kCancelIncludeActivation{
    .sentinel = &ErrCancelIncludeActivation, .method = "DELETE", .path = kActivation, .findings = Findings::kListed};
constexpr api::Op kGetIncludeActivation{.sentinel = &ErrGetIncludeActivation,
                                        .method = "GET",
                                        .path = kActivation,
                                        .findings = Findings::kListed,
                                        .build_failure = "failed to create request"};
constexpr api::Op kListIncludeActivations{
    .sentinel = &ErrListIncludeActivations, .method = "GET", .path = kActivations, .findings = Findings::kListed};

// EMBED puts the request's own fields beside activationType in one flat object instead of nesting
// them.
struct ActivationBody {
  ActivateIncludeRequest Request;
  std::string ActivationType;

  FIELDS(EMBED(Request), FIELD(ActivationType, "activationType"));
};

// Takes the request by value, so filling in the default changes a copy and never the caller's
// object. An unset IgnoreHTTPErrors becomes true, while an explicit false stays false.
ActivationBody BodyOf(ActivateIncludeRequest request, std::string type) {
  request.IgnoreHTTPErrors = request.IgnoreHTTPErrors.value_or(true);
  return {std::move(request), std::move(type)};
}

// The ActivationError that stands between the message's outermost braces, or why there is none.
Error ExtractError(std::string_view message) {
  // With no opening brace, find returns npos; min cuts that down to the message's length, because
  // removing more than the view holds is undefined. For the text failed: {"a":1}. the brace is at
  // 8, which leaves {"a":1}. behind.
  message.remove_prefix(std::min(message.find('{'), message.size()));
  // Searches from the end, so braces inside the object do not cut it short. In the example the
  // last brace is at 6, and the first 7 characters are decoded. Without a closing brace, empty
  // text goes to Decode, whose error then becomes the result.
  const size_t close = message.rfind('}');
  auto error = Decode<ActivationError>(close == message.npos ? "" : message.substr(0, close + 1));
  return error.ok() ? Error::Of(*std::move(error)) : error.error();
}

// A missing report passes, and so does one with no flag set. One flag is enough to fail, and the
// error joins the operation's text with what the summary's message contains.
Status CheckReport(const std::optional<Validations>& report) {
  if (!report) return {};
  const ValidationSummary& summary = report->ValidationSummary;
  if (!summary.HasClientError && !summary.HasValidationError && !summary.HasSystemError) return {};
  return Errorf("{}: {}", ErrGetIncludeActivation.Text(), ExtractError(summary.ErrorMessage));
}

}  // namespace

Result<ActivationIncludeResponse> Client::ActivateInclude(const Context& ctx,
                                                          const ActivateIncludeRequest& request) const {
  // The request itself is what gets checked; the body adds the type and the default to a copy.
  const ActivationBody body = BodyOf(request, kActivate);
  auto response = TRY(Call<ActivationIncludeResponse>(
      ctx, kActivateInclude, {.checked = request, .path = api::Values(request.IncludeID), .body = body}));
  // Can fail after the activation was accepted, so an error here does not mean that nothing was
  // started.
  response.ActivationID = TRY(CreatedID(ErrActivateInclude, response.ActivationLink));
  return response;
}

Result<DeactivationIncludeResponse> Client::DeactivateInclude(const Context& ctx,
                                                              const DeactivateIncludeRequest& request) const {
  // The check runs on a copy with its ComplianceRecord reset, so a deactivation is not judged by
  // what that record holds. The body is built from the untouched request, so a record that the
  // caller did give remains part of it.
  DeactivateIncludeRequest checked = request;
  checked.ComplianceRecord = {};
  const ActivationBody body = BodyOf(request, kDeactivate);
  auto response = TRY(Call<DeactivationIncludeResponse>(
      ctx, kDeactivateInclude, {.checked = checked, .path = api::Values(request.IncludeID), .body = body}));
  response.ActivationID = TRY(CreatedID(ErrDeactivateInclude, response.ActivationLink));
  return response;
}

// Passes the same checked request and path as ActivateInclude, without a context or a body.
Status Client::CheckActivateInclude(const ActivateIncludeRequest& request) const {
  return Check(kActivateInclude, {.checked = request, .path = api::Values(request.IncludeID)});
}

Status Client::CheckDeactivateInclude(const DeactivateIncludeRequest& request) const {
  // Resets the record just as DeactivateInclude does. If only one of them did so, this check and
  // the real call could disagree about the same request.
  DeactivateIncludeRequest checked = request;
  checked.ComplianceRecord = {};
  return Check(kDeactivateInclude, {.checked = checked, .path = api::Values(request.IncludeID)});
}

Result<CancelIncludeActivationResponse> Client::CancelIncludeActivation(
    const Context& ctx, const CancelIncludeActivationRequest& request) const {
  // The slots take the include first, then the activation.
  return Call<CancelIncludeActivationResponse>(
      ctx, kCancelIncludeActivation,
      {.checked = request, .path = api::Values(request.IncludeID, request.ActivationID), .query = Scoped(request)});
}

Result<GetIncludeActivationResponse> Client::GetIncludeActivation(const Context& ctx,
                                                                  const GetIncludeActivationRequest& request) const {
  auto response = TRY(Call<GetIncludeActivationResponse>(
      ctx, kGetIncludeActivation, {.checked = request, .path = api::Values(request.IncludeID, request.ActivationID)}));
  // Comes before the item is picked, so a flagged report decides the result even when the list
  // does hold the activation.
  TRY(CheckReport(response.Validations));
  response.Activation =
      TRY(FirstItem(ErrGetIncludeActivation, response.Activations, "ActivationID: " + request.ActivationID));
  return response;
}

Result<ListIncludeActivationsResponse> Client::ListIncludeActivations(
    const Context& ctx, const ListIncludeActivationsRequest& request) const {
  // Returns the answer as it came; CheckReport is applied only when one activation is read.
  return Call<ListIncludeActivationsResponse>(
      ctx, kListIncludeActivations,
      {.checked = request, .path = api::Values(request.IncludeID), .query = Scoped(request)});
}

}  // namespace orbisk::propctl
