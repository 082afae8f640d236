// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>
#include <vector>

#include "apiclient/iam/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::iam_provider {

inline constexpr std::string_view kLogTag = "IAM";

inline iam::Client Client(const Meta& meta) { return iam::Client(meta.Session()); }

tf::Entry<tf::ResourceType> NewBlockedUserPropertiesResource();
tf::Entry<tf::ResourceType> NewGroupResource();
tf::Entry<tf::ResourceType> NewRoleResource();
tf::Entry<tf::ResourceType> NewUserResource();

tf::Entry<tf::DataSourceType> NewGrantableRolesDataSource();
tf::Entry<tf::DataSourceType> NewGroupsDataSource();
tf::Entry<tf::DataSourceType> NewRolesDataSource();
std::vector<tf::Entry<tf::DataSourceType>> NewReferenceListDataSources();

}  // namespace orbisk::iam_provider
