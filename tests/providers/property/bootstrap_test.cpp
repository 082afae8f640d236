/*
 * Drives Terraform plans, applies, imports and destroys of an `orbisk_property_bootstrap` resource
 * and checks them through diagnostics, state, and the write requests that reach the platform.
 * `Bootstrap` renders the configuration text, and `WithContent` adds an `orbisk_property` that
 * takes its identifiers from the bootstrap. `platform` holds the properties behind the API, so
 * tests read or alter it directly, while `sandbox` injects failing responses. `TakeWrites` hands
 * over the writes made since it was last called, which makes its position between steps part of
 * what each test asserts.
 */
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using PropertyBootstrap = PropertyTest;

constexpr char kIt[] = "orbisk_property_bootstrap.it";
constexpr char kContent[] = "orbisk_property.content";

// The defaults describe a valid property with bare identifiers, so a case names just the field it
// varies, as in `{.Group = "20"}`. Designated initializers must follow the declaration order here.
struct Bootstrap {
  std::string Label = "it";
  std::string Name = "www";
  std::string Contract = "1-ABC";
  std::string Group = "10";
  std::string Product = "Sitecast";

  // Doubled braces are fmt's escape for literal ones. Values are pasted in without HCL escaping,
  // so a quote in a field would break the configuration. The spacing before each `=` matters too:
  // expected source lines such as `group_id    = ""` repeat it.
  std::string Text() const {
    return fmt::format(R"(
      resource "orbisk_property_bootstrap" "{}" {{
        name        = "{}"
        contract_id = "{}"
        group_id    = "{}"
        product_id  = "{}"
      }}
    )",
                       Label, Name, Contract, Group, Product);
  }
};

// The references are fixed to the label `it`, so a bootstrap passed in here must keep the default
// `Label`.
std::string WithContent(const Bootstrap& bootstrap = {}) {
  return bootstrap.Text() + R"(
    resource "orbisk_property" "content" {
      property_id = orbisk_property_bootstrap.it.id
      name        = orbisk_property_bootstrap.it.name
      contract_id = orbisk_property_bootstrap.it.contract_id
      group_id    = orbisk_property_bootstrap.it.group_id
      product_id  = orbisk_property_bootstrap.it.product_id
      rules       = jsonencode({ rules = { name = "default", comments = "filled" } })
    })";
}

TEST_F(PropertyBootstrap, OwnsThePropertyThatAnotherResourceFills) {
  // The fault matches PUT alone: the POST creates prp_1, then writing the rules fails, which
  // leaves the content resource tainted with the property already in place.
  sandbox.Inject("PUT /propctl/**", Fault::Status(500));
  ApplyFails(WithContent());
  EXPECT_TRUE(Tainted(kContent));
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /properties", "PUT /properties/prp_1/versions/1/rules"));

  Apply(WithContent());
  EXPECT_THAT(TakeWrites(), ElementsAre("PUT /properties/prp_1/versions/1/rules")) << "replacing removes nothing";
  EXPECT_EQ(platform.properties.At("prp_1").Versions.At(1).Rules["comments"], "filled");

  // Both resources now refer to prp_1, yet the destroy must send a single DELETE.
  Import(WithContent(), kContent, "1,1-ABC,10,property-bootstrap");
  Destroy();
  EXPECT_THAT(TakeWrites(), ElementsAre("DELETE /properties/prp_1"));
}

TEST_F(PropertyBootstrap, OnlyItsNameCanChange) {
  Apply(Bootstrap().Text());
  EXPECT_THAT(State(kIt), HasMembers(R"({"id": "prp_1", "group_id": "10"})"));
  // A prefixed identifier equals its bare form, so `grp_10` against a stored `10` is no change.
  ExpectEmptyPlan(Bootstrap{.Contract = "ctr_1-ABC", .Group = "grp_10", .Product = "prd_Sitecast"}.Text());
  EXPECT_THAT(PlanFails(Bootstrap{.Group = "20"}.Text()), HasError("updating field `group_id` is not possible"));
  // 86 exclamation marks break the character rule and the limit of 85 at once, and one plan must
  // report both.
  EXPECT_THAT(PlanFails(Bootstrap{.Name = std::string(86, '!')}.Text()),
              AllOf(HasError("a name must only contain"), HasError("85")));
  // A new name means replacement: prp_1 is gone and prp_2 alone remains.
  Apply(Bootstrap{.Name = "renamed"}.Text());
  EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key("prp_2")));
}

// An empty identifier, or one that is its prefix alone, is told at plan at its own line, and refused at apply before
// any request, at that line and by the attribute's name.
TEST_F(PropertyBootstrap, AnEmptyIdentifierIsWarnedOfAtPlan) {
  const struct {
    Bootstrap bootstrap;
    std::string attribute, line, refusal;
  } cases[] = {
      {{.Contract = ""}, "contract_id", R"(contract_id = "")", "ContractID: cannot be blank"},
      {{.Group = ""}, "group_id", R"(group_id    = "")", "GroupID: cannot be blank"},
      {{.Product = ""}, "product_id", R"(product_id  = "")", "ProductID: cannot be blank"},
      {{.Contract = "ctr_"}, "contract_id", R"(contract_id = "ctr_")", "ContractID: cannot be blank"},
      {{.Group = "grp_"}, "group_id", R"(group_id    = "grp_")", "GroupID: cannot be blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string warning = "The apply will refuse this value: " + c.attribute + ": cannot be blank";
    const Outcome planned = PlanOutcome(c.bootstrap.Text());
    EXPECT_EQ(planned.Planned, (Actions{{kIt, "create"}}));
    EXPECT_THAT(planned.Diagnostics, HasWarningAt(testing::Eq(warning), c.line));
    // Exactly one diagnostic, so the warning is neither repeated nor joined by an error.
    EXPECT_THAT(planned.Diagnostics, testing::SizeIs(1));
    const Diagnostics refused = ApplyFails(c.bootstrap.Text());
    EXPECT_THAT(refused, HasErrorAt(HasSubstr(c.refusal), c.line));
    EXPECT_THAT(refused, HasError(HasSubstr(c.refusal), HasSubstr(c.attribute + ": cannot be blank")));
  }
  // Checked once after the loop, this covers the failed applies of all the cases.
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_THAT(PlanFails(Bootstrap{.Name = ""}.Text()), HasError("a name must only contain letters"));
  // The output of `terraform_data` is unknown until apply, so the plan cannot yet tell that the
  // group will be empty and must stay silent.
  const std::string later = R"(
    resource "terraform_data" "group" {
      input = ""
    })";
  EXPECT_THAT(PlanOutcome(later + fmt::format(R"(
      resource "orbisk_property_bootstrap" "it" {{
        name        = "www"
        contract_id = "1-ABC"
        group_id    = terraform_data.group.output
        product_id  = "Sitecast"
      }})"))
                  .Diagnostics,
              IsEmpty());
}

// Each stops every plan of the configuration, a destroy's too, and says how to keep the property and what gets past
// the refusal. A taint does not: the orbisk_property that fills it refuses the new property.
TEST_F(PropertyBootstrap, ARefusedChangeSaysItsWayOut) {
  // The first two rows make the same change to contract and group, so a single plan has to report
  // each field with its own held value.
  const struct {
    std::string key, held;
    Bootstrap changed;
  } kCases[] = {
      {"group_id", "10", {.Contract = "2-XYZ", .Group = "20"}},
      {"contract_id", "1-ABC", {.Contract = "2-XYZ", .Group = "20"}},
      {"product_id", "Sitecast", {.Product = "Filecast"}},
  };
  for (const auto& [key, held, changed] : kCases) {
    SCOPED_TRACE(key);
    Apply(WithContent());
    // Discards the writes of the setup, so that the later `IsEmpty` speaks for the refused
    // operations alone.
    TakeWrites();
    const std::string detail = fmt::format(
        "updating field `{0}` is not possible\n\nSet `{0}` back to \"{1}\" to keep this property. A replacement does "
        "not get past it. This refusal also stops `terraform destroy` and `terraform apply -replace`, which plan "
        "against the configuration as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the property and what depends on it, and `terraform destroy -refresh=false` the whole configuration.",
        key, held);
    EXPECT_THAT(PlanFails(WithContent(changed)), HasError("Update not Supported", detail));
    // Runs against the changed configuration left by `PlanFails`, which is what makes the destroy
    // fail.
    EXPECT_THAT(DestroyFails(), HasError("Update not Supported", detail));
    const Outcome replaced = terraform.Apply({"-replace=" + std::string(kIt)});
    EXPECT_THAT(replaced.Diagnostics, HasError("Update not Supported", detail)) << replaced;
    EXPECT_THAT(TakeWrites(), IsEmpty());
    ExpectEmptyPlan(WithContent());  // Set back, the property is kept.

    // The empty plan above put the original configuration back, so the changed one must be set
    // again. `-refresh=false` skips the ordinary plan that a destroy otherwise runs first, where
    // the refusal arises.
    terraform.Configure(WithContent(changed));
    const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
    EXPECT_TRUE(destroyed.Succeeded()) << destroyed;
    EXPECT_THAT(TakeWrites(), ElementsAre(testing::StartsWith("DELETE /properties/prp_")));
    EXPECT_THAT(platform.properties.All, IsEmpty());
  }

  Apply(WithContent());
  terraform.Configure(WithContent({.Contract = "2-XYZ", .Group = "20"}));
  // An assertion, because without the taint the apply below would fail for a different reason.
  ASSERT_TRUE(terraform.Run({"taint", kIt}).Succeeded());
  EXPECT_THAT(terraform.Apply().Diagnostics,
              HasError(R"(property attribute "property_id" cannot be changed after creation (immutable))"));
}

// Distinct labels let four bootstraps share one apply, which must report all four failures. Bare
// identifiers come back prefixed, `99` as `grp_99`. Group 20 differs from 99: its error comes from
// creating the property.
TEST_F(PropertyBootstrap, SaysWhichIdTheAccountLacks) {
  EXPECT_THAT(
      ApplyFails(Bootstrap{.Label = "a", .Group = "99"}.Text() + Bootstrap{.Label = "b", .Contract = "9"}.Text() +
                 Bootstrap{.Label = "c", .Product = "Streamcast"}.Text() +
                 Bootstrap{.Label = "d", .Group = "20"}.Text()),
      AllOf(HasError("group not found: grp_99", ""), HasError("contract not found: ctr_9", ""),
            HasError("product not found: prd_Streamcast", ""), HasError("creating property: resource not found", "")));
  EXPECT_THAT(platform.properties.All, IsEmpty());
}

TEST_F(PropertyBootstrap, IsForgottenOnlyWhenThePropertyIsGone) {
  ApplyOnly(Bootstrap().Text());
  sandbox.Inject("GET /propctl/**", Fault::Html(500));
  // A failed read must surface as an error. Treating it as absence would plan a second property.
  EXPECT_THAT(PlanFails(Bootstrap().Text()), HasError("fetching property: API error"));
  platform.properties.At("prp_1").Versions.Activate(1, "STAGING");
  EXPECT_THAT(DestroyFails(), HasError("removeProperty:", HasSubstr("an active property cannot be removed")));
  // Removes the property behind Terraform's back; now the plan drops it from state and creates it
  // anew.
  platform.properties.All.clear();
  EXPECT_EQ(Plan(Bootstrap().Text()), (Actions{{kIt, "create"}}));
}

TEST_F(PropertyBootstrap, IsImported) {
  platform.properties.Add("www");
  const std::string config = Bootstrap().Text();
  const std::string form = "The ID should be of the form 'propertyID[,contractID,groupID]'.";
  // Two parts are ambiguous and four are too many, although importing `orbisk_property` takes a
  // fourth.
  EXPECT_THAT(ImportFails(config, kIt, "1,10"), HasError("missing group id or contract id", form));
  EXPECT_THAT(ImportFails(config, kIt, "1,2,3,4"), HasError("invalid property identifier: 1,2,3,4", form));
  ImportOnly(config, kIt, "1,1-ABC,10");
  Import(config, kIt, "1");
  // The property ID alone is enough to fill in the rest. Imported identifiers are stored prefixed,
  // whereas a create keeps them as configured.
  EXPECT_EQ(State(kIt), json::parse(R"({
    "id": "prp_1", "name": "www", "contract_id": "ctr_1-ABC", "group_id": "grp_10", "product_id": "prd_Sitecast"})"));
}

}  // namespace
}  // namespace orbisk::test
