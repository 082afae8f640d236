// The record set that one orbisk_dns_record stands for: what the platform holds of it, and what a write would send.
#pragma once

#include <string>

#include "providers/dns/product.h"
#include "providers/dns/rdata.h"

namespace orbisk::dns_provider {

struct RecordKey {
  std::string zone;
  std::string name;
  std::string type;

  static RecordKey Of(const plugin::ResourceView& d) {
    return {d.String("zone"), d.String("name"), d.String("recordtype")};
  }

  std::string Id() const { return fmt::format("{}#{}#{}", zone, name, type); }

  // The form of ID that stored states may still have, and then keep.
  std::string OlderId(std::string_view sha) const { return fmt::format("{}-{}-{}-{}", zone, name, type, sha); }

  Logger Tag(const Logger& log) const { return log.With("zone", zone).With("host", name).With("recordtype", type); }
};

Result<dns::RecordBody> GetRecord(const Context& ctx, const Meta& meta, const RecordKey& key);

// Nothing when the platform has no such set.
Result<std::optional<dns::RecordBody>> FindRecord(const Context& ctx, const Meta& meta, const RecordKey& key);

// The data that the attributes stand for. For MX that depends on the platform's set, which this looks up.
Result<Rdata> bindRdata(const Context& ctx, const plugin::ResourceView& d, const Meta& meta);

// That data with its name, type and TTL.
Result<dns::RecordBody> bindRecord(const Context& ctx, const plugin::ResourceView& d, const Meta& meta);

}  // namespace orbisk::dns_provider
