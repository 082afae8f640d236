#include "providers/crawlgate/resource_id.h"

#include <cstdint>

#include "base/text.h"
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

Result<std::vector<std::string>> splitID(std::string_view id, size_t count, std::string_view form) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t colon = id.find(':', start);
    parts.emplace_back(id.substr(start, colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() != count) return Errorf("ID '{}' incorrectly formatted: should be of form '{}'", id, form);
  return parts;
}

Result<int> ParseNumber(std::string_view text, std::string_view form) {
  const int64_t number = TRY(InForm(ParseInt(text), form));
  if (number < INT32_MIN || number > INT32_MAX) {
    return MalformedID(Errorf("parsing {}: value out of range", Quote(text)), form);
  }
  return static_cast<int>(number);
}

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
