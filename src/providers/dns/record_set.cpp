/*
 * Looks up record sets on the platform and turns a resource's attributes into the data to send.
 * For most types the attributes are enough, but MX data is merged with the set that the platform
 * holds, so binding it makes a request and can fail for that reason. Only a set that is not found
 * counts as absence; other errors are passed on.
 */
#include "providers/dns/record_set.h"

#include "apiclient/dns/recordset.h"
#include "base/text.h"
#include "core/getters.h"
#include "providers/dns/mx_merge.h"

namespace orbisk::dns_provider {
namespace {

Result<Rdata> RemoteMx(const Context& ctx, const Meta& meta, const RecordKey& key) {
  const auto remote = GetRecord(ctx, meta, key);
  if (remote.ok()) return remote->Target;
  ctx.Log().Debug("MX Get Error Type: {}", remote.As<dns::Problem>() ? "dns::Problem" : "Error");
  ctx.Log().Debug("BIND MX Error: {}", remote.error());
  // Only a missing set may count as empty. If a failed lookup did too, the merge would not see the
  // entries of others, and a write would drop them.
  if (!remote.Is(api::ErrNotFound)) return remote.error();
  ctx.Log().Debug("Searching for existing MX records no prexisting targets found");
  return Rdata();
}

Result<Rdata> BindMx(const Context& ctx, const plugin::ResourceView& d, const Meta& meta) {
  const Rdata remote = TRY(RemoteMx(ctx, meta, RecordKey::Of(d)));
  MxPlan plan{.targets = d.Strings("target"), .priority = d.Int("priority"), .increment = d.Int("priority_increment")};
  // The resource's own entries must not stand in the way of their new priorities.
  if (d.HasChanges({"target", "priority", "priority_increment"})) {
    // Without this, a target whose priority changes from 10 to 20 would still be met at 10 in the
    // remote set.
    plan.withdrawn = d.GetChange("target").old_value.Strings();
    ctx.Log().Debug("oldTargetList: {}", FormatList(plan.withdrawn));
    ctx.Log().Debug("newTargetList: {}", FormatList(plan.targets));
  }
  return MergeMx(ctx.Log(), plan, remote);
}

}  // namespace

Result<dns::RecordBody> GetRecord(const Context& ctx, const Meta& meta, const RecordKey& key) {
  return Client(meta).GetRecord(ctx, key.zone, key.name, key.type);
}

Result<std::optional<dns::RecordBody>> FindRecord(const Context& ctx, const Meta& meta, const RecordKey& key) {
  auto record = GetRecord(ctx, meta, key);
  if (record.Is(api::ErrNotFound)) return std::nullopt;
  return TRY(std::move(record));
}

Result<Rdata> bindRdata(const Context& ctx, const plugin::ResourceView& d, const Meta& meta) {
  const RecordType* type = FindRecordType(d.String("recordtype"));
  // The type must be known before its row is read below.
  if (!type) return Errorf("unable to create a Record Body for {} : {}", d.String("name"), d.String("recordtype"));
  return type->name == "MX" ? BindMx(ctx, d, meta) : buildRecordsList(ctx.Log(), *type, d.Get(""));
}

Result<dns::RecordBody> bindRecord(const Context& ctx, const plugin::ResourceView& d, const Meta& meta) {
  dns::RecordBody body{.RecordType = d.String("recordtype")};
  // Name and TTL come first, so a fault in them is reported before an MX lookup is made.
  body.Name = TRY(GetStringValue("name", d));
  body.TTL = TRY(GetIntValue("ttl", d));
  body.Target = TRY(bindRdata(ctx, d, meta));
  return body;
}

}  // namespace orbisk::dns_provider
