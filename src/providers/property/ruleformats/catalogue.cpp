/*
 * Turns the decoded rows of one catalogue file into a Catalogue. DeriveCatalogue first refuses
 * behaviour and criterion options that the tables could not tell apart, then runs a single-use
 * Derivation. That walks each entry, its options and their nested objects, building the schema on
 * the way back up while the conversion tables, the published names and the used shapes gather in
 * members. The checks and tables that need the whole walk, on unused shapes and differing names,
 * therefore come last. The secrecy map belongs to the caller and carries over from file to file.
 */
#include "providers/property/ruleformats/catalogue.h"

#include <algorithm>
#include <unordered_map>

#include "base/text.h"
#include "providers/property/ruleformats/names.h"
#include "providers/property/ruleformats/option_check.h"
#include "providers/property/ruleformats/validations.h"

namespace orbisk::ruleformats {
namespace {

using namespace plugin;
using Members = std::vector<Block::Member>;

// An entry's own options are at depth 1. The limit also ends a shape that holds itself.
constexpr int kMaxDepth = 3;

constexpr char kExportOnly[] =
    "This field is only intended for export compatibility purposes, and modifying it will not impact your use of the "
    "behavior.";

Members CommonOptions() {
  return {
      {"locked", Bool().Optional().Description(
                     "Indicates that your Orbisk representative has locked this behavior or criteria so that you can't "
                     "modify it. This option is for internal usage only.")},
      {"uuid", String()
                   .Optional()
                   .Validate(validateRegex("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                   .Description("A uuid member indicates that at least one of its component behaviors or criteria is "
                                "advanced and read-only. You need to preserve this uuid as well when modifying the "
                                "rule tree. This option is for internal usage only.")},
      {"template_uuid", String().Optional().Description("This option is for internal usage only.")},
  };
}

// Parts that do not apply are left out before joining, so no stray spaces arise. A beta, internal
// behavior described as "Sets X." gives "(**BETA**) Sets X. This behavior is for internal usage
// only."
std::string DescriptionOf(const EntryRow& entry, std::string_view noun) {
  std::vector<std::string> parts;
  if (entry.Beta) parts.emplace_back("(**BETA**)");
  if (entry.Deprecated) {
    parts.push_back(fmt::format("This {} is deprecated, but you should not disable or remove it if present.", noun));
  } else if (!entry.Description.empty()) {
    parts.push_back(entry.Description);
  }
  if (entry.Internal) parts.push_back(fmt::format("This {} is for internal usage only.", noun));
  // Three states: an unset member says nothing about includes, while false states that the entry
  // cannot be used there.
  if (entry.Includes) {
    parts.push_back(fmt::format("This {} {} be used in includes.", noun, *entry.Includes ? "can" : "cannot"));
  }
  return Join(parts, " ");
}

bool HoldsObjects(const OptionRow& option) { return option.Kind == "object" || option.Kind == "objects"; }

// Integers among the words of an enumeration are configured as texts, and sent as numbers.
std::vector<int64_t> MappedIntegers(const OptionRow& option) {
  std::vector<int64_t> integers;
  // An option of kind integer needs no mapping, because its value is a number already.
  if (option.Kind != "string" || !option.Enum) return integers;
  for (const Json& member : *option.Enum) {
    // The enum ["auto", 2] gives just 2; a text member is skipped.
    if (const auto number = member.Int()) integers.push_back(*number);
  }
  return integers;
}

// Whether the option, or something inside it, may leave a row in typeMappings or shouldFlatten.
// Objects count whatever they hold, which lets CheckNamesakes compare the first level of options
// alone.
bool IsConverted(const OptionRow& option) { return HoldsObjects(option) || !MappedIntegers(option).empty(); }

// A path does not say whether it begins at a behaviour or a criterion, so a table's row for one would meet the other.
Status CheckNamesakes(const CatalogueRows& rows) {
  for (const auto& [entry, criterion] : rows.Criteria) {
    const auto behavior = rows.Behaviors.find(entry);
    if (behavior == rows.Behaviors.end()) continue;
    for (const auto& [name, option] : criterion.Options) {
      const auto other = behavior->second.Options.find(name);
      // One converted side is enough to fail: the row's key would be the same path for both, so
      // the plain option would be converted as well.
      if (other != behavior->second.Options.end() && (IsConverted(option) || IsConverted(other->second))) {
        return Errorf("criterion {}: option {}: it cannot be told from the behavior's option", entry, name);
      }
    }
  }
  return {};
}

// Works on references to the file, the rows and the secrecy, so it must not outlive them. It
// serves one file, because names_ and used_shapes_ must start empty for each.
class Derivation {
 public:
  Derivation(const CatalogueFile& file, const CatalogueRows& rows, Patterns patterns, Secrecy& secrecy)
      : file_(file), rows_(rows), patterns_(patterns), secrecy_(secrecy) {}

  // Callable on an rvalue only, since it moves the catalogue out and leaves nothing for a second
  // run.
  Result<Catalogue> Run() && {
    catalogue_.behaviorsSchemas = TRY(Entries(rows_.Behaviors, "behavior"));
    catalogue_.criteriaSchemas = TRY(Entries(rows_.Criteria, "criterion"));
    // A shape's faults would go unseen.
    for (const auto& [name, shape] : rows_.Shapes) {
      // Marks are made while walking down from the entries, so a shape that is named only by an
      // unused shape is unused too.
      if (!used_shapes_.contains(name)) return Errorf("the shape {} is used nowhere", Quote(name));
    }
    for (const auto& [converted, published] : names_) {
      // Names that survive the round trip need no row: allowList gives allow_list and allowList
      // again. subjectRDNs comes back as subjectRdns, so that pair is kept.
      if (converted != published) catalogue_.nameMappings.emplace(converted, published);
    }
    return std::move(catalogue_);
  }

 private:
  Result<Block> Entries(const EntryRows& entries, std::string_view noun) {
    // Set before the walk, because Plain puts it into the secrecy key; a behaviour and a criterion
    // with the same path may then differ in secrecy.
    noun_ = noun;
    Members members;
    for (const auto& [name, entry] : entries) TRY(AddEntry(name, entry, noun, members).Wrap("{} {}", noun, name));
    return Block(std::move(members));
  }

  Status AddEntry(const std::string& name, const EntryRow& entry, std::string_view noun, Members& members) {
    if (entry.Deprecated && !entry.Description.empty()) return Error("deprecated stands for a description");
    std::string key = TRY(KeyOf(name));
    // The path starts with the published name, not the key, and the entry's members start with a
    // copy of the common options.
    const Block options = TRY(Options(entry.Options, name, 1, common_));
    members.emplace_back(std::move(key),
                         ListOf(options).Optional().MaxItems(1).Description(DescriptionOf(entry, noun)));
    return {};
  }

  Result<Block> Options(const OptionRows& options, const std::string& parent, int depth, Members members = {}) {
    // Tested on entering, before any option is visited. A shape that holds itself is entered at
    // depths 2 and 3 and fails at 4, instead of recursing without end.
    if (depth > kMaxDepth) return Error("objects nest at most two deep");
    members.reserve(members.size() + options.size());
    for (const auto& [name, option] : options) {
      TRY(AddOption(name, option, parent + "." + name, depth, members).Wrap("option {}", name));
    }
    return Block(std::move(members));
  }

  Status AddOption(const std::string& name, const OptionRow& option, const std::string& path, int depth,
                   Members& members) {
    std::string key = TRY(KeyOf(name));
    // KeyOf already refuses two published names with one key, so what this catches is an option
    // that meets a common one, such as an entry's own uuid.
    if (std::ranges::count(members, key, &Block::Member::first) > 0) return Errorf("the key {} is taken", key);
    if (option.ExportOnly && !option.Description.empty()) return Error("exportOnly stands for a description");
    Attribute attribute = TRY(HoldsObjects(option) ? Objects(option, path, depth) : Plain(option, path));
    // Check runs for objects and unchecked options too, since it also fills typeMappings and
    // refuses checks on the wrong kind. An empty validator tests false and is not attached.
    if (tf::Validator validator = TRY(Check(option, path))) attribute = attribute.Validate(std::move(validator));
    members.emplace_back(std::move(key), attribute.Description(option.ExportOnly ? kExportOnly : option.Description));
    return {};
  }

  Result<Attribute> Plain(const OptionRow& option, const std::string& path) {
    const auto kind = plain_kinds_.find(option.Kind);
    if (kind == plain_kinds_.end()) return Errorf("unknown kind {}", Quote(option.Kind));
    if (!option.Shape.empty() || !option.Options.empty()) return Error("only objects have a shape or options");
    // The first file to mention an option records its secrecy and its own name under a key such as
    // "behavior caching.ttl". A later file finds that record and must agree with it.
    const auto [known, added] = secrecy_.try_emplace(fmt::format("{} {}", noun_, path), option.Secret, file_.name);
    if (!added && known->second.first != option.Secret) {
      return Errorf("it is {} in {}", known->second.first ? "secret" : "not secret", known->second.second);
    }
    return option.Secret ? kind->second.Sensitive() : kind->second;
  }

  Result<Attribute> Objects(const OptionRow& option, const std::string& path, int depth) {
    if (option.Secret) return Error("Terraform cannot mask a block: mark its options as secret");
    // The options inside extend this option's path and lie one level deeper, whether they come
    // from a shape or are written in place.
    Attribute list = ListOf(TRY(Options(*TRY(InnerOptions(option)), path, depth + 1))).Optional();
    if (option.Kind == "objects") return list;
    // Only the kind object is flattened: it is a list here just because it is configured as a
    // block. The kind objects stays a list when sent.
    catalogue_.shouldFlatten.insert(path);
    return list.MaxItems(1);
  }

  // The result points into the rows, which outlive the derivation, so nothing is copied.
  Result<const OptionRows*> InnerOptions(const OptionRow& option) {
    // Equal emptiness means that both were given or neither, and each is an error.
    if (option.Shape.empty() == option.Options.empty()) return Error("an object has either a shape or options");
    if (option.Shape.empty()) return &option.Options;
    const auto shape = rows_.Shapes.find(option.Shape);
    if (shape == rows_.Shapes.end()) return Errorf("unknown shape {}", Quote(option.Shape));
    used_shapes_.insert(option.Shape);
    return &shape->second;
  }

  Result<tf::Validator> Check(const OptionRow& option, const std::string& path) {
    // With kCompileOnFirstUse the derivation makes no such check of its own.
    if (patterns_ == Patterns::kCheckNow) {
      TRY(CheckPattern(option.Pattern));
      TRY(CheckPattern(option.OrPattern));
    }
    for (const int64_t number : MappedIntegers(option)) {
      // For the path caching.mode and the enum ["auto", 2] this adds "caching.mode.2" with the
      // value 2, and nothing for "auto".
      catalogue_.typeMappings[fmt::format("{}.{}", path, number)] = number;
    }
    return ValidatorOf(option);
  }

  // The builder finds a published name by its key alone, so within a file no two names may have the same.
  Result<std::string> KeyOf(const std::string& name) {
    std::string key = ToSnakeCase(name);
    if (!IsKey(key)) return Errorf("{} cannot be a key", Quote(key));
    // try_emplace keeps the name that came first, so the same name may recur in many entries while
    // a different one fails. Comparing lower-camel forms is stricter than comparing keys: a1 and
    // a_1 are different keys, yet both give a1.
    const std::string& known = names_.try_emplace(ToLowerCamel(key), name).first->second;
    if (known != name) return Errorf("the key {} also stands for {}", key, known);
    return key;
  }

  const CatalogueFile& file_;
  const CatalogueRows& rows_;
  const Patterns patterns_;
  Secrecy& secrecy_;
  // "behavior" or "criterion", whichever Entries is walking.
  std::string_view noun_;
  std::set<std::string> used_shapes_;
  const Members common_ = CommonOptions();
  // The kinds that are not blocks. Each is optional, and a kind that is neither here nor an object
  // is refused by Plain.
  const std::map<std::string_view, Attribute> plain_kinds_ = {
      {"boolean", Bool().Optional()},           {"integer", Int().Optional()},
      {"number", Float().Optional()},           {"string", String().Optional()},
      {"strings", ListOf(String()).Optional()},
  };
  std::unordered_map<std::string, std::string> names_;  // Every published name, by its key's lower-camel form.
  Catalogue catalogue_;
};

}  // namespace

Result<Catalogue> DeriveCatalogue(const CatalogueFile& file, const CatalogueRows& rows, Patterns patterns,
                                  Secrecy& secrecy) {
  // Has to look at the rows, because the tables no longer tell a behaviour's path from a
  // criterion's.
  TRY(CheckNamesakes(rows));
  return Derivation(file, rows, patterns, secrecy).Run();
}

}  // namespace orbisk::ruleformats
