// The attributes of orbisk_dns_record. One flat schema serves all types; the table of types says which each needs.
#pragma once

#include "toolkit/plugin/schema.h"

namespace orbisk::dns_provider {

plugin::Block getResourceDNSRecordSchema();

}  // namespace orbisk::dns_provider
