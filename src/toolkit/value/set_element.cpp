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

}  // namespace

std::string ElementOfSet(std::string_view set, const BlockSchema& block, std::span<const Value> elements,
                         size_t position, const std::vector<std::string_view>& refused) {
  if (elements.size() == 1) return std::string(set);
  std::vector<std::string> all;
  for (const MemberSchema& member : block.members) {
    if (std::ranges::find(refused, member.name) != refused.end()) continue;
    const auto written = Written(member, elements[position][member.name]);
    if (!written) continue;
    const auto same = std::ranges::count_if(
        elements, [&](const Value& element) { return Written(member, element[member.name]) == written; });
    if (same == 1) return fmt::format("{}[{} = {}]", set, member.name, *written);
    all.push_back(fmt::format("{} = {}", member.name, *written));
  }
  return fmt::format("{}[{}]", set, all.empty() ? std::to_string(position) : Join(all, ", "));
}

std::string InElementOfSet(std::string_view set, const BlockSchema& block, std::span<const Value> elements,
                           size_t position, std::string_view rest) {
  const std::string_view first = rest.substr(0, rest.find_first_of(".["));
  return fmt::format("{}.{}", ElementOfSet(set, block, elements, position, {first}), rest);
}

}  // namespace orbisk::tf
