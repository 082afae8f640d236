// The data source over the made-up catalogue.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::UnorderedElementsAreArray;

// The rule text goes into the block as it stands, and the format is the name of that block. The
// label must be unique within one configuration, since Built finds the data source by it.
std::string Builder(std::string_view label, std::string_view rule, std::string_view format = "rules_v2002_02_02") {
  // Only the pattern's doubled braces are unescaped. Braces inside the arguments pass through
  // untouched, so `{{user.LEAF}}` reaches Terraform whole. The line breaks around the rule let it
  // hold several arguments, which HCL wants on separate lines.
  return fmt::format("data \"orbisk_property_rules_builder\" \"{}\" {{\n{} {{\n{}\n}}\n}}\n", label, format, rule);
}

// The text ends with a line break, so more settings or blocks can be appended directly after it.
std::string Pot(std::string_view options) { return fmt::format("behavior {{\nbrew_tea_pot {{\n{}\n}}\n}}\n", options); }

// Pairs of a rule and the summary of an error that it gives.
using Refusals = std::vector<std::pair<std::string, std::string>>;

// Adds two ways to judge a configuration: read back the rule that an apply built, or match the
// errors of a failing plan against a full list.
class RulesBuilder : public ProductTest {
 protected:
  json Built(const std::string& label) const {
    // The attribute holds JSON as a string, so it is parsed again here. Only its "rules" member is
    // returned; what stands beside it is not compared by callers.
    return json::parse(State("data.orbisk_property_rules_builder." + label)["json"].get<std::string>())["rules"];
  }

  // All in one command. A rule that is listed again in a row is configured once.
  void ExpectRefused(const Refusals& refusals) {
    std::string config;
    std::vector<std::string> expected, found;
    for (size_t i = 0; i < refusals.size(); ++i) {
      // Only the entry just before is compared, so the errors of one rule must be listed next to
      // each other. With the same rule at 6 and 7, block r6 is configured, r7 is not, and both
      // summaries are expected from r6.
      if (i == 0 || refusals[i].first != refusals[i - 1].first)
        config += Builder(fmt::format("r{}", i), refusals[i].first);
      expected.push_back(refusals[i].second);
    }
    for (const Diagnostic& diagnostic : PlanFails(config)) {
      // Diagnostics of any other severity are passed over, so a warning neither satisfies nor
      // breaks the expectation.
      if (diagnostic.Severity == "error") found.push_back(diagnostic.Summary);
    }
    // Order is ignored, as Terraform promises none between independent data sources. The count is
    // not: an additional error, or one given twice but listed once, fails the test.
    EXPECT_THAT(found, UnorderedElementsAreArray(expected));
  }
};

TEST_F(RulesBuilder, SendsEveryKindOfOptionUnderItsPublishedName) {
  // False, "" and [] are set here on purpose: they must reach the JSON as values, unlike options
  // that are left out. Numbers are also given as strings, to show which options turn them into
  // JSON numbers.
  const std::string full = Pot(R"(
    locked        = true
    uuid          = "01234567-89ab-cdef-0123-456789abcdef"
    template_uuid = "any"
    lid           = false
    cups          = 2
    degrees       = 95
    litres        = 1.5
    grams         = 100
    steep         = "180"
    milk          = ""
    water         = ""
    recipe        = "1234"
    leaf          = "a {{user.LEAF}} blend"
    b2b_note      = "180"
    pot_title     = "Pot"
    spices        = ["clove", ""]
    maker {
      cn = "Ann"
      badge { stars = 5 }
    }
    saucers {
      size = "12"
      maker_ids { cn = "Bob" }
    }
    saucers {}
    saucers {
      size = "TINY"
      maker_ids {}
    })");
  // Four behavior blocks give three behaviors, because the empty one adds nothing. The second
  // builder sets the same steep under another format, so that the two results can be compared.
  ApplyOnly(Builder("it", "name = \"tea\"\n" + full + "behavior {}\n" + Pot("spices = []\nsteep = \"BRIEFLY\"") + R"(
    behavior {
      whistle {}
    }
    criterion {
      thirsty {
        locked = false
        guest { cn = "Cy" }
      }
    })") + Builder("old", "name = \"tea\"\n" + Pot("steep = \"180\""), "rules_v2001_01_01"));

  // Steep "180" and size "12" become numbers, while "BRIEFLY" and "TINY" stay strings, as do the
  // digits of recipe and b2b_note. An empty saucers block keeps its place as {}, and the
  // criterion's locked = false is not written, though lid = false is.
  EXPECT_EQ(Built("it"), json::parse(R"({"name": "tea", "options": {}, "behaviors": [
    {"name": "brewTEAPot", "locked": true, "uuid": "01234567-89ab-cdef-0123-456789abcdef", "templateUuid": "any",
     "options": {"lid": false, "cups": 2, "degrees": 95, "litres": 1.5, "grams": 100, "steep": 180, "milk": "", "water": "",
                 "recipe": "1234", "leaf": "a {{user.LEAF}} blend", "b2bNote": "180", "pot_title": "Pot",
                 "spices": ["clove", ""], "maker": {"CN": "Ann", "badge": {"stars": 5}},
                 "saucers": [{"size": 12, "makerIDs": {"CN": "Bob"}}, {}, {"size": "TINY", "makerIDs": {}}]}},
    {"name": "brewTEAPot", "options": {"spices": [], "steep": "BRIEFLY"}},
    {"name": "whistle", "options": {}}],
    "criteria": [{"name": "thirsty", "options": {"guest": {"CN": "Cy"}}}]})"));
  // In this format the behavior has another published name, and steep keeps its string form.
  EXPECT_EQ(Built("old")["behaviors"], json::parse(R"([{"name": "brewTeaPot", "options": {"steep": "180"}}])"));
  // The published format is the block's name without "rules_" and with dashes in place of
  // underscores.
  EXPECT_EQ(State("data.orbisk_property_rules_builder.old")["rule_format"], "v2001-01-01");
}

TEST_F(RulesBuilder, CarriesEverySettingOfARuleAndItsChildrenInOrder) {
  // "Default" with a capital is an ordinary name: this rule may have criteria settings, which
  // 'default' may not. Its empty children and empty criterion leave no key in the result. The root
  // refers to its json, so Terraform reads this one first.
  ApplyOnly(Builder("child", R"(
    name                  = "Default"
    criteria_must_satisfy = "any"
    criteria_locked       = true
    children              = []
    criterion {})") +
            Builder("root", R"(
    name              = "default"
    is_secure         = true
    advanced_override = "<xml/>"
    comments          = "top"
    uuid              = "u"
    template_uuid     = "t"
    template_link     = "l"
    custom_override { override_id = "o" }
    variable {
      name        = "PMUSER_A"
      value       = ""
      description = ""
      hidden      = true
      sensitive   = false
    }
    children = [
      jsonencode({ comments = "dropped", unknown = 1, rules = { name = "plain" } }),
      data.orbisk_property_rules_builder.child.json,
    ])"));
  // Of the encoded child only "rules" is taken, so its comments and unknown members vanish, and it
  // gains empty options. The override's unset name is written as "", and the variable keeps its
  // empty strings and its false.
  EXPECT_EQ(Built("root"), json::parse(R"({"name": "default", "options": {"is_secure": true}, "comments": "top",
    "advancedOverride": "<xml/>", "uuid": "u", "templateUuid": "t", "templateLink": "l",
    "customOverride": {"name": "", "overrideId": "o"},
    "variables": [{"name": "PMUSER_A", "value": "", "description": "", "hidden": true, "sensitive": false}],
    "children": [{"name": "plain", "options": {}},
                 {"name": "Default", "options": {}, "criteriaMustSatisfy": "any", "criteriaLocked": true}]})"));
}

TEST_F(RulesBuilder, RefusesMisplacedKeysWhateverTheyHoldAndBadChildren) {
  const std::string root = "name = \"default\"\n", other = "name = \"other\"\n";
  // Setting a key is enough to be refused, whatever its value: false, "" and an empty block all
  // count.
  const std::string outside = "building rules: cannot be used outside 'default' rule: ";
  const std::string inside = "building rules: cannot be used in 'default' rule: ";
  // The numbers are converted to strings by Terraform, so the block is complete and only its place
  // in the rule is at fault.
  const std::string variable = "variable {\nname = 1\nvalue = 1\ndescription = 1\nhidden = false\nsensitive = false\n}";
  // Each rule here gives one error, even the first, which misplaces two keys: variable is reported
  // and is_secure is not. The child with a foreign _ruleFormat_ also has no "rules", yet the
  // format is what is reported. Children are counted from zero, so children.1 is the bare second
  // one.
  ExpectRefused({
      {other + "is_secure = true\n" + variable, outside + "variable"},
      {other + "is_secure = false", outside + "is_secure"},
      {other + "advanced_override = \"\"", outside + "advanced_override"},
      {other + "custom_override {}", outside + "custom_override"},
      {root + "criteria_must_satisfy = \"\"", inside + "criteria_must_satisfy"},
      {root + "criteria_locked = false", inside + "criteria_locked"},
      {root + "criterion {}", inside + "criterion"},
      {root + R"(children = [jsonencode({ _ruleFormat_ = "rules_v2003_03_03" })])",
       "building rules: child rule is using different rule format (rules_v2003_03_03) than expected "
       "(rules_v2002_02_02)"},
      {root + R"(children = ["[]"])", "building rules: cannot decode JSON: expected an object, found an array"},
      {root + "children = [null]",
       "building rules: rules_v2002_02_02.0.children: type assertion failed, want 'string', got 'null'"},
      // A rule given bare, or nothing at all, is not taken for a rule without a name.
      {root + R"(children = [jsonencode({ rules = { name = "a" } }), jsonencode({ name = "bare" })])",
       "building rules: rules_v2002_02_02.0.children.1: no rule: the JSON must hold it under \"rules\", as a "
       "builder's json does"},
      {root + R"(children = [jsonencode({ rules = null })])",
       "building rules: rules_v2002_02_02.0.children.0: no rule: the JSON must hold it under \"rules\", as a "
       "builder's json does"},
  });
}

TEST_F(RulesBuilder, TakesOneItemInABlockAndOneFormat) {
  const std::string advice =
      "You can have only one behavior/criterion in a single block. Make sure each of them is placed into a separate "
      "block.";
  // The index counts blocks from zero, including the empty first behavior, which is valid. The
  // names come sorted, not in the order configured. Both builders must report within the same
  // plan.
  EXPECT_THAT(
      PlanFails(Builder("a", "name = 1\nbehavior {}\nbehavior {\nwhistle {}\nbrew_tea_pot {}\n}") +
                Builder("b", "name = 1\ncriterion {\nthirsty {}\nteatime {}\n}")),
      AllOf(
          HasError("building rules: rules_v2002_02_02.0.behavior.1: expected 1 element(s), got 2 - [brew_tea_pot, "
                   "whistle]",
                   advice),
          HasError("building rules: rules_v2002_02_02.0.criterion.0: expected 1 element(s), got 2 - [teatime, thirsty]",
                   advice)));
  // Naming no format and naming two are both refused, each with its own message.
  EXPECT_THAT(PlanFails(R"(
    data "orbisk_property_rules_builder" "none" {}
    data "orbisk_property_rules_builder" "two" {
      rules_v2001_01_01 { name = "a" }
      rules_v2003_03_03 { name = "b" }
    })"),
              AllOf(HasError("one of `rules_v2001_01_01,rules_v2002_02_02,rules_v2003_03_03` must be specified"),
                    HasError("but `rules_v2001_01_01,rules_v2003_03_03` were specified")));
}

TEST_F(RulesBuilder, AppliesEveryKindOfCheckAndNeverShowsASecret) {
  // The rule's name is the same in each case, so neighbouring entries with equal options are equal
  // strings and ExpectRefused configures them once.
  const auto pot = [](std::string_view options) { return "name = 1\n" + Pot(options); };
  // An option with alternative checks reports each one that failed, hence the pairs. "café" has
  // four characters but five bytes in UTF-8, so the length 4 is counted in bytes. One million is
  // checked as "1e+06", which fails a pattern of digits. The uuid pattern has no {{.+}} branch, so
  // a variable is refused there.
  ExpectRefused({
      {pot(R"(uuid = "{{user.ID}}")"),
       R"(value uuid: "{{user.ID}}" does not match the pattern "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")"},
      {pot("cups = 3"), "expected cups to be one of [4 2], got 3"},
      {pot("maker {\nbadge { stars = 6 }\n}"), "expected stars to be in the range (1 - 5), got 6"},
      {pot("degrees = -5"), R"(value degrees: "-5" does not match the pattern "^\\d{2}$|{{.+}}")"},
      {pot("grams = 1000000"), R"(value grams: "1e+06" does not match the pattern "^[0-9]+$|{{.+}}")"},
      {pot(R"(steep = "briefly")"), "expected steep to be one of [BRIEFLY 180], got briefly"},
      {pot(R"(milk = "NO")"), R"(expected "milk" to be an empty string: got NO)"},
      {pot(R"(milk = "NO")"), "expected milk to be one of [FIRST LAST], got NO"},
      {pot(R"(water = "warm")"), R"(expected "water" to be an empty string: got warm)"},
      {pot(R"(water = "warm")"), R"(value water: "warm" does not match the pattern "^(HOT|COLD)$|{{.+}}")"},
      {pot(R"(leaf = "red")"), R"(value leaf: "red" does not match the pattern "^green$|{{.+}}")"},
      {pot(R"(leaf = "red")"), R"(value leaf: "red" does not match the pattern "^black$|{{.+}}")"},
      {pot(R"(recipe = "café")"), R"(expected "recipe" to be an empty string: got (sensitive value))"},
      {pot(R"(recipe = "café")"), "expected length of recipe to be in the range (4 - 4), got (sensitive value)"},
      {pot(R"(knock = "rap")"), R"(value knock: (sensitive value) does not match the pattern "^(tap)+$|{{.+}}")"},
  });
}

TEST_F(RulesBuilder, PublishesDescriptionsLimitsAndSecrets) {
  const json formats =
      terraform.Schema()["data_source_schemas"]["orbisk_property_rules_builder"]["block"]["block_types"];
  // As the two schemas are equal, what is checked below for one holds for the other.
  EXPECT_EQ(formats.at("rules_v2002_02_02"), formats.at("rules_v2003_03_03"));
  const json rule = formats.at("rules_v2003_03_03").at("block").at("block_types");
  // Just the listed members are compared. The sentences on deprecation, internal use and includes
  // follow an item's own description, or stand alone where it has none, as for whistle.
  EXPECT_THAT(rule.at("behavior").at("block").at("block_types"), HasMembers(R"({
    "whistle": {"block": {"description": "This behavior is deprecated, but you should not disable or remove it if present. This behavior is for internal usage only. This behavior cannot be used in includes."}},
    "brew_tea_pot": {"max_items": 1, "block": {
      "description": "(**BETA**) Brews tea. This behavior can be used in includes.",
      "attributes": {
        "lid": {"type": "bool", "optional": true, "description": "Whether the lid is on."},
        "recipe": {"sensitive": true},
        "pot_title": {"description": "This field is only intended for export compatibility purposes, and modifying it will not impact your use of the behavior."}},
      "block_types": {"maker": {"max_items": 1}}}}})"));
  // Criteria get the same sentences with their own noun.
  EXPECT_THAT(rule.at("criterion").at("block").at("block_types"), HasMembers(R"({
    "thirsty": {"block": {"description": "This criterion can be used in includes."}},
    "teatime": {"block": {"description": "Matches the hour. This criterion is for internal usage only. This criterion cannot be used in includes."}}})"));
}

}  // namespace
}  // namespace orbisk::test
