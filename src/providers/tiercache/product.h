// What the caching tier's resources and data sources have in common, and the list of them.
#pragma once

#include <string>
#include <string_view>

#include "apiclient/tiercache/client.h"
#include "core/meta.h"
#include "toolkit/framework/resource.h"

namespace orbisk::tiercache_provider {

using framework::Attr;
using framework::List;
using framework::Set;

std::unique_ptr<const tf::ResourceType> NewActivationResource();
std::unique_ptr<const tf::ResourceType> NewConfigurationResource();

std::unique_ptr<const tf::DataSourceType> NewCapacitiesDataSource();
std::unique_ptr<const tf::DataSourceType> NewConfigurationDataSource();
std::unique_ptr<const tf::DataSourceType> NewConfigurationsDataSource();
std::unique_ptr<const tf::DataSourceType> NewLocationDataSource();
std::unique_ptr<const tf::DataSourceType> NewLocationsDataSource();
std::unique_ptr<const tf::DataSourceType> NewPropertiesDataSource();

inline tiercache::Client Client(const Meta& meta) { return tiercache::Client(meta.Session()); }

// The deprecation message of an `id` that only repeats the type's name.
inline std::string AlwaysSetTo(std::string_view type_name) {
  return fmt::format("Required by the terraform plugin testing framework, always set to `{}`", type_name);
}

// The warning about a plan that changes nothing but time-outs.
inline constexpr std::string_view kUpdateInPlace = "Update in Place";
inline constexpr std::string_view kOnlyTimeoutChange = "requested only timeout change; API won't be called";

// A capacity as the data sources show it.
struct CapacityModel {
  Attr<int64_t> Value;
  Attr<std::string> Unit;

  ATTRIBUTES(ATTRIBUTE(Value, "value").Description("The amount of capacity, in `unit`"),
             ATTRIBUTE(Unit, "unit").Description("The unit of `value`, such as \"GB\" or \"TB\""));
};

}  // namespace orbisk::tiercache_provider
