#include "core/network.h"

#include "base/text.h"

namespace orbisk {

std::string StateNetwork(std::string_view network) {
  const std::string name = ToLower(network);
  if (name == "production" || name == "prod" || name == "p") return "production";
  if (name == "staging" || name == "stag" || name == "s") return "staging";
  return std::string(network);
}

tf::Diagnostics ValidateNetwork(const tf::Value& value, const tf::Path&) {
  if (value.kind() != tf::Value::Kind::kString) return Errorf("'network' value is not a string: {}", value.Text());
  const std::string network = StateNetwork(value.String());
  if (network == "production" || network == "staging") return {};
  return Errorf("'{}' is an invalid network value: should be 'production', 'prod', 'p', 'staging', 'stag' or 's'",
                network);
}

}  // namespace orbisk
