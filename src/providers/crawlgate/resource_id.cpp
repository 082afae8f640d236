/*
 * Reads the attributes that place an object and refuses plans that would move an existing resource
 * elsewhere. VerifyIDsUnchanged builds a plan callback that runs verifyIDUnchanged for each
 * attribute and, on a refusal, adds the way back as SetBack words it. Both of these decide by
 * Changes, so the advice names just the attributes that were refused.
 */
#include "providers/crawlgate/resource_id.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include <fmt/format.h>

#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"

namespace orbisk::crawlgate_provider {
namespace {

// A text as it stands, a number in decimal.
std::string Text(const tf::Value& value) {
  if (value.kind() == tf::Value::Kind::kString) return value.String();
  return std::to_string(value.Int());
}

// As a configuration writes it.
std::string Written(const tf::Value& value) {
  return value.kind() == tf::Value::Kind::kString ? Quote(value.String()) : Text(value);
}

// A resource still to be created has no ID and may take any value, and an unknown new value cannot
// be compared yet, so neither counts as a change.
bool Changes(const plugin::ResourceDiff& diff, std::string_view attribute) {
  return !diff.Id().empty() && diff.HasChange(attribute) && diff.IsKnown(attribute);
}

// "Set `config_id` back to 42 and `bot_id` back to \"b-1\" to keep this resource", of the attributes that change.
std::string SetBack(const plugin::ResourceDiff& diff, std::span<const std::string_view> attributes) {
  std::vector<std::string> held;
  for (const std::string_view attribute : attributes) {
    if (Changes(diff, attribute)) {
      held.push_back(fmt::format("`{}` back to {}", attribute, Written(diff.GetChange(attribute).old_value)));
    }
  }
  // Needs at least one changed attribute, since back() of an empty vector is undefined. The
  // callback below comes here only after a check has failed, which takes a change. Of three, the
  // first two are joined by a comma and the last by "and".
  const std::string last = held.back();
  held.pop_back();
  return fmt::format("Set {}{}{} to keep this resource", Join(held, ", "), held.empty() ? "" : " and ", last);
}

}  // namespace

Result<int> GetConfigID(const plugin::ResourceView& d) {
  const int64_t number = TRY(AsWritten(GetIntValue("config_id", d), "config_id", d));
  // Without this the cast could name another configuration: 4294967338 is 2^32 + 42 and would
  // become 42 in a 32-bit int.
  if (number < INT32_MIN || number > INT32_MAX) return Errorf("config_id value {} is out of range", number);
  return static_cast<int>(number);
}

Result<std::string> GetPolicyID(const plugin::ResourceView& d) {
  return AsWritten(GetStringValue("security_policy_id", d), "security_policy_id", d);
}

Status verifyIDUnchanged(const Context& call, const plugin::ResourceDiff& diff, const Meta& meta,
                         std::string_view attribute) {
  const Context ctx = meta.WithLog(call, "crawlgate", "verifyIDUnchanged");
  if (!Changes(diff, attribute)) return {};
  const auto [old_value, new_value] = diff.GetChange(attribute);
  const Error refusal = Errorf("{} value {} specified in configuration differs from resource ID's value {}", attribute,
                               Text(new_value), Text(old_value));
  ctx.Log().Error("{}", refusal);
  return refusal.At(std::string(attribute));  // Terraform points at its line.
}

// A replacement is made where the configuration says, and its destroy works where the ID says.
plugin::CustomizeDiff VerifyIDsUnchanged(std::initializer_list<std::string_view> attributes, Destroy destroy) {
  std::vector<plugin::CustomizeDiff> checks;
  for (const std::string_view attribute : attributes) {
    checks.push_back([attribute](const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta) {
      return verifyIDUnchanged(ctx, diff, meta, attribute);
    });
  }
  // The array behind the initializer list ends with the call, so the callback keeps a vector of
  // its own. The views in it still point at the caller's text, which must live as long as the
  // callback, as a literal does.
  return [attributes = std::vector<std::string_view>(attributes), all = plugin::All(std::move(checks)), destroy](
             const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta) -> Status {
    const Status status = all(ctx, diff, meta);
    if (status.ok()) return status;
    const Error refused = Failure(status.error().Summary(), WayOutOfPlanRefusal(SetBack(diff, attributes), "resource",
                                                                                PastRefusal::kReplace, destroy));
    const std::string_view at = status.error().Attribute();  // Of a lone refusal.
    // Several refusals together have no single attribute to point at, so the error then goes
    // without one.
    return at.empty() ? refused : refused.At(std::string(at));
  };
}

}  // namespace orbisk::crawlgate_provider
