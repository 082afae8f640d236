// The values of a new object that the apply refuses before any request: each warned of at plan, at its attribute, and
// refused by the apply with nothing asked of the platform.
#include <functional>

#include "base/text.h"
#include "core/refusal.h"
#include "tests/providers/property/include_fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// `product` goes in as a bare expression, so a caller brings its own quotes: `""` for an empty
// text, `terraform_data.product.output` for a reference. The doubled braces are fmt's way to write
// one brace; each single pair is a placeholder.
std::string Property(std::string_view product) {
  return fmt::format(R"(
    resource "orbisk_property" "it" {{
      name       = "www"
      product_id = {}
      {}
    }})",
                     product, kScope);
}

// Unlike `Property`, this takes the whole argument, such as `product_id = ""`, so that an empty
// `product` leaves the attribute out of the block altogether. It follows `kScope` on the same
// template line, so `kScope` has to end in a line break: HCL takes one argument a line.
std::string CPCode(std::string_view product) {
  return fmt::format("resource \"orbisk_cp_code\" \"it\" {{\n name = \"www\"\n {} {}\n }}", kScope, product);
}

// Both IDs are expressions with their quotes. The other attributes are filled in, so that a row's
// single warning can come from the ID that it spoils.
std::string Include(std::string_view contract, std::string_view group) {
  return fmt::format(R"(
    resource "orbisk_property_include" "it" {{
      contract_id = {}
      group_id    = {}
      type        = "MICROSERVICES"
      name        = "shared"
      product_id  = "Sitecast"
      rule_format = "v2024-01-09"
    }})",
                     contract, group);
}

// The hostname ends in the enhanced TLS domain's suffix, which is what makes the certificate
// needed. `certificate` is a whole argument or nothing, so that a row can tell one that is not set
// from one that is 0.
std::string Edge(std::string_view certificate) {
  return fmt::format(R"(
    resource "orbisk_edge_hostname" "it" {{
      edge_hostname = "www.secure.orbisk.example"
      ip_behavior   = "IPV4"
      product_id    = "Sitecast"
      {} {}
    }})",
                     kScope, certificate);
}

// The template quotes `name` but not `product`: pass `www` bare and `"Sitecast"` with its quotes.
// The contract and the group come from `kScope`, whose "1-ABC" and "10" some rows swap for a
// refused value with `ReplaceAll`.
std::string EdgeNamed(std::string_view name, std::string_view product) {
  return fmt::format(R"(
    resource "orbisk_edge_hostname" "it" {{
      edge_hostname = "{}"
      ip_behavior   = "IPV4"
      product_id    = {}
      {}
    }})",
                     name, product, kScope);
}

std::string Activation(std::string_view property) {
  return fmt::format(R"(
    resource "orbisk_property_activation" "it" {{
      property_id = {}
      version     = 1
      contact     = ["ops@example.com"]
    }})",
                     property);
}

// "`<key>` is an empty text here, ...": what the apply says of an attribute that the Part reads as not given, and what
// the create says of one that only it needs.
std::string EmptyText(std::string_view key, std::string_view doer = "apply") {
  // The `doer` is the word for who refuses: `EmptyText("product_id", "create")` reads "and the
  // create takes only a value that is not empty".
  return fmt::format(
      "`{}` is an empty text here, and the {} takes only a value that is not empty. It stopped there, changing "
      "nothing.",
      key, doer);
}

// The same of an ID written as its prefix alone, which names nothing.
std::string PrefixAlone(std::string_view key, std::string_view prefix, std::string_view doer = "apply") {
  // The text names the key, then the value as it was written: for "group_id" and "grp_" it begins
  // with `group_id` in backquotes, then: is "grp_" here.
  return fmt::format(
      "`{}` is \"{}\" here, an ID's prefix alone, which names nothing: it counts as an empty ID, and the {} "
      "takes only a value that is not empty. It stopped there, changing nothing.",
      key, prefix, doer);
}

// What the plan warns of such an ID.
std::string PrefixAloneWarned(std::string_view key, std::string_view prefix, std::string_view doer = "apply") {
  // Differs from `PrefixAlone` in its opening, where the key stands bare before a colon, and in
  // its end: a plan has nothing to stop, so the sentence about stopping is left out. A change to
  // the shared wording has to be made in both.
  return fmt::format(
      "{}: it is \"{}\" here, an ID's prefix alone, which names nothing: it counts as an empty ID, and the {} "
      "takes only a value that is not empty",
      key, prefix, doer);
}

// What the apply says of an edge hostname in the enhanced TLS domain without its certificate.
std::string NoCertificate(std::string_view written) {
  // `written` goes in as it is, without quotes: "not set" where the attribute is missing, "0"
  // where it is written as zero. Both are refused with the same words otherwise.
  return fmt::format(
      "`certificate` is {} here, and an edge hostname in the enhanced TLS domain takes only the ID of the certificate "
      "enrollment that secures it. It stopped there, changing nothing.",
      written);
}

// What the apply adds to a refusal of the client's that it names at the attribute.
constexpr std::string_view kNoRequest =
    "\n\nThe apply checks this value before it sends the request that carries it, and sent no such request.";

// Each row is planned, then applied, from an empty state. Nothing is destroyed between rows
// because a refused create is expected to leave nothing behind, which the end of the loop checks.
// A new row needs a config with exactly one refused value.
TEST_F(PropertyTest, ValuesThatTheApplyRefusesAreWarnedOfAtPlan) {
  const struct {
    std::string config;
    // Looked for within the source line that the diagnostic quotes, so padding counts: `product_id
    // = ""` has the four spaces of `EdgeNamed`. A quoted value such as "prd_" picks out the line
    // as well as its attribute's name does, and "resource" matches the block's opening line.
    std::string line;     // That the warning and the error point at: the attribute's, or the block's where it has none.
    std::string warning;  // After "The apply will refuse this value: ".
    std::string summary;  // Of the apply's error.
    // Where the client itself refuses the value, this is the attribute's message with `kNoRequest`
    // after it; the other rows give the provider's own explanation.
    std::string detail;
  } kRows[] = {
      {Property(R"("")"), "product_id", "product_id: cannot be blank", "value not found: product_id",
       EmptyText("product_id")},
      {Property(R"("prd_")"), R"("prd_")", "product_id: cannot be blank", "value not found: product_id",
       PrefixAlone("product_id", "prd_")},
      {CPCode(R"(product_id = "")"), "product_id", "product_id: must be specified for creation",
       "`product_id` must be specified for creation", EmptyText("product_id", "create")},
      {CPCode(R"(product_id = "prd_")"), R"("prd_")", "product_id: must be specified for creation",
       "`product_id` must be specified for creation", PrefixAlone("product_id", "prd_", "create")},
      {CPCode(""), "resource", "product_id: must be specified for creation",
       "`product_id` must be specified for creation",
       "`product_id` is not set here, and the create needs a value. It stopped there, changing nothing."},
      {Include(R"("")", R"("10")"), "contract_id", "contract_id: cannot be blank", "value not found: contract_id",
       EmptyText("contract_id")},
      {Include(R"("1-ABC")", R"("")"), "group_id", "group_id: cannot be blank", "value not found: group_id",
       EmptyText("group_id")},
      {Include(R"("ctr_")", R"("10")"), R"("ctr_")", "contract_id: cannot be blank", "value not found: contract_id",
       PrefixAlone("contract_id", "ctr_")},
      {Include(R"("1-ABC")", R"("grp_")"), R"("grp_")", "group_id: cannot be blank", "value not found: group_id",
       PrefixAlone("group_id", "grp_")},
      {Edge(""), "resource", "certificate: is needed for an edge hostname in the enhanced TLS domain",
       "a certificate enrollment ID is required for ENHANCED_TLS edge hostnames with the 'secure.orbisk.example' "
       "suffix",
       NoCertificate("not set")},
      {Edge("certificate = 0"), "certificate", "certificate: is needed for an edge hostname in the enhanced TLS domain",
       "a certificate enrollment ID is required for ENHANCED_TLS edge hostnames with the 'secure.orbisk.example' "
       "suffix",
       NoCertificate("0")},
      {EdgeNamed("www", R"("")"), R"(product_id    = "")", "product_id: must be specified for creation",
       "`product_id` must be specified for creation", EmptyText("product_id", "create")},
      {EdgeNamed(".edge.orbisk.example", R"("Sitecast")"), R"(edge_hostname = ".edge.orbisk.example")",
       R"(edge_hostname: the prefix before ".edge.orbisk.example" cannot be blank)",
       "creating edge hostname: struct validation:\nDomainPrefix: cannot be blank",
       "edge_hostname: the prefix before \".edge.orbisk.example\" cannot be blank" + std::string(kNoRequest)},
      {Activation(R"("")"), R"(property_id = "")",
       "property_id: it is an empty text here, and the apply takes only a value that is not empty",
       "value not found: property_id", EmptyText("property_id")},
      // An ID that the create reads before any record, written as its prefix alone or empty.
      {IncludeActivationConfig({.include = R"("inc_")"}), R"("inc_")", "include_id: cannot be blank",
       "value not found: include_id", PrefixAlone("include_id", "inc_")},
      {ReplaceAll(IncludeActivationConfig(), R"("10")", R"("grp_")"), R"("grp_")",
       PrefixAloneWarned("group_id", "grp_"), "value not found: group_id", PrefixAlone("group_id", "grp_")},
      {ReplaceAll(EdgeNamed("www", R"("Sitecast")"), R"("1-ABC")", R"("ctr_")"), R"("ctr_")",
       PrefixAloneWarned("contract_id", "ctr_"), "value not found: contract_id", PrefixAlone("contract_id", "ctr_")},
      {ReplaceAll(EdgeNamed("www", R"("Sitecast")"), R"("10")", R"("")"), R"(group_id    = "")",
       "group_id: it is an empty text here, and the apply takes only a value that is not empty",
       "value not found: group_id", EmptyText("group_id")},
      {ReplaceAll(CPCode(R"(product_id = "Sitecast")"), R"("10")", R"("grp_")"), R"("grp_")",
       PrefixAloneWarned("group_id", "grp_", "create"), "value not found: group_id",
       PrefixAlone("group_id", "grp_", "create")},
      {IncludeActivationConfig({.version = "0"}), "version       = 0", "version: cannot be blank",
       "activate include: struct validation: Version: cannot be blank",
       "version: cannot be blank" + std::string(kNoRequest)},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.config);
    const Outcome plan = PlanOutcome(row.config);
    // Fatal, because the lines below index the first diagnostic. It also holds the plan to one
    // warning, so that a value refused for two reasons, or told of twice, fails here.
    ASSERT_EQ(plan.Diagnostics.size(), 1u) << plan;
    EXPECT_EQ(plan.Diagnostics[0].Severity, "warning");
    EXPECT_EQ(plan.Diagnostics[0].Summary, "The apply will refuse this value: " + row.warning);
    EXPECT_THAT(plan.Diagnostics[0].Code, HasSubstr(row.line));
    // Forgets whatever the plan asked of the platform, so that the empty list expected below
    // speaks for the apply.
    sandbox.ClearRequests();
    const Diagnostics refused = ApplyFails(row.config);
    EXPECT_THAT(refused, HasError(row.summary, row.detail));
    // The place is checked apart from the text: some error has to quote the same line that the
    // warning quoted.
    EXPECT_THAT(refused, Contains(AllOf(testing::Field(&Diagnostic::Severity, "error"),
                                        testing::Field(&Diagnostic::Code, HasSubstr(row.line)))));
    EXPECT_THAT(sandbox.Requests(), IsEmpty());
    // Goes through the types that the rows declare, whichever this row uses; each names its object
    // `it`. A null state shows that the refused create recorded no object, not even a half-made
    // one.
    for (const char* type : {"property", "cp_code", "property_include", "edge_hostname", "property_activation",
                             "property_include_activation"}) {
      EXPECT_EQ(State(fmt::format("orbisk_{}.it", type)), nullptr);
    }
  }

  // A value known only at apply is checked then.
  const std::string later = R"(
    resource "terraform_data" "product" {
      input = "Sitecast"
    })";
  // The output of a `terraform_data` that is yet to be created is unknown during the plan, so
  // there is no value to judge and no warning is due, even for an attribute that would be refused
  // when empty.
  for (const std::string& config :
       {Property("terraform_data.product.output"), CPCode("product_id = terraform_data.product.output")}) {
    EXPECT_THAT(PlanOutcome(later + "\n" + config).Diagnostics, IsEmpty());
  }
}

// A change that the object keeps for life is warned of, and refused, at the attribute's line.
TEST_F(PropertyTest, AChangeThatTheApplyRefusesPointsAtItsAttribute) {
  // Writes its contract and group out instead of using `kScope`, since the group is what changes
  // between the two configs.
  const auto property = [](std::string_view group) {
    return fmt::format(R"(
      resource "orbisk_property" "it" {{
        name        = "www"
        product_id  = "Sitecast"
        contract_id = "1-ABC"
        group_id    = "{}"
      }})",
                       group);
  };
  const auto code = [](std::string_view group) {
    return fmt::format(R"(
      resource "orbisk_cp_code" "it" {{
        name        = "www"
        product_id  = "Sitecast"
        contract_id = "1-ABC"
        group_id    = "{}"
      }})",
                       group);
  };
  using Config = std::function<std::string(std::string_view)>;
  // The two lambdas have different types, so both are wrapped in one `std::function` type to stand
  // in the same list.
  for (const Config& config : {Config(property), Config(code)}) {
    // The object has to exist in group 10 first: only then is group 20 a change to it and not a
    // value of a new one.
    Apply(config("10"));
    // Looks at severity and place alone. The wording is left open, and other diagnostics may stand
    // beside the one that matches.
    const auto at_group = [](std::string severity) {
      return Contains(AllOf(testing::Field(&Diagnostic::Severity, severity),
                            testing::Field(&Diagnostic::Code, HasSubstr("group_id"))));
    };
    EXPECT_THAT(PlanOutcome(config("20")).Diagnostics, at_group("warning"));
    EXPECT_THAT(ApplyFails(config("20")), at_group("error"));
    // Clears the object away before the next type is tried.
    Destroy();
  }
}

// A tree's members that the client refuses, each by its path in the JSON, at a create and at an update, at `rules`.
TEST_F(PropertyTest, RuleTreeMembersThatTheClientRefusesAreWarnedOfAtPlan) {
  // `tree` is an HCL object, not JSON; `jsonencode` turns it into JSON. The braces inside the
  // call's parentheses are the placeholder for it, not an empty object.
  const auto property = [](std::string_view tree) {
    return fmt::format(R"(
      resource "orbisk_property" "it" {{
        name       = "www"
        product_id = "Sitecast"
        rules      = jsonencode({})
        {}
      }})",
                       tree, kScope);
  };
  const auto include = [](std::string_view tree) {
    return fmt::format(R"(
      resource "orbisk_property_include" "it" {{
        type        = "MICROSERVICES"
        name        = "shared"
        product_id  = "Sitecast"
        rule_format = "v2024-01-09"
        rules       = jsonencode({})
        {}
      }})",
                       tree, kScope);
  };
  // The outer `rules` member is missing, so `name` and `behaviors` sit where nothing reads them as
  // the top rule's. The rule counts as having no name, hence "rules.name: cannot be blank"
  // although "default" is written.
  const std::string unnamed = R"({ name = "default", behaviors = [] })";
  // One variable with two faults, a blank name and a null value, to show that both are told of,
  // each under index 0.
  const std::string unset = R"({ rules = { name = "default", variables = [{ name = "", value = null }] } })";
  const struct {
    std::string config;
    std::vector<std::string> warnings;  // After "The apply will refuse this value: rules: ".
    std::string refusal;
  } kRows[] = {
      {property(unnamed),
       {"rules.name: cannot be blank"},
       "property rules are not valid: Rules: (Name: cannot be blank.)."},
      {property(unset),
       {"rules.variables[0].name: cannot be blank", "rules.variables[0].value: is required"},
       "property rules are not valid: "},
      {include(unnamed), {"rules.name: cannot be blank"}, "include rules are not valid: "},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.config);
    // Matchers on the summary alone, gathered so that the comparison below demands exactly these
    // warnings, no more and no fewer, in whatever order they come.
    std::vector<testing::Matcher<const Diagnostic&>> warned;
    for (const std::string& warning : row.warnings) {
      warned.push_back(testing::Field(&Diagnostic::Summary, "The apply will refuse this value: rules: " + warning));
    }
    EXPECT_THAT(PlanOutcome(row.config).Diagnostics, testing::UnorderedElementsAreArray(warned));
    sandbox.ClearRequests();
    const Diagnostics refused = ApplyFails(row.config);
    // The place begins at the equals sign because the two templates pad `rules` differently before
    // it.
    EXPECT_THAT(refused, HasErrorAt(HasSubstr(row.refusal), "= jsonencode("));
    // What the plan warned of comes back in the error's detail, path included, for example "rules:
    // rules.variables[0].value: is required". Warning and refusal therefore have to be worded
    // alike.
    for (const std::string& warning : row.warnings) {
      EXPECT_THAT(refused, HasError(HasSubstr(row.refusal), HasSubstr("rules: " + warning)));
    }
    EXPECT_THAT(sandbox.Requests(), IsEmpty());
  }

  // An update that changes the tree sends it; one that leaves it sends none.
  Apply(property(R"({ rules = { name = "default" } })"));
  // The property now exists with a good tree, so this plan is of an update that replaces it with
  // the refused one.
  EXPECT_THAT(PlanOutcome(property(unnamed)).Diagnostics,
              testing::ElementsAre(testing::Field(
                  &Diagnostic::Summary, "The apply will refuse this value: rules: rules.name: cannot be blank")));
  // Discards the writes of the apply above, so that the check below counts those of the failed
  // update. Writes are counted here, and not all requests, since an apply to an existing object
  // may read it first.
  TakeWrites();
  EXPECT_THAT(ApplyFails(property(unnamed)),
              HasErrorAt(HasSubstr("property rules are not valid: "), "rules      = jsonencode("));
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

// A refused tree that the state holds in another form is not sent by an update that leaves it as it is: its plan warns
// of nothing. One that changes the tree, or the rule format that it is sent in, sends it, and is warned of.
TEST_F(PropertyTest, ARefusedTreeIsWarnedOfOnlyWhereTheUpdateSendsIt) {
  // The parameters come as tree, then format, while the template uses the format first; the
  // arguments below are passed in the template's order.
  const auto property = [](std::string_view tree, std::string_view format) {
    return fmt::format(R"(
      resource "orbisk_property" "it" {{
        name        = "www"
        product_id  = "Sitecast"
        rule_format = "{}"
        rules       = jsonencode({})
        {}
      }})",
                       format, tree, kScope);
  };
  const auto include = [](std::string_view tree, std::string_view format) {
    return fmt::format(R"(
      resource "orbisk_property_include" "it" {{
        type        = "MICROSERVICES"
        name        = "shared"
        product_id  = "Sitecast"
        rule_format = "{}"
        rules       = jsonencode({})
        {}
      }})",
                       format, tree, kScope);
  };
  // The state's form of the configured tree, which jsonencode writes compact with its keys in order.
  const std::string configured = R"({ rules = { name = "default", variables = [{ name = "", value = null }] } })";
  // Neither is the text that `jsonencode` gives,
  // `{"rules":{"name":"default","variables":[{"name":"","value":null}]}}`. The first differs from
  // it in white space, the second in the order of its keys; the members and values are the same.
  const std::string kForms[] = {
      "{\n  \"rules\": {\n    \"name\": \"default\",\n    \"variables\": [{\"name\": \"\", \"value\": null}]\n  }\n}",
      R"({"rules":{"variables":[{"value":null,"name":""}],"name":"default"}})",
  };
  // Adds a comment and keeps the refused variable, so the tree is really changed while the faults
  // stay at index 0.
  const std::string changed =
      R"({ rules = { name = "default", comments = "new", variables = [{ name = "", value = null }] } })";
  // Named by their places in the configured tree, which the plan's comparison puts in order of their names.
  const std::string reordered =
      R"({ rules = { name = "default", variables = [{ name = "b", value = "1" }, { name = "", value = null }] } })";
  // The index is the variable's place as configured. In `reordered` the blank name stands second,
  // after "b", so 1 is expected; sorted by name it would come first, and a path taken from the
  // sorted tree would wrongly say 0.
  const auto warned_at = [](int variable) {
    return std::vector<std::string>{
        fmt::format("The apply will refuse this value: rules: rules.variables[{}].name: cannot be blank", variable),
        fmt::format("The apply will refuse this value: rules: rules.variables[{}].value: is required", variable)};
  };
  const struct {
    std::function<std::string(std::string_view, std::string_view)> config;
    std::string address;
    std::string refusal;
  } kTypes[] = {{property, "orbisk_property.it", "property rules are not valid: "},
                {include, "orbisk_property_include.it", "include rules are not valid: "}};
  for (const auto& type : kTypes) {
    for (const std::string& form : kForms) {
      SCOPED_TRACE(type.address + " stored as " + form);
      // A refused tree cannot be created, so the object is made with a good one and its state is
      // then rewritten to hold the refused tree.
      Apply(type.config(R"({ rules = { name = "default" } })", "v2024-01-09"));
      json stored = State(type.address);
      stored["rules"] = form;
      // Puts the edited attributes back under the schema version that the instance already has, so
      // that Terraform sees a state of the same version and has no upgrade to run over the seeded
      // text.
      terraform.Seed(type.address, stored, terraform.Instance(type.address)["schema_version"].get<int>());
      // The rows run against one seeded state: the first is only planned, and the others are
      // expected to fail. The last keeps the tree and changes only the format, which is enough for
      // the tree to be sent again.
      const struct {
        std::string tree;
        std::string format;
        std::vector<std::string> warned;  // None where the update leaves the tree as it is, and sends none.
      } kRows[] = {{configured, "v2024-01-09", {}},
                   {changed, "v2024-01-09", warned_at(0)},
                   {reordered, "v2024-01-09", warned_at(1)},
                   {configured, "v2023-01-05", warned_at(0)}};
      for (const auto& row : kRows) {
        SCOPED_TRACE(row.tree + " in " + row.format);
        terraform.Configure(type.config(row.tree, row.format));
        // A refresh would read the platform's tree, the good one from the create, over the seeded
        // form.
        const Outcome plan = terraform.Plan({"-refresh=false"});
        ASSERT_TRUE(plan.Succeeded()) << plan;
        std::vector<std::string> warned;
        for (const Diagnostic& told : plan.Diagnostics) warned.push_back(told.Summary);
        EXPECT_THAT(warned, testing::UnorderedElementsAreArray(row.warned));
        // Where no warning is due there must be no update either: a stored tree that differs only
        // in form is not a change.
        const Actions planned = row.warned.empty() ? Actions{} : Actions{{type.address, "update"}};
        EXPECT_EQ(plan.Planned, planned);
        // Nothing is planned for this row, so there is no update for the apply to refuse.
        if (row.warned.empty()) continue;
        TakeWrites();
        // Without the refresh again, so that the apply starts from the same seeded state as the
        // plan.
        const Outcome applied = terraform.Apply({"-refresh=false"});
        EXPECT_FALSE(applied.Succeeded());
        EXPECT_THAT(applied.Diagnostics, HasError(type.refusal));
        EXPECT_THAT(TakeWrites(), IsEmpty());
      }
      Destroy();
    }
  }
}

// A new object that its plan refuses stops the plan of every other object, that of the destroy too: the refusal names
// its fix, and the destroy without the refresh that gets past it.
TEST_F(PropertyTest, ARefusalAtThePlanOfANewObjectNamesTheDestroyThatGetsPastIt) {
  // A good object that exists, so that the destroy has something to remove while the new block
  // stands in its way.
  const std::string kept = CPCode(R"(product_id = "Sitecast")");
  const std::string kTree =
      "Write `rules` as a rule tree, an object whose `rules` member is the top rule, with each member of the type that "
      "the error names";
  // These configs are not passed through fmt, so their braces are single. The new object is
  // labelled `new`, apart from the kept one's `it`.
  const struct {
    std::string config;
    std::string summary;
    std::string fix;
  } kRows[] = {
      {R"(
        resource "orbisk_property_include" "new" {
          contract_id = "1-ABC"
          group_id    = "10"
          type        = "MICROSERVICES"
          name        = "shared"
          rule_format = "v2024-01-09"
        })",
       "The argument \"product_id\" is required during create, but no definition was found",
       "Set `product_id` to the product of the include, such as \"prd_Sitecast\""},
      {R"(
        resource "orbisk_property_include" "new" {
          contract_id = "1-ABC"
          group_id    = "10"
          type        = "MICROSERVICES"
          name        = "shared"
          product_id  = "Sitecast"
          rule_format = "v2024-01-09"
          rules       = jsonencode({ rules = 1 })
        })",
       "cannot parse rules JSON from config: ", kTree},
      {R"(
        resource "orbisk_property" "new" {
          name        = "shop"
          product_id  = "Sitecast"
          contract_id = "1-ABC"
          group_id    = "10"
          rules       = jsonencode({ rules = { name = 1 } })
        })",
       "cannot parse rules JSON from config: ", kTree},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.config);
    // Inside the loop because each round ends by destroying the kept object.
    Apply(kept);
    // Only sets the configuration: the new object is never applied, and is met first by the plan
    // that the destroy makes.
    terraform.Configure(kept + "\n" + row.config);
    // The summary is matched in part, as the parser's own reason follows "cannot parse rules JSON
    // from config: ".
    EXPECT_THAT(DestroyFails(), HasError(HasSubstr(row.summary), WayOutOfNewObjectRefusal(row.fix)));
    // The new block is still configured here; leaving out the refresh is the only difference from
    // the destroy that failed.
    const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
    ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
    // The kept object has to be gone from the state, not merely the command to have succeeded.
    EXPECT_EQ(State("orbisk_cp_code.it"), nullptr);
  }
}

// That of a property that exists stops its own plans, and the destroy of it alone without the refresh gets past it.
TEST_F(PropertyTest, ARuleTreeThatCannotBeReadNamesTheWayPastItsRefusal) {
  const auto property = [](std::string_view rules) {
    return fmt::format(R"(
      resource "orbisk_property" "it" {{
        name        = "www"
        product_id  = "Sitecast"
        contract_id = "1-ABC"
        group_id    = "10"
        rules       = jsonencode({})
      }})",
                       rules);
  };
  Apply(property(R"({ rules = { name = "default" } })"));
  // The state still holds the good tree; only the configuration has a number where the rule's name
  // should be a text.
  terraform.Configure(property(R"({ rules = { name = 1 } })"));
  // Unlike the advice for a new object, this one also offers to set `rules` back, as an existing
  // property has an earlier tree to return to.
  EXPECT_THAT(DestroyFails(),
              HasError(HasSubstr("cannot parse rules JSON from config: "),
                       WayOutOfPlanRefusal("Write `rules` as a rule tree, an object whose `rules` member is the top "
                                           "rule, with each member of the type that the error names, or set it back, "
                                           "to keep this property",
                                           "property", PastRefusal::kDestroyOnly)));
  // The target limits the destroy to this property, so that getting past its refusal would not
  // take other objects with it.
  const Outcome destroyed = terraform.Apply({"-destroy", "-target=orbisk_property.it", "-refresh=false"});
  ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
  // Asks the platform and not the state, to show that the property was really removed and not just
  // forgotten.
  EXPECT_THAT(platform.properties.All, IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
