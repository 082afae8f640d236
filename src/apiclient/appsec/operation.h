// How this client speaks of its operations: the name is logged, and a failed exchange reads as the name in words,
// "get configuration versions request failed: ...", with API, IPGeo, WAF and VANTEL in capitals.
#pragma once

#include <string>
#include <string_view>

namespace orbisk::appsec {

// "GetApiEndpoints" as "get API endpoints".
std::string OperationWords(std::string_view name);

}  // namespace orbisk::appsec
