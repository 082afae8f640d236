// The client of the DNS API. A refusal by the API is a Problem. Thread-safe: zone writes, record writes and writes of
// record-set lists each run one at a time in the process, whichever client makes them.
//
// The class is one, but its records are declared here only by name, so that a caller compiles the records of its own
// areas alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/dns/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::dns {

inline constexpr Sentinel ErrMissingArgument{"missing argument"};

// The records that the operations take and give. Each is defined in the header of its area (account.h, zone.h,
// recordset.h, bulk.h, tsig.h), which a caller includes for the operations that it uses.
struct AuthorityResponse;
struct ListGroupRequest;
struct ListGroupResponse;
struct ChangeListResponse;
struct ZoneCreate;
struct ZoneListQueryArgs;
struct ZoneListResponse;
struct ZoneNameListResponse;
struct ZoneNameTypesResponse;
struct ZoneNamesResponse;
struct ZoneQueryString;
struct ZoneResponse;
struct ListQuery;
struct RecordBody;
struct RecordSetResponse;
struct Recordset;
struct BulkCreateResultResponse;
struct BulkDeleteResultResponse;
struct BulkStatusResponse;
struct BulkZonesCreate;
struct BulkZonesResponse;
struct TSIGKey;
struct TSIGKeyBulkPost;
struct TSIGKeyResponse;
struct TSIGQueryString;
struct TSIGReportResponse;

using RecordsetQueryArgs = ListQuery;

// A caller that orders its record writes itself skips the client's lock.
enum class Lock { kTake, kSkip };

// Whether later requests may use the connections that were open when a primary zone was created.
enum class IdleConnections { kKeep, kClose };

class Client : public api::Client {
 public:
  explicit Client(const session::Session& session);

  // The account.
  Result<AuthorityResponse> GetAuthorities(const Context& ctx, std::string_view contract) const;
  Result<std::vector<std::string>> GetNameServerRecordList(const Context& ctx, std::string_view contract) const;
  Result<ListGroupResponse> ListGroups(const Context& ctx) const;
  Result<ListGroupResponse> ListGroups(const Context& ctx, const ListGroupRequest& request) const;

  // Zones.
  Result<ZoneListResponse> ListZones(const Context& ctx) const;
  Result<ZoneListResponse> ListZones(const Context& ctx, const std::optional<ZoneListQueryArgs>& query) const;
  Result<ZoneResponse> GetZone(const Context& ctx, std::string_view zone) const;
  Status CreateZone(const Context& ctx, const ZoneCreate& zone, const ZoneQueryString& query,
                    IdleConnections connections = IdleConnections::kKeep) const;
  Status UpdateZone(const Context& ctx, const ZoneCreate& zone) const;
  Status DeleteZone(const Context& ctx, std::string_view zone) const;
  Result<ChangeListResponse> GetChangeList(const Context& ctx, std::string_view zone) const;
  Status SaveChangelist(const Context& ctx, std::string_view zone) const;
  Status SubmitChangelist(const Context& ctx, std::string_view zone) const;
  Result<std::string> GetMasterZoneFile(const Context& ctx, std::string_view zone) const;
  Status PostMasterZoneFile(const Context& ctx, std::string_view zone, std::string file) const;
  Result<ZoneNamesResponse> GetZoneNames(const Context& ctx, std::string_view zone) const;
  Result<ZoneNameTypesResponse> GetZoneNameTypes(const Context& ctx, std::string_view zone,
                                                 std::string_view name) const;

  // One record set.
  Result<RecordBody> GetRecord(const Context& ctx, std::string_view zone, std::string_view name,
                               std::string_view type) const;
  Status CreateRecord(const Context& ctx, std::string_view zone, const RecordBody& record,
                      Lock lock = Lock::kTake) const;
  Status UpdateRecord(const Context& ctx, std::string_view zone, const RecordBody& record,
                      Lock lock = Lock::kTake) const;
  Status DeleteRecord(const Context& ctx, std::string_view zone, std::string_view name, std::string_view type,
                      Lock lock = Lock::kTake) const;

  // Its data in canonical form; none if there is no such set.
  Result<std::vector<std::string>> GetRdata(const Context& ctx, std::string_view zone, std::string_view name,
                                            std::string_view type) const;

  // Lists of record sets.
  Result<RecordSetResponse> GetRecordList(const Context& ctx, std::string_view zone, std::string_view type) const;
  Result<RecordSetResponse> GetRecordsets(const Context& ctx, std::string_view zone) const;
  Result<RecordSetResponse> GetRecordsets(const Context& ctx, std::string_view zone,
                                          const std::optional<RecordsetQueryArgs>& query) const;
  Status CreateRecordsets(const Context& ctx, std::string_view zone, const std::vector<Recordset>& sets,
                          Lock lock = Lock::kTake) const;
  Status UpdateRecordsets(const Context& ctx, std::string_view zone, const std::vector<Recordset>& sets,
                          Lock lock = Lock::kTake) const;

  // Many zones at once.
  Result<BulkZonesResponse> CreateBulkZones(const Context& ctx, const BulkZonesCreate& zones,
                                            const ZoneQueryString& query) const;
  Result<BulkZonesResponse> DeleteBulkZones(const Context& ctx, const ZoneNameListResponse& zones,
                                            std::optional<bool> bypass_safety_checks = {}) const;
  Result<BulkStatusResponse> GetBulkZoneCreateStatus(const Context& ctx, std::string_view request_id) const;
  Result<BulkStatusResponse> GetBulkZoneDeleteStatus(const Context& ctx, std::string_view request_id) const;
  Result<BulkCreateResultResponse> GetBulkZoneCreateResult(const Context& ctx, std::string_view request_id) const;
  Result<BulkDeleteResultResponse> GetBulkZoneDeleteResult(const Context& ctx, std::string_view request_id) const;

  // TSIG keys.
  Result<TSIGReportResponse> ListTsigKeys(const Context& ctx, const TSIGQueryString& query) const;
  Result<TSIGKeyResponse> GetTsigKey(const Context& ctx, std::string_view zone) const;
  Status UpdateTsigKey(const Context& ctx, std::string_view zone, const TSIGKey& key) const;
  Status DeleteTsigKey(const Context& ctx, std::string_view zone) const;
  Result<ZoneNameListResponse> GetTsigKeyZones(const Context& ctx, const TSIGKey& key) const;
  Result<ZoneNameListResponse> GetTsigKeyAliases(const Context& ctx, std::string_view zone) const;
  Status TsigKeyBulkUpdate(const Context& ctx, const TSIGKeyBulkPost& update) const;

 private:
  // A record set's creation or update; `verb` names it in the log.
  Status WriteRecord(const Context& ctx, const api::Op& row, std::string_view verb, std::string_view zone,
                     const RecordBody& record, Lock lock) const;
};

}  // namespace orbisk::dns
