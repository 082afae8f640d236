#include "apiclient/appsec/waf_mode.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kMode = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/mode";
constexpr std::string_view kThreatIntel = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/threat-intel";

constexpr api::Op kGetWAFMode = Get("GetWAFMode", kMode);
constexpr api::Op kGetWAFModes = Get("GetWAFModes", kMode);
constexpr api::Op kUpdateWAFMode = Put("UpdateWAFMode", kMode);
constexpr api::Op kGetRuleUpgrade =
    Get("GetRuleUpgrade", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/upgrade-details");
constexpr api::Op kUpdateRuleUpgrade =
    Put("UpdateRuleUpgrade", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules");
constexpr api::Op kGetThreatIntel = Get("GetThreatIntel", kThreatIntel);
constexpr api::Op kUpdateThreatIntel = Put("UpdateThreatIntel", kThreatIntel);

// What an update of the mode sends.
struct ModeBody {
  std::string Mode;

  FIELDS(FIELD(Mode, "mode"));
};

}  // namespace

Result<GetWAFModeResponse> Client::GetWAFMode(const Context& ctx, const GetWAFModeRequest& request) const {
  return Call<GetWAFModeResponse>(ctx, kGetWAFMode, {.checked = request, .path = InPolicy(request)});
}

Result<GetWAFModesResponse> Client::GetWAFModes(const Context& ctx, const GetWAFModesRequest& request) const {
  return Call<GetWAFModesResponse>(ctx, kGetWAFModes, {.checked = request, .path = InPolicy(request)});
}

Result<UpdateWAFModeResponse> Client::UpdateWAFMode(const Context& ctx, const UpdateWAFModeRequest& request) const {
  const ModeBody body{request.Mode};
  return Call<UpdateWAFModeResponse>(ctx, kUpdateWAFMode,
                                     {.checked = request, .path = InPolicy(request), .body = body});
}

Result<GetRuleUpgradeResponse> Client::GetRuleUpgrade(const Context& ctx, const GetRuleUpgradeRequest& request) const {
  return Call<GetRuleUpgradeResponse>(ctx, kGetRuleUpgrade, {.checked = request, .path = InPolicy(request)});
}

Result<UpdateRuleUpgradeResponse> Client::UpdateRuleUpgrade(const Context& ctx,
                                                            const UpdateRuleUpgradeRequest& request) const {
  return Call<UpdateRuleUpgradeResponse>(ctx, kUpdateRuleUpgrade,
                                         {.checked = request, .path = InPolicy(request), .body = request});
}

Result<GetThreatIntelResponse> Client::GetThreatIntel(const Context& ctx, const GetThreatIntelRequest& request) const {
  return Call<GetThreatIntelResponse>(ctx, kGetThreatIntel, {.checked = request, .path = InPolicy(request)});
}

Result<UpdateThreatIntelResponse> Client::UpdateThreatIntel(const Context& ctx,
                                                            const UpdateThreatIntelRequest& request) const {
  return Call<UpdateThreatIntelResponse>(ctx, kUpdateThreatIntel,
                                         {.checked = request, .path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec
