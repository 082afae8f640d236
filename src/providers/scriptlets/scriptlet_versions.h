// What the script resource and the script data source both make of a script's versions and a bundle's validation.
#pragma once

#include <string>
#include <vector>

#include "apiclient/scriptlets/scriptlet.h"

namespace orbisk::scriptlets_provider {

// The version created last; of equal times, the first listed. Empty for no versions.
Result<std::string> getLatestScriptletIDBundleVersion(const scriptlets::ListScriptletVersionsResponse& versions);

// Each warning as a compact JSON object: {"type":...,"message":...}.
Result<std::vector<std::string>> convertWarningsToListOfStrings(const scriptlets::ValidateBundleResponse& validation);

// "local bundle is not valid: [{E1 bad} {E2 worse}]" when the validation found errors.
Status CheckBundleErrors(const scriptlets::ValidateBundleResponse& validation);

}  // namespace orbisk::scriptlets_provider
