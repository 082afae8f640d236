// Chooses where the API credentials come from.
#pragma once

#include <string_view>

#include "apiclient/halvoris/config.h"

namespace orbisk {

inline constexpr Sentinel ErrHalvorisConfig{"error reading Orbisk Halvoris configuration"};

// The first source that is complete wins: the section's environment variables, then the provider block's values, then
// the file. An empty path or section means the default one. Every failure wraps ErrHalvorisConfig.
// Files are read through `files`, which both front ends share.
Result<halvoris::Config> NewHalvorisConfig(std::string_view path, std::string_view section, halvoris::Config block,
                                           halvoris::CredentialsFiles& files);

}  // namespace orbisk
