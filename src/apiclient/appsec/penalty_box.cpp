#include "apiclient/appsec/penalty_box.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kPenaltyBoxPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/penalty-box";
constexpr std::string_view kSlowPostPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/slow-post";

constexpr api::Op kGetPenaltyBox = Get("GetPenaltyBox", kPenaltyBoxPath);
constexpr api::Op kGetPenaltyBoxes = Get("GetPenaltyBoxes", kPenaltyBoxPath);
constexpr api::Op kUpdatePenaltyBox = Put("UpdatePenaltyBox", kPenaltyBoxPath);
constexpr api::Op kGetSlowPostProtectionSetting = Get("GetSlowPostProtectionSetting", kSlowPostPath);
constexpr api::Op kGetSlowPostProtectionSettings = Get("GetSlowPostProtectionSettings", kSlowPostPath);
constexpr api::Op kUpdateSlowPostProtectionSetting{
    .name = "UpdateSlowPostProtectionSetting",
    .method = "PUT",
    .path = kSlowPostPath,
    .accept = {200, 201},
    .build_failure = "failed to create update UpdateSlowPostProtectionSetting request"};

}  // namespace

Result<GetPenaltyBoxResponse> Client::GetPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const {
  return Call<GetPenaltyBoxResponse>(ctx, kGetPenaltyBox, {.checked = request, .path = InPolicy(request)});
}

Result<GetPenaltyBoxesResponse> Client::GetPenaltyBoxes(const Context& ctx,
                                                        const GetPenaltyBoxesRequest& request) const {
  return Call<GetPenaltyBoxesResponse>(ctx, kGetPenaltyBoxes, {.checked = request, .path = InPolicy(request)});
}

Result<UpdatePenaltyBoxResponse> Client::UpdatePenaltyBox(const Context& ctx,
                                                          const UpdatePenaltyBoxRequest& request) const {
  return Call<UpdatePenaltyBoxResponse>(ctx, kUpdatePenaltyBox,
                                        {.checked = request, .path = InPolicy(request), .body = request});
}

Result<GetSlowPostProtectionSettingResponse> Client::GetSlowPostProtectionSetting(
    const Context& ctx, const GetSlowPostProtectionSettingRequest& request) const {
  return Call<GetSlowPostProtectionSettingResponse>(ctx, kGetSlowPostProtectionSetting,
                                                    {.checked = request, .path = InPolicy(request)});
}

Result<GetSlowPostProtectionSettingsResponse> Client::GetSlowPostProtectionSettings(
    const Context& ctx, const GetSlowPostProtectionSettingsRequest& request) const {
  return Call<GetSlowPostProtectionSettingsResponse>(ctx, kGetSlowPostProtectionSettings,
                                                     {.checked = request, .path = InPolicy(request)});
}

Result<UpdateSlowPostProtectionSettingResponse> Client::UpdateSlowPostProtectionSetting(
    const Context& ctx, const UpdateSlowPostProtectionSettingRequest& request) const {
  return Call<UpdateSlowPostProtectionSettingResponse>(
      ctx, kUpdateSlowPostProtectionSetting, {.checked = request, .path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec
