// The configuration as the user wrote it, before defaults and state are filled in. Here a configured 0, false or "" is
// a value, and only what was left out is missing.
#pragma once

#include <optional>
#include <string_view>

#include "toolkit/plugin/resource_data.h"

namespace orbisk {

class RawConfig {
 public:
  // The data must outlive this object.
  explicit RawConfig(const plugin::ResourceView& data) : data_(data) {}

  // The value at a dotted key, as in "rule.0.name". At every depth a set reads as a list, and a list of no blocks as
  // null. Nothing when the key leads nowhere, or to a value that is not wholly known.
  std::optional<tf::Value> GetOk(std::string_view key) const;

 private:
  const plugin::ResourceView& data_;
};

}  // namespace orbisk
