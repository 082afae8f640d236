/*
 * Reads and writes DNS record sets, either one at a time under zone, name and type, or as a list
 * under the zone. The Op rows hold what is fixed about each request, and the Client methods add
 * the path values, query and body. Creates and updates validate first, then take a mutex if asked,
 * then call, so refused content neither waits for the lock nor reaches the API. GetRdata builds on
 * GetRecordList and ProcessRdata, while the other reads return the data as the API gave it.
 */
#include "apiclient/dns/recordset.h"

#include <mutex>

#include "apiclient/dns/client.h"
#include "apiclient/dns/rdata.h"
#include "base/text.h"

namespace orbisk::dns {
namespace {

using api::Op;
using api::Values;

constexpr std::string_view kRecord = "/config-dns/v2/zones/{}/names/{}/types/{}";
constexpr std::string_view kRecordsets = "/config-dns/v2/zones/{}/recordsets";

constexpr Op kGetRecord{.name = "GetRecord", .method = "GET", .path = kRecord};
constexpr Op kCreateRecord{.name = "CreateRecord", .method = "POST", .path = kRecord, .accept = {201}};
constexpr Op kUpdateRecord{.name = "UpdateRecord", .method = "PUT", .path = kRecord};
constexpr Op kDeleteRecord{.name = "DeleteRecord", .method = "DELETE", .path = kRecord, .accept = {204}};
// The fixed showAll=true asks for the whole list at once. GetRdata depends on it, because it makes
// a single call and never asks for a further page.
constexpr Op kGetRecordList{.name = "GetRecordList", .method = "GET", .path = kRecordsets, .query = "showAll=true"};
constexpr Op kGetRecordsets{.name = "GetRecordsets", .method = "GET", .path = kRecordsets};
constexpr Op kCreateRecordsets{.name = "CreateRecordsets", .method = "POST", .path = kRecordsets, .accept = {204}};
constexpr Op kUpdateRecordsets{.name = "UpdateRecordsets", .method = "PUT", .path = kRecordsets, .accept = {204}};

// Shared by the whole process, not kept per client or zone. Writes of single records and writes of
// lists have separate mutexes, so a CreateRecord can run beside a CreateRecordsets.
constinit std::mutex recordWriteMutex;
constinit std::mutex recordsetWriteMutex;

// Without kTake the result owns no mutex and its destructor does nothing. Callers must keep the
// result in a named variable, since a discarded temporary would unlock before the request is made.
std::unique_lock<std::mutex> localLock(std::mutex& mutex, Lock lock) {
  return lock == Lock::kTake ? std::unique_lock(mutex) : std::unique_lock<std::mutex>();
}

Status CheckContent(const Context& ctx, const RecordBody& record) {
  const Status valid = record.Validate();
  if (valid.ok()) return {};
  ctx.Log().Error("Record content not valid: {}", valid.error());
  return Errorf("Record content not valid. [{}]", valid.error());
}

// The request body for list writes: the API gets an object with the member "recordsets", not a
// bare array.
struct Recordsets {
  std::vector<Recordset> List;

  FIELDS(FIELD(List, "recordsets"));
};

// Stops at the first set that fails, so later sets may hold errors that are not reported yet.
Status CheckContent(const std::vector<Recordset>& sets) {
  if (sets.empty()) return Error("Request initiated with empty recordsets list");
  for (const Recordset& set : sets) TRY(JoinValidationErrors(Validate(set)));
  return {};
}

}  // namespace

// Reports only the first gap, in the order tested. Active is not tested, so an inactive record is
// valid.
Status RecordBody::Validate() const {
  if (Name.empty()) return Error("Record body is missing Name");
  if (RecordType.empty()) return Error("Record body is missing RecordType");
  if (TTL == 0) return Error("Record body is missing TTL");
  if (Target.empty()) return Error("Record body is missing Target");
  return {};
}

std::string RecordBody::Text() const {
  return fmt::format("{{{} {} {} {} {}}}", Name, RecordType, TTL, Active, FormatList(Target));
}

// The member names differ from those in FIELDS: "recordtype" and "target" here, "type" and "rdata"
// there. The two forms can't stand in for each other.
Result<Json> RecordToMap(const Logger& log, const RecordBody& record) {
  log.Debug("RecordToMap");
  if (const Status valid = record.Validate(); !valid.ok()) {
    log.Error("Record to map failed. {}", valid.error());
    return valid.error();
  }
  return Json::Object{{"name", record.Name},
                      {"ttl", record.TTL},
                      {"recordtype", record.RecordType},
                      {"active", record.Active},
                      {"target", Json::Array(record.Target.begin(), record.Target.end())}};
}

Result<RecordBody> Client::GetRecord(const Context& ctx, std::string_view zone, std::string_view name,
                                     std::string_view type) const {
  return Call<RecordBody>(ctx, kGetRecord, {.path = Values(zone, name, type)});
}

Status Client::CreateRecord(const Context& ctx, std::string_view zone, const RecordBody& record, Lock lock) const {
  return WriteRecord(ctx, kCreateRecord, "Create", zone, record, lock);
}

Status Client::UpdateRecord(const Context& ctx, std::string_view zone, const RecordBody& record, Lock lock) const {
  return WriteRecord(ctx, kUpdateRecord, "Update", zone, record, lock);
}

// The shared path of CreateRecord and UpdateRecord, which differ only in the row and in the verb,
// and the verb is used for the log alone.
Status Client::WriteRecord(const Context& ctx, const api::Op& row, std::string_view verb, std::string_view zone,
                           const RecordBody& record, Lock lock) const {
  ctx.Log().Debug("DNS Lib {} Record: [{}]", verb, record);
  TRY(CheckContent(ctx, record));
  const auto held = localLock(recordWriteMutex, lock);
  // The path comes from the record's own name and type, so an update addresses the set it
  // describes and can't rename it. The reply is read as a RecordBody, but only its status is
  // passed on.
  return Call<RecordBody>(ctx, row, {.path = Values(zone, record.Name, record.RecordType), .body = record}).status();
}

// Takes the same mutex as the creates and updates of single records, so with kTake a delete can't
// overlap one of them.
Status Client::DeleteRecord(const Context& ctx, std::string_view zone, std::string_view name, std::string_view type,
                            Lock lock) const {
  const auto held = localLock(recordWriteMutex, lock);
  return Call(ctx, kDeleteRecord, {.path = Values(zone, name, type)});
}

// Fetches the zone's sets of this type and gathers the data of those whose name matches. The
// comparison is exact, letter case included, and no match gives an empty list rather than an
// error.
Result<std::vector<std::string>> Client::GetRdata(const Context& ctx, std::string_view zone, std::string_view name,
                                                  std::string_view type) const {
  ctx.Log().Debug("GetRdata");
  const RecordSetResponse all = TRY(GetRecordList(ctx, zone, type));
  std::vector<std::string> rdata;
  for (const Recordset& set : all.Recordsets) {
    if (set.Name == name) rdata.insert(rdata.end(), set.Rdata.begin(), set.Rdata.end());
  }
  return ProcessRdata(ctx.Log(), std::move(rdata), type);
}

Result<RecordSetResponse> Client::GetRecordList(const Context& ctx, std::string_view zone,
                                                std::string_view type) const {
  return Call<RecordSetResponse>(ctx, kGetRecordList, {.path = Values(zone), .query = api::Query().Add("types", type)});
}

Result<RecordSetResponse> Client::GetRecordsets(const Context& ctx, std::string_view zone) const {
  return GetRecordsets(ctx, zone, std::nullopt);
}

Result<RecordSetResponse> Client::GetRecordsets(const Context& ctx, std::string_view zone,
                                                const std::optional<RecordsetQueryArgs>& query) const {
  api::Query parameters;
  // With no query given, no parameters are sent and the paging is left to the API.
  if (query) query->AddTo(parameters);
  return Call<RecordSetResponse>(ctx, kGetRecordsets, {.path = Values(zone), .query = parameters});
}

// The whole list travels in one request, after each set has passed its Required rules.
Status Client::CreateRecordsets(const Context& ctx, std::string_view zone, const std::vector<Recordset>& sets,
                                Lock lock) const {
  TRY(CheckContent(sets));
  const auto held = localLock(recordsetWriteMutex, lock);
  return Call(ctx, kCreateRecordsets, {.path = Values(zone), .body = Recordsets{sets}});
}

Status Client::UpdateRecordsets(const Context& ctx, std::string_view zone, const std::vector<Recordset>& sets,
                                Lock lock) const {
  TRY(CheckContent(sets));
  const auto held = localLock(recordsetWriteMutex, lock);
  return Call(ctx, kUpdateRecordsets, {.path = Values(zone), .body = Recordsets{sets}});
}

}  // namespace orbisk::dns
