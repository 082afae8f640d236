// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/networklist/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::networklist_provider {

inline constexpr std::string_view kLogTag = "NETWORKLIST";

inline networklist::Client Client(const Meta& meta) { return networklist::Client(meta.Session()); }

// Logs a failed call under the API operation's name, as in "calling 'getNetworkList': ...".
template <class T>
Result<T> Logged(const Context& ctx, std::string_view operation, Result<T> result) {
  if (!result.ok()) ctx.Log().Error("calling '{}': {}", operation, result.error());
  return result;
}

std::unique_ptr<const tf::ResourceType> NewActivationsResource();
std::unique_ptr<const tf::ResourceType> NewDescriptionResource();
std::unique_ptr<const tf::ResourceType> NewNetworkListResource();
std::unique_ptr<const tf::ResourceType> NewSubscriptionResource();

std::unique_ptr<const tf::DataSourceType> NewNetworkListsDataSource();

}  // namespace orbisk::networklist_provider
