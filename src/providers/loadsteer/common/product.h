// What the files of the traffic-steering product share: its log tags, its client, and the types that
// subprovider.cpp lists.
#pragma once

#include <string_view>
#include <vector>

#include "apiclient/loadsteer/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::loadsteer_provider {

inline constexpr std::string_view kLogTag = "Orbisk LOADSTEER";
inline constexpr std::string_view kLogTagV1 = "Orbisk LOADSTEERv1";  // The importers, the wait and the list helpers.

// A new client on every call; it holds nothing.
inline loadsteer::Client Client(const Meta& meta) { return loadsteer::Client(meta.Session()); }

tf::Entry<tf::ResourceType> NewDatacenterResource();
tf::Entry<tf::ResourceType> NewDomainResource();
tf::Entry<tf::ResourceType> NewPropertyResource();
tf::Entry<tf::ResourceType> NewResourceResource();
std::vector<tf::Entry<tf::ResourceType>> NewMapResources();

tf::Entry<tf::DataSourceType> NewDatacenterDataSource();
tf::Entry<tf::DataSourceType> NewDatacentersDataSource();
tf::Entry<tf::DataSourceType> NewDefaultDatacenterDataSource();

// Framework style.
tf::Entry<tf::DataSourceType> NewAsMapDataSource();
tf::Entry<tf::DataSourceType> NewCidrMapDataSource();
tf::Entry<tf::DataSourceType> NewResourceDataSource();
tf::Entry<tf::DataSourceType> NewResourcesDataSource();
tf::Entry<tf::DataSourceType> NewDomainDataSource();
tf::Entry<tf::DataSourceType> NewDomainsDataSource();

}  // namespace orbisk::loadsteer_provider
