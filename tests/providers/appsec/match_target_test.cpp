// Match targets and their sequence: the comparison of two documents as a table, and the resources through Terraform.
#include "providers/appsec/configurations/resource_match_target.h"
#include "tests/providers/appsec/policies_fixture.h"

namespace orbisk::test {
namespace {

using appsec_provider::suppressEquivalentMatchTargetDiffs;
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Calls the comparison directly, with neither Terraform nor the platform, so a row that fails here
// points at the comparison itself.
TEST(AppsecMatchTargetDocuments, CompareByMeaning) {
  struct Case {
    // The first argument of the comparison. Where a row has the fields `targetId`, `sequence` and
    // `configId`, they stand on this side alone, as in a document read back and set against a
    // configured one.
    const char* old_text;
    const char* new_text;
    bool same;
  };
  // The first row holds although only the old text has `targetId`, `sequence` and `configId`.
  // Lists match in any order but with their repeats: `["a", "a"]` against `["a", "b"]` differs,
  // though each old element is found in the new list. Entries of `apis` that share id 1 still pair
  // up by name. An empty list or a `false` on one side only is a difference, and a text that does
  // not parse, such as `{`, gives false.
  const Case cases[] = {
      {R"({"type": "website", "hostnames": ["a", "b"], "targetId": 7, "sequence": 1, "configId": 3})",
       R"({"hostnames":["b","a"],"type":"website"})", true},
      {R"({"apis": [{"id": 2, "name": "b"}, {"id": 1, "name": "z"}, {"id": 1, "name": "a"}]})",
       R"({"apis": [{"id": 1, "name": "a"}, {"id": 1, "name": "z"}, {"id": 2, "name": "b"}]})", true},
      {R"({"bypassNetworkLists": [{"id": "2_B", "name": "b"}, {"id": "1_A", "name": "a"}]})",
       R"({"bypassNetworkLists": [{"id": "1_A", "name": "a"}, {"id": "2_B", "name": "b"}]})", true},
      {R"({"filePaths": ["/a", "/b"], "fileExtensions": ["js", "css"]})",
       R"({"filePaths": ["/b", "/a"], "fileExtensions": ["css", "js"]})", true},
      {R"({"hostnames": ["a", "b"]})", R"({"hostnames": ["a", "b", "c"]})", false},
      {R"({"hostnames": ["a", "a"]})", R"({"hostnames": ["a", "b"]})", false},
      {R"({"hostnames": []})", R"({})", false},
      {R"({"apis": []})", R"({})", false},
      {R"({"apis": []})", R"({"apis": []})", true},
      {R"({"isNegativePathMatch": false})", R"({})", false},
      {R"({"isNegativePathMatch": false})", R"({"isNegativePathMatch": false})", true},
      {R"({"securityPolicy": {"policyId": "ab12_1"}})", R"({"securityPolicy": {"policyId": "ab12_2"}})", false},
      {R"({"type": "website"})", R"({"type": "api"})", false},
      {R"({"type": "website"})", "{", false},
  };
  for (const Case& it : cases) {
    // The check does not end the loop, so one run shows every row that fails; the two texts
    // printed with it tell which row it was.
    EXPECT_EQ(suppressEquivalentMatchTargetDiffs(it.old_text, it.new_text), it.same)
        << it.old_text << " against " << it.new_text;
  }
}

// The configuration and its policy are put straight into the platform, so Terraform manages only
// the targets and their sequence, and requests counted in the tests come from those.
class AppsecMatchTarget : public AppsecPoliciesTest {
 protected:
  // `hostnames` is spliced in as a Terraform expression, so it brings its own brackets and quotes.
  // `filePaths` stands out of sorted order, so a state that took the platform's sorted lists would
  // show. `sequence` is further text put after the block.
  static std::string Target(const std::string& hostnames, const std::string& sequence = "") {
    // The text passes through fmt, so a literal brace is doubled here; braces inside the arguments
    // stay single.
    return fmt::format(R"(
      resource "orbisk_appsec_match_target" "it" {{
        config_id    = 12345
        match_target = jsonencode({{
          type           = "website"
          hostnames      = {}
          filePaths      = ["/z", "/a"]
          securityPolicy = {{ policyId = "ab12_67890" }}
        }})
      }}
      {})",
                       hostnames, sequence);
  }

  void SetUp() override {
    // The configuration comes before the policy that belongs to its version 1. The blocks name
    // both by literal ids, 12345 and ab12_67890, so these must be the first ones added.
    appsec.Add("site");
    policies.AddPolicy(kFirst, 1, "web");
  }
};

TEST_F(AppsecMatchTarget, KeepsTheOrderOfItsListsWhereThePlatformSortsThem) {
  Apply(Target(R"(["www.example.com", "api.example.com"])"));
  // The platform holds the names sorted, api before www, while the state below keeps www first as
  // configured; without that difference the test would prove nothing.
  EXPECT_THAT(policies.Targets(kFirst, 1)["2000"]["hostnames"], ElementsAre("api.example.com", "www.example.com"));
  const json state = State("orbisk_appsec_match_target.it");
  EXPECT_EQ(state["id"], "12345:2000");
  EXPECT_EQ(state["match_target_id"], 2000);
  // Both sides are parsed, so spacing and the order of keys do not count but the order of each
  // list does. The state also carries the `targetId` that the platform gave, which the
  // configuration never names.
  EXPECT_EQ(json::parse(state["match_target"].get<std::string>()),
            json::parse(R"({"type": "website", "hostnames": ["www.example.com", "api.example.com"],
                            "filePaths": ["/z", "/a"], "securityPolicy": {"policyId": "ab12_67890"},
                            "targetId": 2000})"));

  // Another element takes the platform's order, and is planned again when the platform changes it.
  sandbox.ClearRequests();
  Apply(Target(R"(["www.example.com", "b.example.com", "a.example.com"])"));
  // One PUT to version 1 and no clone before it, since that version is not live.
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345/versions/1/match-targets/2000"));
  // Changed behind Terraform's back: the next refresh finds one name where the configuration has
  // three, which no reordering explains.
  policies.Targets(kFirst, 1)["2000"]["hostnames"] = {"c.example.com"};
  EXPECT_THAT(Plan(Target(R"(["www.example.com", "b.example.com", "a.example.com"])")),
              (Actions{{"orbisk_appsec_match_target.it", "update"}}));
}

TEST_F(AppsecMatchTarget, IsImportedByConfigurationAndTarget) {
  Apply(Target(R"(["b.example.com", "a.example.com"])"));
  // Only the state loses the target; the platform still has 2000, so it can be imported by that
  // id.
  terraform.Forget("orbisk_appsec_match_target.it");
  // The names are listed in the platform's sorted order here, not in the order they were created
  // with, as an import has no earlier document whose order it could keep.
  Import(Target(R"(["a.example.com", "b.example.com"])"), "orbisk_appsec_match_target.it", "12345:2000");
  terraform.Forget("orbisk_appsec_match_target.it");
  // The id lacks the part after the colon, so it cannot say which target is meant.
  EXPECT_THAT(ImportFails(Target("[]"), "orbisk_appsec_match_target.it", "12345"),
              HasError("should be of form 'configID:matchTargetID'"));
}

TEST_F(AppsecMatchTarget, RefusesADocumentThatIsNoJSONBeforeAnyRequest) {
  // The document is a literal that breaks off after its first key, so its text is known at plan
  // and can be refused there.
  const auto refusal = PlanFails(R"(
    resource "orbisk_appsec_match_target" "it" {
      config_id    = 12345
      match_target = "{\"type\": "
    })");
  EXPECT_THAT(refusal, HasError(R"("match_target" contains an invalid JSON)"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // A sequence without its document has nothing to send, and no live version is cloned for it.
  appsec.MakeActive(kFirst, 1, "STAGING");
  // With the document left out there is only an empty text to parse, which fails at apply.
  EXPECT_THAT(ApplyFails(R"(
    resource "orbisk_appsec_match_target_sequence" "it" {
      config_id = 12345
    })"),
              HasError("unexpected end of JSON input"));
  // Version 1 is live, so a write would need a clone first; an empty list rules out the clone's
  // POST as well as the sequence's own write.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // A document without its type is warned of at its line, and refused there before the version is chosen.
  const std::string untyped = R"(
    resource "orbisk_appsec_match_target_sequence" "it" {
      config_id             = 12345
      match_target_sequence = jsonencode({ type = "", targetSequence = [{ sequence = 1, targetId = 3000 }] })
    })";
  // A piece of the configuration's text, by which the checks find the line that a diagnostic must
  // point at.
  const std::string line = "match_target_sequence = jsonencode";
  // The plan must succeed here: the blank type is a warning at plan and becomes an error only at
  // apply.
  const Outcome plan = PlanOutcome(untyped);
  ASSERT_TRUE(plan.Succeeded()) << plan;
  EXPECT_EQ(plan.Diagnostics.size(), 1) << plan;
  EXPECT_THAT(plan.Diagnostics,
              HasWarningAt("The apply will refuse this value: match_target_sequence: type: cannot be blank", line));
  // Cleared after the plan, so that the check below sees the requests of the apply alone.
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(untyped), HasErrorAt("struct validation: Type: cannot be blank.", line));
  // Reads count here too. Nothing is in the state to refresh, so even a lookup of the
  // configuration's version would show.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// Two website targets and the sequence of a type, which `type` gives as an expression.
std::string SequenceOf(const std::string& type, const std::string& order) {
  // `type` goes in bare, so it can be a quoted literal or a reference such as
  // `terraform_data.type.output`. The sequence is the last block of the text, which a test that
  // inserts into it by the last closing brace relies on.
  return fmt::format(R"(
    resource "orbisk_appsec_match_target" "it" {{
      config_id    = 12345
      match_target = jsonencode({{ type = "website", hostnames = ["a"], securityPolicy = {{ policyId = "ab12_67890" }} }})
    }}
    resource "orbisk_appsec_match_target" "second" {{
      config_id    = 12345
      match_target = jsonencode({{ type = "website", hostnames = ["b"], securityPolicy = {{ policyId = "ab12_67890" }} }})
    }}
    resource "orbisk_appsec_match_target_sequence" "it" {{
      config_id             = 12345
      match_target_sequence = jsonencode({{ type = {}, targetSequence = {} }})
    }})",
                     type, order);
}

// Adds the quotes that make a plain word a Terraform literal: `api` becomes `type = "api"`.
std::string Sequence(const std::string& type, const std::string& order) { return SequenceOf('"' + type + '"', order); }

// The second target comes first, the reverse of the declarations, so an order taken from those
// would fail. The references also make Terraform create both targets before the sequence and
// destroy them after it.
constexpr const char* kWebsiteOrder = R"([
  { sequence = 1, targetId = orbisk_appsec_match_target.second.match_target_id },
  { sequence = 2, targetId = orbisk_appsec_match_target.it.match_target_id },
])";
// Names the target that the fixture puts into the platform itself, by number, as there is no
// resource to refer to.
constexpr const char* kApiOrder = "[{ sequence = 1, targetId = 3000 }]";

// The error's summary at apply; the plan's warning has the same words after a prefix.
constexpr const char* kTypeRefusal = "match target type website cannot be changed to api";
// The plan's warning must equal this text in full, and the error at apply is checked against it
// too, so a change of wording in the provider has to be made here as well. The replacement, the
// refused create and the destroy that it describes are each run below.
constexpr const char* kTypeWayOut =
    "A sequence keeps the type that it was created with. Set `type` back to \"website\" to keep this one. To order "
    "the \"api\" targets, declare another `orbisk_appsec_match_target_sequence` for them, or replace this one with "
    "`terraform apply -replace=<its address>`. Either way its `targetSequence` must name \"api\" targets: the "
    "platform refuses a sequence that names a target of another type. The replacement's plan shows this warning too, "
    "and its apply makes the change. Destroying a sequence sends nothing: the platform keeps the order of the "
    "\"website\" targets as it is. A replacement forgets this one before it makes the new one, so a create that the "
    "platform refuses leaves it out of the state; with `lifecycle { create_before_destroy = true }` in its block this "
    "one is kept until the new one is made.";

// A sequence of website targets, applied, with an API target beside them that no resource manages.
class AppsecMatchTargetSequence : public AppsecMatchTarget {
 protected:
  void SetUp() override {
    // The base comes first: the target added next and the apply both need its configuration and
    // policy.
    AppsecMatchTarget::SetUp();
    policies.AddTarget(kFirst, 1, 3000, {{"type", "api"}, {"securityPolicy", {{"policyId", "ab12_67890"}}}});
    Apply(Sequence("website", kWebsiteOrder));
    EXPECT_THAT(policies.Sequences(kFirst, 1)["website"], ElementsAre(TargetID("second"), TargetID("it")));
    // The type is part of the id, so a sequence of another type is another object, not a new value
    // of this one.
    EXPECT_EQ(State("orbisk_appsec_match_target_sequence.it")["id"], "12345:website");
  }

  // The two targets do not depend on each other, so Terraform may create either first; which one
  // is 2000 and which 2001 has to be read from the state.
  json TargetID(const std::string& name) const {
    return State("orbisk_appsec_match_target." + name)["match_target_id"];
  }
};

TEST_F(AppsecMatchTargetSequence, IsWrittenInTheGivenOrder) {
  // Swaps the fixture's order: the platform goes from second, it to it, second by an update of the
  // same object.
  Apply(Sequence("website", R"([{ sequence = 1, targetId = orbisk_appsec_match_target.it.match_target_id },
                                { sequence = 2, targetId = orbisk_appsec_match_target.second.match_target_id }])"));
  EXPECT_THAT(policies.Sequences(kFirst, 1)["website"], ElementsAre(TargetID("it"), TargetID("second")));
}

// Warned of by the plan, which goes on, and refused by the update before anything is sent, so before a live version
// is cloned for it.
TEST_F(AppsecMatchTargetSequence, AnotherTypeIsWarnedOfAtPlanAndRefusedAtApply) {
  // Made live only after the fixture's apply, which so wrote to version 1 itself; from here on a
  // write would have to clone.
  appsec.MakeActive(kFirst, 1, "STAGING");
  const json before = State("orbisk_appsec_match_target_sequence.it");
  sandbox.ClearRequests();
  const Outcome plan = PlanOutcome(Sequence("api", kApiOrder));
  EXPECT_EQ(plan.Planned, (Actions{{"orbisk_appsec_match_target_sequence.it", "update"}}));
  // Exactly one diagnostic, and a warning: a second one, or an error in its place, fails the
  // match.
  EXPECT_THAT(
      plan.Diagnostics,
      ElementsAre(AllOf(Field(&Diagnostic::Severity, "warning"),
                        Field(&Diagnostic::Summary, std::string("The apply will refuse this change: ") + kTypeRefusal),
                        Field(&Diagnostic::Detail, kTypeWayOut))));
  EXPECT_THAT(ApplyFails(Sequence("api", kApiOrder)), HasError(kTypeRefusal, kTypeWayOut));
  EXPECT_THAT(Writes(), IsEmpty());
  // Had the refused update saved the new document, the next plan could find nothing to do and hide
  // that the change was never made.
  EXPECT_EQ(State("orbisk_appsec_match_target_sequence.it"), before);
}

// A type known only at apply passes the plan, and is refused all the same before anything is sent.
TEST_F(AppsecMatchTargetSequence, AnotherTypeKnownOnlyAtApplyIsRefusedThen) {
  // The output of a `terraform_data` not yet created is unknown during the plan, so the type
  // cannot be compared there.
  const std::string unknown = SequenceOf("terraform_data.type.output", kApiOrder) + R"(
    resource "terraform_data" "type" {
      input = "api"
    })";
  const json before = State("orbisk_appsec_match_target_sequence.it");
  appsec.MakeActive(kFirst, 1, "STAGING");
  sandbox.ClearRequests();
  const Outcome plan = PlanOutcome(unknown);
  EXPECT_EQ(plan.Planned,
            (Actions{{"orbisk_appsec_match_target_sequence.it", "update"}, {"terraform_data.type", "create"}}));
  // An unknown type must not be taken for a different or a blank one, so there is no warning
  // either.
  EXPECT_THAT(plan.Diagnostics, IsEmpty());
  EXPECT_THAT(ApplyFails(unknown), HasError(kTypeRefusal, kTypeWayOut));
  // The `terraform_data` is built into Terraform and sends nothing to the platform, so its
  // creation does not show here.
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_EQ(State("orbisk_appsec_match_target_sequence.it"), before);
}

// Terraform plans the configuration as it stands before a replacement and a destroy too, and tells the provider
// neither, so another type stops none of them.
TEST_F(AppsecMatchTargetSequence, AnotherTypeIsTakenByAReplacement) {
  terraform.Configure(Sequence("api", kApiOrder));
  // With the flag Terraform makes a create and a destroy of what would otherwise be the refused
  // update.
  const Outcome replaced = terraform.Apply({"-replace=orbisk_appsec_match_target_sequence.it"});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_EQ(State("orbisk_appsec_match_target_sequence.it")["id"], "12345:api");
  EXPECT_THAT(policies.Sequences(kFirst, 1)["api"], ElementsAre(3000));
  // The old object's destroy sent nothing.
  EXPECT_THAT(policies.Sequences(kFirst, 1)["website"], ElementsAre(TargetID("second"), TargetID("it")));
  // The replacement leaves nothing behind that another plan would change or warn about as a
  // difference.
  ExpectEmptyPlan(Sequence("api", kApiOrder));

  // A tainted object is replaced too.
  terraform.Configure(Sequence("website", kWebsiteOrder));
  ASSERT_TRUE(terraform.Run({"taint", "orbisk_appsec_match_target_sequence.it"}).Succeeded());
  // The type goes back from api to website here, yet the taint makes it a replacement and not an
  // update that would be refused.
  EXPECT_EQ(Plan(Sequence("website", kWebsiteOrder)), (Actions{{"orbisk_appsec_match_target_sequence.it", "replace"}}));
  Apply(Sequence("website", kWebsiteOrder));
  EXPECT_EQ(State("orbisk_appsec_match_target_sequence.it")["id"], "12345:website");
}

// A replacement whose document names targets of the old type is refused by the platform: the old sequence has left
// the state by then, unless the block asks for the new one first.
TEST_F(AppsecMatchTargetSequence, AReplacementThatThePlatformRefusesKeepsTheSequenceOnlyIfTheNewOneComesFirst) {
  const std::string address = "orbisk_appsec_match_target_sequence.it";
  // Each round starts from an applied website sequence: the first from the fixture's, the second
  // from one made anew after the destroy that ends the loop.
  for (const bool made_first : {false, true}) {
    SCOPED_TRACE(made_first ? "create_before_destroy" : "removed first");
    const auto sequence = [made_first](const std::string& type, const std::string& order) {
      std::string blocks = Sequence(type, order);
      // The last closing brace is that of the sequence's block, so the lifecycle applies to it
      // alone and not to the targets.
      if (made_first) blocks.insert(blocks.rfind('}'), "lifecycle {\n create_before_destroy = true\n }\n");
      return blocks;
    };
    Apply(sequence("website", kWebsiteOrder));
    const json before = State(address);
    // The type is api while the order still names the two website targets, which the platform
    // refuses.
    terraform.Configure(sequence("api", kWebsiteOrder));
    const Outcome replaced = terraform.Apply({"-replace=" + address});
    EXPECT_FALSE(replaced.Succeeded()) << replaced;
    // Removed first, the old object is gone from the state when the create fails, and the state
    // gives null. With the new one first, Terraform sets the old object aside and restores it when
    // the create fails.
    EXPECT_EQ(State(address), made_first ? before : json(nullptr));
    // The platform keeps the old order in both rounds, because the destroy of a sequence sends
    // nothing, even where the state has lost it.
    EXPECT_THAT(policies.Sequences(kFirst, 1)["website"], ElementsAre(TargetID("second"), TargetID("it")));
    Destroy();
  }
}

TEST_F(AppsecMatchTargetSequence, AnotherTypeStopsNoDestroy) {
  terraform.Configure(Sequence("api", kApiOrder));
  const Outcome planned = terraform.Plan({"-destroy"});
  ASSERT_TRUE(planned.Succeeded()) << planned;
  // The other type is configured, yet the plan lists a delete; `at` throws if the sequence is not
  // in the plan at all.
  EXPECT_EQ(planned.Planned.at("orbisk_appsec_match_target_sequence.it"), "delete");

  sandbox.ClearRequests();
  // Limited to the sequence, so the targets stay and the list of writes can be empty.
  const Outcome targeted = terraform.Apply({"-destroy", "-target=orbisk_appsec_match_target_sequence.it"});
  ASSERT_TRUE(targeted.Succeeded()) << targeted;
  EXPECT_TRUE(State("orbisk_appsec_match_target_sequence.it").is_null());
  EXPECT_THAT(Writes(), IsEmpty());  // The platform keeps the sequence.

  Apply(Sequence("website", kWebsiteOrder));
  terraform.Configure(Sequence("api", kApiOrder));
  // After the apply, which must still write to version 1, and before the destroy, which then has
  // to clone it.
  appsec.MakeActive(kFirst, 1, "STAGING");
  sandbox.ClearRequests();
  Destroy();  // The targets go, from a clone of the live version; the sequence stays with the platform.
  // One clone serves both deletes, which run in no fixed order as neither target depends on the
  // other. No write for the sequence is among them.
  EXPECT_THAT(Writes(), testing::UnorderedElementsAre("POST /appsec/v1/configs/12345/versions",
                                                      "DELETE /appsec/v1/configs/12345/versions/2/match-targets/2000",
                                                      "DELETE /appsec/v1/configs/12345/versions/2/match-targets/2001"));
}

}  // namespace
}  // namespace orbisk::test
