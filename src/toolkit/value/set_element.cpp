#include "toolkit/value/set_element.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "base/text.h"

namespace orbisk::tf {
namespace {

// A member's value as a configuration writes it, where it can tell an element apart.
std::optional<std::string> Written(const MemberSchema& member, const Value& value) {
  const Type::Kind kind = member.type.kind;
  const bool plain = kind == Type::Kind::kString || kind == Type::Kind::kNumber || kind == Type::Kind::kBool;
  const bool computed_only = member.computed && !member.optional && !member.required;
  if (member.is_block || !plain || member.sensitive || computed_only || !value.IsWhollyKnown() || value.IsZero()) {
    return std::nullopt;
  }
  return value.kind() == Value::Kind::kString ? Quote(value.String()) : value.Text();
}

// What an element writes of the members that `counts` takes, as "name = value" joined by ", ".
template <class Counts>
std::string Selector(const BlockSchema& block, const Value& element, const Counts& counts) {
  std::vector<std::string> all;
  for (const MemberSchema& member : block.members) {
    if (!counts(member)) continue;
    if (const auto written = Written(member, element[member.name])) {
      all.push_back(fmt::format("{} = {}", member.name, *written));
    }
  }
  return Join(all, ", ");
}

// Whether `other` holds all that `element` writes of the members that `counts` takes, as a reader of the selector
// would find it.
template <class Counts>
bool Matches(const BlockSchema& block, const Value& element, const Value& other, const Counts& counts) {
  return std::ranges::all_of(block.members, [&](const MemberSchema& member) {
    if (!counts(member)) return true;
    const auto written = Written(member, element[member.name]);
    return !written || Written(member, other[member.name]) == written;
  });
}

}  // namespace

std::string ElementOfSet(std::string_view set, const BlockSchema& block, std::span<const Value> elements,
                         size_t position, const std::vector<std::string_view>& refused) {
  if (elements.size() == 1) return std::string(set);
  // The selector of the members that `counts` takes, where it names this element alone.
  const auto alone = [&](const auto& counts) -> std::optional<std::string> {
    std::string selector = Selector(block, elements[position], counts);
    if (selector.empty()) return std::nullopt;
    const auto same = std::ranges::count_if(
        elements, [&](const Value& other) { return Matches(block, elements[position], other, counts); });
    return same == 1 ? std::optional(std::move(selector)) : std::nullopt;
  };
  const auto kept = [&](const MemberSchema& member) {
    return std::ranges::find(refused, member.name) == refused.end();
  };
  for (const MemberSchema& member : block.members) {
    if (!kept(member)) continue;
    if (auto one = alone([&](const MemberSchema& other) { return &other == &member; })) {
      return fmt::format("{}[{}]", set, *one);
    }
  }
  if (auto some = alone(kept)) return fmt::format("{}[{}]", set, *some);
  const std::string every = Selector(block, elements[position], [](const MemberSchema&) { return true; });
  return fmt::format("{}[{}]", set, every.empty() ? std::to_string(position) : every);
}

std::string InElementOfSet(std::string_view set, const BlockSchema& block, std::span<const Value> elements,
                           size_t position, std::string_view rest) {
  const std::string_view first = rest.substr(0, rest.find_first_of(".["));
  return fmt::format("{}.{}", ElementOfSet(set, block, elements, position, {first}), rest);
}

}  // namespace orbisk::tf
