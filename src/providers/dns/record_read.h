// Refreshes an orbisk_dns_record from the platform.
#pragma once

#include "providers/dns/product.h"

namespace orbisk::dns_provider {

// Leaves `ttl` as it is. A set that has gone is an error, and also clears the ID. Takes no lock.
Status resourceDNSRecordRead(const Context& ctx, plugin::ResourceData& d, const Meta& meta);

}  // namespace orbisk::dns_provider
