/*
 * Words the errors and completes the values for the decoders of both encodings. A walk chains its
 * Trail objects on the stack, each pointing to the step before it, and they become text only when
 * a fault is reported. A block's values are paired with its members by index and found by a search
 * over names, so both rest on the order of block.members.
 */
#include "toolkit/server/conformance.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orbisk::tf {
namespace {

// Recurses outwards and stops at the step below the root. The root has no parent to look at, so it
// must not be passed.
std::string Text(const Trail& trail) {
  std::string step = trail.index ? std::to_string(*trail.index) : std::string(trail.name);
  return trail.parent->parent ? fmt::format("{}.{}", Text(*trail.parent), step) : step;
}

}  // namespace

Error Trail::Fault(std::string_view problem) const {
  return parent ? Errorf("{}: {}", Text(*this), problem) : Error(std::string(problem));
}

Error Trail::Mismatch(const Type& expected, std::string_view found) const {
  // Indexed by Type::Kind, so the order must be that of its enumerators.
  static constexpr std::array kNames{"a string", "a number", "a bool", "a list", "a set", "a map", "an object"};
  return Fault(fmt::format("expected {}, found {}", kNames.at(std::to_underlying(expected.kind)), found));
}

Type ObjectType(const Schema& schema) {
  // An object type carries a block even if the schema has none, as the decoders dereference it.
  return {.kind = Type::Kind::kObject, .object = schema.block ? schema.block : std::make_shared<BlockSchema>()};
}

Value Collection(const Type& type, std::vector<Value> elements) {
  return type.kind == Type::Kind::kSet ? Value::Set(std::move(elements)) : Value::List(std::move(elements));
}

Value Absent(const MemberSchema& member) {
  return member.is_block && member.type.kind != Type::Kind::kObject ? Collection(member.type, {}) : Value();
}

Value CompleteObject(const BlockSchema& block, std::vector<Value> values) {
  std::vector<Value::Member> members;
  members.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    members.emplace_back(block.members[i].name, values[i].IsNull() ? Absent(block.members[i]) : std::move(values[i]));
  }
  return Value::Object(std::move(members));
}

std::optional<size_t> MemberPosition(const BlockSchema& block, std::string_view name) {
  // The binary search needs the members sorted by name.
  const auto found = std::ranges::lower_bound(block.members, name, std::less<>(), &MemberSchema::name);
  if (found == block.members.end() || found->name != name) return std::nullopt;
  return found - block.members.begin();
}

std::optional<size_t> MemberPosition(const BlockSchema& block, std::string_view name, size_t expected) {
  // After the last member, `expected` is the size, hence the bound.
  if (expected < block.members.size() && block.members[expected].name == name) return expected;
  return MemberPosition(block, name);
}

}  // namespace orbisk::tf
