#include "apiclient/appsec/penalty_box.h"

#include "apiclient/appsec/client.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url PenaltyBoxPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/penalty-box", config_id, version, policy_id);
}

api::Url SlowPostPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/slow-post", config_id, version, policy_id);
}

}  // namespace

Result<GetPenaltyBoxResponse> Client::GetPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const {
  return Call<GetPenaltyBoxResponse>(ctx,
                                     Operation("GetPenaltyBox")
                                         .Check(request)
                                         .Get(PenaltyBoxPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<GetPenaltyBoxesResponse> Client::GetPenaltyBoxes(const Context& ctx,
                                                        const GetPenaltyBoxesRequest& request) const {
  return Call<GetPenaltyBoxesResponse>(ctx,
                                       Operation("GetPenaltyBoxes")
                                           .Check(request)
                                           .Get(PenaltyBoxPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdatePenaltyBoxResponse> Client::UpdatePenaltyBox(const Context& ctx,
                                                          const UpdatePenaltyBoxRequest& request) const {
  return Call<UpdatePenaltyBoxResponse>(ctx,
                                        Operation("UpdatePenaltyBox")
                                            .Check(request)
                                            .Put(PenaltyBoxPath(request.ConfigID, request.Version, request.PolicyID))
                                            .Body(request)
                                            .Accept({200, 201}));
}

Result<GetSlowPostProtectionSettingResponse> Client::GetSlowPostProtectionSetting(
    const Context& ctx, const GetSlowPostProtectionSettingRequest& request) const {
  return Call<GetSlowPostProtectionSettingResponse>(
      ctx, Operation("GetSlowPostProtectionSetting")
               .Check(request)
               .Get(SlowPostPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<GetSlowPostProtectionSettingsResponse> Client::GetSlowPostProtectionSettings(
    const Context& ctx, const GetSlowPostProtectionSettingsRequest& request) const {
  return Call<GetSlowPostProtectionSettingsResponse>(
      ctx, Operation("GetSlowPostProtectionSettings")
               .Check(request)
               .Get(SlowPostPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateSlowPostProtectionSettingResponse> Client::UpdateSlowPostProtectionSetting(
    const Context& ctx, const UpdateSlowPostProtectionSettingRequest& request) const {
  return Call<UpdateSlowPostProtectionSettingResponse>(
      ctx, Operation("UpdateSlowPostProtectionSetting")
               .Check(request)
               .Put(SlowPostPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201})
               .BuildFailsAs("failed to create update UpdateSlowPostProtectionSetting request"));
}

}  // namespace orbisk::appsec
