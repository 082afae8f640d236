// What the files of this product share: its log tags, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/scriptlets/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::scriptlets_provider {

inline constexpr std::string_view kLogTag = "Scriptlets";
inline constexpr std::string_view kKeyStashLogTag = "KeyStash";

inline scriptlets::Client Client(const Meta& meta) { return scriptlets::Client(meta.Session()); }

tf::Entry<tf::ResourceType> NewScriptletResource();
tf::Entry<tf::ResourceType> NewScriptletsActivationResource();
tf::Entry<tf::ResourceType> NewKeyStashResource();
tf::Entry<tf::ResourceType> NewKeyStashGroupItemsResource();

tf::Entry<tf::DataSourceType> NewScriptletDataSource();
tf::Entry<tf::DataSourceType> NewScriptletActivationDataSource();
tf::Entry<tf::DataSourceType> NewScriptletsPropertyRulesDataSource();
tf::Entry<tf::DataSourceType> NewScriptletsResourceTierDataSource();
tf::Entry<tf::DataSourceType> NewKeyStashGroupItemsDataSource();
tf::Entry<tf::DataSourceType> NewKeyStashGroupsDataSource();

}  // namespace orbisk::scriptlets_provider
