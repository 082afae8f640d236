// The two layouts in which a configuration's export is read: the full one, and a smaller one that leaves some
// sections out and writes some members otherwise.
#pragma once

#include <type_traits>

namespace orbisk::appsec {

enum class ExportLayout { kFull, kSmaller };

// The type of a member that each layout writes in a form of its own.
template <ExportLayout layout, class Full, class Smaller>
using ByLayout = std::conditional_t<layout == ExportLayout::kFull, Full, Smaller>;

}  // namespace orbisk::appsec
