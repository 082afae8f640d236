#include "apiclient/dns/tsig.h"

#include "apiclient/dns/client.h"
#include "apiclient/dns/zone.h"
#include "base/text.h"

namespace orbisk::dns {

using api::Operation;
using api::Path;

Result<TSIGReportResponse> Client::ListTsigKeys(const Context& ctx, const TSIGQueryString& query) const {
  return Call<TSIGReportResponse>(ctx, Operation("ListTsigKeys")
                                           .Get(Path("/config-dns/v2/keys")
                                                    .QueryIfSet("contractIds", Join(query.ContractIds, ","))
                                                    .QueryIfSet("search", query.Search)
                                                    .QueryIfSet("sortBy", Join(query.SortBy, ","))
                                                    .QueryIfSet("gid", query.Gid))
                                           .BuildFailsAs("failed to create ListTsigKeyss request")
                                           .SendFailsAs(" ListTsigKeys request failed"));
}

Result<TSIGKeyResponse> Client::GetTsigKey(const Context& ctx, std::string_view zone) const {
  return Call<TSIGKeyResponse>(ctx, Operation("GetTsigKey").Get(Path("/config-dns/v2/zones/{}/key", zone)));
}

Status Client::UpdateTsigKey(const Context& ctx, std::string_view zone, const TSIGKey& key) const {
  TRY(JoinValidationErrors(Validate(key)));
  return Call(ctx, Operation("UpdateTsigKey").Put(Path("/config-dns/v2/zones/{}/key", zone)).Body(key).Accept({204}));
}

Status Client::DeleteTsigKey(const Context& ctx, std::string_view zone) const {
  return Call(ctx, Operation("DeleteTsigKey").Delete(Path("/config-dns/v2/zones/{}/key", zone)).Accept({204}));
}

Result<ZoneNameListResponse> Client::GetTsigKeyZones(const Context& ctx, const TSIGKey& key) const {
  TRY(JoinValidationErrors(Validate(key)));
  return Call<ZoneNameListResponse>(ctx,
                                    Operation("GetTsigKeyZones").Post(Path("/config-dns/v2/keys/used-by")).Body(key));
}

Result<ZoneNameListResponse> Client::GetTsigKeyAliases(const Context& ctx, std::string_view zone) const {
  return Call<ZoneNameListResponse>(
      ctx, Operation("GetTsigKeyAliases").Get(Path("/config-dns/v2/zones/{}/key/used-by", zone)));
}

Status Client::TsigKeyBulkUpdate(const Context& ctx, const TSIGKeyBulkPost& update) const {
  TRY(JoinValidationErrors(Validate(update)));
  return Call(ctx,
              Operation("TsigKeyBulkUpdate").Post(Path("/config-dns/v2/keys/bulk-update")).Body(update).Accept({204}));
}

}  // namespace orbisk::dns
