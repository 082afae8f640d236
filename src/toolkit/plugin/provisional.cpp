/*
 * Puts unknown in place of planned values that a later plan, made with more of the configuration
 * known, might swap for prior ones. The walk takes the prior, planned and configured values in
 * step, by member name and by list position. Sets have no positions, so their elements are
 * compared whole, and the prior ones that vanish are used to blur new elements that could still
 * match them.
 */
#include "toolkit/plugin/provisional.h"

#include <set>
#include <unordered_set>

#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {
namespace {

using tf::Value;

// The prior elements of a set that a plan drops. Any new element may yet turn out to be one of them.
class DroppedElements {
 public:
  // `may_keep_set`: suppressors may still keep the whole prior set.
  explicit DroppedElements(bool may_keep_set) : may_keep_set_(may_keep_set) {}

  // Records members at every depth, keyed by address, so equally named members of different blocks
  // stay apart.
  void Add(const Definition& attribute, const Value& value) {
    for (const Value& element : value.Elements()) Add(*attribute.element, element);
    if (!attribute.block) return;
    ForEachMember(attribute, value, [&](const Block::Member& member, const Value& given) {
      if (given.IsZero()) zeros_.emplace(&member, given.IsNull());
      Add(member.second.definition(), given);
    });
  }

  // The new element without the values that would then be different.
  Value Blurred(const Definition& attribute, const Value& value) const {
    if (may_keep_set_ && attribute.suppressor) return Value::Unknown();
    if (value.IsZero()) return value;
    if (attribute.element) {
      return MapElements(attribute, value,
                         [&](const Value& element, const auto&) { return Blurred(*attribute.element, element); });
    }
    if (!attribute.block) return value;
    return MapMembers(attribute, value, [&](const Block::Member& member, const Value& given) {
      // If a dropped element holds "" here and the new one null, the pair (member, false) is found
      // and the member becomes unknown; null against null stays null.
      const bool spelt_otherwise = given.IsZero() && zeros_.contains({&member, !given.IsNull()});
      return spelt_otherwise ? Value::Unknown() : Blurred(member.second.definition(), given);
    });
  }

 private:
  bool may_keep_set_;
  std::set<std::pair<const Block::Member*, bool>> zeros_;  // Each member that holds nothing, and whether as null.
};

Value ProvisionalSet(const Definition& set, const Value& prior, const Value& planned) {
  const bool may_keep_set = prior.Size() == planned.Size() && Uses(set, kSuppressors);
  std::unordered_set<Value> gone(prior.Elements().begin(), prior.Elements().end());
  std::vector<bool> stays;
  for (const Value& element : planned.Elements()) stays.push_back(gone.erase(element) > 0);
  if (gone.empty()) return planned;
  DroppedElements dropped(may_keep_set);
  for (const Value& element : gone) dropped.Add(*set.element, element);
  std::vector<Value> elements;
  for (const Value& element : planned.Elements()) {
    // Each pass adds one element, so elements.size() is the index into stays. With prior {a, b}
    // and planned {a, c}, a stays; c is kept too if wholly known, unless suppressors may yet keep
    // the prior set.
    if (stays[elements.size()] || (element.IsWhollyKnown() && !may_keep_set)) {
      elements.push_back(element);
    } else {
      elements.push_back(may_keep_set && set.suppressor ? Value::Unknown() : dropped.Blurred(*set.element, element));
    }
  }
  return Value::Set(std::move(elements));
}

// `suppressible`: the suppressor of a list around it has yet to see that list with all its values.
Value ProvisionalValue(const Definition& attribute, const Value& prior, const Value& planned, const Value& config,
                       bool suppressible) {
  if (planned.IsUnknown() || planned == prior) return planned;
  // The two differ only in how they spell nothing, such as "" against null, so the later plan may
  // hold either.
  if ((planned.IsZero() || prior.IsNull()) && Same(attribute, prior, planned)) return Value::Unknown();
  const bool by_position = (attribute.block || attribute.kind == Kind::kList) && !prior.IsZero() && !planned.IsZero();
  const bool same_size = prior.Size() == planned.Size();
  // A changed leaf goes unknown here, but blocks and lists of unchanged size are walked on, so
  // that their unchanged parts stay known.
  if (suppressible && !(by_position && same_size)) return Value::Unknown();
  if (attribute.kind == Kind::kSet && !config.IsWhollyKnown()) return ProvisionalSet(attribute, prior, planned);
  if (!by_position) return planned;
  if (attribute.block) {
    return MapMembers(attribute, planned, [&](const Block::Member& member, const Value& value) {
      return ProvisionalValue(member.second.definition(), prior[member.first], value, config[member.first],
                              suppressible);
    });
  }
  // Once set, this holds for everything deeper. A list that grows from 2 elements to 3 does not
  // set it.
  suppressible |= attribute.suppressor && same_size && !config.IsWhollyKnown();
  return MapElements(attribute, planned, [&](const Value& element, const auto& step) {
    // When a list grows from 2 elements to 3, the third has no prior value to fall back on.
    if (prior[step].IsNull()) return element;
    return ProvisionalValue(*attribute.element, prior[step], element, config[step], suppressible);
  });
}

}  // namespace

Value Provisional(const Definition& resource, const Value& prior, const Value& planned, const Value& config) {
  return config.IsWhollyKnown() ? planned : ProvisionalValue(resource, prior, planned, config, /*suppressible=*/false);
}

}  // namespace orbisk::plugin
