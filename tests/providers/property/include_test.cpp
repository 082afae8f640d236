/*
 * Drives the include resource through Terraform against the simulated platform, from creation to
 * import and destruction. A test applies a configuration built from IncludeSettings, then looks at
 * the requests that changed something, the versions held by the platform, or the state that
 * Terraform stored. TakeWrites also empties the record of those requests, so a call whose result
 * is ignored marks the point from which a test counts. Much here turns on one rule: changed rules
 * go into the latest version if that was never active, and into a new version otherwise.
 */
#include "core/refusal.h"
#include "tests/providers/property/include_fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A tree with one behaviour, in Terraform's language.
std::string Tree(std::string_view behavior, std::string_view options = "{}", std::string_view comments = "") {
  // Braces are doubled for fmt, and the comments come first in the text although they are the last
  // argument. Tree("gzip") gives jsonencode({comments = "", rules = {name = "default", behaviors =
  // [{name = "gzip", options = {}}]}}).
  return fmt::format(
      R"(jsonencode({{comments = "{}", rules = {{name = "default", behaviors = [{{name = "{}", options = {}}}]}}}}))",
      comments, behavior, options);
}

// Each member is a piece of Terraform's language.
struct IncludeSettings {
  // The inner quotes belong to the value, so that a test can put null or a reference such as
  // terraform_data.rules.output in the same place.
  std::string name = R"("shared")";
  std::string product = R"("Sitecast")";
  std::string format = R"("v2024-01-09")";
  std::string rules = Tree("caching");
};

std::string Include(const IncludeSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_property_include" "it" {{
      {}
      type        = "MICROSERVICES"
      name        = {}
      product_id  = {}
      rule_format = {}
      rules       = {}
    }})",
                     kScope, it.name, it.product, it.format, it.rules);
}

class PropertyInclude : public PropertyTest {
 protected:
  // Looked up at the time of the call, because inc_1 exists only after the test has applied or
  // added it.
  delivery::History& Versions() { return platform.includes.At("inc_1").Versions; }
  json BehaviorOf(int64_t version) { return Versions().At(version).Rules["behaviors"][0]["name"]; }
};

TEST_F(PropertyInclude, IsCreatedActivatedEditedImportedAndDestroyed) {
  // The references make Terraform create the include first and destroy it last, and they let the
  // activation follow the latest version.
  const std::string activation = IncludeActivationConfig(
      {.include = "orbisk_property_include.it.id", .version = "orbisk_property_include.it.latest_version"});
  Apply(Include() + activation);
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /includes", "PUT /includes/inc_1/versions/1/rules",
                                        "POST /includes/inc_1/activations"));
  EXPECT_THAT(State(kInclude), HasMembers(R"({"id": "inc_1", "contract_id": "ctr_1-ABC", "group_id": "grp_10",
    "product_id": "prd_Sitecast", "latest_version": 1, "rule_errors": "", "rule_warnings": ""})"));

  // Version 1 is active on staging by now, so the edit goes into version 2 and version 1 keeps its
  // rules. The activation moves to version 2 in the same apply.
  const std::string edited = Include({.rules = Tree("gzip")}) + activation;
  Apply(edited);
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /includes/inc_1/versions", "PUT /includes/inc_1/versions/2/rules",
                                        "POST /includes/inc_1/activations"));
  EXPECT_EQ(BehaviorOf(1), "caching");
  EXPECT_EQ(BehaviorOf(2), "gzip");
  EXPECT_EQ(Versions().ActiveOn("STAGING"), 2);

  // The import id is the contract, the group and the include. It may omit their prefixes, yet the
  // state below holds the prefixed forms.
  Import(edited, kInclude, "1-ABC:10:1");
  // After an import a configuration without a product plans no change, whereas taking the product
  // from an include that was created with one calls for a replacement.
  ExpectEmptyPlan(Include({.product = "null", .rules = Tree("gzip")}) + activation);
  Import(edited, kIncludeActivation, "1-ABC:10:1:STAGING");
  EXPECT_THAT(State(kInclude), HasMembers(R"({"id": "inc_1", "contract_id": "ctr_1-ABC", "group_id": "grp_10",
    "latest_version": 2, "staging_version": "2", "production_version": ""})"));

  Destroy();
  // Destroying the activation is itself a POST, and it has to come before the DELETE because an
  // include that is still active is not deleted.
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /includes/inc_1/activations", "DELETE /includes/inc_1"));
  EXPECT_THAT(platform.includes.All, IsEmpty());
}

TEST_F(PropertyInclude, OnlyAVersionThatWasNeverActiveIsEditedInPlace) {
  ApplyOnly(Include());
  TakeWrites();
  Apply(Include({.format = R"("v2023-10-30")"}));
  // The query is read here because TakeWrites on the next line empties the record.
  EXPECT_EQ(sandbox.Writes().at(0).QueryOr("validateRules"), "false");
  EXPECT_THAT(TakeWrites(), ElementsAre("PUT /includes/inc_1/versions/1/rules"));
  EXPECT_EQ(Versions().At(1).RuleFormat, "v2023-10-30");
  EXPECT_EQ(BehaviorOf(1), "caching");

  // The version is not active now but once was, and that is enough to close it to edits: the
  // change becomes version 2.
  Versions().At(1).ProductionStatus = "DEACTIVATED";
  ApplyOnly(Include({.rules = Tree("gzip")}));
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /includes/inc_1/versions", "PUT /includes/inc_1/versions/2/rules"));
  EXPECT_EQ(State(kInclude)["latest_version"], 2);
}

TEST_F(PropertyInclude, PlansOnlyWhatChangesTheMeaningOfTheRules) {
  Apply(Include({.rules = Tree("caching", R"({ttl = "<1d>", unset = null})")}));
  // The stored text is normalized: keys are sorted, the empty comments are gone, and the angle
  // brackets are escaped as jsonencode does it.
  EXPECT_THAT(State(kInclude)["rules"].get<std::string>(),
              AllOf(testing::StartsWith("{\n  \"rules\": {\n    \"behaviors\""), HasSubstr("\\u003c1d\\u003e")));
  // An option set to null means the same as one left out, so dropping it plans nothing. Nor does
  // leaving out the rules altogether, which keeps the stored ones.
  ExpectEmptyPlan(Include({.rules = Tree("caching", R"({ttl = "<1d>"})")}));
  ExpectEmptyPlan(Include({.rules = "null"}));

  // Unlike an empty comment, a filled one is a change. The plan must mark the versions as unknown,
  // since whether the edit makes a new version is settled only when applying.
  terraform.Configure(Include({.rules = Tree("caching", R"({ttl = "<1d>"})", "a comment")}));
  ASSERT_TRUE(terraform.Plan({"-out=plan"}).Succeeded());
  EXPECT_THAT(terraform.Changes("plan")[kInclude], HasMembers(R"({"actions": ["update"],
    "after_unknown": {"latest_version": true, "staging_version": true, "production_version": true}})"));
}

TEST_F(PropertyInclude, RulesThatAreKnownOnlyWhenApplyingAreWritten) {
  const auto config = [](std::string_view behavior) {
    // The output of terraform_data is unknown while its input changes, so the plan cannot compare
    // the rules. It must leave latest_version open as well: had it promised 1, Terraform would
    // reject the 2 that the apply returns.
    return Include({.rules = "terraform_data.rules.output"}) +
           fmt::format("\nresource \"terraform_data\" \"rules\" {{ input = {} }}\n", Tree(behavior)) +
           "output \"version\" { value = orbisk_property_include.it.latest_version }";
  };
  ApplyOnly(config("caching"));
  Versions().Activate(1, "STAGING");
  Apply(config("gzip"));
  EXPECT_EQ(BehaviorOf(2), "gzip");
  EXPECT_EQ(Output("version"), 2);
}

TEST_F(PropertyInclude, WithoutRulesNoneAreSent) {
  Apply(Include({.rules = R"("")"}));
  // Null and the empty text are interchangeable here. The state then holds the tree that the
  // platform gave the new include.
  ExpectEmptyPlan(Include({.rules = "null"}));
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /includes"));
  EXPECT_THAT(json::parse(State(kInclude)["rules"].get<std::string>()),
              HasMembers(R"({"rules": {"name": "default"}})"));

  // Nor does an empty text take away rules that were written, even from an active version.
  ApplyOnly(Include());
  // With version 1 active, a write of rules would show up as a new version, so the empty list of
  // writes rules out both.
  Versions().Activate(1, "STAGING");
  TakeWrites();
  Apply(Include({.rules = R"("")"}));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(BehaviorOf(1), "caching");
  EXPECT_EQ(State(kInclude)["latest_version"], 1);
}

TEST_F(PropertyInclude, RuleErrorsAndWarningsAreStoredAndFailNothing) {
  // The attribute is JSON inside a string and needs a second parse. It is an empty text when there
  // is nothing to list, which would not parse, so the last check compares it directly.
  const auto listed = [&](const char* key) { return json::parse(State(kInclude)[key].get<std::string>()); };
  ApplyOnly(Include({.rules = Tree("faultyBehavior")}));
  EXPECT_THAT(listed("rule_errors"), HasMembers(R"([{"behaviorName": "faultyBehavior"}])"));
  ApplyOnly(Include({.rules = Tree("doubtfulBehavior")}));
  EXPECT_THAT(listed("rule_warnings"), HasMembers(R"([{"behaviorName": "doubtfulBehavior"}])"));
  EXPECT_EQ(State(kInclude)["rule_errors"], "");
}

TEST_F(PropertyInclude, RefusedRulesLoseNeitherTheIncludeNorTheChange) {
  // The include is created before its rules are sent, so this fault strikes when it already
  // exists. If its id were not stored, the next apply would create a second include.
  sandbox.Inject("PUT /**", Fault::Status(400, "not these"));
  EXPECT_THAT(ApplyFails(Include()), HasError("property include update: updating include rule tree"));
  EXPECT_EQ(State(kInclude)["id"], "inc_1");
  ApplyOnly(Include());
  EXPECT_EQ(platform.includes.All.size(), 1);

  // A refused update must leave the old rules in the state. If the new ones were stored, the next
  // plan would find no difference and the change would be lost.
  const json before = State(kInclude);
  sandbox.Inject("PUT /**", Fault::Status(400, "not these"));
  EXPECT_THAT(ApplyFails(Include({.rules = Tree("gzip")})), HasError("not these"));
  EXPECT_EQ(State(kInclude), before);
}

TEST_F(PropertyInclude, ATreeThatCannotBeSentMakesNeitherAnIncludeNorAVersion) {
  // The outer "rules" key is missing, so the name is not where it is looked for and counts as
  // blank. The check has to come before the first POST, or an include without rules would be left
  // behind.
  const std::string bare = R"(jsonencode({name = "default", behaviors = []}))";
  EXPECT_THAT(ApplyFails(Include({.rules = bare})),
              HasError("property include update: include rules are not valid: Rules: (Name: cannot be blank.)."));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  ApplyOnly(Include());
  // An edit now needs a new version, so the absence of writes shows that the tree is checked
  // before that version is made.
  Versions().Activate(1, "STAGING");
  TakeWrites();
  EXPECT_THAT(ApplyFails(Include({.rules = bare})), HasError("include rules are not valid"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(State(kInclude)["latest_version"], 1);
}

TEST_F(PropertyInclude, StaysInStateWhileActiveAndWhenMissing) {
  ApplyOnly(Include());
  Versions().Activate(1, "PRODUCTION");
  // CreateFrom returns the number of the new version, so version 2 is on staging while version 1
  // stays on production.
  Versions().Activate(Versions().CreateFrom(1), "STAGING");
  TakeWrites();
  // The order is fixed: the headline, then staging, then production, with one diagnostic for each
  // network.
  EXPECT_THAT(
      DestroyFails(),
      ElementsAre(Field(&Diagnostic::Summary, "Include 'inc_1' could not be deleted due to the following reason(s):"),
                  Field(&Diagnostic::Summary, "version '2' is active on 'STAGING' network"),
                  Field(&Diagnostic::Summary, "version '1' is active on 'PRODUCTION' network")));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(State(kInclude)["id"], "inc_1");

  // A missing include is an error when read. It is not dropped from the state, which would make
  // Terraform plan a new one.
  platform.includes.All.clear();
  EXPECT_THAT(PlanFails(Include()), HasError("property include read: get an Include"));
}

TEST_F(PropertyInclude, AnImportedOneGetsItsProductWhenItIsReplaced) {
  platform.includes.Add("shared");
  ImportOnly(Include(), kInclude, "ctr_1-ABC:grp_10:inc_1");
  // The name and the product change together, and the new include, inc_2, is created with the
  // product from the configuration.
  EXPECT_EQ(ApplyOnly(Include({.name = R"("renamed")", .product = R"("Filecast")"})).Planned,
            (Actions{{kInclude, "replace"}}));
  EXPECT_EQ(platform.includes.At("inc_2").ProductID, "prd_Filecast");
  // Only the product differs from what was just applied, and that alone forces a replacement.
  EXPECT_EQ(Plan(Include({.name = R"("renamed")"})), (Actions{{kInclude, "replace"}}));
}

TEST_F(PropertyInclude, AReplacementThatCannotBeCreatedDestroysNothing) {
  const std::string activation = IncludeActivationConfig({.include = "orbisk_property_include.it.id"});
  ApplyOnly(Include() + activation);
  TakeWrites();
  // Terraform destroys before it creates when it replaces, so the missing product must be noticed
  // before the activation or the include is touched.
  EXPECT_THAT(ApplyFails(Include({.product = "null"}) + activation),
              HasError("\"product_id\" is required during create"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

TEST_F(PropertyInclude, MistakesAreRefusedBeforeAnyRequest) {
  // All three mistakes are reported by one plan. The name "ab" has two characters, one short of
  // the minimum of three.
  EXPECT_THAT(PlanFails(Include({.name = R"("ab")", .format = R"("latest")", .rules = R"("{")"})),
              AllOf(HasError("a name must be longer than 2 characters and shorter than 86 characters"),
                    HasError("'latest' is not valid"), HasError("invalid JSON")));
  // An empty product counts as a missing one.
  for (const char* product : {"null", R"("")"}) {
    EXPECT_THAT(
        ApplyFails(Include({.product = product})),
        HasError(HasSubstr("The argument \"product_id\" is required during create, but no definition was found"),
                 WayOutOfNewObjectRefusal("Set `product_id` to the product of the include, such as \"prd_Sitecast\"")));
  }
  // An import id needs exactly three parts; these have two and four.
  for (const char* id : {"ctr_1-ABC:inc_1", "ctr_1-ABC:grp_10:inc_1:1"}) {
    EXPECT_THAT(ImportFails(Include(), kInclude, id), HasError(fmt::format("invalid import id '{}'- colon", id)));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(PropertyInclude, APlanErrorDoesNotQuoteTheRules) {
  ApplyOnly(Include());
  // The text is valid JSON, but a number stands where the name of a rule must be a string. The
  // message may say that parsing failed but must not repeat the value of the variable, since an
  // error is printed to the terminal and to logs.
  const std::string rules = R"(jsonencode({rules = {name = 1, variables = [{name = "KEY", value = "hunter2"}]}}))";
  EXPECT_THAT(PlanFails(Include({.rules = rules})),
              AllOf(HasError("cannot parse rules JSON from config"), Not(HasError("hunter2"))));
}

}  // namespace
}  // namespace orbisk::test
