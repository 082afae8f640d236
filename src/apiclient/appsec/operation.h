// How this client words its operations: the name is logged, and a failed exchange reads as the name in words,
// "get configuration versions request failed: ...", with API, IPGeo, WAF and VANTEL in capitals.
#pragma once

#include <string>
#include <string_view>

#include "apiclient/road/operation.h"

namespace orbisk::appsec {

// "GetApiEndpoints" as "get API endpoints".
std::string OperationWords(std::string_view name);

// An operation of that name, worded so. The name must be a constant.
api::Operation Named(std::string_view name);

}  // namespace orbisk::appsec
