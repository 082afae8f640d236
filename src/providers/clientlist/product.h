// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/clientlist/client.h"
#include "core/logged.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::clientlist_provider {

inline constexpr std::string_view kLogTag = "CLIENTLIST";

inline clientlist::Client Client(const Meta& meta) { return clientlist::Client(meta.Session()); }

// The five list types, as the schemas check them.
std::vector<std::string> ListTypes();

std::unique_ptr<const tf::ResourceType> NewActivationResource();
std::unique_ptr<const tf::ResourceType> NewListResource();

std::unique_ptr<const tf::DataSourceType> NewListsDataSource();

}  // namespace orbisk::clientlist_provider
