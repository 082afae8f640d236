#include "providers/dns/record_set.h"

#include "core/getters.h"
#include "providers/dns/mx_merge.h"

namespace orbisk::dns_provider {
namespace {

Result<Rdata> BindMx(const Context& ctx, const plugin::ResourceView& d, const Meta& meta) {
  const auto remote = TRY(FindRecord(ctx, meta, RecordKey::Of(d)));
  if (!remote) ctx.Log().Debug("Searching for existing MX records no prexisting targets found");
  MxPlan plan{.targets = d.Strings("target"), .priority = d.Int("priority"), .increment = d.Int("priority_increment")};
  // The resource's own entries must not stand in the way of their new priorities.
  if (d.HasChanges({"target", "priority", "priority_increment"}))
    plan.withdrawn = d.GetChange("target").old_value.Strings();
  return MergeMx(ctx.Log(), plan, remote ? remote->Target : Rdata());
}

}  // namespace

Result<std::optional<dns::RecordBody>> FindRecord(const Context& ctx, const Meta& meta, const RecordKey& key) {
  auto record = Client(meta).GetRecord(ctx, key.zone, key.name, key.type);
  if (dns::AnsweredWith(record, 404)) return std::nullopt;
  return TRY(std::move(record));
}

Result<Rdata> bindRdata(const Context& ctx, const plugin::ResourceView& d, const Meta& meta) {
  const RecordType* type = FindRecordType(d.String("recordtype"));
  if (!type) return Errorf("unable to create a Record Body for {} : {}", d.String("name"), d.String("recordtype"));
  return type->name == "MX" ? BindMx(ctx, d, meta) : buildRecordsList(*type, d.Get(""));
}

Result<dns::RecordBody> bindRecord(const Context& ctx, const plugin::ResourceView& d, const Meta& meta) {
  dns::RecordBody body{.RecordType = d.String("recordtype")};
  body.Name = TRY(GetStringValue("name", d));
  body.TTL = TRY(GetIntValue("ttl", d));
  body.Target = TRY(bindRdata(ctx, d, meta));
  return body;
}

}  // namespace orbisk::dns_provider
