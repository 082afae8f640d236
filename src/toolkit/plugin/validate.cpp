/*
 * Checks a configuration against its schema and gathers findings along the way instead of stopping
 * at the first. CheckValue judges a value by itself and hands its contents to CheckMembers or
 * CheckElements, which lead back to it one level deeper. Rules between attributes name their keys
 * from the root of the resource, so Count looks them up in the whole configuration at whatever
 * depth the rule stands. Unknown values are passed over where their final value could change the
 * verdict.
 */
#include <algorithm>

#include "base/text.h"
#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/resource.h"
#include "toolkit/plugin/snapshot.h"

namespace orbisk::plugin {
namespace {

using tf::Path;
using tf::Value;

// How a configuration treats a group of keys.
struct Tally {
  std::vector<std::string> given;
  std::vector<std::string> missing;
  bool undecided = false;  // One of them is unknown, and may yet turn out null.
};

std::string Listed(const std::vector<std::string>& keys) { return "`" + Join(keys, ",") + "`"; }

// Sorting makes the members of a group report the same list, whichever of them finds the problem.
// Without the removal of repeats, an attribute that already names itself in its group would be
// counted twice and seem to conflict with itself.
std::vector<std::string> WithOwnKey(std::vector<std::string> keys, const Path& path) {
  keys.push_back(path.Text());
  std::ranges::sort(keys);
  keys.erase(std::ranges::unique(keys).begin(), keys.end());
  return keys;
}

// Whether leaving the attribute out can be a finding.
bool AbsenceMatters(const Definition& attribute) {
  // These are the properties that CheckAbsent and CheckAlternatives look at. A new rule about
  // absent attributes has to be added here too, or CheckMembers will skip them.
  return attribute.required || !attribute.default_variable.empty() || !attribute.exactly_one_of.empty() ||
         !attribute.at_least_one_of.empty();
}

class Validation {
 public:
  Validation(const Definition& resource, const Value& config) : resource_(resource), config_(config) {}

  // Gives its findings away, so it can be called only on a temporary or moved object, and once.
  tf::Diagnostics Run() && {
    CheckValue(resource_, config_, {});
    return std::move(findings_);
  }

 private:
  void CheckValue(const Definition& attribute, const Value& value, const Path& path) {
    if (value.IsNull() || value.IsUnknown()) return;
    // Comes before the validators and ends the check, so the validators of a whole number never
    // see a fraction.
    if (attribute.kind == Kind::kInt && !value.IsWholeNumber()) {
      Refuse("Invalid number", fmt::format("must be a whole number of at most 64 bits, got {}", value.Text()), path);
      return;
    }
    // A value with an unknown part skips its own validators, but its known parts are still checked
    // below.
    if (!attribute.validators.empty() && value.IsWhollyKnown()) {
      for (const tf::Validator& validator : attribute.validators) findings_.Append(validator(value, path), path);
    }
    if (attribute.block) CheckMembers(attribute, value, path);
    if (attribute.element) CheckElements(attribute, value, path);
  }

  void CheckMembers(const Definition& attribute, const Value& object, const Path& path) {
    ForEachMember(attribute, object, [&](const Block::Member& member, const Value& value) {
      const Definition& definition = member.second.definition();
      const bool configured = IsConfigured(definition, value);
      // An unknown member may turn out either present or absent, so neither check applies to it
      // yet.
      if (value.IsUnknown() || (!configured && !AbsenceMatters(definition))) return;
      const Path inner = path.Attribute(member.first);
      // Runs for absent members too: when nothing in a group is given, there is no present member
      // that could report it.
      CheckAlternatives(definition, inner);
      configured ? CheckPresent(definition, value, inner) : CheckAbsent(definition, inner);
    });
  }

  void CheckElements(const Definition& attribute, const Value& collection, const Path& path) {
    CheckCount(attribute, collection, path);
    for (const auto& [key, value] : collection.Members()) CheckValue(*attribute.element, value, path.Key(key));
    for (int64_t i = 0; const Value& element : collection.Elements()) {
      // The elements of a set have no lasting position, so their paths are made differently from
      // those of a list.
      CheckValue(*attribute.element, element, attribute.kind == Kind::kSet ? path.SetElement(i) : path.Index(i));
      ++i;
    }
  }

  void CheckCount(const Definition& attribute, const Value& collection, const Path& path) {
    const auto count = static_cast<int64_t>(collection.Size());
    // Unknown elements do not hold this check back. If some turn out equal the count only falls,
    // so too few now remains too few.
    if (count < attribute.min_items) {
      Refuse("Not enough items", fmt::format("needs at least {}, got {}", attribute.min_items, count), path);
    }
    // Unknown elements of a set may turn out equal.
    const bool settled = attribute.kind != Kind::kSet || collection.IsWhollyKnown();
    // A limit of 0 means no limit. A set that takes one element and has two unknown ones is not
    // refused yet, since they may become one.
    if (attribute.max_items > 0 && count > attribute.max_items && settled) {
      Refuse("Too many items", fmt::format("takes at most {}, got {}", attribute.max_items, count), path);
    }
  }

  void CheckAbsent(const Definition& attribute, const Path& path) {
    // The default is read first, because a required attribute may be left out if its default gives
    // a value. A default that cannot be read is reported even for an optional attribute.
    const Result<Value> fallback = DefaultOf(attribute);
    if (!fallback.ok()) {
      Refuse("Invalid default", fallback.error().Text(), path);
    } else if (attribute.required && fallback->IsNull()) {
      Refuse("Missing required argument", "is required, but no definition was found", path);
    }
  }

  void CheckPresent(const Definition& attribute, const Value& value, const Path& path) {
    // The value is not looked at any further, as no value would be accepted here.
    if (IsComputedOnly(attribute)) {
      Refuse("Value for unconfigurable attribute", "is decided by the provider and cannot be configured", path);
      return;
    }
    if (!attribute.deprecation.empty()) findings_.AddWarning("Argument is deprecated", attribute.deprecation, path);
    // Only rivals that are certainly given count. An unknown one may still become null.
    if (const Tally rivals = Count(attribute.conflicts_with); !rivals.given.empty()) {
      Refuse("Conflicting configuration arguments", "conflicts with " + Join(rivals.given, ", "), path);
    }
    // An unknown partner is not among the missing ones, so it raises no finding.
    if (!Count(attribute.required_with).missing.empty()) {
      const std::string keys = Listed(WithOwnKey(attribute.required_with, path));
      Refuse("Missing required argument", fmt::format("all of {} must be specified", keys), path);
    }
    CheckValue(attribute, value, path);
  }

  void CheckAlternatives(const Definition& attribute, const Path& path) {
    if (!attribute.exactly_one_of.empty()) CheckChoice(WithOwnKey(attribute.exactly_one_of, path), true, path);
    if (!attribute.at_least_one_of.empty()) CheckChoice(WithOwnKey(attribute.at_least_one_of, path), false, path);
  }

  void CheckChoice(const std::vector<std::string>& keys, bool only_one, const Path& path) {
    const Tally tally = Count(keys);
    // A single unknown key holds back both findings, even if two other keys are already given.
    if (tally.undecided) return;
    if (tally.given.empty()) {
      Refuse("Invalid combination of arguments", fmt::format("one of {} must be specified", Listed(keys)), path);
    } else if (only_one && tally.given.size() > 1) {
      Refuse("Invalid combination of arguments",
             fmt::format("only one of {} can be specified, but {} were specified", Listed(keys), Listed(tally.given)),
             path);
    }
  }

  Tally Count(const std::vector<std::string>& keys) const {
    Tally tally;
    for (const std::string& key : keys) {
      const Located found = Locate(resource_, config_, key);
      if (found.value.IsUnknown()) {
        // Unknown keys are in neither list. A key that the schema does not have counts as missing.
        tally.undecided = true;
      } else {
        (found.attribute && IsConfigured(*found.attribute, found.value) ? tally.given : tally.missing).push_back(key);
      }
    }
    return tally;
  }

  void Refuse(std::string summary, std::string_view problem, const Path& path) {
    findings_.AddError(std::move(summary), fmt::format("{}: {}", Quote(path.Text()), problem), path);
  }

  const Definition& resource_;
  const Value& config_;
  tf::Diagnostics findings_;
};

}  // namespace

tf::Diagnostics Validate(const Block& block, const Value& config) {
  // The validation refers to the definition of a temporary object, which lives only until the end
  // of this expression, so the run has to be part of it.
  return Validation(ObjectOf(block).definition(), config).Run();
}

}  // namespace orbisk::plugin
