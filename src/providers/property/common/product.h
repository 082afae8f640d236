// What the files of this product share: its log tag, its clients, and the definitions that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/hostctl/client.h"
#include "apiclient/propctl/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::property_provider {

inline constexpr std::string_view kLogTag = "PROPCTL";

inline propctl::Client Client(const Meta& meta) { return propctl::Client(meta.Session()); }
inline hostctl::Client HostctlClient(const Meta& meta) { return hostctl::Client(meta.Session()); }

// Properties.
std::unique_ptr<const tf::ResourceType> NewPropertyResource();
std::unique_ptr<const tf::ResourceType> NewBootstrapResource();

// Rule trees from typed blocks.
std::unique_ptr<const tf::DataSourceType> NewPropertyRulesBuilderDataSource();

// The account.
std::unique_ptr<const tf::DataSourceType> NewContractDataSource();
std::unique_ptr<const tf::DataSourceType> NewGroupDataSource();
extern const tf::Listing<tf::DataSourceType> kAccountListDataSources;  // contracts, groups, products, rule formats

// CP codes and edge hostnames.
std::unique_ptr<const tf::ResourceType> NewCPCodeResource();
std::unique_ptr<const tf::ResourceType> NewEdgeHostnameResource();
std::unique_ptr<const tf::DataSourceType> NewCPCodeDataSource();

// Lookups of properties and their rules, and rule templates.
std::unique_ptr<const tf::DataSourceType> NewPropertiesDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertiesSearchDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertyDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertyHostnamesDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertyRulesDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertyRulesTemplateDataSource();

// Includes.
std::unique_ptr<const tf::ResourceType> NewPropertyIncludeResource();
std::unique_ptr<const tf::ResourceType> NewPropertyIncludeActivationResource();
std::unique_ptr<const tf::DataSourceType> NewPropertyIncludeActivationDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertyIncludeParentsDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertyIncludeRulesDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertyIncludesDataSource();
std::unique_ptr<const tf::DataSourceType> NewIncludeDataSource();

// Activations.
std::unique_ptr<const tf::ResourceType> NewPropertyActivationResource();
std::unique_ptr<const tf::DataSourceType> NewPropertyActivationDataSource();

}  // namespace orbisk::property_provider
