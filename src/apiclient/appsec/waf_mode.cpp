#include "apiclient/appsec/waf_mode.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kMode = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/mode";
constexpr std::string_view kThreatIntel = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/threat-intel";

constexpr api::Operation<GetWAFModeRequest, GetWAFModeResponse> kGetWAFMode{.op = Get("GetWAFMode", kMode),
                                                                            .path = InPolicy};
constexpr api::Operation<GetWAFModesRequest, GetWAFModesResponse> kGetWAFModes{.op = Get("GetWAFModes", kMode),
                                                                               .path = InPolicy};
constexpr api::Op kUpdateWAFMode = Put("UpdateWAFMode", kMode);
constexpr api::Operation<GetRuleUpgradeRequest, GetRuleUpgradeResponse> kGetRuleUpgrade{
    .op = Get("GetRuleUpgrade", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/upgrade-details"),
    .path = InPolicy};
constexpr api::Operation<UpdateRuleUpgradeRequest, UpdateRuleUpgradeResponse> kUpdateRuleUpgrade{
    .op = Put("UpdateRuleUpgrade", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules"),
    .path = InPolicy,
    .body = api::Itself};
constexpr api::Operation<GetThreatIntelRequest, GetThreatIntelResponse> kGetThreatIntel{
    .op = Get("GetThreatIntel", kThreatIntel), .path = InPolicy};
constexpr api::Operation<UpdateThreatIntelRequest, UpdateThreatIntelResponse> kUpdateThreatIntel{
    .op = Put("UpdateThreatIntel", kThreatIntel), .path = InPolicy, .body = api::Itself};

// What an update of the mode sends.
struct ModeBody {
  std::string Mode;

  FIELDS(FIELD(Mode, "mode"));
};

}  // namespace

Result<GetWAFModeResponse> Client::GetWAFMode(const Context& ctx, const GetWAFModeRequest& request) const {
  return Call(ctx, kGetWAFMode, request);
}

Result<GetWAFModesResponse> Client::GetWAFModes(const Context& ctx, const GetWAFModeRequest& request) const {
  return Call(ctx, kGetWAFModes, request);
}

Result<UpdateWAFModeResponse> Client::UpdateWAFMode(const Context& ctx, const GetWAFModeRequest& request) const {
  const ModeBody body{request.Mode};
  return Call<UpdateWAFModeResponse>(ctx, kUpdateWAFMode,
                                     {.checked = request, .path = InPolicy(request), .body = body});
}

Result<GetRuleUpgradeResponse> Client::GetRuleUpgrade(const Context& ctx, const GetRuleUpgradeRequest& request) const {
  return Call(ctx, kGetRuleUpgrade, request);
}

Result<UpdateRuleUpgradeResponse> Client::UpdateRuleUpgrade(const Context& ctx,
                                                            const UpdateRuleUpgradeRequest& request) const {
  return Call(ctx, kUpdateRuleUpgrade, request);
}

Result<GetThreatIntelResponse> Client::GetThreatIntel(const Context& ctx, const GetThreatIntelRequest& request) const {
  return Call(ctx, kGetThreatIntel, request);
}

Result<UpdateThreatIntelResponse> Client::UpdateThreatIntel(const Context& ctx,
                                                            const UpdateThreatIntelRequest& request) const {
  return Call(ctx, kUpdateThreatIntel, request);
}

}  // namespace orbisk::appsec
