#include "apiclient/appsec/custom_deny.h"

#include <cmath>

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kDenyPath = "/appsec/v1/configs/{}/versions/{}/custom-deny/{}";
constexpr std::string_view kListPath = "/appsec/v1/configs/{}/versions/{}/custom-deny";

constexpr api::Op kGetCustomDeny = Get("GetCustomDeny", kDenyPath);
constexpr api::Op kGetCustomDenyList = Get("GetCustomDenyList", kListPath);
constexpr api::Op kCreateCustomDeny = Post("CreateCustomDeny", kListPath);
constexpr api::Op kUpdateCustomDeny = Put("UpdateCustomDeny", kDenyPath);
constexpr api::Op kRemoveCustomDeny = Delete("RemoveCustomDeny", kDenyPath);

}  // namespace

Status CustomDenyID::DecodeJson(const Json& json) {
  if (json.IsString()) {
    assign(json.String());
  } else if (const auto whole = json.Int()) {
    assign(std::to_string(*whole));
  } else if (json.IsNumber() && std::isfinite(json.Float()) && std::trunc(json.Float()) == json.Float()) {
    assign(fmt::format("{:.0f}", json.Float()));  // Whole, but beyond 64 bits.
  }
  return {};
}

Result<GetCustomDenyResponse> Client::GetCustomDeny(const Context& ctx, const GetCustomDenyRequest& request) const {
  return Call<GetCustomDenyResponse>(
      ctx, kGetCustomDeny, {.checked = request, .path = api::Values(request.ConfigID, request.Version, request.ID)});
}

Result<GetCustomDenyListResponse> Client::GetCustomDenyList(const Context& ctx,
                                                            const GetCustomDenyListRequest& request) const {
  auto answer =
      TRY(Call<GetCustomDenyListResponse>(ctx, kGetCustomDenyList, {.checked = request, .path = InVersion(request)}));
  if (request.ID.empty()) return answer;
  return GetCustomDenyListResponse{
      Filtered(answer.CustomDenyList, [&](const CustomDeny& deny) { return deny.ID == request.ID; })};
}

Result<CreateCustomDenyResponse> Client::CreateCustomDeny(const Context& ctx,
                                                          const CreateCustomDenyRequest& request) const {
  return Call<CreateCustomDenyResponse>(
      ctx, kCreateCustomDeny, {.checked = request, .path = InVersion(request), .body = request.JsonPayloadRaw});
}

Result<UpdateCustomDenyResponse> Client::UpdateCustomDeny(const Context& ctx,
                                                          const UpdateCustomDenyRequest& request) const {
  return Call<UpdateCustomDenyResponse>(ctx, kUpdateCustomDeny,
                                        {.checked = request,
                                         .path = api::Values(request.ConfigID, request.Version, request.ID),
                                         .body = request.JsonPayloadRaw});
}

Result<RemoveCustomDenyResponse> Client::RemoveCustomDeny(const Context& ctx,
                                                          const RemoveCustomDenyRequest& request) const {
  return Call<RemoveCustomDenyResponse>(
      ctx, kRemoveCustomDeny, {.checked = request, .path = api::Values(request.ConfigID, request.Version, request.ID)});
}

}  // namespace orbisk::appsec
