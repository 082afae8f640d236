// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/dns/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::dns_provider {

inline constexpr std::string_view kLogTag = "OrbiskDNS";

inline dns::Client Client(const Meta& meta) { return dns::Client(meta.Session()); }

std::unique_ptr<const tf::ResourceType> NewRecordResource();
std::unique_ptr<const tf::ResourceType> NewZoneResource();

std::unique_ptr<const tf::DataSourceType> NewAuthoritiesSetDataSource();
std::unique_ptr<const tf::DataSourceType> NewRecordSetDataSource();

}  // namespace orbisk::dns_provider
