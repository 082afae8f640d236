/*
 * Follows a dotted key through the raw configuration and reshapes what it finds. Walk takes one
 * step at a time through value and schema type together, because Loosen needs the declared type to
 * know a set or a list of blocks. GetOk withholds a value that is not wholly known before anything
 * is reshaped.
 */
#include "core/raw_config.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk {
namespace {

using Kind = tf::Type::Kind;

// Holds references only: the schema, the configuration and the local `resource` in GetOk must
// outlive it.
struct Typed {
  const tf::Type& type;
  const tf::Value& value;
};

// An index applies to a list and a name to an object; nothing leads into a set or a map.
std::optional<Typed> Step(const Typed& from, const std::string& step) {
  if (from.value.IsNull()) return std::nullopt;
  // A step that parses as a number is an index and nothing else. With two rules, "rule.2.name"
  // leads nowhere.
  if (const Result<int64_t> index = ParseInt(step); index.ok()) {
    if (from.type.kind != Kind::kList || *index < 0 || std::cmp_greater_equal(*index, from.value.Size())) return {};
    return Typed{*from.type.element, from.value.Elements()[*index]};
  }
  if (from.type.kind != Kind::kObject) return std::nullopt;
  const std::vector<tf::MemberSchema>& members = from.type.object->members;
  // The binary search relies on members sorted by name. It stops at the first name not less than
  // `step`, hence the check for equality.
  const auto member = std::ranges::lower_bound(members, step, {}, &tf::MemberSchema::name);
  if (member == members.end() || member->name != step) return std::nullopt;
  return Typed{member->type, from.value[step]};
}

std::optional<Typed> Walk(const Typed& from, std::span<const std::string> steps) {
  if (steps.empty()) return from;
  const std::optional<Typed> next = Step(from, steps.front());
  return next ? Walk(*next, steps.subspan(1)) : std::nullopt;
}

tf::Value Loosen(const tf::Type& type, const tf::Value& value);

tf::Value LoosenElements(const tf::Type& type, const tf::Value& collection) {
  // Only a list of objects turns null when empty. An empty list of texts stays an empty list, and
  // so does an empty set, even of objects.
  if (type.kind == Kind::kList && type.element->kind == Kind::kObject && collection.Size() == 0) return {};
  std::vector<tf::Value> elements;
  for (const tf::Value& element : collection.Elements()) elements.push_back(Loosen(*type.element, element));
  return tf::Value::List(std::move(elements));
}

tf::Value LoosenMembers(const tf::BlockSchema& block, const tf::Value& object) {
  std::vector<tf::Value::Member> members;
  for (const tf::MemberSchema& member : block.members) {
    members.emplace_back(member.name, Loosen(member.type, object[member.name]));
  }
  return tf::Value::Object(std::move(members));
}

tf::Value Loosen(const tf::Type& type, const tf::Value& value) {
  if (value.IsNull()) return value;
  if (type.kind == Kind::kList || type.kind == Kind::kSet) return LoosenElements(type, value);
  // Maps and single values pass through unchanged.
  return type.kind == Kind::kObject ? LoosenMembers(*type.object, value) : value;
}

}  // namespace

std::optional<tf::Value> RawConfig::GetOk(std::string_view key) const {
  const tf::Type resource{.kind = Kind::kObject, .object = data_.Schema()};
  const std::optional<Typed> found = Walk({resource, data_.GetRawConfig()}, Split(key, "."));
  // One unknown member withholds the whole block that contains it, though its known members can
  // still be read by their own keys.
  if (!found || !found->value.IsWhollyKnown()) return std::nullopt;
  return Loosen(found->type, found->value);
}

}  // namespace orbisk
