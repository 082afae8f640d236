#include "apiclient/appsec/ip_geo.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kFirewallPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/ip-geo-firewall";

constexpr api::Op kGetIPGeo = Get("GetIPGeo", kFirewallPath);
constexpr api::Op kUpdateIPGeo = Put("UpdateIPGeo", kFirewallPath);

}  // namespace

Result<GetIPGeoResponse> Client::GetIPGeo(const Context& ctx, const GetIPGeoRequest& request) const {
  return Call<GetIPGeoResponse>(ctx, kGetIPGeo, {.checked = request, .path = InPolicy(request)});
}

Result<UpdateIPGeoResponse> Client::UpdateIPGeo(const Context& ctx, const UpdateIPGeoRequest& request) const {
  return Call<UpdateIPGeoResponse>(ctx, kUpdateIPGeo, {.checked = request, .path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec
