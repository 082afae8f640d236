// What every callback of the product begins with: its log names it as the platform's own logs do, which is not
// always the callback's name.
#pragma once

#include <string_view>

#include "core/meta.h"

namespace orbisk::crawlgate_provider {

// The callback's context, its log named `name`, after the line "in <name>".
Context Entered(const Context& ctx, const Meta& meta, std::string_view name);

// The same without the line, for the callbacks that write none.
Context Named(const Context& ctx, const Meta& meta, std::string_view name);

}  // namespace orbisk::crawlgate_provider
