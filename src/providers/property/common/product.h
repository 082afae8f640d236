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
tf::Entry<tf::ResourceType> NewPropertyResource();
tf::Entry<tf::ResourceType> NewBootstrapResource();

// Rule trees from typed blocks.
tf::Entry<tf::DataSourceType> NewPropertyRulesBuilderDataSource();

// The account.
tf::Entry<tf::DataSourceType> NewContractDataSource();
tf::Entry<tf::DataSourceType> NewGroupDataSource();
std::vector<tf::Entry<tf::DataSourceType>> NewAccountListDataSources();  // contracts, groups, products, rule formats

// CP codes and edge hostnames.
tf::Entry<tf::ResourceType> NewCPCodeResource();
tf::Entry<tf::ResourceType> NewEdgeHostnameResource();
tf::Entry<tf::DataSourceType> NewCPCodeDataSource();

// Lookups of properties and their rules, and rule templates.
tf::Entry<tf::DataSourceType> NewPropertiesDataSource();
tf::Entry<tf::DataSourceType> NewPropertiesSearchDataSource();
tf::Entry<tf::DataSourceType> NewPropertyDataSource();
tf::Entry<tf::DataSourceType> NewPropertyHostnamesDataSource();
tf::Entry<tf::DataSourceType> NewPropertyRulesDataSource();
tf::Entry<tf::DataSourceType> NewPropertyRulesTemplateDataSource();

// Includes.
tf::Entry<tf::ResourceType> NewPropertyIncludeResource();
tf::Entry<tf::ResourceType> NewPropertyIncludeActivationResource();
tf::Entry<tf::DataSourceType> NewPropertyIncludeActivationDataSource();
tf::Entry<tf::DataSourceType> NewPropertyIncludeParentsDataSource();
tf::Entry<tf::DataSourceType> NewPropertyIncludeRulesDataSource();
tf::Entry<tf::DataSourceType> NewPropertyIncludesDataSource();
tf::Entry<tf::DataSourceType> NewIncludeDataSource();

// Activations.
tf::Entry<tf::ResourceType> NewPropertyActivationResource();
tf::Entry<tf::DataSourceType> NewPropertyActivationDataSource();

}  // namespace orbisk::property_provider
