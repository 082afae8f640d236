#include "toolkit/plugin/sets.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {
namespace {

using tf::Value;

// The computed members, at any depth, whose values an element leaves to the provider.
using OpenMembers = std::set<const Block::Member*>;

void CollectOpen(const Definition& attribute, const Value& value, OpenMembers& open) {
  if (!Uses(attribute, kComputed)) return;
  for (const Value& element : value.Elements()) CollectOpen(*attribute.element, element, open);
  if (!attribute.block) return;
  ForEachMember(attribute, value, [&](const Block::Member& member, const Value& given) {
    const Definition& definition = member.second.definition();
    if (definition.computed && !IsConfigured(definition, given)) {
      open.insert(&member);
    } else {
      CollectOpen(definition, given, open);
    }
  });
}

// Unknown values stay, so that they match nothing in a prior state.
Value WithoutOpen(const Definition& attribute, const Value& value, const OpenMembers& open) {
  if (value.IsUnknown()) return value;
  if (attribute.block) {
    return MapMembers(attribute, value, [&](const Block::Member& member, const Value& given) {
      return open.contains(&member) ? Value() : WithoutOpen(member.second.definition(), given, open);
    });
  }
  if (!attribute.element) return Filled(attribute, value);
  return MapElements(attribute, value,
                     [&](const Value& element, const auto&) { return WithoutOpen(*attribute.element, element, open); });
}

Value Identity(const Definition& set, const Value& element, const OpenMembers& open) {
  return set.hash ? Value(set.hash(Filled(*set.element, element))) : WithoutOpen(*set.element, element, open);
}

// Elements that leave the same members open can be looked up in one index.
struct Group {
  OpenMembers open;
  std::vector<size_t> positions;
};

// The most exacting groups come first, so that a looser one does not take their only match.
std::vector<Group> GroupByOpenMembers(const Definition& set, std::span<const Value> elements) {
  std::vector<Group> groups;
  std::map<OpenMembers, size_t> group_of;
  for (size_t i = 0; i < elements.size(); ++i) {
    OpenMembers open;
    if (!set.hash) CollectOpen(*set.element, elements[i], open);
    const auto [entry, is_new] = group_of.try_emplace(open, groups.size());
    if (is_new) groups.push_back({.open = std::move(open)});
    groups[entry->second].positions.push_back(i);
  }
  std::ranges::stable_sort(groups, {}, [](const Group& group) { return group.open.size(); });
  return groups;
}

}  // namespace

std::vector<std::optional<size_t>> MatchElements(const Definition& set, std::span<const Value> elements,
                                                 std::span<const Value> candidates) {
  std::vector<std::optional<size_t>> matches(elements.size());
  if (candidates.empty()) return matches;
  std::vector<bool> taken(candidates.size());
  for (const Group& group : GroupByOpenMembers(set, elements)) {
    std::unordered_map<Value, std::vector<size_t>> free;
    for (size_t i = candidates.size(); i-- > 0;) {
      if (!taken[i]) free[Identity(set, candidates[i], group.open)].push_back(i);
    }
    for (const size_t position : group.positions) {
      const auto found = free.find(Identity(set, elements[position], group.open));
      if (found == free.end() || found->second.empty()) continue;
      matches[position] = found->second.back();
      taken[found->second.back()] = true;
      found->second.pop_back();
    }
  }
  return matches;
}

Value Counterparts(const Definition& attribute, const Value& collection, const Value& other) {
  if (attribute.kind != Kind::kSet) return other;
  std::vector<Value> counterparts;
  for (const std::optional<size_t> match : MatchElements(attribute, collection.Elements(), other.Elements())) {
    counterparts.push_back(match ? other[*match] : Value());
  }
  return Value::List(std::move(counterparts));
}

Value WithoutRepeats(const Definition& attribute, const Value& collection) {
  if (!attribute.hash) return collection;
  std::unordered_set<Value> seen;
  std::vector<Value> distinct;
  for (const Value& element : collection.Elements()) {
    if (!element.IsWhollyKnown() || seen.insert(Identity(attribute, element, {})).second) distinct.push_back(element);
  }
  return Value::Set(std::move(distinct));
}

}  // namespace orbisk::plugin
