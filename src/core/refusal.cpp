#include "core/refusal.h"

#include <fmt/format.h>

namespace orbisk {

void WarnOfRefusal(plugin::ResourceDiff& d, std::string_view reason, std::string way_out) {
  d.Warn(fmt::format("The apply will refuse this change: {}", reason), std::move(way_out));
}

}  // namespace orbisk
