#include "apiclient/dns/bulk.h"

#include "apiclient/dns/client.h"

namespace orbisk::dns {
namespace {

using api::Op;
using api::Values;

constexpr Op kCreateBulkZones{
    .name = "CreateBulkZones", .method = "POST", .path = "/config-dns/v2/zones/create-requests", .accept = {201}};
constexpr Op kDeleteBulkZones{
    .name = "DeleteBulkZones", .method = "POST", .path = "/config-dns/v2/zones/delete-requests", .accept = {201}};
constexpr Op kGetBulkZoneCreateStatus{
    .name = "GetBulkZoneCreateStatus", .method = "GET", .path = "/config-dns/v2/zones/create-requests/{}"};
constexpr Op kGetBulkZoneDeleteStatus{
    .name = "GetBulkZoneDeleteStatus", .method = "GET", .path = "/config-dns/v2/zones/delete-requests/{}"};
constexpr Op kGetBulkZoneCreateResult{
    .name = "GetBulkZoneCreateResult", .method = "GET", .path = "/config-dns/v2/zones/create-requests/{}/result"};
constexpr Op kGetBulkZoneDeleteResult{
    .name = "GetBulkZoneDeleteResult", .method = "GET", .path = "/config-dns/v2/zones/delete-requests/{}/result"};

}  // namespace

Result<BulkZonesResponse> Client::CreateBulkZones(const Context& ctx, const BulkZonesCreate& zones,
                                                  const ZoneQueryString& query) const {
  return Call<BulkZonesResponse>(
      ctx, kCreateBulkZones,
      {.query = api::Query().Add("contractId", query.Contract).AddIfSet("gid", query.Group), .body = zones});
}

Result<BulkZonesResponse> Client::DeleteBulkZones(const Context& ctx, const ZoneNameListResponse& zones,
                                                  std::optional<bool> bypass_safety_checks) const {
  return Call<BulkZonesResponse>(
      ctx, kDeleteBulkZones,
      {.query = api::Query().AddIfPresent("bypassSafetyChecks", bypass_safety_checks), .body = zones});
}

Result<BulkStatusResponse> Client::GetBulkZoneCreateStatus(const Context& ctx, std::string_view request_id) const {
  return Call<BulkStatusResponse>(ctx, kGetBulkZoneCreateStatus, {.path = Values(request_id)});
}

Result<BulkStatusResponse> Client::GetBulkZoneDeleteStatus(const Context& ctx, std::string_view request_id) const {
  return Call<BulkStatusResponse>(ctx, kGetBulkZoneDeleteStatus, {.path = Values(request_id)});
}

Result<BulkCreateResultResponse> Client::GetBulkZoneCreateResult(const Context& ctx,
                                                                 std::string_view request_id) const {
  return Call<BulkCreateResultResponse>(ctx, kGetBulkZoneCreateResult, {.path = Values(request_id)});
}

Result<BulkDeleteResultResponse> Client::GetBulkZoneDeleteResult(const Context& ctx,
                                                                 std::string_view request_id) const {
  return Call<BulkDeleteResultResponse>(ctx, kGetBulkZoneDeleteResult, {.path = Values(request_id)});
}

}  // namespace orbisk::dns
