/*
 * Checks action names against fixed words and marker texts. Both validators first take the
 * attribute's name from the path, returning that error if there is none, and then let IsOneOf
 * decide.
 */
#include "providers/appsec/common/actions.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"
#include "core/validators.h"

namespace orbisk::appsec_provider {
namespace {

// `exact` must equal the whole value, while a marker may stand anywhere in it: "deny_custom_12"
// passes by its marker, "denied" matches neither. Letter case counts.
bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> exact,
             std::initializer_list<std::string_view> markers) {
  return std::ranges::find(exact, value) != exact.end() ||
         std::ranges::any_of(markers, [&](std::string_view marker) { return value.contains(marker); });
}

}  // namespace

tf::Diagnostics ValidateActions(const tf::Value& value, const tf::Path& path) {
  const std::string name = TRY(GetSchemaFieldNameFromPath(path));
  if (IsOneOf(value.String(), {"alert", "deny", "none"}, {"deny_custom_"})) return {};
  // Doubled braces print as single ones, so the message shows deny_custom_{custom_deny_id}.
  return Errorf("{} may only contain alert, deny, deny_custom_{{custom_deny_id}}, none", Quote(name));
}

tf::Diagnostics validateWithCrawlGateActions(const tf::Value& value, const tf::Path& path) {
  const std::string name = TRY(GetSchemaFieldNameFromPath(path));
  if (value.kind() != tf::Value::Kind::kString) return Errorf("{} is not a string", Quote(name));
  if (IsOneOf(value.String(), {"alert", "delay", "deny", "monitor", "none", "slow", "tarpit"},
              {"deny_custom_", "cond_action_", "serve_alt_"})) {
    return {};
  }
  return Errorf(
      "{} may only contain alert, cond_action_{{action_id}}, delay, deny, deny_custom_{{action_id}}, monitor, none, "
      "serve_alt_{{action_id}}, slow, tarpit",
      Quote(name));
}

}  // namespace orbisk::appsec_provider
