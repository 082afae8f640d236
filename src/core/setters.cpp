/*
 * Both functions stop at the first failure and undo nothing: keys set before it stay set.
 */
#include "core/setters.h"

namespace orbisk {

Status SetAttrs(plugin::ResourceData& d, const std::vector<tf::Value::Member>& attributes) {
  for (const auto& [key, value] : attributes) TRY(d.Set(key, value).Wrap("{}", ErrValueSet));
  return {};
}

Status RestoreOldValues(plugin::ResourceData& d, const std::vector<std::string_view>& keys) {
  for (const std::string_view key : keys) {
    // A key that the plan leaves alone is not written.
    if (d.HasChange(key)) TRY(d.Set(key, d.GetChange(key).old_value));
  }
  return {};
}

}  // namespace orbisk
