// What the files of this product share: its log tag, its client, and the definitions that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/dns/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::dns_provider {

inline constexpr std::string_view kLogTag = "OrbiskDNS";

inline dns::Client Client(const Meta& meta) { return dns::Client(meta.Session()); }

plugin::Resource resourceDNSv2Zone();
plugin::Resource resourceDNSv2Record();
plugin::DataSource dataSourceAuthoritiesSet();
plugin::DataSource dataSourceDNSRecordSet();

}  // namespace orbisk::dns_provider
