#include "providers/crawlgate/resource_id.h"

#include <cstdint>

#include "core/getters.h"
#include "core/identifiers.h"

namespace orbisk::crawlgate_provider {
namespace {

// A text as it stands, a number in decimal.
std::string Text(const tf::Value& value) {
  if (value.kind() == tf::Value::Kind::kString) return value.String();
  return std::to_string(value.Int());
}

}  // namespace

Result<int> GetConfigID(const plugin::ResourceView& d) {
  const int64_t number = TRY(GetIntValue("config_id", d));
  if (number < INT32_MIN || number > INT32_MAX) return Errorf("config_id value {} is out of range", number);
  return static_cast<int>(number);
}

Status verifyIDUnchanged(const Context& call, const plugin::ResourceDiff& diff, const Meta& meta,
                         std::string_view attribute) {
  const Context ctx = meta.WithLog(call, "crawlgate", "verifyIDUnchanged");
  if (diff.Id().empty() || !diff.HasChange(attribute) || !diff.IsKnown(attribute)) return {};
  const auto [old_value, new_value] = diff.GetChange(attribute);
  const Error refusal = Errorf("{} value {} specified in configuration differs from resource ID's value {}", attribute,
                               Text(new_value), Text(old_value));
  ctx.Log().Error("{}", refusal);
  return refusal;
}

plugin::CustomizeDiff VerifyIDsUnchanged(std::initializer_list<std::string_view> attributes) {
  std::vector<plugin::CustomizeDiff> checks;
  for (const std::string_view attribute : attributes) {
    checks.push_back([attribute](const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta) {
      return verifyIDUnchanged(ctx, diff, meta, attribute);
    });
  }
  return plugin::All(std::move(checks));
}

}  // namespace orbisk::crawlgate_provider
