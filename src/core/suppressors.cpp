/*
 * Builds suppressors as closures that own their prefix or list, so they may outlive the caller's
 * arguments.
 */
#include "core/suppressors.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk {

plugin::Suppressor FieldPrefixSuppress(std::string prefix) {
  return [prefix = std::move(prefix)](const plugin::Difference& difference) {
    return TrimPrefix(difference.old_text, prefix) == TrimPrefix(difference.new_text, prefix);
  };
}

plugin::Suppressor DiffSuppressAny(std::vector<plugin::Suppressor> suppressors) {
  return [suppressors = std::move(suppressors)](const plugin::Difference& difference) {
    // An empty list suppresses nothing, since any_of is false over no elements.
    return std::ranges::any_of(suppressors, [&](const plugin::Suppressor& suppress) { return suppress(difference); });
  };
}

}  // namespace orbisk
