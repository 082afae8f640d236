// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/clientlist/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::clientlist_provider {

inline constexpr std::string_view kLogTag = "CLIENTLIST";

inline clientlist::Client Client(const Meta& meta) { return clientlist::Client(meta.Session()); }

// Logs a failed call under the API operation's name, as in "calling 'getClientList' failed: ...".
template <class T>
Result<T> Logged(const Context& ctx, std::string_view operation, Result<T> result) {
  if (!result.ok()) ctx.Log().Error("calling '{}' failed: {}", operation, result.error());
  return result;
}

// The five list types, as the schemas check them.
std::vector<std::string> ListTypes();

std::unique_ptr<const tf::ResourceType> NewActivationResource();
std::unique_ptr<const tf::ResourceType> NewListResource();

std::unique_ptr<const tf::DataSourceType> NewListsDataSource();

}  // namespace orbisk::clientlist_provider
