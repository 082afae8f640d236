// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/dns/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::dns_provider {

inline constexpr std::string_view kLogTag = "OrbiskDNS";

inline dns::Client Client(const Meta& meta) { return dns::Client(meta.Session()); }

tf::Entry<tf::ResourceType> NewRecordResource();
tf::Entry<tf::ResourceType> NewZoneResource();

tf::Entry<tf::DataSourceType> NewAuthoritiesSetDataSource();
tf::Entry<tf::DataSourceType> NewRecordSetDataSource();

}  // namespace orbisk::dns_provider
