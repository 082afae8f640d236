#include "providers/dns/record_read.h"

#include "apiclient/dns/recordset.h"
#include "base/text.h"
#include "core/failed_read.h"
#include "core/setters.h"
#include "providers/dns/record_set.h"
#include "providers/dns/txt_target.h"

namespace orbisk::dns_provider {
namespace {

using plugin::ResourceData;

void LogConfigured(const Logger& log, const RecordKey& key, const Rdata& configured) {
  if (!Logger::Enabled(LogLevel::kDebug)) return;
  key.Tag(log).Debug("READ record JSON from bind records: {} ", configured);
  log.Debug("READ SHA sum for Existing SHA test {} {}", Join(configured, " "), RdataSha(configured));
}

Result<Rdata> FetchRdata(const Context& ctx, ResourceData& d, const Meta& meta, const RecordKey& key) {
  key.Tag(ctx.Log()).Info("READ Searching for zone records");
  const auto remote = GetRecord(ctx, meta, key);
  if (remote.ok()) {
    ctx.Log().Debug("RECORD READ [{}] [{}] [{}] [{}] ", *remote, key.zone, key.name, key.type);
    ctx.Log().Debug("READ record data read JSON {}", remote->Target);
    return remote->Target;
  }
  if (remote.Is(api::ErrNotFound)) {
    ctx.Log().Error("READ Record Not Found: {}", remote.error());
    d.SetId("");
    return Error("Record not found", {api::ErrNotFound});  // The record is gone from the platform.
  }
  ctx.Log().Error("RECORD READ. error looking up {} records for {}: {}", key.type, Quote(key.name), remote.error());
  return remote.error().Titled("Recordset read failure");
}

// The remote texts, but in the user's spelling wherever that means the same at the same place.
Result<Rdata> resolveTxtRecordTargets(const Rdata& configured, Rdata remote) {
  for (size_t i = 0; i < std::min(configured.size(), remote.size()); ++i) {
    if (TRY(NormalizeTarget(configured[i])) == remote[i]) remote[i] = configured[i];
  }
  return remote;
}

// An MX set may hold the entries of others, so it is never read into `target`: it is only checked against its hash.
Status CheckMx(const Context& ctx, ResourceData& d, const RecordKey& key, const Rdata& configured,
               const Rdata& remote) {
  const bool changed = d.HasChange("target");
  ctx.Log().Debug("MX READ. TARGET HAS {}", changed ? "CHANGED" : "NOT CHANGED");
  const std::string recorded_sha = d.String("record_sha");
  if (changed && recorded_sha == RdataSha(remote)) {
    ctx.Log().Debug("MX READ. Remote static");
    d.SetId("");  // The read then gives it the older form.
  }
  if (changed && recorded_sha.empty()) ctx.Log().Debug("MX READ. record_sha ull. Refresh");
  if (recorded_sha.empty() || recorded_sha == RdataSha(remote)) return {};
  if (!changed && d.Get("target").Size() == 1 && RdataSha(configured) == RdataSha(remote)) return {};
  return Errorf("Recordset [{} {}]: Remote has diverged from TF Config. Manual intervention required.", key.name,
                key.type);
}

Status StoreRdata(const Context& ctx, ResourceData& d, const RecordKey& key, const Rdata& remote) {
  if (key.type == "AAAA") return SetAttrs(d, {{"target", Sorted(remote)}});
  if (key.type != "TXT") return SetAttrs(d, TRY(ParseRData(ctx.Log(), key.type, remote)));
  const Rdata targets = TRY(resolveTxtRecordTargets(d.Strings("target"), remote));
  return SetAttrs(d, {{"target", targets}});
}

// The platform raises an SOA's serial by itself, so unless a change is under way its data counts, not ours.
bool validateSOARecord(const Logger& log, const ResourceData& d) {
  log.Debug("READ SOA RECORD");
  log.Debug("READ SOA RECORD CHANGE: SOA OK");
  const auto [stored, planned] = d.GetChange("serial");
  const bool settled = planned.Int() >= stored.Int() &&
                       !d.HasChanges({"name_server", "email_address", "refresh", "retry", "expiry", "nxdomain_ttl"});
  if (settled) log.Debug("READ SOA RECORD CHANGE: SOA OK");
  return settled;
}

Status ReadRecord(const Context& ctx, ResourceData& d, const Meta& meta) {
  const RecordKey key = RecordKey::Of(d);
  ctx.Log().Info("Record Read");
  key.Tag(ctx.Log()).Info("Record Read");
  const Rdata configured = TRY(bindRdata(ctx, d, meta).Titled("Recordset bind failure"));
  LogConfigured(ctx.Log(), key, configured);
  const Rdata remote = TRY(FetchRdata(ctx, d, meta, key));
  if (key.type == "AAAA" && Sorted(remote) == configured) return {};
  TRY(key.type == "MX" ? CheckMx(ctx, d, key, configured, remote) : StoreRdata(ctx, d, key, remote));
  if (remote.empty()) {
    return Errorf("[ERROR] [Orbisk DNSv2] READ -  Invalid RData Returned for Recordset {} {} {}", key.zone, key.name,
                  key.type);
  }
  const bool platform_decides = key.type == "ORBISKTLC" || (key.type == "SOA" && validateSOARecord(ctx.Log(), d));
  const std::string sha = RdataSha(platform_decides ? Sorted(remote) : configured);
  d.SetId(d.Id().contains('#') ? key.Id() : key.OlderId(sha));
  return SetAttrs(d, {{"record_sha", sha}});
}

}  // namespace

// An MX record's destroy reads the set first, to keep the entries of other records.
Status resourceDNSRecordRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Status read = ReadRecord(ctx, d, meta);
  if (read.ok() || RecordKey::Of(d).type != "MX") return read;
  return ReadByItsDestroyToo(read.error());
}

}  // namespace orbisk::dns_provider
