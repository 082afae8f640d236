/*
 * Works out the value that a configuration asks for, and turns a plan back into what callbacks
 * read. Normalised gives the configuration its stored form, WithComputed adds prior or unknown
 * values for what the configuration leaves open, and AsCallbacksRead puts prior values and
 * configured texts back into a plan. They go down schema and value together, and first line up the
 * elements of collections, since an element of a set may stand elsewhere in each value.
 */
#include "toolkit/plugin/wanted.h"

#include "toolkit/plugin/sets.h"
#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {
namespace {

using tf::Value;

// The configured elements, each at the position or key of the planned element that came from it.
Value ConfiguredCounterparts(const Definition& attribute, const Value& planned, const Value& config) {
  // Configured values are read only for texts with a state function. Without one below, or outside
  // a set, the configuration can stay as it is arranged.
  if (attribute.kind != Kind::kSet || !Uses(attribute, kStateFuncs)) return config;
  std::vector<Value> normalised;
  // The plan holds the results of state functions, so the configured elements need the same
  // treatment before they can match.
  for (const Value& element : config.Elements()) normalised.push_back(Normalised(*attribute.element, element));
  const auto matches = MatchElements(attribute, normalised, planned.Elements());
  // A planned element without a match keeps null here, and ConfiguredText then falls back to its
  // planned text.
  std::vector<Value> counterparts(planned.Size());
  for (size_t i = 0; i < matches.size(); ++i) {
    if (matches[i]) counterparts[*matches[i]] = config[i];
  }
  return Value::List(std::move(counterparts));
}

// A planned text that the configured one does not lead to was put there by the resource's customisation.
Value ConfiguredText(const Definition& attribute, const Value& planned, const Value& config) {
  // With a state function that lowers case, a configured "ABC" is returned for a planned "abc",
  // but a planned "xyz" stays "xyz".
  return !config.IsNull() && attribute.state_func(config.String()) == planned.String() ? config : planned;
}

}  // namespace

Value Normalised(const Definition& attribute, const Value& config) {
  if (!Uses(attribute, kDefaults | kStateFuncs | kHashes)) return config;
  // Validation has already reported a default that cannot be read.
  Value value = config.IsNull() ? DefaultOf(attribute).ValueOr(Value()) : config;
  if (value.IsNull() || value.IsUnknown()) return value;
  if (attribute.block) {
    return MapMembers(attribute, value, [](const Block::Member& member, const Value& given) {
      return Normalised(member.second.definition(), given);
    });
  }
  if (attribute.element) {
    const auto normalise = [&](const Value& element, const auto&) { return Normalised(*attribute.element, element); };
    // Elements that differ in the configuration may have the same hash once normalised, so repeats
    // are dropped only now.
    return WithoutRepeats(attribute, MapElements(attribute, value, normalise));
  }
  return attribute.state_func ? Value(attribute.state_func(value.String())) : value;
}

Value WithComputed(const Definition& attribute, const Value& normalised, const Value& prior) {
  // For a collection the element's definition is asked, because the collection's own computed flag
  // is dealt with where it is a member of an object.
  if (normalised.IsZero() || !Uses(attribute.element ? *attribute.element : attribute, kComputed)) return normalised;
  if (attribute.block) {
    return MapMembers(attribute, normalised, [&](const Block::Member& member, const Value& given) {
      const Definition& definition = member.second.definition();
      const Value& before = prior[member.first];
      if (!definition.computed || IsConfigured(definition, given)) return WithComputed(definition, given, before);
      // A null prior means that the object is new. In an existing object a prior null is kept as
      // null.
      return prior.IsNull() ? Value::Unknown() : before;
    });
  }
  if (!attribute.element) return normalised;
  const Value before = Counterparts(attribute, normalised, prior);
  return MapElements(attribute, normalised, [&](const Value& element, const auto& step) {
    // An element with no counterpart gets a null prior, so its computed members become unknown.
    return WithComputed(*attribute.element, element, before[step]);
  });
}

Value AsCallbacksRead(const Definition& attribute, const Value& prior, const Value& planned, const Value& config) {
  if (planned.IsUnknown()) return prior;
  // Without state functions a known plan already reads correctly. With them, an unchanged value
  // keeps its stored text, and only a changed one goes on to look for the configured text.
  if (planned.IsWhollyKnown() && (!Uses(attribute, kStateFuncs) || Same(attribute, prior, planned))) return planned;
  if (planned.IsNull()) return planned;
  if (attribute.block) {
    return MapMembers(attribute, planned, [&](const Block::Member& member, const Value& value) {
      return AsCallbacksRead(member.second.definition(), prior[member.first], value, config[member.first]);
    });
  }
  // A scalar gets this far only if it has a state function: the checks above have returned any
  // other.
  if (!attribute.element) return ConfiguredText(attribute, planned, config);
  const Value before = Counterparts(attribute, planned, prior);
  const Value configured = ConfiguredCounterparts(attribute, planned, config);
  return MapElements(attribute, planned, [&](const Value& element, const auto& step) {
    return AsCallbacksRead(*attribute.element, before[step], element, configured[step]);
  });
}

}  // namespace orbisk::plugin
