// Chooses where the API credentials come from.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "apiclient/halvoris/config.h"

namespace orbisk {

inline constexpr Sentinel ErrHalvorisConfig{"error reading Orbisk Halvoris configuration"};

// The first source that is complete wins: the section's environment variables, then the provider block's values, then
// the file. An empty path or section means the default one. Every failure wraps ErrHalvorisConfig.
// Files are read through `files`, which both front ends share.
//
// Terraform configures the provider for a plan too, and leaves unknown there what only the apply will know. `unknown`
// names those settings of the provider block, as "config_section", "halvrc", "config" or "config.host"; the
// credentials are refused, as not known until apply, where they would come from one of them.
Result<halvoris::Config> NewHalvorisConfig(std::string_view path, std::string_view section, halvoris::Config block,
                                           std::span<const std::string> unknown, halvoris::CredentialsFiles& files);

}  // namespace orbisk
