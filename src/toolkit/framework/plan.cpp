/*
 * Computes a planned object by walking the schema alongside the configuration and the prior state.
 * A trial pass without modifiers shows whether anything would differ from the prior state; a
 * second pass then builds the real plan and runs the modifiers. Nested list blocks are paired with
 * stored ones by position, set blocks by comparing what was configured. During the walk, modifiers
 * add their failures and replacement paths to the planner's outcome.
 */
#include "toolkit/framework/plan.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace orbisk::framework {
namespace {

using tf::Value;

template <class F>
Value MapAttributes(const Shape& shape, F value_of) {
  std::vector<Value::Member> members;
  members.reserve(shape.block.attributes.size());
  for (const Attribute& attribute : shape.block.attributes) {
    members.emplace_back(attribute.published.name, value_of(attribute));
  }
  return Value::Object(std::move(members));
}

// Leaves out what the provider may have filled in, so that an element hashes alike in configuration and state.
size_t ConfiguredHash(const Shape& shape, const Value& value) {
  if (value.IsNull() || value.IsUnknown()) return 0;
  size_t hash = 0;
  // Addition ignores order, as a set needs; lists holding the same blocks in another order hash
  // alike too.
  for (const Value& element : value.Elements()) hash += ConfiguredHash(*shape.element, element);
  for (const Attribute& attribute : shape.block.attributes) {
    if (attribute.published.computed) continue;
    const Value& member = value[attribute.published.name];
    const size_t of_member = attribute.published.is_block ? ConfiguredHash(*attribute.shape, member) : member.Hash();
    // Mixing before each member makes the hash depend on which attribute holds a value, so members
    // must be visited in the same table order on both sides.
    hash = (hash ^ (hash >> 29) ^ of_member) * 0x9e3779b97f4a7c15;
  }
  return hash;
}

// The computed attributes whose values a configured block leaves to the provider.
using Open = std::vector<const Attribute*>;

// The pointers refer into the shape, which must outlive them, and are compared by address. An
// attribute with a default is not open, because its value is settled without the provider.
Open OpenAttributes(const Shape& shape, const Value& config) {
  Open open;
  for (const Attribute& attribute : shape.block.attributes) {
    const bool unset = config[attribute.published.name].IsNull() && attribute.default_value.IsNull();
    if (attribute.published.computed && unset) open.push_back(&attribute);
  }
  return open;
}

// Equal for a configured block and the stored one that came from it.
Value Identity(const Shape& shape, const Open& open, const Value& block) {
  return MapAttributes(shape, [&](const Attribute& attribute) -> Value {
    const Value& member = block[attribute.published.name];
    if (attribute.published.is_block) return ConfiguredHash(*attribute.shape, member);
    // Nulling open attributes on both sides removes the provider's values from the comparison:
    // configured {size 10, id null} and stored {size 10, id "a"} both become {size 10, id null}.
    if (std::ranges::count(open, &attribute) != 0) return {};
    return member.IsNull() ? attribute.default_value : member;
  });
}

// For each configured block of a set, the stored one that it continues, or null. Blocks that leave less open choose
// first, so that a vaguer one does not take their match.
std::vector<Value> MatchStored(const Shape& element, const Value& prior, const Value& config) {
  // The key starts with the number of open attributes, so the ordered map visits the most specific
  // blocks first. With stored {a, id 1} and {a, id 2}, a configured {a, id 2} takes the second
  // before a bare {a} takes what is left.
  std::map<std::pair<size_t, Open>, std::vector<size_t>> groups;
  for (size_t i = 0; i < config.Size(); ++i) {
    const Open open = OpenAttributes(element, config[i]);
    groups[{open.size(), open}].push_back(i);
  }

  std::vector<Value> matches(config.Size());
  std::vector<Value> stored(prior.Elements().begin(), prior.Elements().end());
  for (const auto& [key, positions] : groups) {
    // Rebuilt for each group because identity depends on which attributes are open. The pointers
    // stay valid since `stored` is never resized.
    std::unordered_multimap<Value, Value*> free;
    for (Value& block : stored) {
      if (!block.IsNull()) free.emplace(Identity(element, key.second, block), &block);
    }
    for (const size_t i : positions) {
      // Extracting removes a single entry, so identical configured blocks take different stored
      // ones. The swap leaves null behind, which marks the block as taken for later groups.
      if (const auto found = free.extract(Identity(element, key.second, config[i])))
        std::swap(matches[i], *found.mapped());
    }
  }
  return matches;
}

// Works from the configuration rather than from Terraform's proposal, in whose sets a block can no longer be traced
// to the configured one.
class Planner {
 public:
  struct Pass {
    bool creating = false;
    bool recompute = false;  // Otherwise computed attributes keep their stored values.
    bool modify = false;
  };

  explicit Planner(Pass pass) : pass_(pass) {}

  // Moves the outcome out, so a planner serves one run.
  tf::Outcome Run(const Shape& shape, const Value& prior, const Value& config) && {
    outcome_.state = PlanBlock(shape, prior, config, {});
    return std::move(outcome_);
  }

 private:
  Value PlanBlock(const Shape& shape, const Value& prior, const Value& config, const tf::Path& path) {
    // Nothing inside such a block is planned, and no modifiers run there.
    if (config.IsNull() || config.IsUnknown()) return config;
    if (shape.kind == Shape::Kind::kList) return PlanList(*shape.element, prior, config, path);
    if (shape.kind == Shape::Kind::kSet) return PlanSet(*shape.element, prior, config, path);
    return MapAttributes(shape, [&](const Attribute& attribute) {
      const std::string& name = attribute.published.name;
      return PlanAttribute(attribute, {.path = path.Attribute(name),
                                       .config = config[name],
                                       .state = prior[name],
                                       .creating = pass_.creating,
                                       .new_object = prior.IsNull()});
    });
  }

  Value PlanList(const Shape& element, const Value& prior, const Value& config, const tf::Path& path) {
    std::vector<Value> blocks;
    for (size_t i = 0; i < config.Size(); ++i) {
      // Pairing is by index: after x is inserted before stored a and b, x is planned against a,
      // and a against b.
      blocks.push_back(PlanBlock(element, prior[i], config[i], path.Index(static_cast<int64_t>(i))));
    }
    return Value::List(std::move(blocks));
  }

  Value PlanSet(const Shape& element, const Value& prior, const Value& config, const tf::Path& path) {
    // Results line up with the configured positions, so each slot holds the prior block until its
    // plan overwrites it.
    std::vector<Value> blocks = MatchStored(element, prior, config);
    for (size_t i = 0; i < blocks.size(); ++i) {
      blocks[i] = PlanBlock(element, blocks[i], config[i], path.SetElement(static_cast<int64_t>(i)));
    }
    return Value::Set(std::move(blocks));
  }

  Value PlanAttribute(const Attribute& attribute, AttributePlan planned) {
    // For a nested block this has already run the inner modifiers, so the block's own modifiers
    // see their results.
    planned.plan = Wanted(attribute, planned);
    if (pass_.modify) RunModifiers(attribute, planned);
    return std::move(planned.plan);
  }

  Value Wanted(const Attribute& attribute, const AttributePlan& given) {
    if (attribute.published.is_block) return PlanBlock(*attribute.shape, given.state, given.config, given.path);
    // An unknown configured value is not null and passes through here; an unset attribute that is
    // not computed is planned as null.
    if (!given.config.IsNull() || !attribute.published.computed) return given.config;
    if (!attribute.default_value.IsNull()) return attribute.default_value;
    return pass_.recompute ? Value::Unknown() : given.state;
  }

  void RunModifiers(const Attribute& attribute, AttributePlan& planned) {
    for (const PlanModifier& modifier : attribute.modifiers) {
      const Status status = modifier(planned);
      // The first failure skips the remaining modifiers and also the recording of a replacement.
      if (!status.ok()) return outcome_.diagnostics.Append(status, planned.path);
    }
    if (planned.requires_replace) outcome_.requires_replace.push_back(planned.path);
  }

  Pass pass_;
  tf::Outcome outcome_;
};

}  // namespace

tf::Outcome PlanAttributes(const Shape& shape, const Value& prior, const Value& config) {
  const bool creating = prior.IsNull();
  // With stored {size 10, id "x"} and size 20 configured, the trial gives {20, "x"}, which
  // differs, so the second pass makes id unknown. With size still 10 nothing differs and id stays
  // "x". A creation needs no trial.
  const bool changed = creating || Planner({}).Run(shape, prior, config).state != prior;
  return Planner({.creating = creating, .recompute = changed, .modify = true}).Run(shape, prior, config);
}

}  // namespace orbisk::framework
