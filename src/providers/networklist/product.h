// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/networklist/client.h"
#include "core/logged.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::networklist_provider {

inline constexpr std::string_view kLogTag = "NETWORKLIST";

inline networklist::Client Client(const Meta& meta) { return networklist::Client(meta.Session()); }

std::unique_ptr<const tf::ResourceType> NewActivationsResource();
std::unique_ptr<const tf::ResourceType> NewDescriptionResource();
std::unique_ptr<const tf::ResourceType> NewNetworkListResource();
std::unique_ptr<const tf::ResourceType> NewSubscriptionResource();

std::unique_ptr<const tf::DataSourceType> NewNetworkListsDataSource();

}  // namespace orbisk::networklist_provider
