// What the files of this product share: its log tag, its client, the versions it reads and writes, and the types that
// subprovider.cpp lists.
#pragma once

#include <string_view>
#include <vector>

#include "apiclient/crawlgate/client.h"
#include "core/appsec_versions/config_version.h"
#include "core/logged.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::crawlgate_provider {

inline constexpr std::string_view kLogTag = "crawlgate";

// The descriptions of the attributes that say where an object lives.
inline constexpr char kConfigIDText[] = "The security configuration's ID, a number such as 12345";
inline constexpr char kPolicyIDText[] = "The security policy's ID, such as \"abc1_12345\"";

// Where every resource of the product writes and reads, for the types' descriptions.
inline constexpr std::string_view kVersionsText =
    "written into a version that is active on no network (a clone of the latest where that is active) and read from "
    "the latest";

// A new client for each call, over the configured session.
inline crawlgate::Client Client(const Meta& meta) { return crawlgate::Client(meta.Session()); }

// Writes go to the version that the first names, which may be a fresh clone; reads to the latest. Bound once to the
// application-security helpers, whose cache entries they share, and called through these values alone.
inline auto* const getModifiableConfigVersion = &appsec_versions::getModifiableConfigVersion;
inline auto* const getLatestConfigVersion = &appsec_versions::getLatestConfigVersion;

extern const tf::Listing<tf::ResourceType> kSettingsResources;
extern const tf::Listing<tf::ResourceType> kObjectResources;
extern const tf::Listing<tf::ResourceType> kPolicyDocumentResources;
extern const tf::Listing<tf::ResourceType> kSequenceResources;
std::unique_ptr<const tf::ResourceType> NewRecategorizedBotResource();
extern const tf::Listing<tf::DataSourceType> kListDataSources;
extern const tf::Listing<tf::DataSourceType> kDocumentDataSources;

}  // namespace orbisk::crawlgate_provider
