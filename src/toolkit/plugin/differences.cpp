/*
 * Compares a resource's prior value with a new one in two separate walks. WithoutSuppressed builds
 * the value to plan, in which a difference that a suppressor dismisses gives way to the prior
 * value. RequiresReplace collects the paths of the changes that force a new object. Both go down
 * objects and lists member by member, and pair the elements of a set by matching instead of by
 * position.
 */
#include "toolkit/plugin/differences.h"

#include <algorithm>
#include <map>

#include "toolkit/plugin/sets.h"
#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {
namespace {

using tf::Value;

// One element before and after; null on the side that lacks it.
struct ElementChange {
  Value prior;
  Value wanted;
  // Counts in the wanted set, or in the prior one for an element that is gone, so two changes may
  // have the same position.
  size_t position;
};

// The wanted elements in their order, then those that are gone.
std::vector<ElementChange> PairSetElements(const Definition& set, const Value& prior, const Value& wanted) {
  // With prior {a, b} and wanted {b, c}, where only b matches, this gives (b, b, 0), (null, c, 1)
  // and then (a, null, 0).
  std::vector<ElementChange> changes;
  std::vector<bool> stays(prior.Size());
  for (const std::optional<size_t> match : MatchElements(set, wanted.Elements(), prior.Elements())) {
    if (match) stays[*match] = true;
    // One change is added for each wanted element, so the size so far is the index of the current
    // one.
    changes.push_back({match ? prior[*match] : Value(), wanted[changes.size()], changes.size()});
  }
  for (size_t i = 0; i < stays.size(); ++i) {
    if (!stays[i]) changes.push_back({prior[i], {}, i});
  }
  return changes;
}

// Whether it holds an unknown value that comes from the configuration, rather than from its object being new.
bool AwaitsConfiguration(const Definition& attribute, const Value& value) {
  if (value.IsWhollyKnown()) return false;
  // An unknown in a computed attribute may be a value still to come from the provider, so it does
  // not count, even if the attribute is optional too.
  if (value.IsUnknown()) return !attribute.computed;
  if (attribute.kind == Kind::kMap) return true;
  bool awaits = false;
  for (const Value& element : value.Elements()) awaits = awaits || AwaitsConfiguration(*attribute.element, element);
  if (!attribute.block) return awaits;
  ForEachMember(attribute, value, [&](const Block::Member& member, const Value& given) {
    awaits = awaits || AwaitsConfiguration(member.second.definition(), given);
  });
  return awaits;
}

// An entry that is null is there all the same, and reads as zero.
bool HasEntry(const Value& map, const std::string& key) {
  // Relies on the members of a value being sorted by name.
  return std::ranges::binary_search(map.Members(), key, {}, &Value::Member::first);
}

// A value of the resource, with the suppressor that is in force there.
struct Place {
  const Definition& attribute;
  std::string key;
  const Suppressor* suppressor = nullptr;

  // Keys grow with dots, as in "rule.0.port", and the resource itself has the empty key. An inner
  // attribute without a suppressor inherits the one in force around it.
  Place Inner(const Definition& inner, std::string_view step) const {
    return {inner, key.empty() ? std::string(step) : fmt::format("{}.{}", key, step),
            inner.suppressor ? &inner.suppressor : suppressor};
  }
  Place Element(size_t position) const { return Inner(*attribute.element, std::to_string(position)); }
};

struct Planned {
  Value value;
  // Can be false although the value is not the prior one, as with a written zero that Plan lets
  // stand.
  bool changed = false;
};

// Plan picks the method for the kind of value, and those methods call Plan again for what is
// inside. The view is held by reference and must outlive the object.
class Suppression {
 public:
  Suppression(const ResourceView& view, bool creating) : view_(view), creating_(creating) {}

  Planned Plan(const Place& place, const Value& prior, const Value& wanted) const {
    const Definition& attribute = place.attribute;
    // A suppressor compares texts, and an unknown value has none yet, so it is planned as a
    // change.
    if (wanted.IsUnknown()) return {wanted, true};
    if (attribute.block) return PlanObject(place, prior, wanted);
    if (creating_ ? !IsConfigured(attribute, wanted) : Same(attribute, prior, wanted)) {
      // A zero that the user wrote stays as written; any other null or zero is not worth a line in the plan.
      return {wanted.IsZero() && !wanted.IsNull() ? wanted : prior};
    }
    // With no suppressor here or beneath, nothing inside could be dismissed, so a change to or
    // from zero is taken whole.
    if (!MaySuppress(place) && (prior.IsZero() || wanted.IsZero())) return {wanted, true};
    if (attribute.kind == Kind::kList) return PlanList(place, prior, wanted);
    if (attribute.kind == Kind::kSet) return PlanSet(place, prior, wanted);
    if (attribute.kind == Kind::kMap) return PlanMap(place, prior, wanted);
    return IsSuppressed(place, place.key, prior, wanted) ? Planned{prior} : Planned{wanted, true};
  }

 private:
  static bool MaySuppress(const Place& place) { return place.suppressor || Uses(place.attribute, kSuppressors); }

  bool IsSuppressed(const Place& place, std::string_view key, const Value& prior, const Value& wanted) const {
    if (!place.suppressor || wanted.IsUnknown()) return false;
    // As values, since a text can be megabytes long and sharing it is free.
    const auto as_text = [](const Value& value) {
      return value.kind() == Value::Kind::kString ? value : Value(value.Text());
    };
    const Value old_text = as_text(prior);
    const Value new_text = as_text(wanted);
    return (*place.suppressor)({key, old_text.String(), new_text.String(), view_});
  }

  bool KeepsCount(const Place& place, const Value& prior, const Value& wanted) const {
    if (prior.Size() == wanted.Size()) return true;
    const auto count = [](const Value& collection) { return collection.IsNull() ? Value() : Value(collection.Size()); };
    // From 2 elements to 4, this looks at those with index 2 and 3. When the collection shrinks
    // the span is empty, and the suppressor alone decides.
    const auto added = wanted.Elements().subspan(std::min(prior.Size(), wanted.Size()));
    const auto awaits = [&](const Value& element) { return AwaitsConfiguration(*place.attribute.element, element); };
    // The suppressor is asked about the count under a key such as "rule.#". An added element that
    // still waits for the configuration counts as a change without asking.
    return std::ranges::none_of(added, awaits) && IsSuppressed(place, place.key + ".#", count(prior), count(wanted));
  }

  Planned PlanObject(const Place& place, const Value& prior, const Value& wanted) const {
    // Without suppressors, an object that appears or disappears is planned as wanted, with no look
    // at its members.
    if (!MaySuppress(place) && (prior.IsNull() || wanted.IsNull())) return {wanted, prior != wanted};
    bool changed = false;
    Value object = MapMembers(place.attribute, wanted, [&](const Block::Member& member, const Value& given) {
      const Definition& definition = member.second.definition();
      // What is computed comes and goes with its object, and is no difference of its own.
      if (definition.computed && wanted.IsNull()) return prior[member.first];
      if (definition.computed && prior.IsNull() && given.IsUnknown()) return given;
      Planned planned = Plan(place.Inner(definition, member.first), prior[member.first], given);
      changed |= planned.changed;
      return planned.value;
    });
    return {std::move(object), changed};
  }

  Planned PlanList(const Place& place, const Value& prior, const Value& wanted) const {
    bool changed = !KeepsCount(place, prior, wanted);
    // A dismissed change of count keeps the prior length: from 2 elements to 3, the third is left
    // out even if another element changes. Otherwise the wanted length applies.
    std::vector<Value> elements(changed ? wanted.Size() : prior.Size());
    for (size_t i = 0; i < elements.size(); ++i) {
      Planned planned = Plan(place.Element(i), prior[i], wanted[i]);
      changed |= planned.changed;
      elements[i] = std::move(planned.value);
    }
    // Where both are empty the wanted one is returned, so that null and an empty list stay as the
    // configuration has them.
    if (!changed) return {wanted.Size() == 0 && prior.Size() == 0 ? wanted : prior};
    return {Value::List(std::move(elements)), true};
  }

  Planned PlanSet(const Place& place, const Value& prior, const Value& wanted) const {
    const std::vector<ElementChange> changes = PairSetElements(place.attribute, prior, wanted);
    const auto is_kept = [&](const ElementChange& change) {
      return !Plan(place.Element(change.position), change.prior, change.wanted).changed;
    };
    // A set is kept whole or not at all. One element that differs beyond suppression is enough to
    // plan the wanted elements, including those that a suppressor would have dismissed.
    if (MaySuppress(place) && KeepsCount(place, prior, wanted) && std::ranges::all_of(changes, is_kept)) {
      return {wanted.Size() == 0 && prior.Size() == 0 ? wanted : prior};
    }
    // Terraform shows an element as replaced if so much as a null in it becomes a zero.
    std::vector<Value> elements;
    // The elements that are gone come last in `changes`, so taking as many as are wanted leaves
    // them out.
    for (const ElementChange& change : std::span(changes).first(wanted.Size())) {
      const bool same = !change.prior.IsNull() && Same(*place.attribute.element, change.prior, change.wanted);
      elements.push_back(same ? change.prior : change.wanted);
    }
    return {wanted.IsNull() ? wanted : Value::Set(std::move(elements)), true};
  }

  Planned PlanMap(const Place& place, const Value& prior, const Value& wanted) const {
    std::map<std::string, Value> entries(wanted.Members().begin(), wanted.Members().end());
    // Adds the names that only the prior map has, with null, so that the loop also sees removed
    // entries.
    for (const auto& [name, value] : prior.Members()) entries.try_emplace(name);
    std::vector<Value::Member> planned;
    for (const auto& [name, value] : entries) {
      const Place entry = place.Inner(*place.attribute.element, name);
      const Value& before = prior[name];
      // An entry on one side only goes straight to its suppressor. From {a: 1, b: 2} to {a: 1}, b
      // is dropped, unless the suppressor dismisses its removal and b stays 2.
      const Value kept = !before.IsNull() && !value.IsNull()             ? Plan(entry, before, value).value
                         : IsSuppressed(entry, entry.key, before, value) ? before
                                                                         : value;
      // Null means the entry is gone, except where the wanted map itself names it with null.
      if (!kept.IsNull() || (value.IsNull() && HasEntry(wanted, name))) planned.emplace_back(name, kept);
    }
    const Value map = planned.empty() && wanted.IsNull() ? wanted : Value::Object(std::move(planned));
    return {map, !Same(place.attribute, prior, map)};
  }

  const ResourceView& view_;
  bool creating_;
};

// Declared ahead because it and ForcesReplacementAsWhole call each other.
void FindReplacements(const Definition& attribute, const Value& prior, const Value& planned, const tf::Path& path,
                      std::vector<tf::Path>& found);

// Terraform cannot point into a set or at what is unknown, so these count as one attribute.
bool ForcesReplacementAsWhole(const Definition& attribute, const Value& prior, const Value& planned) {
  if (attribute.force_new || planned.IsUnknown() || attribute.kind == Kind::kMap) return true;
  if (attribute.kind != Kind::kSet) return false;
  std::vector<tf::Path> inside;
  for (const ElementChange& change : PairSetElements(attribute, prior, planned)) {
    // The paths are relative to the element and serve only to show that something was found, so
    // the search ends with the first.
    if (inside.empty()) FindReplacements(*attribute.element, change.prior, change.wanted, {}, inside);
  }
  return !inside.empty();
}

void FindReplacements(const Definition& attribute, const Value& prior, const Value& planned, const tf::Path& path,
                      std::vector<tf::Path>& found) {
  if (!Uses(attribute, kForceNew) || Same(attribute, prior, planned)) return;
  // A condition that declines also ends the search beneath this attribute.
  if (attribute.force_new_if && !attribute.force_new_if(prior, planned)) return;
  if (ForcesReplacementAsWhole(attribute, prior, planned)) {
    found.push_back(path);
  } else if (attribute.block) {
    ForEachMember(attribute, planned, [&](const Block::Member& member, const Value& value) {
      FindReplacements(member.second.definition(), prior[member.first], value, path.Attribute(member.first), found);
    });
  } else if (attribute.kind == Kind::kList) {
    // Runs to the longer length, so an added or removed element is compared with null.
    for (size_t i = 0; i < std::max(prior.Size(), planned.Size()); ++i) {
      FindReplacements(*attribute.element, prior[i], planned[i], path.Index(static_cast<int64_t>(i)), found);
    }
  }
}

}  // namespace

Value WithoutSuppressed(const Definition& resource, const Value& prior, const Value& wanted, const ResourceView& view) {
  // A null prior value means that the resource is being created.
  return Suppression(view, prior.IsNull()).Plan({resource}, prior, wanted).value;
}

std::vector<tf::Path> RequiresReplace(const Definition& resource, const Value& prior, const Value& planned) {
  // Stays empty when no change forces a replacement.
  std::vector<tf::Path> found;
  FindReplacements(resource, prior, planned, {}, found);
  return found;
}

}  // namespace orbisk::plugin
