/*
 * Runs the activation calls of a property: each method pairs a constant operation (sentinel, HTTP
 * method, path template) with arguments built from its request and hands both to the base client.
 * Creating and reading one activation then complete the decoded answer, the first with an ID taken
 * from the returned link, the second with a chosen list item and a retry delay. The single read
 * and the cancel address the same resource, so they share one argument builder.
 */
#include "apiclient/propctl/activation.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

constexpr std::string_view kActivations = "/propctl/v1/properties/{}/activations";
constexpr std::string_view kActivation = "/propctl/v1/properties/{}/activations/{}";

constexpr api::Op kCreateActivation{
    .sentinel = &ErrCreateActivation, .method = "POST", .path = kActivations, .accept = {201}, .check_first = true};
constexpr api::Op kGetActivations{
    .sentinel = &ErrGetActivations, .method = "GET", .path = kActivations, .check_first = true};
constexpr api::Op kGetActivation{.sentinel = &ErrGetActivation,
                                 .method = "GET",
                                 .path = kActivation,
                                 .build_failure = "failed to create request",
                                 .check_first = true};
constexpr api::Op kCancelActivation{.sentinel = &ErrCancelActivation,
                                    .method = "DELETE",
                                    .path = kActivation,
                                    .build_failure = "failed to create request",
                                    .check_first = true};

// Fills the two placeholders of kActivation in order, property first: "prp_1" and "atv_2" give
// /propctl/v1/properties/prp_1/activations/atv_2. Both are strings, so a swap would still compile.
// CancelActivation can use this because its request type is an alias of GetActivationRequest.
api::Args OfActivation(const GetActivationRequest& request) {
  return {.checked = request, .path = api::Values(request.PropertyID, request.ActivationID), .query = Scoped(request)};
}

}  // namespace

Result<CreateActivationResponse> Client::CreateActivation(const Context& ctx,
                                                          const CreateActivationRequest& request) const {
  // A copy, since the request is const and the default type has to go into what is sent. The
  // checks still see the caller's own request, with the type as it was given.
  Activation body = request.Activation;
  if (body.ActivationType.empty()) body.ActivationType = kActivate;
  auto response = TRY(Call<CreateActivationResponse>(
      ctx, kCreateActivation,
      {.checked = request, .path = api::Values(request.PropertyID), .query = ScopedIfSet(request), .body = body}));
  // Runs after the POST has been accepted, so a failure here does not mean that no activation was
  // created.
  response.ActivationID = TRY(CreatedID(ErrCreateActivation, response.ActivationLink));
  return response;
}

// Must pass the same operation, checked record, path and query as CreateActivation, so that both
// refuse alike. The body plays no part.
Status Client::CheckCreateActivation(const CreateActivationRequest& request) const {
  return Check(kCreateActivation,
               {.checked = request, .path = api::Values(request.PropertyID), .query = ScopedIfSet(request)});
}

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  return Call<GetActivationsResponse>(
      ctx, kGetActivations,
      {.checked = request, .path = api::Values(request.PropertyID), .query = ScopedIfSet(request)});
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  std::string retry_after;
  api::Args args = OfActivation(request);
  // Call writes through this pointer, so the string must outlive the call and can be parsed only
  // afterwards.
  args.answer_headers = {{"Retry-After", &retry_after}};
  auto response = TRY(Call<GetActivationResponse>(ctx, kGetActivation, args));
  // Text that ParseInt refuses counts as 0, so an odd header does not fail a read that otherwise
  // succeeded.
  response.RetryAfter = ParseInt(retry_after).ValueOr(0);
  // The last argument tells which activation was sought, for the failure when the list has no item
  // to give.
  response.Activation = TRY(FirstItem(ErrGetActivation, response.Activations, "ActivationID: " + request.ActivationID));
  return response;
}

Result<CancelActivationResponse> Client::CancelActivation(const Context& ctx,
                                                          const CancelActivationRequest& request) const {
  return Call<CancelActivationResponse>(ctx, kCancelActivation, OfActivation(request));
}

}  // namespace orbisk::propctl
