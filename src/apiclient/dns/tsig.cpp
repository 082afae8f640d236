/*
 * Manages the TSIG keys of zones, each method making one API call from an Op row. Methods that
 * send a key check it first against the Required rules in FIELDS, so an incomplete key fails
 * before any request. No mutex is taken here, so a caller that needs an order among writes has to
 * keep it.
 */
#include "apiclient/dns/tsig.h"

#include "apiclient/dns/client.h"
#include "apiclient/dns/zone.h"
#include "base/text.h"

namespace orbisk::dns {
namespace {

using api::Op;
using api::Values;

// A zone's key is addressed by the zone, not by the key's own name.
constexpr std::string_view kZoneKey = "/config-dns/v2/zones/{}/key";

constexpr Op kListTsigKeys{.name = "ListTsigKeys",
                           .method = "GET",
                           .path = "/config-dns/v2/keys",
                           .build_failure = "failed to create ListTsigKeyss request",
                           .send_failure = " ListTsigKeys request failed"};
constexpr Op kGetTsigKey{.name = "GetTsigKey", .method = "GET", .path = kZoneKey};
constexpr Op kUpdateTsigKey{.name = "UpdateTsigKey", .method = "PUT", .path = kZoneKey, .accept = {204}};
constexpr Op kDeleteTsigKey{.name = "DeleteTsigKey", .method = "DELETE", .path = kZoneKey, .accept = {204}};
// A lookup, although it is a POST: the key travels in the body instead of the URL.
constexpr Op kGetTsigKeyZones{.name = "GetTsigKeyZones", .method = "POST", .path = "/config-dns/v2/keys/used-by"};
constexpr Op kGetTsigKeyAliases{
    .name = "GetTsigKeyAliases", .method = "GET", .path = "/config-dns/v2/zones/{}/key/used-by"};
constexpr Op kTsigKeyBulkUpdate{
    .name = "TsigKeyBulkUpdate", .method = "POST", .path = "/config-dns/v2/keys/bulk-update", .accept = {204}};

}  // namespace

// Lists become one comma-separated parameter, so contracts "a" and "b" give "a,b". An empty list
// joins to an empty text, which AddIfSet leaves out like any other unset filter.
Result<TSIGReportResponse> Client::ListTsigKeys(const Context& ctx, const TSIGQueryString& query) const {
  return Call<TSIGReportResponse>(ctx, kListTsigKeys,
                                  {.query = api::Query()
                                                .AddIfSet("contractIds", Join(query.ContractIds, ","))
                                                .AddIfSet("search", query.Search)
                                                .AddIfSet("sortBy", Join(query.SortBy, ","))
                                                .AddIfSet("gid", query.Gid)});
}

Result<TSIGKeyResponse> Client::GetTsigKey(const Context& ctx, std::string_view zone) const {
  return Call<TSIGKeyResponse>(ctx, kGetTsigKey, {.path = Values(zone)});
}

// The zone picks the key to change, and key.Name is just part of the content sent.
Status Client::UpdateTsigKey(const Context& ctx, std::string_view zone, const TSIGKey& key) const {
  TRY(JoinValidationErrors(Validate(key)));
  return Call(ctx, kUpdateTsigKey, {.path = Values(zone), .body = key});
}

Status Client::DeleteTsigKey(const Context& ctx, std::string_view zone) const {
  return Call(ctx, kDeleteTsigKey, {.path = Values(zone)});
}

// The key must be complete, with algorithm and secret, even though this only asks which zones use
// it.
Result<ZoneNameListResponse> Client::GetTsigKeyZones(const Context& ctx, const TSIGKey& key) const {
  TRY(JoinValidationErrors(Validate(key)));
  return Call<ZoneNameListResponse>(ctx, kGetTsigKeyZones, {.body = key});
}

// Starts from a zone name instead of a key, so there is nothing to validate first.
Result<ZoneNameListResponse> Client::GetTsigKeyAliases(const Context& ctx, std::string_view zone) const {
  return Call<ZoneNameListResponse>(ctx, kGetTsigKeyAliases, {.path = Values(zone)});
}

// Sets one key on many zones. Key is optional in the struct but Required, so an update without one
// is refused here.
Status Client::TsigKeyBulkUpdate(const Context& ctx, const TSIGKeyBulkPost& update) const {
  TRY(JoinValidationErrors(Validate(update)));
  return Call(ctx, kTsigKeyBulkUpdate, {.body = update});
}

}  // namespace orbisk::dns
