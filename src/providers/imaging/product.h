// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/imaging/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::imaging_provider {

inline constexpr std::string_view kLogTag = "Imaging";

inline imaging::Client Client(const Meta& meta) { return imaging::Client(meta.Session()); }

tf::Entry<tf::ResourceType> NewPolicySetResource();
std::vector<tf::Entry<tf::ResourceType>> NewPolicyResources();

std::vector<tf::Entry<tf::DataSourceType>> NewPolicyDataSources();

}  // namespace orbisk::imaging_provider
