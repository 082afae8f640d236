#include "apiclient/appsec/ip_geo.h"

#include "apiclient/appsec/client.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

api::Url FirewallPath(int64_t config_id, int version, const std::string& policy_id) {
  return api::Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/ip-geo-firewall", config_id, version,
                   policy_id);
}

}  // namespace

Result<GetIPGeoResponse> Client::GetIPGeo(const Context& ctx, const GetIPGeoRequest& request) const {
  return Call<GetIPGeoResponse>(
      ctx, Operation("GetIPGeo").Check(request).Get(FirewallPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateIPGeoResponse> Client::UpdateIPGeo(const Context& ctx, const UpdateIPGeoRequest& request) const {
  return Call<UpdateIPGeoResponse>(ctx, Operation("UpdateIPGeo")
                                            .Check(request)
                                            .Put(FirewallPath(request.ConfigID, request.Version, request.PolicyID))
                                            .Body(request)
                                            .Accept({200, 201}));
}

}  // namespace orbisk::appsec
