/*
 * Pairs the elements of one set with those of another, though an element may leave computed
 * members for the provider to fill. Elements are grouped by the members they leave open; for each
 * group the free candidates are indexed by an identity that omits those members, and each element
 * takes the first candidate that agrees. Where the identity is too coarse, a full comparison
 * decides, which calls the matching again for nested sets. A set with its own hash is matched by
 * that hash alone.
 */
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

bool IsOpen(const Definition& member, const Value& value) { return member.computed && !IsConfigured(member, value); }

struct ComputedMembers {
  OpenMembers open;
  OpenMembers given;

  // Whether one nested block gives a member that another leaves open.
  bool Overlap() const {
    // Members are compared by address, which works because all elements share one block
    // definition. If one nested rule gives "id" and another leaves it open, the identity drops
    // "id" from both, and only Fits can tell whether the given one agrees.
    return std::ranges::any_of(given, [&](const Block::Member* member) { return open.contains(member); });
  }
};

void Collect(const Definition& attribute, const Value& value, ComputedMembers& found) {
  if (!Uses(attribute, kComputed)) return;
  for (const Value& element : value.Elements()) Collect(*attribute.element, element, found);
  if (!attribute.block) return;
  ForEachMember(attribute, value, [&](const Block::Member& member, const Value& given) {
    const Definition& definition = member.second.definition();
    // Nothing below an open member is collected, as the whole of it is left out.
    if (IsOpen(definition, given)) {
      found.open.insert(&member);
    } else {
      if (definition.computed) found.given.insert(&member);
      Collect(definition, given, found);
    }
  });
}

// Unknown values stay, so that they match nothing in a prior state.
Value WithoutOpen(const Definition& attribute, const Value& value, const OpenMembers& open) {
  if (value.IsUnknown()) return value;
  if (attribute.block) {
    return MapMembers(attribute, value, [&](const Block::Member& member, const Value& given) {
      // Null takes the place of an open member, in elements and candidates alike, so that a value
      // the provider filled in does not keep them apart.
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

// Whether the candidate holds all that is given. An identity cannot tell: it leaves an open member out of every nested
// block, also of those that give it.
bool Fits(const Definition& attribute, const Value& given, const Value& candidate) {
  // Without computed members beneath there is nothing to leave out, and a plain comparison will
  // do.
  if (!Uses(attribute.element ? *attribute.element : attribute, kComputed)) return Same(attribute, candidate, given);
  if (given.IsUnknown()) return false;
  bool fits = true;
  if (attribute.block) {
    ForEachMember(attribute, given, [&](const Block::Member& member, const Value& value) {
      const Definition& definition = member.second.definition();
      fits = fits && (IsOpen(definition, value) || Fits(definition, value, candidate[member.first]));
    });
    return fits;
  }
  if (!attribute.element) return Same(attribute, candidate, given);
  if (given.Size() != candidate.Size()) return false;
  if (attribute.kind == Kind::kSet) {
    // The sizes are equal by now and no candidate is taken twice, so a match for each given
    // element means that none is left over.
    return std::ranges::all_of(MatchElements(attribute, given.Elements(), candidate.Elements()),
                               &std::optional<size_t>::has_value);
  }
  for (size_t i = 0; i < given.Elements().size(); ++i) fits = fits && Fits(*attribute.element, given[i], candidate[i]);
  return fits;
}

// Elements that leave the same members open can be looked up in one index.
struct Group {
  OpenMembers open;
  std::vector<size_t> positions;
  bool identity_suffices = true;
};

// The most exacting groups come first, so that a looser one does not take their only match.
std::vector<Group> GroupByOpenMembers(const Definition& set, std::span<const Value> elements) {
  std::vector<Group> groups;
  std::map<OpenMembers, size_t> group_of;
  for (size_t i = 0; i < elements.size(); ++i) {
    ComputedMembers computed;
    if (!set.hash) Collect(*set.element, elements[i], computed);
    const auto [entry, is_new] = group_of.try_emplace(computed.open, groups.size());
    if (is_new) groups.push_back({.open = computed.open});
    // One element with an overlap makes the whole group go through Fits.
    groups[entry->second].identity_suffices &= !computed.Overlap();
    groups[entry->second].positions.push_back(i);
  }
  // Given {a, id 1} and {a} against candidates {a, id 1} and {a, id 2}, the first must choose
  // before the second, which would take either. Sorting waits until the loop is done, since
  // group_of holds positions in the unsorted list.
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
    // Goes backwards so that the lowest position ends up last in each list; the search from the
    // end then takes the earliest candidate first. The index is rebuilt for each group, because
    // the identity depends on what the group leaves open.
    for (size_t i = candidates.size(); i-- > 0;) {
      if (!taken[i]) free[Identity(set, candidates[i], group.open)].push_back(i);
    }
    for (const size_t position : group.positions) {
      std::vector<size_t>& alike = free[Identity(set, elements[position], group.open)];
      const auto match = std::find_if(alike.rbegin(), alike.rend(), [&](size_t candidate) {
        return group.identity_suffices || Fits(*set.element, elements[position], candidates[candidate]);
      });
      if (match == alike.rend()) continue;
      matches[position] = *match;
      taken[*match] = true;
      // A reverse iterator's base is one past its element, so the next one's base is the match
      // itself. Erasing it keeps the rest of this group off it, as `taken` does for later groups.
      alike.erase(std::next(match).base());
    }
  }
  return matches;
}

// For a set, entry i answers element i of the collection, and is null where nothing matches. Other
// kinds pair by position or key already. The result is a list because its order matters and nulls
// may repeat.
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
    // The first of equal elements stays. One that is not wholly known is kept without being hashed
    // or remembered, since its identity is not settled yet.
    if (!element.IsWhollyKnown() || seen.insert(Identity(attribute, element, {})).second) distinct.push_back(element);
  }
  return Value::Set(std::move(distinct));
}

}  // namespace orbisk::plugin
