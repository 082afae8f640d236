/*
 * Normalizes network names from JSON, supplies the name patterns that the request records check
 * against, and checks the length of Host header values.
 */
#include <algorithm>

#include "apiclient/flexrules/load_balancers.h"
#include "apiclient/flexrules/policies.h"
#include "apiclient/flexrules/shared_policies.h"
#include "base/text.h"
#include "base/validation.h"

namespace orbisk::flexrules {

// For example, "PRODUCTION" in JSON dumps with its quotes, loses them, and is stored as "prod".
// Case matters beyond the listed spellings: "Staging" is an error.
Status PolicyActivationNetwork::DecodeJson(const Json& json) {
  // The raw value, escapes and all: a string that holds quotes of its own keeps them.
  std::string text = json.Dump();
  while (!text.empty() && text.front() == '"') text.erase(0, 1);
  while (!text.empty() && text.back() == '"') text.pop_back();
  if (text == "staging" || text == "STAGING") {
    assign(kStaging);
  } else if (text == "prod" || text == "production" || text == "PRODUCTION") {
    assign(kProduction);
  } else {
    return Errorf("cannot unmarshall PolicyActivationNetwork: {}", Quote(text));
  }
  return {};
}

const Pattern& PolicyNamePattern() {
  static const Pattern pattern("^[a-z_A-Z0-9]+$");
  return pattern;
}

// The anchors make the whole name match, and the escaped hyphen is a literal one, not a range.
const Pattern& PropertyNamePattern() {
  static const Pattern pattern("^[a-z_A-Z0-9.\\-]+$");
  return pattern;
}

Status CheckHostHeaders(const std::map<std::string, std::string>& headers) {
  FieldErrors errors;
  for (const auto& [name, value] : headers) {
    // The name matches in any case, and an empty value passes; 256 bytes pass and 257 do not.
    if (ToLower(name) != "host" || value.empty()) continue;
    if (value.size() > 256) errors.nested[name].message = "the length must be between 1 and 256";
  }
  return JoinValidationErrors(errors);
}

}  // namespace orbisk::flexrules

namespace orbisk::flexrules::v3 {

const Pattern& SharedPolicyNamePattern() { return PolicyNamePattern(); }

}  // namespace orbisk::flexrules::v3
