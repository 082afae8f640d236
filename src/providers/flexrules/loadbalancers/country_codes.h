// The two-letter country codes that a data centre may name.
#pragma once

#include <string_view>

namespace orbisk::flexrules_provider {

// An ISO 3166-1 alpha-2 code, in upper case.
bool IsCountryCode(std::string_view code);

}  // namespace orbisk::flexrules_provider
