/*
 * Maps a legacy kind code to its number by exact comparison: "QM" gives 0, which is a valid
 * answer, while "qm" gives nothing, so callers must test for presence, not for zero.
 */
#include <array>
#include <utility>

#include "providers/flexrules/common/product.h"

namespace orbisk::flexrules_provider {

// No kind has the number 2.
std::optional<int64_t> LegacyFlexruleID(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, int64_t>, 11> kKinds = {{
      {"QM", 0},
      {"TW", 1},
      {"OD", 3},
      {"KS", 4},
      {"BX", 5},
      {"ZV", 6},
      {"HG", 7},
      {"LW", 8},
      {"JVN", 9},
      {"UKB", 10},
      {"UKA", 11},
  }};
  for (const auto& [known, id] : kKinds) {
    if (known == code) return id;
  }
  return std::nullopt;
}

}  // namespace orbisk::flexrules_provider
