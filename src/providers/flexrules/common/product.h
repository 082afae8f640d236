// What the files of this product share: its log tag, its two clients, and the types that subprovider.cpp lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "apiclient/flexrules/client.h"
#include "apiclient/flexrules/shared_client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::flexrules_provider {

inline constexpr std::string_view kLogTag = "Flexrules";

// Legacy policies live in version 2 of the API, shared ones in version 3. A client is made for each callback.
inline flexrules::Client Client(const Meta& meta) { return flexrules::Client(meta.Session()); }
inline flexrules::v3::Client ClientV3(const Meta& meta) { return flexrules::v3::Client(meta.Session()); }

// A network name that an activation does not take.
inline constexpr Sentinel ErrInvalidNetworkName{"invalid network name"};

// The legacy API's number for a kind code in upper case; nothing for a code that it does not know.
std::optional<int64_t> LegacyFlexruleID(std::string_view code);

std::unique_ptr<const tf::ResourceType> NewPolicyResource();
std::unique_ptr<const tf::ResourceType> NewPolicyActivationResource();
std::unique_ptr<const tf::ResourceType> NewJovarinResource();
std::unique_ptr<const tf::ResourceType> NewJovarinActivationResource();

std::unique_ptr<const tf::DataSourceType> NewPolicyDataSource();
std::unique_ptr<const tf::DataSourceType> NewJovarinDataSource();

// Framework style.
std::unique_ptr<const tf::DataSourceType> NewPolicyActivationDataSource();
std::unique_ptr<const tf::DataSourceType> NewSharedPolicyDataSource();

// orbisk_flexrules_<kind>_match_rule, for the eight kinds whose rules can be written as blocks.
extern const tf::Listing<tf::DataSourceType> kMatchRuleDataSources;

}  // namespace orbisk::flexrules_provider
