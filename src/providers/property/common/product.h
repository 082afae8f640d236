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
plugin::Resource resourceProperty();
tf::Entry<tf::ResourceType> NewBootstrapResource();

// Rule trees from typed blocks.
plugin::DataSource dataSourcePropertyRulesBuilder();

// The account.
plugin::DataSource dataSourcePropertyContract();
plugin::DataSource dataSourcePropertyGroup();
plugin::DataSource dataSourcePropertyMultipleGroups();
plugin::DataSource dataSourceContracts();
plugin::DataSource dataSourcePropertyProducts();

// CP codes and edge hostnames.
plugin::Resource resourceCPCode();
plugin::Resource resourceSecureEdgeHostName();
plugin::DataSource dataSourceCPCode();

// Lookups of properties and their rules, and rule templates.
plugin::DataSource dataSourceProperties();
plugin::DataSource dataSourcePropertiesSearch();
plugin::DataSource dataSourceProperty();
plugin::DataSource dataSourcePropertyHostnames();
plugin::DataSource dataSourcePropertyRuleFormats();
plugin::DataSource dataSourcePropertyRules();
plugin::DataSource dataSourcePropertyRulesTemplate();

// Includes.
plugin::Resource resourcePropertyInclude();
plugin::Resource resourcePropertyIncludeActivation();
plugin::DataSource dataSourcePropertyIncludeActivation();
plugin::DataSource dataSourcePropertyIncludeParents();
plugin::DataSource dataSourcePropertyIncludeRules();
plugin::DataSource dataSourcePropertyIncludes();
tf::Entry<tf::DataSourceType> NewIncludeDataSource();

// Activations.
plugin::Resource resourcePropertyActivation();
plugin::DataSource dataSourcePropertyActivation();

}  // namespace orbisk::property_provider
