/*
 * Maps each accepted spelling of a network to its full name, and validates by that same mapping.
 * The two tables serve both StateNetwork and the list in NetworkValidator; the message in
 * ValidateNetwork repeats the spellings by hand and has to be kept in step.
 */
#include "core/network.h"

#include <algorithm>
#include <memory>
#include <span>

#include "base/text.h"

namespace orbisk {
namespace {

// Entries must be in lower case, since StateNetwork lowers the input before it looks: "PROD" is
// found as "prod".
constexpr std::string_view kProduction[] = {"production", "prod", "p"};
constexpr std::string_view kStaging[] = {"staging", "stag", "s"};

bool Names(std::span<const std::string_view> names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

std::string StateNetwork(std::string_view network) {
  const std::string name = ToLower(network);
  if (Names(kProduction, name)) return "production";
  if (Names(kStaging, name)) return "staging";
  return std::string(network);
}

tf::Validator NetworkValidator() {
  auto accepted = std::make_shared<tf::AcceptedValues>(std::vector<std::string>(), true);
  for (const auto names : {std::span(kProduction), std::span(kStaging)}) {
    accepted->values.insert(accepted->values.end(), names.begin(), names.end());
  }
  return tf::Accepting(std::move(accepted), ValidateNetwork);
}

tf::Diagnostics ValidateNetwork(const tf::Value& value, const tf::Path&) {
  if (value.kind() != tf::Value::Kind::kString) return Errorf("'network' value is not a string: {}", value.Text());
  // An unknown text comes back unchanged, so it matches neither name below and is quoted as the
  // user wrote it.
  const std::string network = StateNetwork(value.String());
  if (network == "production" || network == "staging") return {};
  return Errorf("'{}' is an invalid network value: should be 'production', 'prod', 'p', 'staging', 'stag' or 's'",
                network);
}

}  // namespace orbisk
