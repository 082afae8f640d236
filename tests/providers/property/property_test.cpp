/*
 * Drives `orbisk_property` through Terraform runs against a simulated platform and checks each run
 * by its plan and diagnostics, the state it leaves, and the requests it sent. Configurations are
 * put together as text by small helpers, so two runs that differ in one argument show what that
 * argument causes. Tests also change the platform directly between runs, for instance to activate
 * a version, which decides whether the next update edits that version or makes a new one.
 * TakeWrites() hands over the recorded writes and forgets them, so it is called before a step
 * whose writes are to be counted alone. The first property of a test has the id `prp_1`, on which
 * most helpers and expectations rest.
 */
#include <sstream>

#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr char kIt[] = "orbisk_property.it";
// In these patterns `{id}` and `{version}` stand for whatever a request has there. They serve both
// to pick recorded requests and to choose which requests a fault meets.
constexpr char kPutRules[] = "PUT /propctl/v1/properties/{id}/versions/{version}/rules";
constexpr char kGetRules[] = "GET /propctl/v1/properties/{id}/versions/{version}/rules";
constexpr char kPutHostnames[] = "PUT /propctl/v1/properties/{id}/versions/{version}/hostnames";

std::string Property(std::string_view more = "", std::string_view name = "www") {
  // `more` comes last in the block, so it can hold arguments and nested blocks alike. Doubled
  // braces are fmt's way to write a single one. The product is given without the prefix that the
  // state holds, `prd_Sitecast`.
  return fmt::format(R"(
    resource "orbisk_property" "it" {{
      name       = "{}"
      product_id = "Sitecast"
      {}
      {}
    }})",
                     name, kScope, more);
}

std::string Hostname(std::string_view from, std::string_view certificate = "MANAGED") {
  // Starts and ends with a line break, so several blocks can be joined to each other and to
  // arguments without one.
  return fmt::format(R"(
    hostnames {{
      cname_from             = "{}"
      cname_to               = "edge.example.net"
      cert_provisioning_type = "{}"
    }}
  )",
                     from, certificate);
}

// With all that the platform gives back otherwise, and variables that are not in order.
std::string Tree(std::string_view ttl, std::string_view behavior = "caching") {
  // The behavior of interest comes first in the tree: Ttl() reads its option there, and the
  // platform's findings point to `#/rules/behaviors/0`. The null options, the empty `criteria` and
  // TOKEN before COLOUR are differences in form that must not count as changes.
  return fmt::format(R"(jsonencode({{ rules = {{
    name      = "default"
    children  = [{{ name = "static", criteria = [], behaviors = [{{ name = "gzip", options = {{ level = null }} }}] }}]
    behaviors = [{{ name = "{}", options = {{ ttl = "{}", unset = null }} }}]
    variables = [{{ name = "TOKEN", value = "hush-hush", sensitive = true }}, {{ name = "COLOUR", value = "teal" }}]
  }} }}))",
                     behavior, ttl);
}

std::string Rules(std::string_view ttl, std::string_view behavior = "caching") {
  return "rules = " + Tree(ttl, behavior) + "\n";
}
std::string Notes(std::string_view notes) { return fmt::format("version_notes = \"{}\"\n", notes); }

class PropertyResource : public PropertyTest {
 protected:
  // Looks the property up at each call, since applies and destroys make and remove it. It reaches
  // `prp_1` alone; a replacement has another id.
  delivery::History& Versions() { return platform.properties.At("prp_1").Versions; }
  // Fits trees made by Tree() alone. Indexing a mutable JSON value adds what is missing, so asking
  // for a version without such a behavior could alter its rules on the platform.
  json Ttl(int64_t version) { return Versions().At(version).Rules["behaviors"][0]["options"]["ttl"]; }

  // Saves the plan to a file and reads the change back from it, because `after` and
  // `after_unknown` are needed and not just the kind of action. A failed plan is recorded with
  // EXPECT, as gtest's ASSERT macros work only in functions that return void.
  json PlannedChange(const std::string& config) {
    terraform.Configure(config);
    const Outcome plan = terraform.Plan({"-out=plan"});
    EXPECT_TRUE(plan.Succeeded()) << plan;
    return terraform.Changes("plan")[kIt];
  }

  // Version 1 is active on production, 2 on staging, and 3 is the latest.
  void SeedThreeVersions() {
    platform.properties.Add("www");
    for (const int64_t number : {1, 2, 3}) {
      // Versions 2 and 3 are both copies of version 1, so the note set next is what tells them
      // apart.
      if (number > 1) Versions().CreateFrom(1);
      Versions().At(number).Note = fmt::format("note {}", number);
    }
    Versions().Activate(1, "PRODUCTION");
    Versions().Activate(2, "STAGING");
  }
};

TEST_F(PropertyResource, IsCreatedEditedAndRemoved) {
  // Makes the target of the CNAME known to the platform; the `ehn_1` in the expected state is its
  // id.
  platform.edge_hostnames.Add("edge", "example.net");
  const std::string format = "rule_format = \"v2023-01-05\"\n";
  Apply(Property(format + Rules("1d") + Hostname("www.example.com", "DEFAULT")));
  // The rule format is sent as part of the content type, not in the body's address or a field of
  // its own.
  EXPECT_EQ(sandbox.Requests(kPutRules).at(0).Header("content-type"),
            "application/vnd.orbisk.propctlrules.v2023-01-05+json");
  // ElementsAre fixes both order and number. The property comes first because the other two
  // addresses need its id, and no version is made because a new property already has version 1.
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /properties", "PUT /properties/prp_1/versions/1/hostnames",
                                        "PUT /properties/prp_1/versions/1/rules"));
  // The zeros for staging and production mean that nothing is active there. A `read_version` of 0
  // means that the latest version is read, not a fixed one.
  EXPECT_THAT(State(kIt), HasMembers(R"({
    "id": "prp_1", "contract_id": "ctr_1-ABC", "group_id": "grp_10", "product_id": "prd_Sitecast", "rule_errors": [],
    "latest_version": 1, "staging_version": 0, "production_version": 0, "read_version": 0, "rule_format": "v2023-01-05",
    "hostnames": [{"cname_type": "EDGE_HOSTNAME", "edge_hostname_id": "ehn_1", "cert_status": [
      {"hostname": "_acme-challenge.www.example.com", "staging_status": "DEPLOYED", "production_status": "PENDING"}]}]})"));

  // Version 1 was never activated, so it is edited in place. The rules did not change and are not
  // sent again, while the platform ends up with both hostnames.
  Apply(Property(format + Rules("1d") + Hostname("www.example.com", "DEFAULT") + Hostname("example.com")));
  EXPECT_THAT(TakeWrites(), ElementsAre("PUT /properties/prp_1/versions/1/hostnames"));
  EXPECT_THAT(Versions().At(1).Hostnames, SizeIs(2));

  Destroy();
  EXPECT_THAT(platform.properties.All, IsEmpty());
}

// Unless the property is replaced: a new one may have none. A destroy, which plans the configuration first, gets past
// the refusal by skipping the refresh; so does the taint that the detail offers.
TEST_F(PropertyResource, HostnamesCannotAllBeDropped) {
  ApplyOnly(Property(Hostname("example.com")));
  const std::string dropped = Property();
  const std::string refusal =
      "hostnames exist on server and cannot be updated to empty for property with id 'prp_1'. Provide at least one "
      "hostname to update existing list of hostnames associated to this property";
  const std::string way_out =
      "Keep at least one `hostnames` block to keep this property's hostnames. To replace the property with one made "
      "from this configuration, run `terraform taint <its address>` and then `terraform apply`. The replacement "
      "removes this property before it makes the new one, so a create that fails leaves neither; where the two may "
      "exist at once, `lifecycle { create_before_destroy = true }` in its block makes the new one first and keeps this one if that fails, still tainted, so that the next apply would replace it again: `terraform untaint <its address>` keeps it as it is. This refusal also stops `terraform destroy` and `terraform apply -replace`, which plan "
      "against the configuration as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the property and what depends on it, and `terraform destroy -refresh=false` the whole configuration. The platform refuses to remove a property while one of its versions is active: replace the activation "
      "of such a version with it, by adding `-replace=<the activation's address>` to the apply.";
  EXPECT_THAT(PlanFails(dropped), AllOf(SizeIs(1), HasError(refusal, way_out)));
  // Another name plans a replacement, and for that the same lack of hostnames is accepted.
  EXPECT_EQ(Plan(Property("", "shop")), (Actions{{kIt, "replace"}}));

  terraform.Configure(dropped);
  EXPECT_THAT(DestroyFails(), HasError(refusal, way_out));
  // Differs from the failed destroy in skipping the refresh.
  const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
  EXPECT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_THAT(platform.properties.All, IsEmpty());

  // The taint: the new property has no hostnames, and the old one is gone.
  ApplyOnly(Property(Hostname("example.com")));
  terraform.Configure(dropped);
  ASSERT_TRUE(terraform.Run({"taint", kIt}).Succeeded());
  Apply(dropped);
  EXPECT_THAT(platform.properties.All, SizeIs(1));
  EXPECT_THAT(State(kIt)["hostnames"], IsEmpty());
  // The id shows that the property was really replaced and not just emptied.
  EXPECT_NE(State(kIt)["id"], "prp_1");
}

// The refusals at plan of a property taken up by `property_id`, whose destroy only lets go of it: their words say so,
// and the destroy of it alone that they name leaves it on the platform as it is. Emptied hostnames are no way past a
// replacement either, which takes the property up again and writes none.
TEST_F(PropertyResource, ARefusalAtPlanOfATakenUpPropertySaysThatItsDestroyLeavesIt) {
  platform.properties.Add("www");
  const std::string taken = "property_id = \"prp_1\"\n";
  const std::string kept = taken + Hostname("example.com") + R"(rules = jsonencode({ rules = { name = "default" } }))";
  const struct {
    std::string name;
    std::string refused;  // The configuration that the plan refuses, and its words.
    std::string summary;
    // The end of the advice that is particular to a row. The sentence common to both is appended
    // directly, hence the space at the end.
    std::string keep;
  } kRows[] = {
      {"hostnames emptied", Property(taken + R"(rules = jsonencode({ rules = { name = "default" } }))"),
       "cannot be updated to empty for property with id 'prp_1'", "this property's hostnames. "},
      {"rules that cannot be read", Property(taken + Hostname("example.com") + "rules = jsonencode({ rules = 1 })"),
       "cannot parse rules JSON from config: ", "to keep this property. "},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // The destroy that ends a row only lets go of the property, so the next row takes the same
    // `prp_1` up again.
    ApplyOnly(Property(kept));
    // The taint and the warning that a failed create leaves neither belong to a property that a
    // replacement would remove. This one stays on the platform, so the detail must offer neither.
    const auto refused =
        HasError(HasSubstr(row.summary),
                 AllOf(HasSubstr(row.keep + "A replacement does not get past it. This refusal also stops `terraform "
                                            "destroy`"),
                       HasSubstr("`terraform destroy -target=<its address> -refresh=false` destroys the property and "
                                 "what depends on it (its destroy leaves the property on the platform as it is)"),
                       Not(HasSubstr("taint")), Not(HasSubstr("leaves neither"))));
    EXPECT_THAT(PlanFails(row.refused), refused);

    terraform.Configure(row.refused);
    if (row.name == "hostnames emptied") {
      // The taint gets one apply through, but the hostname is still on the platform after it, so
      // the next plan is refused just as before.
      ASSERT_TRUE(terraform.Run({"taint", kIt}).Succeeded());
      ASSERT_TRUE(terraform.Apply().Succeeded());
      EXPECT_THAT(PlanFails(row.refused), refused);
    }
    const Outcome destroyed = terraform.Apply({"-destroy", "-target=" + std::string(kIt), "-refresh=false"});
    ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
    // An address that the state no longer has gives a JSON null.
    EXPECT_EQ(State(kIt), nullptr);
    // The hostname written at the start of the row is still there, so the destroy has neither
    // removed nor emptied the property.
    EXPECT_THAT(platform.properties.At("prp_1").Versions.At(1).Hostnames, SizeIs(1));
  }
}

TEST_F(PropertyResource, NeverChangesAnActivatedVersion) {
  Apply(Property(Rules("1d")));
  // Being active on one network is enough to lock a version; production still has none.
  Versions().Activate(1, "STAGING");
  TakeWrites();
  // The update will make a version, whose number the platform gives. The plan must therefore leave
  // these numbers open, or the apply would contradict it.
  EXPECT_THAT(PlannedChange(Property(Rules("2d")))["after_unknown"],
              HasMembers(R"({"latest_version": true, "staging_version": true, "production_version": true})"));
  Apply(Property(Rules("2d")));
  // The new version has to exist before the rules can go into it, and `versions/2` shows that
  // version 1 is left alone.
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /properties/prp_1/versions", "PUT /properties/prp_1/versions/2/rules"));
  EXPECT_THAT(State(kIt), HasMembers(R"({"latest_version": 2, "staging_version": 1, "production_version": 0})"));

  // Version 2 is active nowhere, so this change edits it and makes no version 3. A change of
  // format alone sends the rules again.
  Apply(Property(Rules("2d") + "rule_format = \"v2024-01-09\""));
  EXPECT_THAT(TakeWrites(), ElementsAre("PUT /properties/prp_1/versions/2/rules"));
  EXPECT_EQ(Versions().At(2).RuleFormat, "v2024-01-09");
  EXPECT_EQ(Ttl(1), "1d");
  EXPECT_EQ(Ttl(2), "2d");
}

TEST_F(PropertyResource, OnlyTheMeaningOfRulesAndIdsCounts) {
  ApplyOnly(Property(Rules("1d")));
  // The same property written another way: ids with prefixes, COLOUR before TOKEN, other key
  // orders, no null options, and an empty `children` where Tree() has an empty `criteria`. None of
  // this may plan a change.
  ExpectEmptyPlan(R"(
    resource "orbisk_property" "it" {
      name        = "www"
      contract_id = "ctr_1-ABC"
      group_id    = "grp_10"
      product_id  = "prd_Sitecast"
      rules       = <<-END
        { "rules": {
            "variables": [{"name": "COLOUR", "value": "teal"}, {"sensitive": true, "name": "TOKEN", "value": "hush-hush"}],
            "behaviors": [{"options": {"ttl": "1d"}, "name": "caching"}],
            "children": [{"name": "static", "children": [], "behaviors": [{"name": "gzip", "options": {}}]}],
            "name": "default" } }
      END
    })");
  // Leaving the rules out keeps those in the state and does not ask for their removal.
  ExpectEmptyPlan(Property());
  // Changes the platform behind Terraform's back. The refresh notices it, and the unchanged
  // configuration now plans an update.
  Versions().At(1).Rules["behaviors"][0]["options"]["ttl"] = "changed elsewhere";
  EXPECT_EQ(Plan(Property(Rules("1d"))), (Actions{{kIt, "update"}}));
  EXPECT_EQ(Plan(Property(Rules("1d"), "renamed")), (Actions{{kIt, "replace"}}));
}

TEST_F(PropertyResource, NotesTravelWithTheNextRealChange) {
  Apply(Property(Rules("1d") + Notes("first")));
  EXPECT_EQ(Versions().At(1).Note, "first");
  // Notes alone are no reason to write, so the difference between `first` and `second` stays
  // unplanned until something else changes.
  ExpectEmptyPlan(Property(Rules("1d") + Notes("second")));
  Apply(Property(Rules("2d") + Notes("second")));
  EXPECT_EQ(Versions().At(1).Note, "second");
  // A change of hostnames carries the note along as well, even though the rules stay the same.
  Apply(Property(Rules("2d") + Notes("third") + Hostname("example.com")));
  EXPECT_EQ(Versions().At(1).Note, "third");
  EXPECT_EQ(State(kIt)["version_notes"], "third");
  // Storing the third note must leave the rules of the second apply in place.
  EXPECT_EQ(Ttl(1), "2d");
}

std::string Commented(std::string_view comments) {
  // These comments stand beside `rules` at the top of the document, not inside the tree.
  return fmt::format("rules = jsonencode({{ comments = \"{}\", rules = {{ name = \"default\" }} }})\n", comments);
}

TEST_F(PropertyResource, TheCommentsOfATreeCountUnlessNotesAreConfigured) {
  ApplyOnly(Property(Commented("first")));
  // With version 1 active, a change that counts shows itself as a new version.
  Versions().Activate(1, "STAGING");
  // Configured notes take the place of the tree's comments, so `second` in the tree is ignored and
  // the notes still match.
  ExpectEmptyPlan(Property(Commented("second") + Notes("first")));
  // Without notes the same comments are a change, and the apply below stores them as the version's
  // notes.
  EXPECT_EQ(PlannedChange(Property(Commented("second")))["after_unknown"]["latest_version"], true);
  Apply(Property(Commented("second")));
  EXPECT_THAT(State(kIt), HasMembers(R"({"latest_version": 2, "version_notes": "second"})"));
}

TEST_F(PropertyResource, EmptyTextsKeepWhatThePlatformHas) {
  const std::string no_rules = "rules = \"\"\nrule_format = \"\"\n";
  // Empty texts must also do for a creation, where there is nothing earlier to keep.
  Apply(Property(no_rules + Notes("")));
  ApplyOnly(Property(Rules("1d") + Notes("first")));
  ExpectEmptyPlan(Property(no_rules + Notes("second")));
  // The rules do change here, so a note would travel along. The empty one must not erase `first`.
  EXPECT_EQ(PlannedChange(Property(Rules("2d") + Notes("")))["after"]["version_notes"], "first");
  // Drops the writes of the two applies above, so that the next list holds those of the last one
  // alone.
  TakeWrites();
  Apply(Property(no_rules + Notes("") + Hostname("example.com")));
  // Neither the empty rules nor the empty note is sent, so the change of hostnames needs a single
  // write.
  EXPECT_THAT(TakeWrites(), ElementsAre("PUT /properties/prp_1/versions/1/hostnames"));
  EXPECT_EQ(Ttl(1), "1d");
}

// The output of a terraform_data is unknown whenever its input changes.
std::string FromUnknowns(int generation, std::string_view ttl, std::string_view notes) {
  // Raising `generation` alone makes the output unknown to a plan while the rules and names it
  // finally gives stay the same. The output at the end reads a number that the property may itself
  // leave unknown.
  return fmt::format(R"(
    resource "terraform_data" "late" {{
      input = {{ generation = {}, rules = {}, names = ["example.com"] }}
    }})",
                     generation, Tree(ttl)) +
         Property(Notes(notes) + R"(
    rules = terraform_data.late.output.rules
    dynamic "hostnames" {
      for_each = terraform_data.late.output.names
      content {
        cname_from             = hostnames.value
        cname_to               = "edge.example.net"
        cert_provisioning_type = "MANAGED"
      }
    })") +
         "\noutput \"version\" { value = orbisk_property.it.latest_version }";
}

TEST_F(PropertyResource, RulesAndHostnamesMayBeUnknownWhilePlanning) {
  Apply(FromUnknowns(1, "1d", "first"));
  Versions().Activate(1, "PRODUCTION");
  // The plan cannot compare unknown rules, so it must allow for a new version, since version 1 is
  // active.
  EXPECT_EQ(PlannedChange(FromUnknowns(2, "2d", "second"))["after_unknown"]["latest_version"], true);
  Apply(FromUnknowns(2, "2d", "second"));
  EXPECT_EQ(Output("version"), 2);
  EXPECT_EQ(Versions().At(2).Note, "second");

  TakeWrites();
  // The rules turn out to be `2d` again and the notes alone differ. The plan had to expect a
  // change, but the apply finds none that counts and writes nothing.
  Apply(FromUnknowns(3, "2d", "turns out to be alone"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

TEST_F(PropertyResource, ReportsWhatThePlatformFindsInTheRules) {
  // Findings of the platform do not fail the apply; they are stored for the user to read.
  Apply(Property(Rules("1d", delivery::Version::kFaultyBehavior)));
  EXPECT_THAT(State(kIt), HasMembers(R"({"rule_warnings": [], "rule_errors": [
    {"title": "Behavior error", "behavior_name": "faultyBehavior", "error_location": "#/rules/behaviors/0"}]})"));
  // Both lists describe the current tree, so the error of the earlier one has to disappear.
  Apply(Property(Rules("1d", delivery::Version::kDoubtfulBehavior)));
  EXPECT_THAT(State(kIt), HasMembers(R"({"rule_errors": [], "rule_warnings": [{"title": "Behavior warning"}]})"));
}

TEST_F(PropertyResource, MistakesCreateNothing) {
  // One plan names all three mistakes. `[]` parses as JSON but is refused all the same, as the
  // document must be an object.
  EXPECT_THAT(PlanFails(Property("rules = \"[]\"" + Hostname(""), "two words")),
              AllOf(HasError("rules are not valid JSON"),
                    HasError("a name must only contain letters, numbers, and these characters: . _ -"),
                    HasError("'cname_from' cannot be empty when hostnames block is defined")));
  // One character more than a name may have; the next case uses 85, the longest that is accepted.
  // Its rules are an object, but `rules` inside it is a number, so the reading fails at a later
  // step with other words.
  EXPECT_THAT(PlanFails(Property("rules = \"{\"", std::string(86, 'a'))),
              AllOf(HasError("rules are not valid JSON"),
                    HasError("a name must be longer than 0 characters and shorter than 86 characters")));
  EXPECT_THAT(PlanFails(Property("rules = jsonencode({ rules = 1 })", std::string(85, 'a'))),
              HasError("cannot parse rules JSON from config: "));
  // These two get past the plan and are refused while applying. The second lacks the outer
  // `rules`, so the tree that is read has no name. No write may happen before either refusal.
  EXPECT_THAT(ApplyFails(Property(Notes("without rules"))), HasError("property rules are not valid JSON: "));
  const std::string unwrapped = "rules = jsonencode({ name = \"default\", behaviors = [] })\n";
  EXPECT_THAT(ApplyFails(Property(unwrapped)),
              HasError("property rules are not valid: Rules: (Name: cannot be blank.)."));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  ApplyOnly(Property(Rules("1d")));
  // An update would now begin with a new version, so the tree has to be checked before that
  // version is made.
  Versions().Activate(1, "STAGING");
  TakeWrites();
  EXPECT_THAT(ApplyFails(Property(unwrapped)), HasError("property rules are not valid: "));
  EXPECT_THAT(TakeWrites(), IsEmpty()) << "no version is made for a tree that cannot be sent";
}

// Valid JSON, but deeper than the reader goes: each child rule takes two levels, its object and the list that holds it.
TEST_F(PropertyResource, RulesNestedTooDeepToReadAreToldSo) {
  std::string children = R"({"name": "last", "options": {}})";
  // 300 children at two levels each give 600, well beyond 512. The other file gets there with 600
  // nested lists inside an option, which is depth of another kind.
  for (int level = 0; level < 300; ++level) children = R"({"name": "child", "children": [)" + children + "]}";
  terraform.Write("children.json", R"({"rules": )" + children + "}");
  const std::string options = std::string(600, '[') + std::string(600, ']');
  terraform.Write("options.json", R"({"rules": {"name": "default", "behaviors": [{"name": "x", "options": {"deep": )" +
                                      options + "}}]}}");
  for (const std::string file : {"children.json", "options.json"}) {
    const Diagnostics refusal = PlanFails(Property(fmt::format("rules = file(\"{}\")", file)));
    EXPECT_THAT(refusal, HasError("rules are nested more than 512 levels deep",
                                  AllOf(HasSubstr("JSON is nested more than 512 levels deep at offset "),
                                        HasSubstr("A child rule takes two levels"))));
    // The text is valid JSON, so the general refusal would mislead and must not appear beside the
    // specific one.
    EXPECT_THAT(refusal, Not(HasError("rules are not valid JSON"))) << file;
  }
  // Rules known only while applying are refused then, before anything is made.
  EXPECT_THAT(ApplyFails(R"(resource "terraform_data" "late" { input = file("children.json") })" +
                         Property("rules = terraform_data.late.output")),
              HasError("rules are nested more than 512 levels deep", testing::_));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  // Five levels lead to the options' value, so this tree goes to the last of the 512, and is sent as it is.
  const std::string last = std::string(507, '[') + std::string(507, ']');
  // The five are the outer object, `rules`, the `behaviors` list, its element and `options`. With
  // 507 lists inside them the depth is exactly 512.
  terraform.Write("last.json",
                  R"({"rules": {"name": "default", "behaviors": [{"name": "x", "options": {"deep": )" + last + "}}]}}");
  Apply(Property(R"(rules = file("last.json"))"));
  EXPECT_THAT(sandbox.Writes(), testing::Contains(testing::Field(&Request::Body, HasSubstr(last))));
}

TEST_F(PropertyResource, AFailedCreationIsRememberedAndReplaced) {
  // Meets one request, so the creation fails after the property is made and the next apply goes
  // through.
  sandbox.Inject(kPutRules, Fault::Html(500));
  EXPECT_THAT(ApplyFails(Property(Rules("1d"))),
              AllOf(HasError("updating rule tree: API error"),
                    HasError("Failed to unmarshal error body. PROPCTL API failed.")));
  // The property exists on the platform, so it must be in the state, but its rules were never
  // accepted. The taint makes the next apply replace it.
  EXPECT_TRUE(Tainted(kIt));
  EXPECT_THAT(State(kIt),
              HasMembers(R"({"id": "prp_1", "contract_id": "ctr_1-ABC", "group_id": "grp_10", "rules": null})"));
  Apply(Property(Rules("1d")));
  // A single property with a new id shows that the half-made one was removed and not forgotten.
  EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key("prp_2")));
}

// The platform makes the property, so the state must name it, as it is, and its destruction removes it. The rest of
// the creation is not sent after the stop; the next apply updates the property, never replaces it.
TEST_F(PropertyResource, ACtrlCWhileItIsMadeKeepsItInState) {
  // Holds the answer back long enough for the interrupt to arrive while the request is under way.
  sandbox.Inject("POST /propctl/v1/properties", Fault::Delay(std::chrono::seconds(2)));
  terraform.Configure(Property(Rules("1d")));
  BackgroundRun run = terraform.StartApply();
  // Interrupting earlier could stop the run before anything was sent, and the state would rightly
  // be empty.
  sandbox.AwaitRequests("POST /propctl/v1/properties");
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, HasError("execution halted"));
  EXPECT_FALSE(Tainted(kIt));
  EXPECT_EQ(State(kIt)["id"], "prp_1");
  // The state holds the tree that the platform gave the new property, not the configured one that
  // was never sent.
  EXPECT_THAT(State(kIt)["rules"].get<std::string>(), Not(HasSubstr("1d")));
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /properties"));
  EXPECT_EQ(Apply(Property(Rules("1d"))).Planned, (Actions{{kIt, "update"}}));
  EXPECT_THAT(TakeWrites(), Not(testing::Contains("POST /properties")));
  EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key("prp_1")));
  Destroy();
  EXPECT_THAT(platform.properties.All, IsEmpty());
}

TEST_F(PropertyResource, FailuresLeaveTheStateAsItWas) {
  ApplyOnly(Property(Rules("1d")));
  Versions().Activate(1, "STAGING");
  // Making version 2 still succeeds; what fails is writing the rules into it. The version
  // therefore stays behind on the platform.
  sandbox.Inject(kPutRules, Fault::Status(400, "rules refused"));
  EXPECT_THAT(ApplyFails(Property(Rules("2d"))), HasError("rules refused"));
  EXPECT_THAT(State(kIt)["rules"].get<std::string>(), HasSubstr("1d"));
  Apply(Property(Rules("2d")));
  EXPECT_EQ(Versions().Latest(), 2) << "the version that the failed update left behind is used";

  const json before = State(kIt);
  // The extra braces make `children` a list with one object. Its numeric name cannot be read, and
  // the error has to give the path to it.
  sandbox.Inject(kGetRules, Fault::Answer(Ok({{"rules", {{"name", "default"}, {"children", {{{"name", 5}}}}}}})));
  EXPECT_THAT(ApplyFails(Property(Rules("2d"))),
              HasError("fetching rule tree: request failed: unmarshaling output: cannot decode JSON field "
                       "rules.children[0].name: expected a string, found a number"));
  EXPECT_EQ(State(kIt), before);

  // A property that the platform no longer has is reported as an error. It is not dropped from the
  // state, which would plan a new one.
  platform.properties.All.clear();
  EXPECT_THAT(ApplyFails(Property(Rules("2d"))), AllOf(HasError("fetching property: API error"), HasError("404")));
  EXPECT_EQ(State(kIt), before);
}

std::string Immutable(std::string_view key) {
  return fmt::format("property attribute \"{}\" cannot be changed after creation (immutable)", key);
}

std::string ConfigureOrReplace(std::string_view held) {
  // `held` is the id as the state holds it, with its prefix, because that is what the user is told
  // to configure.
  return fmt::format(
      "Configure \"{}\", as the state holds it, or replace the property. A group belongs to one contract, so "
      "`group_id` and `contract_id` change together, and the account must hold both. A replacement removes this "
      "property, with all its versions, before it makes the new one, so a create that fails leaves neither; with "
      "`lifecycle {{ create_before_destroy = true }}` in its block the new one comes first, and this one is kept if "
      "that fails. A property's name must be unique, so the new one needs another `name` too, which plans the "
      "replacement by itself. Its version 1 is active on neither network. The platform refuses to remove a property "
      "while one of its versions is active: replace the activation of such a version with it, by adding "
      "`-replace=<the activation's address>` to the apply.",
      held);
}

// A refusal for each, unless the property is replaced. A value known only at apply is checked when the apply plans
// again, before anything is sent. With the change still in the configuration, a replacement makes it, and a destroy
// goes on.
TEST_F(PropertyResource, WhatItKeepsForLifeIsRefusedByTheApply) {
  // `group` is inserted as it is, so a caller passes either a quoted text or a reference. For a
  // reference the resource it points to is put in front, because the configuration would not be
  // valid without it.
  const auto moved = [](std::string_view contract, std::string_view group, std::string_view name = "www") {
    const bool later = group.starts_with("terraform_data");
    return fmt::format(R"(
      {}
      resource "orbisk_property" "it" {{
        name        = "{}"
        contract_id = "{}"
        group_id    = {}
        product_id  = "Sitecast"
        {}
      }})",
                       later ? R"(resource "terraform_data" "group" { input = "20" })" : "", name, contract, group,
                       Rules("1d"));
  };
  ApplyOnly(moved("1-ABC", "\"10\""));
  const std::string elsewhere = moved("2-XYZ", "\"20\"");
  // Each of the two attributes gets its own refusal, with its own held value.
  ExpectRefusedByTheApply(elsewhere, kIt,
                          {{Immutable("group_id"), ConfigureOrReplace("grp_10")},
                           {Immutable("contract_id"), ConfigureOrReplace("ctr_1-ABC")}});
  // The new name plans a replacement, so the same move of contract and group passes without a
  // word.
  EXPECT_THAT(PlanOutcome(moved("2-XYZ", "\"20\"", "shop")),
              AllOf(Field(&Outcome::Planned, Actions{{kIt, "replace"}}), Field(&Outcome::Diagnostics, IsEmpty())));
  // The group is unknown here, so the plan can neither compare nor refuse it and shows a plain
  // update.
  EXPECT_THAT(PlanOutcome(moved("1-ABC", "terraform_data.group.output")),
              AllOf(Field(&Outcome::Planned, Actions{{"terraform_data.group", "create"}, {kIt, "update"}}),
                    Field(&Outcome::Diagnostics, IsEmpty())));
  const json before = State(kIt);
  // Once terraform_data.group is made its output is `20`, which does not match the `grp_10` in the
  // state. The refusal then comes before any write to the platform.
  EXPECT_THAT(ApplyFails(moved("1-ABC", "terraform_data.group.output")),
              AllOf(SizeIs(2), HasWarning(Immutable("group_id")),  // Of the plan that the apply makes.
                    HasError(Immutable("group_id"), ConfigureOrReplace("grp_10"))));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(State(kIt), before);

  // Each goes on with a change still in the configuration.
  terraform.Configure(elsewhere);
  const Outcome destroy_plan = terraform.Plan({"-destroy"});
  EXPECT_TRUE(destroy_plan.Succeeded()) << destroy_plan;
  const Outcome replaced = terraform.Apply({"-replace=orbisk_property.it"});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  // The old property goes first, as Terraform does by default, and the new one starts again at
  // version 1.
  EXPECT_THAT(TakeWrites(),
              ElementsAre("DELETE /properties/prp_1", "POST /properties", "PUT /properties/prp_2/versions/1/rules"));
  EXPECT_THAT(State(kIt), HasMembers(R"({"id": "prp_2", "contract_id": "ctr_2-XYZ", "group_id": "grp_20"})"));
  ExpectEmptyPlan(elsewhere);
  // The state now holds the second contract, so going back to the first is again a forbidden
  // change, and the destroy has to pass in spite of it.
  terraform.Configure(moved("1-ABC", "\"10\""));
  const Outcome destroyed = terraform.Apply({"-destroy", "-target=orbisk_property.it"});
  EXPECT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_THAT(platform.properties.All, IsEmpty());
}

TEST_F(PropertyResource, ExplainsRefusedDefaultCertificates) {
  // Made beforehand, so that the applies below are updates that have only hostnames to send.
  ApplyOnly(Property());
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /properties"));
  const json unavailable = {
      {"type", "https://problems.test/propctl/v0/property-version-hostname/default-cert-provisioning-unavailable"}};
  // The same base as in the `type` of the prepared answer above.
  terraform.Env["ORBISK_PROBLEM_TYPE_BASE"] = "https://problems.test";
  // The faults are used up in order: the first two applies get the 403 and the third gets the 429.
  sandbox.Inject(kPutHostnames, Fault::Answer(Problem(403, "no certificates", unavailable)).Times(2));
  sandbox.Inject(kPutHostnames,
                 Fault::Answer(Problem(429, "", {{"limitKey", "DEFAULT_CERTS_PER_CONTRACT"}, {"remaining", 0}})));
  const std::string start = "updating hostnames: not possible to use cert_provisioning_type = 'DEFAULT' as ";
  // The same 403 for a MANAGED certificate keeps the platform's own words; the explanation about
  // DEFAULT is given only where the configuration asks for it.
  EXPECT_THAT(ApplyFails(Property(Hostname("example.com"))), HasError("no certificates"));
  EXPECT_THAT(ApplyFails(Property(Hostname("example.com", "DEFAULT"))),
              HasError(start + "autoshield is not enabled in this account", ""));
  EXPECT_THAT(ApplyFails(Property(Hostname("example.com", "DEFAULT"))),
              HasError(start + "the limit for DEFAULT certificates has been reached", ""));
}

// Terraform's own lines quote planned values.
std::string ProviderLog(const Outcome& outcome) {
  std::istringstream lines(outcome.Log);
  std::string log;
  for (std::string line; std::getline(lines, line);) {
    // std::getline drops the line break, so it is put back to keep the kept lines apart.
    if (line.contains(" provider.")) log += line + "\n";
  }
  return log;
}

TEST_F(PropertyResource, SensitiveVariablesStayOutOfTheLog) {
  terraform.Env["TF_LOG"] = "DEBUG";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  const std::string log = ProviderLog(ApplyOnly(Property(Rules("1d"))));
  // The value `teal` and the version number show that the tree and the request really were logged.
  // Without them the absence of the secret would prove nothing.
  EXPECT_THAT(log, AllOf(HasSubstr("teal"), HasSubstr("property_version=1"), Not(HasSubstr("hush-hush"))));
}

TEST_F(PropertyResource, ImportsTheVersionThatItsIdNames) {
  SeedThreeVersions();
  // Each row pairs an import id with the `read_version` it gives, where 0 follows the latest
  // version. `p` finds version 1 and `S` version 2, as those are active on production and staging.
  // A contract and a group may stand between property and version.
  const std::pair<const char*, int> cases[] = {{"1", 0},
                                               {"prp_1,LATEST", 0},
                                               {"1,p", 1},
                                               {"1,ver_3", 3},
                                               {"1,1-ABC,10", 0},
                                               {"1,1-ABC,10,S", 2},
                                               {"prp_1,ctr_1-ABC,grp_10,2", 2}};
  for (const auto& [id, version] : cases) {
    SCOPED_TRACE(id);
    ImportOnly(Property(), kIt, id);
    EXPECT_THAT(State(kIt),
                HasMembers(R"({"id": "prp_1", "name": "www", "contract_id": "ctr_1-ABC", "group_id": "grp_10",
      "product_id": "prd_Sitecast", "property_id": null, "latest_version": 3, "staging_version": 2, "production_version": 1})"));
    EXPECT_EQ(State(kIt)["read_version"], version);
    // With 0 the latest version is read, so its note is `note 3`; otherwise the note is that of
    // the named version.
    EXPECT_EQ(State(kIt)["version_notes"], fmt::format("note {}", version ? version : 3));
  }
  ExpectEmptyPlan(Property());

  // The last row left `read_version` at 2, which is active on staging, so the update copies that
  // version into version 4 and brings `note 2` with it. From then on the latest version is read,
  // hence the 0.
  Apply(Property(Hostname("example.com")));
  EXPECT_THAT(State(kIt), HasMembers(R"({"latest_version": 4, "read_version": 0, "version_notes": "note 2"})"));
}

// The mark stores `property_id`, so that a destroy removes nothing, whether the configuration names the property or
// not.
TEST_F(PropertyResource, APropertyImportedForABootstrapIsDestroyedWithoutAWrite) {
  platform.properties.Add("www");
  const std::string id = "prp_1,ctr_1-ABC,grp_10,property-bootstrap";
  const std::string unnamed = Property();
  terraform.Configure(unnamed);
  const Outcome planned = terraform.PlanImport(kIt, id);
  EXPECT_TRUE(planned.Succeeded()) << planned;
  // The plan of the import only warns about the missing `property_id`; the refusal comes with an
  // apply.
  EXPECT_THAT(planned.Diagnostics, HasWarning(Immutable("property_id")));

  ImportOnly(unnamed, kIt, id);
  ExpectRefusedByTheApply(
      unnamed, kIt,
      {{Immutable("property_id"),
        "Configure \"prp_1\", as the state holds it: an `orbisk_property_bootstrap` keeps that property, and "
        "this resource fills it."}});
  Destroy();
  // Here the configuration names the property and agrees with the imported state. The check for
  // writes below covers this destroy and the one before.
  Import(Property(R"(property_id = "prp_1")"), kIt, id);
  Destroy();
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_THAT(platform.properties.All, SizeIs(1));
}

// A `property_id` that names the property itself: a replacement would remove the property before taking it up, so the
// way out is the import's mark, after which a destroy removes nothing.
TEST_F(PropertyResource, APropertyIdThatNamesItselfIsTakenByTheImportsMark) {
  // Made by the resource itself, so its state holds no `property_id`, and adding one is a change
  // of something fixed for life.
  ApplyOnly(Property());
  const std::string own = Property(R"(property_id = "prp_1")");
  const std::string marked = "prp_1,ctr_1-ABC,grp_10,property-bootstrap";
  ExpectRefusedByTheApply(
      own, kIt,
      {{Immutable("property_id"),
        "Leave `property_id` out: it names this property, which a replacement would remove before taking it up. So "
        "that a destroy leaves the property on the platform, run `terraform state rm <its address>` and import it "
        "again with `,property-bootstrap` after its ID, as in \"" +
            std::string(marked) + "\"."}});

  // The import with the mark puts `property_id` into the state, which a change of configuration
  // may not do.
  Import(own, kIt, marked);
  EXPECT_THAT(State(kIt), HasMembers(R"({"property_id": "prp_1"})"));
  Destroy();
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_THAT(platform.properties.All, SizeIs(1));
}

TEST_F(PropertyResource, RefusesImportIdsThatNameNothing) {
  platform.properties.Add("www");
  // Refused for their form: the first has too many parts, and the second is the mark without a
  // property.
  for (const char* id : {"1,2,3,4,5", "property-bootstrap"}) {
    EXPECT_THAT(
        ImportFails(Property(), kIt, id),
        HasError(fmt::format("invalid property identifier: \"{}\"", id),
                 "The ID should be of the form 'propertyID[,contractID,groupID][,version][,property-bootstrap]'."));
  }
  // These have a valid form but name no version: the property has version 1 alone, and `staging`
  // and `newest` are not among the accepted words.
  for (const char* id : {"1,4", "1,staging", "1,1-ABC,10,newest", "1,1-ABC,10,4"}) {
    EXPECT_THAT(ImportFails(Property(), kIt, id), HasError("property version not found", "")) << id;
  }
}

TEST_F(PropertyResource, UpgradesStateOfVersionZero) {
  platform.properties.Add("www");
  // Matches the hostname configured below, so that the upgrade itself is the one thing that could
  // cause a write.
  Versions().At(1).Hostnames = json::parse(R"([
    {"cnameFrom": "example.com", "cnameTo": "edge.example.net", "certProvisioningType": "MANAGED"}])");
  // The older layout uses other names, ids without prefixes and a map of hostnames, and holds
  // attributes that the resource no longer has.
  terraform.Seed(kIt, json::parse(R"({
    "id": "prp_1", "name": "www", "contract": "1-ABC", "group": "grp_10", "product": null, "version": 1,
    "account": "act_1", "rulessha": "abc", "contact": ["ops@example.com"], "origin": [{"hostname": "o", "port": 80}],
    "hostnames": {"example.com": "edge.example.net"}, "edge_hostnames": {"example.com": "ehn_1"}})"));
  Apply(Property(Hostname("example.com")));
  // `1-ABC` in the old state has become `ctr_1-ABC` by the first read, so the upgrade is done
  // before the platform is asked.
  EXPECT_EQ(sandbox.Requests().at(0).Target, "/propctl/v1/properties/prp_1?contractId=ctr_1-ABC&groupId=grp_10");
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(terraform.Instance(kIt)["schema_version"], 1);
  // The product was null in the old state and is filled in by the read; the map of hostnames has
  // become a list of blocks.
  EXPECT_THAT(State(kIt),
              HasMembers(R"({"product_id": "prd_Sitecast", "hostnames": [{"cname_from": "example.com"}]})"));
}

// The product's schema holds no secret of its own; the credentials are the provider's.
TEST_F(PropertyResource, NoSecretInTheTrace) { ExpectNoSecretInTrace(Property(Hostname("www.example.com")), {}); }

}  // namespace
}  // namespace orbisk::test
