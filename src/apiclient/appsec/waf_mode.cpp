#include "apiclient/appsec/waf_mode.h"

#include "apiclient/appsec/client.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url ModePath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/mode", config_id, version, policy_id);
}

api::Url ThreatIntelPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/threat-intel", config_id, version, policy_id);
}

}  // namespace

Result<GetWAFModeResponse> Client::GetWAFMode(const Context& ctx, const GetWAFModeRequest& request) const {
  return Call<GetWAFModeResponse>(
      ctx, Operation("GetWAFMode").Check(request).Get(ModePath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<GetWAFModesResponse> Client::GetWAFModes(const Context& ctx, const GetWAFModesRequest& request) const {
  return Call<GetWAFModesResponse>(
      ctx, Operation("GetWAFModes").Check(request).Get(ModePath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateWAFModeResponse> Client::UpdateWAFMode(const Context& ctx, const UpdateWAFModeRequest& request) const {
  return Call<UpdateWAFModeResponse>(ctx, Operation("UpdateWAFMode")
                                              .Check(request)
                                              .Put(ModePath(request.ConfigID, request.Version, request.PolicyID))
                                              .Body(request)
                                              .Accept({200, 201}));
}

Result<GetRuleUpgradeResponse> Client::GetRuleUpgrade(const Context& ctx, const GetRuleUpgradeRequest& request) const {
  return Call<GetRuleUpgradeResponse>(
      ctx, Operation("GetRuleUpgrade")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/upgrade-details",
                         request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateRuleUpgradeResponse> Client::UpdateRuleUpgrade(const Context& ctx,
                                                            const UpdateRuleUpgradeRequest& request) const {
  return Call<UpdateRuleUpgradeResponse>(
      ctx, Operation("UpdateRuleUpgrade")
               .Check(request)
               .Put(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules", request.ConfigID,
                         request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetThreatIntelResponse> Client::GetThreatIntel(const Context& ctx, const GetThreatIntelRequest& request) const {
  return Call<GetThreatIntelResponse>(ctx,
                                      Operation("GetThreatIntel")
                                          .Check(request)
                                          .Get(ThreatIntelPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateThreatIntelResponse> Client::UpdateThreatIntel(const Context& ctx,
                                                            const UpdateThreatIntelRequest& request) const {
  return Call<UpdateThreatIntelResponse>(ctx,
                                         Operation("UpdateThreatIntel")
                                             .Check(request)
                                             .Put(ThreatIntelPath(request.ConfigID, request.Version, request.PolicyID))
                                             .Body(request)
                                             .Accept({200, 201}));
}

}  // namespace orbisk::appsec
