#include "apiclient/dns/recordset.h"

#include <mutex>

#include "apiclient/dns/client.h"
#include "apiclient/dns/rdata.h"
#include "base/text.h"

namespace orbisk::dns {
namespace {

using api::Operation;
using api::Path;

constinit std::mutex recordWriteMutex;
constinit std::mutex recordsetWriteMutex;

std::unique_lock<std::mutex> localLock(std::mutex& mutex, Lock lock) {
  return lock == Lock::kTake ? std::unique_lock(mutex) : std::unique_lock<std::mutex>();
}

api::Url RecordPath(std::string_view zone, std::string_view name, std::string_view type) {
  return Path("/config-dns/v2/zones/{}/names/{}/types/{}", zone, name, type);
}

api::Url RecordsetsPath(std::string_view zone) { return Path("/config-dns/v2/zones/{}/recordsets", zone); }

Status CheckContent(const Context& ctx, const RecordBody& record) {
  const Status valid = record.Validate();
  if (valid.ok()) return {};
  ctx.Log().Error("Record content not valid: {}", valid.error());
  return Errorf("Record content not valid. [{}]", valid.error());
}

struct Recordsets {
  std::vector<Recordset> List;

  FIELDS(FIELD(List, "recordsets"));
};

Status CheckContent(const std::vector<Recordset>& sets) {
  if (sets.empty()) return Error("Request initiated with empty recordsets list");
  for (const Recordset& set : sets) TRY(JoinValidationErrors(Validate(set)));
  return {};
}

}  // namespace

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
  return Call<RecordBody>(ctx, Operation("GetRecord").Get(RecordPath(zone, name, type)));
}

Status Client::CreateRecord(const Context& ctx, std::string_view zone, const RecordBody& record, Lock lock) const {
  ctx.Log().Debug("DNS Lib Create Record: [{}]", record);
  TRY(CheckContent(ctx, record));
  const auto held = localLock(recordWriteMutex, lock);
  const api::Url url = RecordPath(zone, record.Name, record.RecordType);
  return Call<RecordBody>(ctx, Operation("CreateRecord").Post(url).Body(record).Accept({201})).status();
}

Status Client::UpdateRecord(const Context& ctx, std::string_view zone, const RecordBody& record, Lock lock) const {
  ctx.Log().Debug("DNS Lib Update Record: [{}]", record);
  TRY(CheckContent(ctx, record));
  const auto held = localLock(recordWriteMutex, lock);
  const api::Url url = RecordPath(zone, record.Name, record.RecordType);
  return Call<RecordBody>(ctx, Operation("UpdateRecord").Put(url).Body(record)).status();
}

Status Client::DeleteRecord(const Context& ctx, std::string_view zone, std::string_view name, std::string_view type,
                            Lock lock) const {
  const auto held = localLock(recordWriteMutex, lock);
  return Call(ctx, Operation("DeleteRecord").Delete(RecordPath(zone, name, type)).Accept({204}));
}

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
  return Call<RecordSetResponse>(
      ctx, Operation("GetRecordList").Get(RecordsetsPath(zone).Query("types", type).Query("showAll", true)));
}

Result<RecordSetResponse> Client::GetRecordsets(const Context& ctx, std::string_view zone) const {
  return GetRecordsets(ctx, zone, std::nullopt);
}

Result<RecordSetResponse> Client::GetRecordsets(const Context& ctx, std::string_view zone,
                                                const std::optional<RecordsetQueryArgs>& query) const {
  api::Url url = RecordsetsPath(zone);
  if (query) query->AddTo(url);
  return Call<RecordSetResponse>(ctx, Operation("GetRecordsets").Get(url));
}

Status Client::CreateRecordsets(const Context& ctx, std::string_view zone, const std::vector<Recordset>& sets,
                                Lock lock) const {
  TRY(CheckContent(sets));
  const auto held = localLock(recordsetWriteMutex, lock);
  return Call(ctx, Operation("CreateRecordsets").Post(RecordsetsPath(zone)).Body(Recordsets{sets}).Accept({204}));
}

Status Client::UpdateRecordsets(const Context& ctx, std::string_view zone, const std::vector<Recordset>& sets,
                                Lock lock) const {
  TRY(CheckContent(sets));
  const auto held = localLock(recordsetWriteMutex, lock);
  return Call(ctx, Operation("UpdateRecordsets").Put(RecordsetsPath(zone)).Body(Recordsets{sets}).Accept({204}));
}

}  // namespace orbisk::dns
