// A quick check of a JSON text, which says only whether it is well formed. CheckJson asks it first, and the reader only
// where it fails, to say what is wrong.
#pragma once

#include <string_view>

namespace orbisk {

// Whether the text is exactly one JSON value, as the reader reads it: the same grammar, depth limit, escapes and white
// space, and any bytes beyond ASCII inside strings. It builds nothing.
bool IsWellFormedJson(std::string_view text);

}  // namespace orbisk
