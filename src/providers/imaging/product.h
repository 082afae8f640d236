// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/imaging/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::imaging_provider {

inline constexpr std::string_view kLogTag = "Imaging";

inline imaging::Client Client(const Meta& meta) { return imaging::Client(meta.Session()); }

std::unique_ptr<const tf::ResourceType> NewPolicySetResource();
extern const tf::Listing<tf::ResourceType> kPolicyResources;

extern const tf::Listing<tf::DataSourceType> kPolicyDataSources;

}  // namespace orbisk::imaging_provider
