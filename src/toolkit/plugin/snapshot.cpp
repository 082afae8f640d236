/*
 * Finds values by dotted key inside a resource and keeps pending writes apart from the object they
 * replace parts of. Locate takes one step off the key at each level and goes down the schema and
 * the value together. Conform checks the types of a loose value before it stores it, because the
 * storing step relies on them. Snapshot reads through Current, which prefers a write to the
 * original object, and keeps the zero-filled form of an attribute until that attribute is written
 * again.
 */
#include "toolkit/plugin/snapshot.h"

#include <array>

#include "base/text.h"
#include "toolkit/plugin/sets.h"
#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {
namespace {

using tf::Value;

// A key's first step, and the rest.
std::pair<std::string_view, std::string_view> SplitKey(std::string_view key) {
  // For example, "rule.0.port" gives "rule" and "0.port", while "rule" alone gives an empty rest,
  // which ends the walk in Locate.
  const size_t dot = key.find('.');
  if (dot == std::string_view::npos) return {key, {}};
  return {key.substr(0, dot), key.substr(dot + 1)};
}

// An unknown collection has an unknown count, so it is passed on as it is. The definition is
// static because Located only points to it.
Located LocateCount(const Value& collection) {
  static const Attribute count = Int();
  return {&count.definition(), collection.IsUnknown() ? collection : Value(collection.Size())};
}

// A list passes for a set and the other way round. Maps and objects share one representation, so
// both kinds leave the switch for the last check.
bool HasType(Kind kind, const Value& value) {
  switch (kind) {
    case Kind::kString:
      return value.kind() == Value::Kind::kString;
    case Kind::kInt:
      return value.IsWholeNumber();
    case Kind::kFloat:
      return value.kind() == Value::Kind::kNumber;
    case Kind::kBool:
      return value.kind() == Value::Kind::kBool;
    case Kind::kList:
    case Kind::kSet:
      return value.kind() == Value::Kind::kList || value.kind() == Value::Kind::kSet;
    case Kind::kMap:
    case Kind::kObject:
      break;
  }
  return value.kind() == Value::Kind::kObject;
}

// What is wrong with a value, and at which key below it.
struct Misfit {
  std::string key;
  std::string problem;
};

// Goes depth first and stops at the first misfit. On the way back each level puts its own step in
// front, so a bad port in the first element ends up with the key ".0.port".
std::optional<Misfit> FindMisfit(const Definition& attribute, const Value& value) {
  // Indexed by the number of the Kind, so the order here must follow the order of the enumeration.
  static constexpr std::array kExpected{"a string", "a whole number", "a number", "a bool",
                                        "a list",   "a set",          "a map",    "an object"};
  if (value.IsNull() || value.IsUnknown()) return std::nullopt;
  if (!HasType(attribute.kind, value)) {
    return Misfit{.problem = fmt::format("expected {}", kExpected[static_cast<size_t>(attribute.kind)])};
  }
  const auto below = [](const auto& step, const Misfit& misfit) {
    return Misfit{fmt::format(".{}{}", step, misfit.key), misfit.problem};
  };
  for (size_t i = 0; i < value.Elements().size(); ++i) {
    if (const auto misfit = FindMisfit(*attribute.element, value[i])) return below(i, *misfit);
  }
  for (const auto& [name, given] : value.Members()) {
    const Block::Member* member = attribute.block ? attribute.block->definition().Find(name) : nullptr;
    // Only an object with a block has a fixed set of names. The entries of a map may have any name
    // and are checked against the element's definition.
    if (attribute.block && !member) return below(name, {.problem = "no such attribute"});
    const auto misfit = FindMisfit(member ? member->second.definition() : *attribute.element, given);
    if (misfit) return below(name, *misfit);
  }
  return std::nullopt;
}

// Expects a value in which FindMisfit found nothing. Unknown parts stay unknown, and null parts
// become zero at every depth.
Value Stored(const Definition& attribute, const Value& loose) {
  if (loose.IsUnknown()) return loose;
  if (loose.IsNull()) return Zero(attribute);
  if (attribute.block) {
    return MapMembers(attribute, loose, [](const Block::Member& member, const Value& given) {
      return Stored(member.second.definition(), given);
    });
  }
  if (!attribute.element) return loose;
  const auto store = [&](const Value& element, const auto&) { return Stored(*attribute.element, element); };
  // Repeats are looked for after the elements are stored, so that hashes are taken of the
  // filled-in form.
  return WithoutRepeats(attribute, MapElements(attribute, loose, store));
}

}  // namespace

Located Locate(const Definition& attribute, const Value& value, std::string_view key) {
  if (key.empty()) return {&attribute, value};
  const auto [step, rest] = SplitKey(key);
  if (attribute.block) {
    const Block::Member* member = attribute.block->definition().Find(step);
    return member ? Locate(member->second.definition(), value[step], rest) : Located();
  }
  if (!attribute.element) return {};
  // Comes before the map case, so "#" on a map gives its size and never an entry of that name.
  if (key == "#") return LocateCount(value);
  if (attribute.kind == Kind::kMap) {
    // The key of a plain entry may have dots of its own.
    if (!attribute.element->element) return {attribute.element.get(), value[key]};
    return Locate(*attribute.element, value[step], rest);
  }
  const Result<int64_t> index = ParseInt(step);
  // A step that is not a number, or is negative, counts as a key outside the schema. A negative
  // one must not reach the cast, which would turn it into a huge position.
  return index.ok() && *index >= 0 ? Locate(*attribute.element, value[static_cast<size_t>(*index)], rest) : Located();
}

Result<Value> Conform(const Definition& resource, std::string_view name, const Value& value) {
  const Block::Member* member = resource.block->definition().Find(name);
  if (!member) return Errorf("{}: no such attribute", name);
  const Definition& attribute = member->second.definition();
  if (const auto misfit = FindMisfit(attribute, value)) return Errorf("{}{}: {}", name, misfit->key, misfit->problem);
  // Null for the whole attribute stays null, whereas Stored would turn it into zero.
  return value.IsNull() ? value : Stored(attribute, value);
}

Value Overlaid(const Definition& resource, const Value& object, const Writes& writes) {
  // A null resource goes on even without writes, so that the caller still gets an object with its
  // members.
  if (writes.empty() && !object.IsNull()) return object;
  return MapMembers(resource, object, [&](const Block::Member& member, const Value& value) {
    const auto written = writes.find(member.first);
    return written == writes.end() ? value : written->second;
  });
}

Value Snapshot::Get(std::string_view key) const {
  if (key.empty()) {
    // Each member goes through Get by its own name, so writes, zeros and the cache apply to the
    // whole object as well.
    return MapMembers(resource_, {}, [&](const Block::Member& member, const Value&) { return Get(member.first); });
  }
  const auto [name, rest] = SplitKey(key);
  const Block::Member* member = resource_.block->definition().Find(name);
  if (!member) return {};
  auto filled = filled_.find(name);
  if (filled == filled_.end()) {
    // The cache holds views as keys, so it takes the name from the schema, which must outlive the
    // snapshot, and not from the caller's key.
    filled = filled_.emplace(member->first, Filled(member->second.definition(), Current(name))).first;
  }
  const Located found = Locate(member->second.definition(), filled->second, rest);
  // The attribute is already filled, so null here means an absent place, such as a position past
  // the end of a list. It reads as zero if the schema has the key.
  return found.attribute && found.value.IsNull() ? Zero(*found.attribute) : found.value;
}

// Looks at the current value and not at the filled one, in which unknowns have already become
// zero. An undeclared name counts as known.
bool Snapshot::IsKnown(std::string_view key) const {
  if (key.empty()) return Overlaid(resource_, object_, writes_).IsWhollyKnown();
  const auto [name, rest] = SplitKey(key);
  const Block::Member* member = resource_.block->definition().Find(name);
  return !member || Locate(member->second.definition(), Current(name), rest).value.IsWhollyKnown();
}

void Snapshot::Write(std::string_view name, Value value) {
  // The filled form was made from the value being replaced, and the next Get would return it if it
  // stayed.
  filled_.erase(name);
  writes_.insert_or_assign(std::string(name), std::move(value));
}

const Value& Snapshot::Current(std::string_view name) const {
  const auto written = writes_.find(name);
  // What counts is that the name was written, not what was written: a written null also hides the
  // original value.
  return written == writes_.end() ? object_[name] : written->second;
}

}  // namespace orbisk::plugin
