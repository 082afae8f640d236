/*
 * Loads catalogue files into a sorted list of rule formats and offers each as a schema block. Load
 * passes every file to Register, which decodes it, derives one catalogue and adds an entry for
 * each format the file names. Schemas then makes one block per entry, and GetUsedRuleFormat finds
 * the entry whose block a configuration fills in. The block key, such as rules_v2024_01_09, is
 * what ties the two together.
 */
#include "providers/property/ruleformats/registry.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk::ruleformats {
namespace {

using namespace plugin;

constexpr char kKeyPrefix[] = "rules_";
// Anchored at both ends, with fixed widths. Load's sorting and the way back in Version both rely
// on this form.
constinit const Pattern kFormatName{R"(^v\d{4}-\d{2}-\d{2}$)"};

// Serves as the projection for sorting, counting and collecting the formats by key.
const std::string& KeyOf(const RuleFormat& format) { return format.version.key; }

Block CustomOverrideSchema() {
  return {
      {"name", String().Optional().Description("The name of a custom override")},
      {"override_id", String().Optional().Description("The ID of a custom override")},
  };
}

Block VariableSchema() {
  return {
      {"name", String().Required().Description("The name of a variable")},
      {"value", String().Required().Description("The value for a variable")},
      {"description", String().Required().Description("The description for a variable")},
      {"hidden", Bool().Required().Description("Whether a variable should be hidden")},
      {"sensitive", Bool().Required().Description("States whether a variable contains sensitive information")},
  };
}

// Only the behavior and criterion lists depend on the catalogue; the other members are the same in
// every format.
Block RuleSchema(const Catalogue& catalogue) {
  return {
      {"name", String().Required().Description("The name of a rule")},
      {"advanced_override", String().Optional().Description("XML metadata of the rule")},
      {"comments", String().Optional().Description("The comments for a rule")},
      {"is_secure", Bool().Optional().Description("States whether a rule is secure")},
      {"criteria_must_satisfy",
       String().Optional().Description("States whether 'all' criteria need to match or 'any'")},
      {"uuid", String().Optional().Description("The UUID of the rule")},
      {"template_uuid", String().Optional().Description("The UUID of a rule template")},
      {"template_link", String().Optional().Description("The template link for the rule")},
      {"criteria_locked",
       Bool().Optional().Description("States whether changes to 'criterion' objects are prohibited")},
      {"custom_override",
       ListOf(CustomOverrideSchema()).Optional().MaxItems(1).Description("XML metadata of the rule")},
      {"behavior", ListOf(catalogue.behaviorsSchemas).Optional().Description("The list of behaviors for a rule")},
      {"criterion", ListOf(catalogue.criteriaSchemas).Optional().Description("The list of criteria for a rule")},
      {"variable", ListOf(VariableSchema()).Optional().Description("A list of variables for a rule")},
      {"children",
       ListOf(String()).Optional().Description("A list of child rules for a particular rule in JSON format")},
  };
}

}  // namespace

// Undoes what Register does to a name: rules_v2024_01_09 loses its prefix, and v2024_01_09 becomes
// v2024-01-09.
std::string RuleVersion::Version() const { return ReplaceAll(TrimPrefix(key, kKeyPrefix), "_", "-"); }

Result<Registry> Registry::Load(std::span<const CatalogueFile> files, Patterns patterns) {
  Registry registry;
  // One map for all the files, so that each is compared with those before it. It is needed only
  // while loading.
  Secrecy secrecy;
  for (const CatalogueFile& file : files) {
    TRY(registry.Register(file, patterns, secrecy).Wrap("rule catalogue {}", file.name));
  }
  // The year, month and day have fixed widths and stand in that order, so sorting the keys as text
  // puts the oldest format first, whatever the order of the files.
  std::ranges::sort(registry.formats_, {}, KeyOf);
  return registry;
}

const Registry& Registry::Embedded() {
  // Never destroyed: freeing thousands of options would only delay the exit.
  static const auto& registry = *new Result<Registry>(Load(EmbeddedCatalogue()));
  if (!registry.ok()) Panic(registry.error().Text());
  return *registry;
}

Status Registry::Register(const CatalogueFile& file, Patterns patterns, Secrecy& secrecy) {
  const auto rows = TRY(DecodeStrictly<CatalogueRows>(file.text));
  if (rows.Formats.empty()) return Error("it names no format");
  // Derived once per file and shared, however many formats the file names.
  const auto catalogue = std::make_shared<const Catalogue>(TRY(DeriveCatalogue(file, rows, patterns, secrecy)));
  for (const std::string& name : rows.Formats) {
    if (!kFormatName.Matches(name)) return Errorf("{} is not a frozen format such as v2024-01-09", Quote(name));
    const std::string key = kKeyPrefix + ReplaceAll(name, "-", "_");
    // formats_ holds the formats of earlier files too, so a name repeated in another file is also
    // caught.
    if (std::ranges::count(formats_, key, KeyOf) > 0) return Errorf("the format {} is named twice", name);
    formats_.push_back({{key}, catalogue});
  }
  return {};
}

Block Registry::Schemas() const {
  std::vector<std::string> keys;
  // All keys are collected before the first block is built, because every block lists the complete
  // set in ExactlyOneOf.
  std::ranges::transform(formats_, std::back_inserter(keys), KeyOf);
  std::vector<Block::Member> blocks;
  for (const RuleFormat& format : formats_) {
    blocks.emplace_back(KeyOf(format),
                        ListOf(RuleSchema(*format.catalogue))
                            .Optional()
                            .MaxItems(1)
                            .ExactlyOneOf(keys)
                            .Description("The rule, in the frozen rule format that the block's name gives, as "
                                         "rules_v2024_01_09 gives v2024-01-09; exactly one of these blocks is given"));
  }
  return Block(std::move(blocks));
}

// The reference points into this registry and is valid only as long as it is.
const RuleFormat& Registry::GetUsedRuleFormat(const ResourceView& d) const {
  for (const RuleFormat& format : formats_) {
    // The first filled block wins. That there is just one is left to the ExactlyOneOf rule of the
    // schema, and a configuration with none panics below.
    if (d.GetRawConfig()[KeyOf(format)].Size() > 0) return format;
  }
  Panic("rule format not found");
}

}  // namespace orbisk::ruleformats
