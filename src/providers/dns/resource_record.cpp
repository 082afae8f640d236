// orbisk_dns_record: one record set of a zone. Writes of one record type run one at a time, in whichever zone.
#include <map>
#include <mutex>

#include "apiclient/dns/rdata.h"
#include "apiclient/dns/recordset.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "providers/dns/mx_merge.h"
#include "providers/dns/record_read.h"
#include "providers/dns/record_schema.h"
#include "providers/dns/record_set.h"

namespace orbisk::dns_provider {
namespace {

using namespace plugin;

// Held to the end of a callback, so that nothing comes between its look-up, its write and its read.
std::mutex& getRecordLock(const std::string& type) {
  // The guard covers the map alone and is released on return; the caller then locks the mutex it
  // was handed. That works because a std::map keeps references to its elements valid while others
  // are inserted, and nothing here erases one.
  static std::mutex guard;
  static std::map<std::string, std::mutex> recordTypeLocks;
  const std::scoped_lock lock(guard);
  // The first call for a type makes its mutex, and later calls with the same string get that same
  // one.
  return recordTypeLocks[type];
}

// Makes a write, and makes it again, up to five times, after a conflict (100 ms later) or, where there is a way to
// raise it, a stale SOA serial (5 s later, once the serial is raised).
Status executeRecordFunction(const Context& ctx, std::string_view label, const RecordKey& key,
                             const std::function<Status()>& write, const std::function<Status()>& raise_serial = {}) {
  ctx.Log().Debug("executeRecordFunction - zone: {}, host: {}, recordtype: {}", key.zone, key.name, key.type);
  // Both kinds of retry draw on this one count. Three conflicts and two stale serials use it up,
  // for example, and the failure of the sixth write is then returned whatever it is.
  int retries = 5;
  bool raise = false;         // Before the next write.
  bool raise_failed = false;  // Which ends the writing with that failure.
  // Sets `raise`, which `pause_for` reads for the length of the wait and the next attempt reads
  // and clears. The decision must therefore be made before either of them runs.
  const auto retry_if = [&](const Error& failure) {
    const auto* problem = failure.As<dns::Problem>();
    // Tested before the status code, since a failed raise may itself carry a 409. Taken for a
    // write conflict, it would lead to another write with the serial still unraised.
    if (raise_failed) return false;
    if (!problem || problem->StatusCode < 400) {
      ctx.Log().Error("executeRecordFunction - {} Record failed for record [{}] [{}] [{}] ", label, key.zone, key.name,
                      key.type);
      return false;
    }
    // A conflict goes first: a 409 whose text also mentions the serial is repeated after 100 ms
    // with the same body, and no serial is raised.
    const bool conflict = retries > 0 && problem->StatusCode == 409;
    // An empty `raise_serial` converts to false, so a caller that passes none, as the delete does,
    // gets a stale serial back as an ordinary failure.
    raise =
        !conflict && retries > 0 && raise_serial && problem->Text().contains("SOA serial number must be incremented");
    if (!conflict && !raise) {
      ctx.Log().Debug("executeRecordFunction - {} [ERROR] {}", label, failure);
      return false;
    }
    ctx.Log().Debug("{}", raise ? "executeRecordFunction - SOA Serial Number needs incrementing"
                                : "executeRecordFunction - Concurrency Conflict");
    --retries;
    return true;
  };
  const Status written = Retry(
      ctx,
      {.first = 100ms, .retry_if = retry_if, .pause_for = [&](const Error&) -> Duration { return raise ? 5s : 100ms; }},
      [&]() -> Status {
        // Reads the flag and clears it in one step, so one refusal raises the serial once. If
        // raising fails, the write is skipped and `raise_failed` makes `retry_if` give up with
        // that error.
        if (std::exchange(raise, false)) {
          const Status raised = raise_serial();
          raise_failed = !raised.ok();
          if (raise_failed) return raised;
        }
        return write();
      });
  // An interrupted wait is reported by its underlying reason, without the wrapper that the retry
  // loop puts around it.
  if (const auto* cut = written.As<RetryInterrupted>()) return cut->reason;
  return written;
}

// Puts the serial that follows the platform's into the resource data, 42 where the given record
// has 41. It changes no body, so the record has to be bound afterwards. Data without a serial is
// an error and leaves `d` as it was.
Status FollowSerial(const Context& ctx, ResourceData& d, const dns::RecordBody& soa) {
  const tf::Value serial = tf::Value::Object(TRY(ParseRData(ctx.Log(), "SOA", soa.Target)))["serial"];
  if (serial.IsNull()) return Errorf("{}: seral, \"string\"", ErrInvalidType);
  return SetAttrs(d, {{"serial", static_cast<uint64_t>(serial.Int()) + 1}});  // Unsigned, so that it cannot overflow.
}

// Reads the platform's SOA afresh instead of adding one to the number just refused. If 7 was
// turned down and the platform holds 11, the new body carries 12. The whole record is bound again
// because the serial is part of its data.
Result<dns::RecordBody> bumpSoaSerial(const Context& ctx, ResourceData& d, const Meta& meta, const RecordKey& key) {
  const auto soa =
      TRY(Client(meta).GetRecord(ctx, key.zone, key.name, "SOA").Wrap("error looking up SOA record for {}", key.name));
  TRY(FollowSerial(ctx, d, soa));
  return bindRecord(ctx, d, meta);
}

// A first guess. If the platform has a higher serial it says so, and the write is made again.
Status SetFirstSerial(const Context& ctx, ResourceData& d, const Meta& meta, const RecordKey& key) {
  ctx.Log().Debug("Attempting to create a SOA record");
  const auto soa = FindRecord(ctx, meta, key);
  // A failed look-up does not stop the create here: the serial stays as it is in `d`, and
  // CreateOrTakeOver looks the set up again and reports a failure that persists.
  if (!soa.ok()) return {};
  if (!*soa) ctx.Log().Debug("SOA Record not found. Initialize serial");
  // Counts from the serial in `d`, not from the set just found. With 4 in `d` and 9 on the
  // platform this gives 5; once that is refused as stale, bumpSoaSerial arrives at 10.
  return SetAttrs(d, {{"serial", *soa ? d.Int("serial") + 1 : 1}});
}

// Stricter than the create's counterpart: without the current SOA there is no serial to follow, so
// a failed look-up ends the update. A missing set gets a title of its own, and other failures pass
// unchanged.
Status SetNextSerial(const Context& ctx, ResourceData& d, const Meta& meta, const RecordKey& key) {
  const auto soa = GetRecord(ctx, meta, key);
  if (soa.ok()) return FollowSerial(ctx, d, *soa);
  if (!soa.Is(api::ErrNotFound)) {
    ctx.Log().Error("UPDATE Read [ERROR] {}", soa.error());
    return soa.error();
  }
  ctx.Log().Error("UPDATE Record Read. error looking up {} records for {}: {}", key.type, Quote(key.name), soa.error());
  return soa.error().Titled("Update Recordset read failure");
}

using WriteOperation = decltype(&dns::Client::CreateRecord);

// Sends the body, and records its hash and the ID.
Status WriteRecord(const Context& ctx, ResourceData& d, const Meta& meta, WriteOperation operation,
                   dns::RecordBody body) {
  const RecordKey key = RecordKey::Of(d);
  const std::string sha = RdataSha(body.Target);
  // Holds `body` by reference, so a body replaced by `raise_serial` is the one that the next
  // attempt sends. The create and update callbacks already hold the lock of the record type while
  // this runs.
  const auto write = [&] { return (Client(meta).*operation)(ctx, key.zone, body, dns::Lock::kSkip); };
  const auto raise_serial = [&]() -> Status {
    body = TRY(bumpSoaSerial(ctx, d, meta, key));
    return {};
  };
  TRY(executeRecordFunction(ctx, d.IsNewResource() ? "CREATE" : "UPDATE", key, write, raise_serial));
  // An ID that is empty or contains `#` becomes the key's ID. Any other is kept in its older form,
  // which is built with the hash of the data and so has to be renewed after each write.
  d.SetId(d.Id().empty() || d.Id().contains('#') ? key.Id() : key.OlderId(sha));
  return SetAttrs(d, {{"record_sha", sha}});
}

// The platform has the new values now, so the state takes them even if the closing read fails. No later refresh would
// correct a TTL, and an MX record's old priorities would make every refresh fail.
Status KeepWrittenChanges(ResourceData& d) {
  const tf::Value record = d.Get("");
  for (const auto& [name, value] : record.Members()) {
    // Attributes that the plan leaves alone are passed over, so the state keeps what it already
    // has for them.
    if (d.HasChange(name)) TRY(SetAttrs(d, {{name, value}}));
  }
  return {};
}

// Chooses among three cases: no set is created, a set with data is updated, and a set that exists
// without data goes through the create call again. A look-up that fails, as opposed to one that
// finds nothing, ends the create before any write.
Status CreateOrTakeOver(const Context& ctx, ResourceData& d, const Meta& meta, const RecordKey& key,
                        const dns::RecordBody& body) {
  ctx.Log().Debug("Searching for records [{}]", key.zone);
  const auto existing =
      TRY(FindRecord(ctx, meta, key).Titled(fmt::format("failed looking up {} records for {}", key.type, key.name)));
  if (!existing) {
    ctx.Log().Debug("Creating new record");
    return WriteRecord(ctx, d, meta, &dns::Client::CreateRecord, body).Titled("Recordset create failure");
  }
  ctx.Log().Debug("Updating record");
  if (!existing->Target.empty()) {
    return WriteRecord(ctx, d, meta, &dns::Client::UpdateRecord, body).Titled("Recordset create failure");
  }
  ctx.Log().Debug("Saving record");
  return WriteRecord(ctx, d, meta, &dns::Client::CreateRecord, body).Titled("Recordset save failure");
}

// A set that has gone is not written again; the closing read reports it.
Status UpdateIfPresent(const Context& ctx, ResourceData& d, const Meta& meta, const RecordKey& key,
                       const dns::RecordBody& body) {
  ctx.Log().Debug("UPDATE Searching for records [{}]", key.zone);
  const auto existing = TRY(FindRecord(ctx, meta, key).Titled("Error looking up recordset " + key.name));
  // A missing set and a set whose data comes out empty both give an empty `remote`, so either one
  // ends below in success without a write.
  const Rdata remote = existing ? dns::ProcessRdata(ctx.Log(), existing->Target, key.type) : Rdata();
  ctx.Log().With("length", remote.size()).Debug("UPDATE Searching for records");
  if (remote.empty()) return {};
  ctx.Log().Debug("UPDATE SHA sum from recordread [{}]", RdataSha(remote));
  ctx.Log().Debug("UPDATE Updating record");
  // The TRY matters for the next step: after a failed write the changed values must not be
  // recorded as if the platform had them.
  TRY(WriteRecord(ctx, d, meta, &dns::Client::UpdateRecord, body));
  return KeepWrittenChanges(d);
}

Status DeleteSet(const Context& ctx, const Meta& meta, const RecordKey& key) {
  return Client(meta).DeleteRecord(ctx, key.zone, key.name, key.type, dns::Lock::kSkip);
}

// The targets were merged into a set that others may share, so the set itself goes only with its last entry.
Status DeleteMxEntries(const Context& ctx, const Meta& meta, const RecordKey& key, const Rdata& targets) {
  // Runs anew on each attempt of the delete, so after a conflict the set is read again and entries
  // added by another writer in the meantime are kept.
  const dns::RecordBody set = TRY(GetRecord(ctx, meta, key));
  Rdata remaining = TRY(WithdrawMx(ctx.Log(), targets, set.Target));
  if (remaining.empty()) return DeleteSet(ctx, meta, key);
  // The same size means that nothing was withdrawn, so there is nothing to write. Had the set held
  // three entries and two been withdrawn, the third would be written back below.
  if (remaining.size() == set.Target.size()) return {};
  // The TTL comes from the set as it is on the platform, not from this resource's state, so the
  // entries that stay keep theirs.
  return Client(meta).UpdateRecord(
      ctx, key.zone, {.Name = key.name, .RecordType = key.type, .TTL = set.TTL, .Target = std::move(remaining)},
      dns::Lock::kSkip);
}

Status resourceDNSRecordCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const RecordKey key = RecordKey::Of(d);
  ctx.Log().Info("Record Create.");
  ctx.Log().Info("Record Create. zone: {}, host: {}, recordtype: {}", key.zone, key.name, key.type);
  TRY(validateRecord(d.Get("")).Titled("DNS record validation failure for recordset " + key.name));
  // Taken before the first look-up and held through the closing read, since the serial and the
  // choice between create and update both rest on what the look-up saw.
  const std::scoped_lock lock(getRecordLock(key.type));
  // Has to come before bindRecord, which builds the body from `d`, where the serial is put.
  if (key.type == "SOA") TRY(SetFirstSerial(ctx, d, meta, key));
  const auto body = TRY(bindRecord(ctx, d, meta).Titled("Record bind failure"));
  ctx.Log().With("bind-object", body).Debug("Record Create");
  ctx.Log().Debug("SHA sum for recordcreate [{}]", RdataSha(body.Target));
  TRY(CreateOrTakeOver(ctx, d, meta, key, body));
  return resourceDNSRecordRead(ctx.LetFinish(), d, meta);  // Cut short, it would taint a set that is whole.
}

Status resourceDNSRecordUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const RecordKey key = RecordKey::Of(d);
  if (d.GetOk("target")) ctx.Log().With("records", FormatList(d.Strings("target"))).Debug("Update Records");
  key.Tag(ctx.Log()).Info("record Update");
  TRY(validateRecord(d.Get("")).Titled("DNS record validation failure for " + key.name));
  const std::scoped_lock lock(getRecordLock(key.type));
  if (key.type == "SOA") TRY(SetNextSerial(ctx, d, meta, key));
  const auto body = TRY(bindRecord(ctx, d, meta).Titled("Recordset update bind failure"));
  ctx.Log().Debug("UPDATE SHA sum for recordupdate [{}]", RdataSha(body.Target));
  TRY(UpdateIfPresent(ctx, d, meta, key, body));
  return resourceDNSRecordRead(ctx, d, meta);
}

Status resourceDNSRecordDelete(const Context& call, ResourceData& d, const Meta& meta) {
  // INTENDED: a delete logs under the update's name.
  const Context ctx = call.WithLog(meta.Log(kLogTag, "resourceDNSRecordUpdate"));
  const RecordKey key = RecordKey::Of(d);
  ctx.Log().Info("Record Delete. zone: {}, host: {}, recordtype: {}", key.zone, key.name, key.type);
  ctx.Log().Info("Record Delete.");
  const std::scoped_lock lock(getRecordLock(key.type));
  ctx.Log().Debug("Delete zone Record. Zone: {}, Host: {}, Recordtype:  {}", key.zone, key.name, key.type);
  return executeRecordFunction(ctx, "DELETE", key, [&]() -> Status {
    // For MX, a set already missing when it is read counts as deleted too, just like a not-found
    // answer to the delete itself. Other failures go back to executeRecordFunction, which decides
    // whether to try again.
    Status outcome =
        key.type == "MX" ? DeleteMxEntries(ctx, meta, key, d.Strings("target")) : DeleteSet(ctx, meta, key);
    if (!outcome.Is(api::ErrNotFound)) return outcome;
    ctx.Log().Debug("executeRecordFunction - DELETE [WARNING] Record not found");
    return {};
  });
}

Result<dns::RecordBody> RecordToImport(const Context& ctx, const Meta& meta, const RecordKey& key) {
  auto record = GetRecord(ctx, meta, key);
  if (record.Is(api::ErrNotFound)) {
    ctx.Log().Error("IMPORT Error. Record not found");
    return Error("record not found");
  }
  if (!record.ok()) {
    ctx.Log().Debug("IMPORT Record read failed for record [{}] [{}] [{}] ", key.zone, key.name, key.type);
    return record;
  }
  // An existing set without data is refused as well, as there would be nothing to fill the
  // attributes from.
  if (!record->Target.empty()) return record;
  ctx.Log().Error("IMPORT Invalid Record. No target returned  [{}] [{}] [{}] ", key.zone, key.name, key.type);
  return Errorf("record set {} has no data to import", key.Id());
}

Status resourceDNSRecordImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::vector<std::string> parts = Split(d.Id(), "#");
  if (parts.size() != 3) return MalformedID(Errorf("invalid ID for Zone Import: {}", d.Id()), "zone#name#type");
  const RecordKey key{parts[0], parts[1], parts[2]};
  ctx.Log().Info("Record Import.");
  ctx.Log().Debug("Searching for zone Recordset. {}", FormatList(parts));
  const dns::RecordBody record = TRY(RecordToImport(ctx, meta, key));
  const Rdata rdata = dns::ProcessRdata(ctx.Log(), record.Target, key.type);
  TRY(SetAttrs(d, TRY(ParseRData(ctx.Log(), record.RecordType, record.Target))));
  TRY(d.SetRecord(key));
  TRY(d.SetRecord(record));
  // The data is sorted before hashing, so that `b, a` and `a, b` give the same hash. MX data is
  // hashed in the order in which ProcessRdata returns it.
  return SetAttrs(d, {{"record_sha", RdataSha(key.type == "MX" ? rdata : Sorted(rdata))}});
}

Resource resourceDNSv2Record() {
  return {
      .schema = getResourceDNSRecordSchema(),
      .create = resourceDNSRecordCreate,
      .read = resourceDNSRecordRead,
      .update = resourceDNSRecordUpdate,
      .remove = resourceDNSRecordDelete,
      .import = resourceDNSRecordImport,
      .description = "Manages one record set of a zone: the records of one owner name and record type.",
      .log = {kLogTag, "resourceDNSRecord"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewRecordResource() { return plugin::Build(resourceDNSv2Record); }

}  // namespace orbisk::dns_provider
