#include "apiclient/appsec/custom_deny.h"

#include <cmath>

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url DenyPath(int64_t config_id, int version, const std::string& id) {
  return Path("/appsec/v1/configs/{}/versions/{}/custom-deny/{}", config_id, version, id);
}

api::Url ListPath(int64_t config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/custom-deny", config_id, version);
}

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
      ctx, Operation("GetCustomDeny").Check(request).Get(DenyPath(request.ConfigID, request.Version, request.ID)));
}

Result<GetCustomDenyListResponse> Client::GetCustomDenyList(const Context& ctx,
                                                            const GetCustomDenyListRequest& request) const {
  auto answer = TRY(Call<GetCustomDenyListResponse>(
      ctx, Operation("GetCustomDenyList").Check(request).Get(ListPath(request.ConfigID, request.Version))));
  if (request.ID.empty()) return answer;
  return GetCustomDenyListResponse{
      Filtered(answer.CustomDenyList, [&](const CustomDeny& deny) { return deny.ID == request.ID; })};
}

Result<CreateCustomDenyResponse> Client::CreateCustomDeny(const Context& ctx,
                                                          const CreateCustomDenyRequest& request) const {
  return Call<CreateCustomDenyResponse>(ctx, Operation("CreateCustomDeny")
                                                 .Check(request)
                                                 .Post(ListPath(request.ConfigID, request.Version))
                                                 .Body(request.JsonPayloadRaw)
                                                 .Accept({200, 201}));
}

Result<UpdateCustomDenyResponse> Client::UpdateCustomDeny(const Context& ctx,
                                                          const UpdateCustomDenyRequest& request) const {
  return Call<UpdateCustomDenyResponse>(ctx, Operation("UpdateCustomDeny")
                                                 .Check(request)
                                                 .Put(DenyPath(request.ConfigID, request.Version, request.ID))
                                                 .Body(request.JsonPayloadRaw)
                                                 .Accept({200, 201}));
}

Result<RemoveCustomDenyResponse> Client::RemoveCustomDeny(const Context& ctx,
                                                          const RemoveCustomDenyRequest& request) const {
  return Call<RemoveCustomDenyResponse>(ctx, Operation("RemoveCustomDeny")
                                                 .Check(request)
                                                 .Delete(DenyPath(request.ConfigID, request.Version, request.ID))
                                                 .Accept({200, 204}));
}

}  // namespace orbisk::appsec
