// What the files of this product share: its log tags, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/logpipe/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::logpipe_provider {

// INTENDED: the resource, its helpers and its data sources write the product's name three ways.
inline constexpr std::string_view kLogTag = "Logpipe";
inline constexpr std::string_view kHelperLogTag = "LogPipe";
inline constexpr std::string_view kDataLogTag = "logpipe";

inline logpipe::Client Client(const Meta& meta) { return logpipe::Client(meta.Session()); }

std::unique_ptr<const tf::ResourceType> NewLogpipeResource();

std::unique_ptr<const tf::DataSourceType> NewActivationHistoryDataSource();
std::unique_ptr<const tf::DataSourceType> NewDatasetFieldsDataSource();
std::unique_ptr<const tf::DataSourceType> NewLogpipesDataSource();

}  // namespace orbisk::logpipe_provider
