// How this client speaks of its operations: the name is logged, and a failed exchange reads as the name in words,
// "get configuration versions request failed: ...", with API, IPGeo, WAF and VANTEL in capitals. And the path values
// that most of its rows take from their requests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apiclient/road/operation.h"

namespace orbisk::appsec {

// "GetApiEndpoints" as "get API endpoints".
std::string OperationWords(std::string_view name);

// The configuration and version of a path "/appsec/v1/configs/{}/versions/{}...".
template <class Request>
std::vector<std::string> InVersion(const Request& request) {
  return api::Values(request.ConfigID, request.Version);
}

// The same and the security policy, "/appsec/v1/configs/{}/versions/{}/security-policies/{}...".
template <class Request>
std::vector<std::string> InPolicy(const Request& request) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID);
}

}  // namespace orbisk::appsec
