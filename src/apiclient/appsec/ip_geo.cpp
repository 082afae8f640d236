#include "apiclient/appsec/ip_geo.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kFirewallPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/ip-geo-firewall";

constexpr api::Operation<GetIPGeoRequest, GetIPGeoResponse> kGetIPGeo{.op = Get("GetIPGeo", kFirewallPath),
                                                                      .path = InPolicy};
constexpr api::Operation<UpdateIPGeoRequest, UpdateIPGeoResponse> kUpdateIPGeo{
    .op = Put("UpdateIPGeo", kFirewallPath), .path = InPolicy, .body = api::Itself};

}  // namespace

Result<GetIPGeoResponse> Client::GetIPGeo(const Context& ctx, const GetIPGeoRequest& request) const {
  return Call(ctx, kGetIPGeo, request);
}

Result<UpdateIPGeoResponse> Client::UpdateIPGeo(const Context& ctx, const UpdateIPGeoRequest& request) const {
  return Call(ctx, kUpdateIPGeo, request);
}

}  // namespace orbisk::appsec
