#include "apiclient/dns/bulk.h"

#include "apiclient/dns/client.h"

namespace orbisk::dns {

using api::Operation;
using api::Path;

Result<BulkZonesResponse> Client::CreateBulkZones(const Context& ctx, const BulkZonesCreate& zones,
                                                  const ZoneQueryString& query) const {
  const api::Url url =
      Path("/config-dns/v2/zones/create-requests").Query("contractId", query.Contract).QueryIfSet("gid", query.Group);
  return Call<BulkZonesResponse>(ctx, Operation("CreateBulkZones").Post(url).Body(zones).Accept({201}));
}

Result<BulkZonesResponse> Client::DeleteBulkZones(const Context& ctx, const ZoneNameListResponse& zones,
                                                  std::optional<bool> bypass_safety_checks) const {
  api::Url url = Path("/config-dns/v2/zones/delete-requests");
  if (bypass_safety_checks) url.Query("bypassSafetyChecks", *bypass_safety_checks);
  return Call<BulkZonesResponse>(ctx, Operation("DeleteBulkZones").Post(url).Body(zones).Accept({201}));
}

Result<BulkStatusResponse> Client::GetBulkZoneCreateStatus(const Context& ctx, std::string_view request_id) const {
  return Call<BulkStatusResponse>(
      ctx, Operation("GetBulkZoneCreateStatus").Get(Path("/config-dns/v2/zones/create-requests/{}", request_id)));
}

Result<BulkStatusResponse> Client::GetBulkZoneDeleteStatus(const Context& ctx, std::string_view request_id) const {
  return Call<BulkStatusResponse>(
      ctx, Operation("GetBulkZoneDeleteStatus").Get(Path("/config-dns/v2/zones/delete-requests/{}", request_id)));
}

Result<BulkCreateResultResponse> Client::GetBulkZoneCreateResult(const Context& ctx,
                                                                 std::string_view request_id) const {
  return Call<BulkCreateResultResponse>(
      ctx,
      Operation("GetBulkZoneCreateResult").Get(Path("/config-dns/v2/zones/create-requests/{}/result", request_id)));
}

Result<BulkDeleteResultResponse> Client::GetBulkZoneDeleteResult(const Context& ctx,
                                                                 std::string_view request_id) const {
  return Call<BulkDeleteResultResponse>(
      ctx,
      Operation("GetBulkZoneDeleteResult").Get(Path("/config-dns/v2/zones/delete-requests/{}/result", request_id)));
}

}  // namespace orbisk::dns
