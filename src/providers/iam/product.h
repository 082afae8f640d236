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

std::unique_ptr<const tf::ResourceType> NewBlockedUserPropertiesResource();
std::unique_ptr<const tf::ResourceType> NewGroupResource();
std::unique_ptr<const tf::ResourceType> NewRoleResource();
std::unique_ptr<const tf::ResourceType> NewUserResource();

std::unique_ptr<const tf::DataSourceType> NewGrantableRolesDataSource();
std::unique_ptr<const tf::DataSourceType> NewGroupsDataSource();
std::unique_ptr<const tf::DataSourceType> NewRolesDataSource();
extern const tf::Listing<tf::DataSourceType> kReferenceListDataSources;

}  // namespace orbisk::iam_provider
