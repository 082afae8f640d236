/*
 * Answers the questions about a resource that can be worked out from the virtual Get, HasChange
 * and PlansChange alone: whether a value is there, and whether anything among or outside given
 * keys changes.
 */
#include "toolkit/plugin/resource_data.h"

#include <algorithm>

#include "base/text.h"
#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {
namespace {

// A block past the end of its list reads with all its members, and yet is not there.
bool IsPastTheEnd(const ResourceView& view, std::string_view key) {
  // With two rules, "rule.2" is past the end, since 2 is not below the size of "rule". A negative
  // index becomes a huge one in the cast, and so is past the end too.
  const size_t dot = key.rfind('.');
  if (dot == std::string_view::npos) return false;
  const Result<int64_t> index = ParseInt(key.substr(dot + 1));
  return index.ok() && static_cast<size_t>(*index) >= view.Get(key.substr(0, dot)).Size();
}

}  // namespace

std::optional<tf::Value> ResourceView::GetOk(std::string_view key) const {
  tf::Value value = Get(key);
  if (value.IsZero() || (value.kind() == tf::Value::Kind::kObject && IsPastTheEnd(*this, key))) return std::nullopt;
  return value;
}

bool ResourceView::HasChanges(const std::vector<std::string_view>& keys) const {
  return std::ranges::any_of(keys, [&](std::string_view key) { return HasChange(key); });
}

bool ResourceView::HasChangeExcept(const std::vector<std::string_view>& keys) const {
  // Only top-level names are compared, so a dotted key in the list exempts nothing.
  const tf::Value resource = Get("");
  return std::ranges::any_of(resource.Members(), [&](const tf::Value::Member& member) {
    return std::ranges::find(keys, member.first) == keys.end() && HasChange(member.first);
  });
}

bool ResourceDiff::PlansChangeExcept(const std::vector<std::string_view>& keys) const {
  return std::ranges::any_of(Declared().definition().members, [&](const Block::Member& member) {
    return std::ranges::find(keys, member.first) == keys.end() && PlansChange(member.first);
  });
}

}  // namespace orbisk::plugin
