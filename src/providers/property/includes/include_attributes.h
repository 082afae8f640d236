// What the include resource and the include data sources show in the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "providers/property/common/product.h"

namespace orbisk::property_provider {

// The decimal number, or the empty text where no version is active.
inline std::string VersionText(std::optional<int64_t> version) { return version ? std::to_string(*version) : ""; }

// The rows of the versions active on each network, for a record that has them, such as an include or a parent.
template <class R>
tf::Value StagingVersionOf(const R& record) {
  return tf::Value(VersionText(record.StagingVersion));
}
template <class R>
tf::Value ProductionVersionOf(const R& record) {
  return tf::Value(VersionText(record.ProductionVersion));
}

// An include version with its rule tree, errors and warnings as JSON. A list without entries is the empty text. The
// include resource and the include rules data source write it by their rows.
struct IncludeRules {
  std::string Name;
  std::string Type;
  std::string RuleFormat;
  std::string Rules;
  std::string Errors;
  std::string Warnings;
};

// In the version's own rule format, validated by the platform. The style is that of the tree alone.
Result<IncludeRules> FetchIncludeRules(const Context& ctx, const propctl::Client& client,
                                       const propctl::GetIncludeRequest& include, int64_t version,
                                       const JsonStyle& style);

}  // namespace orbisk::property_provider
