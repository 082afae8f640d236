/*
 * Binds the calls on custom deny actions of a configuration version to HTTP requests, each Client
 * method passing its Operation to Call. Creates and updates send the caller's raw JSON as the
 * body, with the IDs in the path only. Answers are decoded into records, where CustomDenyID turns
 * a numeric ID into text, and GetCustomDenyList relies on that text to pick out one action.
 */
#include "apiclient/appsec/custom_deny.h"

#include <cmath>

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kDenyPath = "/appsec/v1/configs/{}/versions/{}/custom-deny/{}";
constexpr std::string_view kListPath = "/appsec/v1/configs/{}/versions/{}/custom-deny";

// The configuration version and the custom deny action of a path ".../custom-deny/{}".
template <class Request>
std::vector<std::string> InVersionObject(const Request& request) {
  // The order has to follow the placeholders of kDenyPath: configuration, version, action.
  return api::Values(request.ConfigID, request.Version, request.ID);
}

constexpr api::Operation<GetCustomDenyRequest, GetCustomDenyResponse> kGetCustomDeny{
    .op = Get("GetCustomDeny", kDenyPath), .path = InVersionObject};
constexpr api::Operation<GetCustomDenyListRequest, GetCustomDenyListResponse> kGetCustomDenyList{
    .op = Get("GetCustomDenyList", kListPath), .path = InVersion};
constexpr api::Operation<CreateCustomDenyRequest, CreateCustomDenyResponse> kCreateCustomDeny{
    .op = Post("CreateCustomDeny", kListPath),
    .path = InVersion,
    .body = api::Member<&CreateCustomDenyRequest::JsonPayloadRaw>};
constexpr api::Operation<UpdateCustomDenyRequest, UpdateCustomDenyResponse> kUpdateCustomDeny{
    .op = Put("UpdateCustomDeny", kDenyPath),
    .path = InVersionObject,
    .body = api::Member<&UpdateCustomDenyRequest::JsonPayloadRaw>};
constexpr api::Operation<RemoveCustomDenyRequest, RemoveCustomDenyResponse> kRemoveCustomDeny{
    .op = Delete("RemoveCustomDeny", kDenyPath), .path = InVersionObject};

}  // namespace

// Never fails, so an ID of an unexpected kind does not spoil the rest of the answer. The text "42"
// and the number 42 both become "42", while 2.5, null or an object matches no branch.
Status CustomDenyID::DecodeJson(const Json& json) {
  if (json.IsString()) {
    assign(json.String());
  } else if (const auto whole = json.Int()) {
    // Tried before the floating-point branch because a 64-bit integer can have more digits than a
    // double holds exactly.
    assign(std::to_string(*whole));
  } else if (json.IsNumber() && std::isfinite(json.Float()) && std::trunc(json.Float()) == json.Float()) {
    // Fixed notation without decimals turns 1e20 into "100000000000000000000" and avoids an
    // exponent in the ID.
    assign(fmt::format("{:.0f}", json.Float()));  // Whole, but beyond 64 bits.
  }
  return {};
}

Result<GetCustomDenyResponse> Client::GetCustomDeny(const Context& ctx, const GetCustomDenyRequest& request) const {
  return Call(ctx, kGetCustomDeny, request);
}

Result<GetCustomDenyListResponse> Client::GetCustomDenyList(const Context& ctx,
                                                            const GetCustomDenyListRequest& request) const {
  auto answer = TRY(Call(ctx, kGetCustomDenyList, request));
  if (request.ID.empty()) return answer;
  // Compares text exactly: an action the platform numbers 42 is found by "42" but not by "042". No
  // match is not an error.
  return GetCustomDenyListResponse{
      Filtered(answer.CustomDenyList, [&](const CustomDeny& deny) { return deny.ID == request.ID; })};
}

Result<CreateCustomDenyResponse> Client::CreateCustomDeny(const Context& ctx,
                                                          const CreateCustomDenyRequest& request) const {
  return Call(ctx, kCreateCustomDeny, request);
}

Result<UpdateCustomDenyResponse> Client::UpdateCustomDeny(const Context& ctx,
                                                          const UpdateCustomDenyRequest& request) const {
  return Call(ctx, kUpdateCustomDeny, request);
}

Result<RemoveCustomDenyResponse> Client::RemoveCustomDeny(const Context& ctx,
                                                          const GetCustomDenyRequest& request) const {
  return Call(ctx, kRemoveCustomDeny, request);
}

}  // namespace orbisk::appsec
