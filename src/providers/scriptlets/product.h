// What the files of this product share: its log tags, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/scriptlets/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::scriptlets_provider {

inline constexpr std::string_view kLogTag = "Scriptlets";
inline constexpr std::string_view kKeyStashLogTag = "KeyStash";

// Each call builds a new client over the session that meta holds. An operation that sends several
// requests makes one and hands it to its helpers by reference.
inline scriptlets::Client Client(const Meta& meta) { return scriptlets::Client(meta.Session()); }

// These factories are how other files reach the types, whose schemas and operations stay in
// unnamed namespaces of their own source files. The caller owns what is returned.
std::unique_ptr<const tf::ResourceType> NewScriptletResource();
std::unique_ptr<const tf::ResourceType> NewScriptletsActivationResource();
std::unique_ptr<const tf::ResourceType> NewKeyStashResource();
std::unique_ptr<const tf::ResourceType> NewKeyStashGroupItemsResource();

std::unique_ptr<const tf::DataSourceType> NewScriptletDataSource();
std::unique_ptr<const tf::DataSourceType> NewScriptletActivationDataSource();
std::unique_ptr<const tf::DataSourceType> NewScriptletsPropertyRulesDataSource();
std::unique_ptr<const tf::DataSourceType> NewScriptletsResourceTierDataSource();
std::unique_ptr<const tf::DataSourceType> NewKeyStashGroupItemsDataSource();
std::unique_ptr<const tf::DataSourceType> NewKeyStashGroupsDataSource();

}  // namespace orbisk::scriptlets_provider
