// Who this provider is.
#pragma once

#include <string_view>

namespace orbisk {

inline constexpr std::string_view kProviderName = "terraform-provider-orbisk";
inline constexpr std::string_view kProviderVersion = "5.6.0";
inline constexpr std::string_view kProviderAddress = "registry.terraform.io/orbisk/orbisk";

}  // namespace orbisk
