// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/appsec/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

inline constexpr std::string_view kLogTag = "APPSEC";

// A new client for each call, over the configured session.
inline appsec::Client Client(const Meta& meta) { return appsec::Client(meta.Session()); }

tf::Entry<tf::ResourceType> NewConfigurationResource();
tf::Entry<tf::ResourceType> NewConfigurationRenameResource();

}  // namespace orbisk::appsec_provider
