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

std::unique_ptr<const tf::ResourceType> NewDatacenterResource();
std::unique_ptr<const tf::ResourceType> NewDomainResource();
std::unique_ptr<const tf::ResourceType> NewPropertyResource();
std::unique_ptr<const tf::ResourceType> NewResourceResource();
extern const tf::Listing<tf::ResourceType> kMapResources;

std::unique_ptr<const tf::DataSourceType> NewDatacenterDataSource();
std::unique_ptr<const tf::DataSourceType> NewDatacentersDataSource();
std::unique_ptr<const tf::DataSourceType> NewDefaultDatacenterDataSource();

// Framework style.
std::unique_ptr<const tf::DataSourceType> NewAsMapDataSource();
std::unique_ptr<const tf::DataSourceType> NewCidrMapDataSource();
std::unique_ptr<const tf::DataSourceType> NewResourceDataSource();
std::unique_ptr<const tf::DataSourceType> NewResourcesDataSource();
std::unique_ptr<const tf::DataSourceType> NewDomainDataSource();
std::unique_ptr<const tf::DataSourceType> NewDomainsDataSource();

}  // namespace orbisk::loadsteer_provider
