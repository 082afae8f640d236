// The life of a policy in each API: its versions, what plans nothing, what is refused, its import and its removal.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/flexrules.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr char kPolicy[] = "orbisk_flexrules_policy.it";

// The reference form of the rules. Other forms are compared with it as parsed JSON or through an
// empty plan. The raw `&` in the redirect matters, because the state is expected to hold it
// escaped.
constexpr char kRules[] = R"([{"name": "r1", "type": "qmMatchRule", "matchURL": "/a",
  "useRelativeUrl": "copy_scheme_hostname", "statusCode": 301, "redirectURL": "/b?x=1&y=2",
  "useIncomingQueryString": false, "useIncomingSchemeAndHost": true}])";
// The same rules as the state holds them: other spacing, other key order, 301.0.
constexpr char kRulesReformatted[] = R"([
  {"useIncomingSchemeAndHost": true, "statusCode": 301.0, "type": "qmMatchRule", "name": "r1",
   "redirectURL": "/b?x=1&y=2", "matchURL": "/a", "useIncomingQueryString": false,
   "useRelativeUrl": "copy_scheme_hostname"}
])";
// The rules above, as their data source writes them.
constexpr char kRulesData[] = R"(
    data "orbisk_flexrules_quillmere_match_rule" "rules" {
      match_rules {
        name             = "r1"
        match_url        = "/a"
        status_code      = 301
        redirect_url     = "/b?x=1&y=2"
        use_relative_url = "copy_scheme_hostname"
      }
    })";

// The defaults give a valid legacy policy, so a test names only what it changes. Setting `more`
// replaces the description too, so a test that wants to keep it has to repeat it.
struct PolicySettings {
  std::string name = "edge_policy";
  std::string code = "QM";
  std::string group = "12";
  std::string rules = kRules;
  std::string rules_from;  // An expression in place of `rules`.
  std::string more = R"(description = "first")";
};

// Rules go into a heredoc, which lets their quotes stand unescaped, while `rules_from` goes in
// bare so that it can be a reference or a function call. Name, code and group sit inside quotes,
// so a test can pass `${...}` there to make a value known only at apply.
std::string PolicyConfig(const PolicySettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_flexrules_policy" "it" {{
      name          = "{}"
      flexrule_code = "{}"
      group_id      = "{}"
      match_rules   = {}
      {}
    }})",
                     it.name, it.code, it.group,
                     it.rules_from.empty() ? fmt::format("<<-EOT\n{}\nEOT", it.rules) : it.rules_from, it.more);
}

class FlexrulesPolicy : public ProductTest {
 protected:
  // Compares Path, without the query, so these lists check which calls are made and in what order,
  // not their parameters.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Path());
    return writes;
  }

  Flexrules flexrules{sandbox};
};

TEST_F(FlexrulesPolicy, ALegacyPolicyKeepsItsFirstVersionUntilItIsActivated) {
  Apply(kRulesData + PolicyConfig({.rules_from = "data.orbisk_flexrules_quillmere_match_rule.rules.json",
                                   .more = R"(description = "first"
                                              match_rule_format = "1.0")"}));
  // A reference into the sandbox, not a copy: the changes made through it further down are what
  // the provider meets on its next run.
  Flexrules::Policy& policy = flexrules.Named("edge_policy");
  const std::string id = std::to_string(policy.ID);
  // A legacy create takes two writes. The POST carries only the name, the group and the code as a
  // number, and the PUT to version 1 then brings the rules and the description.
  EXPECT_THAT(Writes(),
              ElementsAre("POST /flexrules/api/v2/policies", "PUT /flexrules/api/v2/policies/" + id + "/versions/1"));
  EXPECT_EQ(sandbox.Requests("POST /flexrules/api/v2/policies")[0].Json(),
            json::parse(R"({"name": "edge_policy", "flexruleId": 0, "groupId": 12})"));
  // The block in the data source names five attributes, yet the stored rule equals the full text:
  // the data source adds the type `qmMatchRule`, `useIncomingQueryString` as false and
  // `useIncomingSchemeAndHost` as true.
  EXPECT_EQ(policy.Versions.at(1).MatchRules, json::parse(kRules));
  EXPECT_THAT(State(kPolicy), HasMembers(json{{"id", id},
                                              {"flexrule_id", 0},
                                              {"version", 1},
                                              {"group_id", "12"},
                                              {"is_shared", false},
                                              {"warnings", ""},
                                              {"match_rule_format", "1.0"}}));
  EXPECT_THAT(State(kPolicy)["match_rules"].get<std::string>(), HasSubstr(R"("redirectURL": "/b?x=1\u0026y=2")"));

  // Neither the form of the rules, nor the group's prefix, nor a format left to its default is a difference.
  ExpectEmptyPlan(PolicyConfig({.group = "grp_12", .rules = kRulesReformatted, .more = R"(description = "first")"}));
  // The counterpart of the empty plan above: only the prefix is ignored, so `grp_13` against 12 is
  // a real change.
  EXPECT_EQ(Plan(PolicyConfig({.group = "grp_13"})), (Actions{{kPolicy, "update"}}));

  sandbox.ClearRequests();
  // Version 1 has no activation yet, so new content overwrites it in place and the version number
  // stays 1.
  Apply(PolicyConfig({.more = R"(description = "second")"}));
  EXPECT_THAT(Writes(), ElementsAre("PUT /flexrules/api/v2/policies/" + id + "/versions/1"));

  // One activation entry on version 1 is enough to stop the overwriting. The next change has to
  // become version 2, because version 1 may be in use on a network.
  policy.Versions.at(1).Activations = json::array({{{"network", "staging"}}});
  sandbox.ClearRequests();
  Apply(PolicyConfig({.more = R"(description = "third")"}));
  EXPECT_THAT(Writes(), ElementsAre("POST /flexrules/api/v2/policies/" + id + "/versions"));
  EXPECT_EQ(State(kPolicy)["version"], 2);
  EXPECT_EQ(policy.Versions.at(2).Description, "third");

  // Lets the first two removals of the policy fail as not yet possible, so its DELETE appears
  // three times below. The versions go before the policy, newest first, and each of them is
  // deleted once.
  policy.PendingRemovals = 2;
  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(
      Writes(),
      ElementsAre("DELETE /flexrules/api/v2/policies/" + id + "/versions/2",
                  "DELETE /flexrules/api/v2/policies/" + id + "/versions/1", "DELETE /flexrules/api/v2/policies/" + id,
                  "DELETE /flexrules/api/v2/policies/" + id, "DELETE /flexrules/api/v2/policies/" + id));
  EXPECT_THAT(flexrules.Policies, IsEmpty());
}

// A read that finds no version leaves the content and the number that the state holds, so that nothing is planned.
TEST_F(FlexrulesPolicy, ALegacyPolicyWithoutVersionsKeepsWhatTheStateHolds) {
  Apply(PolicyConfig());
  // Takes the versions away behind the provider's back while the policy itself stays, so that the
  // refresh finds the policy but no content for it.
  flexrules.Named("edge_policy").Versions.clear();
  ExpectEmptyPlan(PolicyConfig());
  EXPECT_THAT(State(kPolicy), HasMembers(json{{"description", "first"}, {"version", 1}}));
}

TEST_F(FlexrulesPolicy, ARemovalRefusedForAnotherReasonEndsTheDestroyAndAnUnansweredOneIsTriedAgain) {
  Apply(PolicyConfig());
  // Always keeps the 403 in place however often the removal is sent. The destroy must give up on
  // it, whereas the pending removals of the first test are waited out.
  sandbox.Inject("DELETE /flexrules/api/v2/policies/{id}", Fault::Status(403, "not yours").Always());
  EXPECT_THAT(DestroyFails(), HasError("remove policy error: "));
  EXPECT_THAT(flexrules.Policies, SizeIs(1));

  // A removal that got no answer is tried again.
  sandbox.ClearFaults();
  // Forgets the deletes of the failed destroy, so that the two counted below are the dropped one
  // and its repeat.
  sandbox.ClearRequests();
  sandbox.Inject("DELETE /flexrules/api/v2/policies/{id}", Fault::Drop());
  Destroy();
  EXPECT_THAT(sandbox.Requests("DELETE /flexrules/api/v2/policies/{id}"), SizeIs(2));
  EXPECT_THAT(flexrules.Policies, IsEmpty());
}

TEST_F(FlexrulesPolicy, ALowerCaseCodeIsSentInUpperCaseAndPlansNothing) {
  Apply(PolicyConfig({.code = "qm"}));
  // The legacy API takes the code as a number and QM is sent as 0, so a lower-case code must be
  // recognised before the request can be built. The shared API, further down, takes the letters
  // themselves.
  EXPECT_EQ(sandbox.Requests("POST /flexrules/api/v2/policies")[0].Json()["flexruleId"], 0);
  EXPECT_EQ(State(kPolicy)["flexrule_code"], "QM");
  ExpectEmptyPlan(PolicyConfig({.code = "qm"}));
  Destroy();

  const std::string shared = "is_shared = true";
  // The legacy policy had to be destroyed first: changing `is_shared` on an existing policy is
  // refused at plan.
  Apply(PolicyConfig({.code = "qm", .more = shared}));
  EXPECT_EQ(sandbox.Requests("POST /flexrules/v3/policies")[0].Json()["flexruleType"], "QM");
  EXPECT_EQ(State(kPolicy)["flexrule_code"], "QM");
  // A third spelling, `Qm`, must also match the QM in the state. Otherwise the plan would fail,
  // since a changed code is refused.
  ExpectEmptyPlan(PolicyConfig({.code = "Qm", .more = shared}));
}

TEST_F(FlexrulesPolicy, AGroupThatIsNoNumberIsRefusedBeforeItIsSent) {
  // The prefix `grp_` is cut off before the number is read, so the message quotes `x` and not
  // `grp_x`.
  EXPECT_THAT(ApplyFails(PolicyConfig({.group = "grp_x"})),
              HasError(R"(invalid group_id provided: parsing "x": invalid syntax)"));
  EXPECT_THAT(Writes(), IsEmpty());
  // Makes the policy exist, so that the next apply goes through the update, whose refusal has
  // different words.
  Apply(PolicyConfig());
  sandbox.ClearRequests();
  // An update tells the parser's failure alone.
  const Diagnostics refused = ApplyFails(PolicyConfig({.group = "x"}));
  EXPECT_THAT(refused, HasError(R"(parsing "x": invalid syntax)"));
  EXPECT_THAT(refused, Not(HasError("invalid group_id")));
  EXPECT_THAT(Writes(), IsEmpty());
}

// A version's content that its write would refuse makes no policy: the create checks it before anything is sent.
// What the client refuses is warned of at plan, by attribute and, in the rules, by the rule's path; the apply refuses
// it before any request, a new policy's content before the policy is made.
TEST_F(FlexrulesPolicy, AContentThatItsVersionWouldRefuseMakesNoPolicy) {
  const std::string shared = "is_shared = true\n";
  // 256 characters, one more than the limit of 255 that the refusal names.
  const std::string too_long = fmt::format(R"(description = "{}")", std::string(256, 'd'));
  // A redirect without its target and with a status that it cannot have.
  const std::string refused_rule = R"([{"name": "r1", "type": "qmMatchRule", "matchURL": "/a", "statusCode": 300}])";
  const std::vector<std::string> rule_warnings = {
      "match_rules: [0].redirectURL: cannot be blank",
      "match_rules: [0].statusCode: value '300' is invalid. Must be one of: 301, 302, 303, 307 or 308"};
  const struct {
    PolicySettings settings;
    // The opening words tell which write the content was meant for. A legacy create fills version
    // 1 by an update, so its refusals begin with `update policy versions`; a shared one makes its
    // first version and says `create policy versions`.
    std::string refusal;
    // The plan must give exactly these warnings, as their number is compared as well. An empty
    // list therefore says that the plan stays silent and only the apply refuses.
    std::vector<std::string> warnings;
  } cases[] = {
      {{.more = too_long},
       "update policy versions: struct validation:\nDescription: the length must be no more than 255",
       {"description: the length must be no more than 255"}},
      {{.more = R"(match_rule_format = "2.0")"},
       "update policy versions: struct validation:\nMatchRuleFormat: value '2.0' is invalid. Must be one of: '1.0' "
       "or '' (empty)",
       {"match_rule_format: value '2.0' is invalid. Must be one of: '1.0' or '' (empty)"}},
      {{.rules = refused_rule},
       "update policy versions: struct validation:\nMatchRules: MatchRules[0]: {\n\tRedirectURL: "
       "cannot be blank\n\tStatusCode: value '300' is invalid. Must be one of: 301, 302, 303, 307 or 308\n}",
       rule_warnings},
      // Rules that cannot be read are refused in the words of their reading, at apply only.
      {{.rules = R"([{"name": 5, "type": "qmMatchRule"}])"}, "unmarshalling match rules JSON: ", {}},
      {{.name = "edge-policy"}, "Name: must be in a valid format", {"name: must be in a valid format"}},
      {{.more = shared + too_long},
       "create policy versions: struct validation:\nDescription: the length must be no more than 255",
       {"description: the length must be no more than 255"}},
      {{.rules = refused_rule, .more = shared},
       "create policy versions: struct validation:\nMatchRules: MatchRules[0]: {\n\tRedirectURL: "
       "cannot be blank\n\tStatusCode: value '300' is invalid. Must be one of: 301, 302, 303, 307 or 308\n}",
       rule_warnings},
      {{.name = "edge-policy", .more = shared},
       "Name: value 'edge-policy' is invalid. Must be of format: ^[a-z_A-Z0-9]+$",
       {"name: value 'edge-policy' is invalid. Must be of format: ^[a-z_A-Z0-9]+$"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PolicyConfig(c.settings));
    // Planned before the requests are cleared and the apply is run: the same setting must pass the
    // plan with warnings and then fail the apply. With the wide checks below, a case that left a
    // policy behind would also upset the cases after it.
    const Outcome planned = PlanOutcome(PolicyConfig(c.settings));
    for (const std::string& warning : c.warnings) {
      EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: " + warning));
    }
    EXPECT_THAT(planned.Diagnostics, SizeIs(c.warnings.size()));
    sandbox.ClearRequests();
    EXPECT_THAT(ApplyFails(PolicyConfig(c.settings)), HasError(c.refusal));
    // Reads are ruled out along with writes, so the refusal has to come from the provider's own
    // check and not from an answer of the platform.
    EXPECT_THAT(sandbox.Requests(), IsEmpty());
    EXPECT_THAT(flexrules.Policies, IsEmpty());
    EXPECT_TRUE(State(kPolicy).is_null());
  }
  // The valid settings of both kinds warn of nothing, which shows that the warnings above come
  // from the bad values and not from planning as such.
  EXPECT_THAT(PlanOutcome(PolicyConfig()).Diagnostics, IsEmpty());
  EXPECT_THAT(PlanOutcome(PolicyConfig({.more = shared})).Diagnostics, IsEmpty());

  // A change of a policy that exists: the content is checked before the rename is sent, so that nothing changes, and
  // a destroy passes with the change configured.
  Apply(PolicyConfig());
  const std::string changed = PolicyConfig({.name = "renamed", .rules = refused_rule});
  const Outcome planned = PlanOutcome(changed);
  for (const std::string& warning : rule_warnings) {
    EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: " + warning));
  }
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(changed), HasError("StatusCode: value '300' is invalid"));
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_EQ(flexrules.Named("edge_policy").Name, "edge_policy");

  // Refused rules that the state holds in another form are not sent by an update that leaves them as they are, and its
  // plan warns of nothing.
  json held = State(kPolicy);
  // The same refused rule as in `refused_rule`, with its keys in another order. The provider would
  // not let an apply store it, so it is put into the state directly.
  held["match_rules"] = R"([{"type": "qmMatchRule", "statusCode": 300, "matchURL": "/a", "name": "r1"}])";
  // Keeps the schema version that the state already had, so that the seeded state is taken as
  // current and not put through an upgrade.
  terraform.Seed(kPolicy, held, terraform.Instance(kPolicy)["schema_version"].get<int>());
  terraform.Configure(PolicyConfig({.rules = refused_rule}));
  // A refresh would replace the seeded rules with those the platform holds, and the case would be
  // lost. Without it the configuration is compared with the seeded text.
  const Outcome kept = terraform.Plan({"-refresh=false"});
  ASSERT_TRUE(kept.Succeeded()) << kept;
  EXPECT_THAT(kept.Planned, IsEmpty());
  EXPECT_THAT(kept.Diagnostics, IsEmpty());
  // The configuration still holds the refused rule, so this also shows that a destroy passes with
  // it in place.
  Destroy();
  EXPECT_THAT(flexrules.Policies, IsEmpty());

  // The output of a resource that does not exist yet is unknown at plan, so the status 300 cannot
  // be judged then. No warning may be given for rules whose content is not settled.
  const std::string later = R"(
    resource "terraform_data" "late" {
      input = 300
    }
    )";
  EXPECT_THAT(
      PlanOutcome(later + PolicyConfig(
                              {.rules_from =
                                   R"(jsonencode([{type = "qmMatchRule", statusCode = terraform_data.late.output}]))"}))
          .Diagnostics,
      IsEmpty());
}

TEST_F(FlexrulesPolicy, ImportFindsAPolicyByName) {
  Apply(PolicyConfig());
  const std::string id = State(kPolicy)["id"];
  // The import takes the policy's name, not its number, and must come back to the number that the
  // apply had stored.
  Import(PolicyConfig(), kPolicy, "edge_policy");
  EXPECT_EQ(State(kPolicy)["id"], id);
  EXPECT_EQ(State(kPolicy)["is_shared"], false);
  EXPECT_THAT(ImportFails(PolicyConfig(), kPolicy, "elsewhere"), HasError("policy 'elsewhere' does not exist"));
}

// The detail of a refusal at plan: how to keep the policy, and how to replace it.
std::string WayOut(const std::string& keep) {
  // `keep` must come without its full stop, since the text that follows starts with one.
  return keep +
         ". To replace the policy with one made from this configuration, run `terraform taint <its address>` and then "
         "`terraform apply`. The replacement removes this policy before it makes the new one, so a create that fails "
         "leaves neither; where the two may exist at once, `lifecycle { create_before_destroy = true }` in its block "
         "makes the new one first and keeps this one if that fails, still tainted, so that the next apply would replace it again: `terraform untaint <its address>` keeps it as it is. This refusal also stops `terraform destroy` and `terraform apply -replace`, which plan "
         "against the configuration as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the policy and what depends on it, and `terraform destroy -refresh=false` the whole configuration.";
}

// The layout is a count, then one line per error that opens with a tab and a star, then an empty
// line. The legacy kinds include JVN and TW, which the shared list does not have.
constexpr char kLegacyCodeRefused[] =
    "1 error occurred:\n\t* provided flexrule code LW cannot be used in legacy policy - use one of [JVN BX ZV HG QM OD "
    "KS TW]\n\n";

// A new policy can take a kind listed; until it does, its refusal stops a destroy of the rest of the configuration.
TEST_F(FlexrulesPolicy, PlansAreRefusedBeforeAnyRequest) {
  // TW is refused only because the policy is shared: the legacy list in the second case contains
  // it. LW is missing from both lists. Each refusal names the kind and the list that applies to
  // it.
  const struct {
    std::string config;
    std::string refusal;
    std::string kind;
  } cases[] = {
      {PolicyConfig({.code = "TW", .more = "is_shared = true"}),
       "provided flexrule code TW cannot be used in shared policy - use one of [BX ZV HG QM OD KS]",
       "shared policy of kind TW"},
      {PolicyConfig({.code = "LW"}),
       "provided flexrule code LW cannot be used in legacy policy - use one of [JVN BX ZV HG QM OD KS TW]",
       "legacy policy of kind LW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    EXPECT_THAT(PlanFails(c.config),
                HasError("1 error occurred:\n\t* " + c.refusal + "\n\n",
                         testing::AllOf(testing::StartsWith("This provider cannot make a " + c.kind +
                                                            ": set `flexrule_code` to one of the kinds listed, or "
                                                            "remove its block. "),
                                        testing::HasSubstr("`terraform destroy -refresh=false`"))));
    EXPECT_THAT(PlanFails(c.config), HasErrorAt(HasSubstr(c.refusal), "flexrule_code = "));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // The way out that it names, with something else to destroy.
  const std::string other = R"(resource "terraform_data" "other" { input = 1 })";
  // Only the other resource exists at this point. The refused policy is in the configuration alone
  // and was not created.
  Apply(other);
  terraform.Configure(other + PolicyConfig({.code = "LW"}));
  // A plain destroy first plans the configuration to refresh it, and the refused code stops that
  // plan. With -refresh=false the step is skipped, so the other resource can be removed.
  EXPECT_FALSE(terraform.Apply({"-destroy"}).Succeeded());
  const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
  EXPECT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_EQ(State("terraform_data.other"), nullptr);
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// An empty group reads as none given: warned of at plan, at a create and a move, and refused at apply before any
// request.
TEST_F(FlexrulesPolicy, AnEmptyGroupIsWarnedOfAndRefusedBeforeAnyRequest) {
  const std::string config = PolicyConfig({.group = ""});
  // Run twice, for the two ways to reach the check: once with no policy in the state, where it is
  // a create, and once over a policy in group 12, where it is a change of group.
  const auto refused = [&] {
    EXPECT_THAT(PlanOutcome(config).Diagnostics,
                HasWarningAt("The apply will refuse this value: group_id: it is an empty text here, and the apply "
                             "takes only a value that is not empty",
                             "group_id "));
    const Diagnostics refused = ApplyFails(config);
    EXPECT_THAT(refused, HasErrorAt("value not found: group_id", "group_id "));
    EXPECT_THAT(refused, HasError("value not found: group_id",
                                  "`group_id` is an empty text here, and the apply takes only a value that "
                                  "is not empty. It stopped there, changing nothing."));
  };
  refused();
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  Apply(PolicyConfig());
  sandbox.ClearRequests();
  refused();
  // Only writes are ruled out this time, because the existing policy is read before the plan. The
  // first run had nothing to read and could rule out each request.
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_THAT(PlanOutcome(PolicyConfig()).Diagnostics, IsEmpty());
}

// A legacy policy of a kind that the platform has and the list leaves out, as an import finds it: every plan of it
// fails, an import's and a destroy's included, and it can only be forgotten, destroyed without a plan of the
// configuration, or replaced by a policy of a kind listed.
TEST_F(FlexrulesPolicy, ALegacyPolicyOfAKindLeftOutIsForgottenOrDestroyedOrReplaced) {
  // Writes the policy straight into the sandbox, as the provider refuses to create one with this
  // code. It is called twice because the first policy is destroyed halfway through.
  const auto add = [&] {
    flexrules.Policies[77] = {.ID = 77, .Name = "edge_policy", .GroupID = 12, .Code = "LW", .Versions = {{1, {1}}}};
  };
  const std::string config = PolicyConfig({.code = "LW"});
  const std::string forget =
      "This policy is of the legacy kind LW, which the kinds listed leave out. This provider cannot manage the policy: "
      "to leave it on the platform and manage it here no longer, run `terraform state rm <its address>` and remove "
      "its block. This refusal also stops `terraform destroy` and `terraform apply -replace`, which plan against the "
      "configuration as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the policy and what depends on it, and `terraform destroy -refresh=false` the whole configuration.";
  add();
  terraform.Configure(config);
  // Planning the import fails on the code, while the import alone in the next step succeeds. That
  // is how such a policy gets into the state and meets the refusals that follow.
  const Outcome planned = terraform.PlanImport(kPolicy, "edge_policy");
  EXPECT_THAT(planned.Diagnostics, HasError(kLegacyCodeRefused, forget)) << planned;
  ImportOnly(config, kPolicy, "edge_policy");
  EXPECT_EQ(State(kPolicy)["flexrule_code"], "LW");
  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(config), HasError(kLegacyCodeRefused, forget));
  EXPECT_THAT(DestroyFails(), HasError(kLegacyCodeRefused, forget));

  // Forgotten, it stays on the platform.
  ASSERT_TRUE(terraform.Run({"state", "rm", kPolicy}).Succeeded());
  // With the block and the state entry both gone, nothing is left to plan, and the policy must
  // still be there untouched.
  ExpectEmptyPlan("");
  EXPECT_THAT(flexrules.Policies, SizeIs(1));
  EXPECT_THAT(Writes(), IsEmpty());

  // The policy is imported a second time, since `state rm` only took it out of the state. This
  // time it is to be destroyed for good.
  ImportOnly(config, kPolicy, "edge_policy");
  terraform.Configure(config);
  // Without the refresh the configuration is not planned, so the code is not checked and the
  // removal goes through.
  const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
  EXPECT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_THAT(flexrules.Policies, IsEmpty());

  // Set to a kind listed, its own code cannot be set back to keep it: a new policy takes the change.
  add();
  ImportOnly(config, kPolicy, "edge_policy");
  // QM is on the list, so what is refused now is the change from LW. The advice differs from the
  // usual one too: setting the code back to LW would only lead to the first refusal again.
  const std::string listed = PolicyConfig({.code = "QM"});
  EXPECT_THAT(PlanFails(listed),
              HasError("1 error occurred:\n\t* flexrule code cannot be changed after creation, please destroy policy "
                       "and create new one with modified `flexrule_code`\n\n",
                       WayOut("This policy is of the legacy kind LW, which this provider cannot manage, so setting "
                              "`flexrule_code` back does not keep it")));
  // A tainted policy is planned as a new one, so its old code is not compared with the configured
  // one. The apply then removes the LW policy and makes a QM one, which leaves a single policy on
  // the platform.
  ASSERT_TRUE(terraform.Run({"taint", kPolicy}).Succeeded());
  Apply(listed);
  EXPECT_EQ(flexrules.Named("edge_policy").Code, "QM");
  EXPECT_THAT(flexrules.Policies, SizeIs(1));
}

// Terraform plans a destroy against the configuration too, so the refusal stops it; a tainted policy is planned as a
// new one, and the destroy that skips the plan of the configuration gets past it.
TEST_F(FlexrulesPolicy, AChangedCodeIsRefusedWithTheWaysOutThatGetPastIt) {
  Apply(PolicyConfig());
  const std::string old_id = State(kPolicy)["id"];
  const std::string other = PolicyConfig({.code = "ZV"});
  const std::string refusal =
      "1 error occurred:\n\t* flexrule code cannot be changed after creation, please destroy policy and create new "
      "one with modified `flexrule_code`\n\n";
  sandbox.ClearRequests();
  // For a code that the provider supports, the way to keep the policy is to set it back, so the
  // text names the old value QM. The destroy gets the same answer, because it is planned against
  // the same configuration.
  EXPECT_THAT(PlanFails(other), HasError(refusal, WayOut(R"(Set `flexrule_code` back to "QM" to keep this policy)")));
  EXPECT_THAT(PlanFails(other), HasErrorAt(testing::Eq(refusal), R"(flexrule_code = "ZV")"));
  EXPECT_THAT(DestroyFails(), HasError(refusal, WayOut(R"(Set `flexrule_code` back to "QM" to keep this policy)")));
  EXPECT_THAT(Writes(), IsEmpty());

  ASSERT_TRUE(terraform.Run({"taint", kPolicy}).Succeeded());
  Apply(other);
  const std::string new_id = State(kPolicy)["id"];
  // The replacement removes before it creates: the old version, the old policy, then the two
  // writes of a legacy create under a new number. The name can therefore be used again without the
  // two policies meeting.
  EXPECT_THAT(Writes(), ElementsAre("DELETE /flexrules/api/v2/policies/" + old_id + "/versions/1",
                                    "DELETE /flexrules/api/v2/policies/" + old_id, "POST /flexrules/api/v2/policies",
                                    "PUT /flexrules/api/v2/policies/" + new_id + "/versions/1"));
  EXPECT_EQ(flexrules.Named("edge_policy").Code, "ZV");

  // The destroy of the policy alone leaves the configuration's other objects; the whole destroy takes them all.
  const std::string data = R"(resource "terraform_data" "other" { input = 1 })";
  Apply(data + other);
  // The state holds a ZV policy and this configuration says QM, so an ordinary plan would be
  // refused. Both destroys below have to work in just that situation.
  terraform.Configure(data + PolicyConfig());
  // The target limits the destroy to the policy, which is why the other resource must still be in
  // the state afterwards. The second destroy has no target and takes both.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-target=" + std::string(kPolicy), "-refresh=false"}).Succeeded());
  EXPECT_THAT(flexrules.Policies, IsEmpty());
  EXPECT_NE(State("terraform_data.other"), nullptr);
  Apply(data + other);
  terraform.Configure(data + PolicyConfig());
  ASSERT_TRUE(terraform.Apply({"-destroy", "-refresh=false"}).Succeeded());
  EXPECT_THAT(flexrules.Policies, IsEmpty());
  EXPECT_EQ(State("terraform_data.other"), nullptr);
}

TEST_F(FlexrulesPolicy, ACodeFromAnotherResourceIsCheckedOnceKnown) {
  // The resource that supplies the code does not exist at the first plan, so the code is unknown
  // then. The plan must let it pass, and the check has to wait for the apply.
  const std::string config = R"(
    resource "terraform_data" "code" {
      input = "QM"
    }
  )" + PolicyConfig({.code = "${terraform_data.code.output}"});
  Apply(config);
  EXPECT_EQ(State(kPolicy)["flexrule_code"], "QM");
}

// Values known only once another resource is replaced: the kind of policy, or the name of a shared one, and its code.
TEST_F(FlexrulesPolicy, AKindNameAndCodeKnownOnlyAtApplyAreCheckedThen) {
  // The first round takes `is_shared` from the other resource, so even the kind of the policy is
  // unknown at plan. The second fixes it to true and leaves only the name and the code unknown.
  for (const std::string shared : {"terraform_data.later.output.shared", "true"}) {
    SCOPED_TRACE(shared);
    const auto config = [&](const std::string& trigger) {
      return R"(
        resource "terraform_data" "later" {
          input            = { shared = true, name = "edge_policy", code = "QM" }
          triggers_replace = [")" +
             trigger + R"("]
        }
      )" +
             PolicyConfig({.name = "${terraform_data.later.output.name}",
                           .code = "${terraform_data.later.output.code}",
                           .more = "is_shared = " + shared + "\ndescription = \"first\""});
    };
    Apply(config("a"));
    EXPECT_EQ(State(kPolicy)["is_shared"], true);
    sandbox.ClearRequests();
    // The new trigger replaces the other resource, which makes its outputs unknown during the plan
    // although they end up the same. The rules on renaming, converting and changing the code can
    // only be applied once the values are back, and then there is nothing to write.
    Apply(config("b"));
    EXPECT_THAT(Writes(), IsEmpty());
    Destroy();
  }
}

// The first log line whose message begins with `text`, from there on; empty when there is none.
std::string LineOf(const std::string& log, const std::string& text) {
  // The leading space keeps the text from matching in the middle of a word. If the line is the
  // last one and has no newline, the length passed to substr is larger than what is left and is
  // cut to it.
  const size_t at = log.find(" " + text);
  return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

TEST_F(FlexrulesPolicy, EachCallbackLogsItsStepsUnderItsName) {
  terraform.Env["TF_LOG"] = "debug";
  const std::string created = Apply(PolicyConfig()).Log;
  const std::string updated = Apply(PolicyConfig({.more = R"(description = "second")"})).Log;
  const std::string destroyed = Destroy().Log;
  // The read is looked up in the log of the second apply, which refreshes the existing policy
  // before it updates it. LineOf gives the first match, so the order of steps within a run decides
  // which callback's tag is seen.
  const struct {
    const std::string& log;
    std::string line;
    std::string tag;
  } cases[] = {
      {created, "Creating policy", "resourcePolicyCreate"},     {created, "CreatePolicy", "resourcePolicyCreate"},
      {updated, "Reading policy", "resourcePolicyRead"},        {updated, "Updating policy", "resourcePolicyUpdate"},
      {updated, "UpdatePolicyVersion", "resourcePolicyUpdate"}, {destroyed, "Deleting policy", "resourcePolicyDelete"},
      {destroyed, "RemovePolicy", "resourcePolicyDelete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_THAT(LineOf(c.log, c.line), HasSubstr("Flexrules=" + c.tag));
  }
}

TEST_F(FlexrulesPolicy, ATimeOutIsCheckedAndChangingItAloneSendsNothing) {
  // `soon` cannot be read as a duration, and that must stop the plan rather than surface later in
  // an apply.
  EXPECT_THAT(PlanFails(PolicyConfig({.more = R"(timeouts { default = "soon" })"})),
              HasError("provided incorrect duration"));
  Apply(PolicyConfig());
  terraform.Env["TF_LOG"] = "debug";
  sandbox.ClearRequests();
  // The description is repeated so that the timeouts block is the only change. Nothing may be sent
  // for it, yet the new value has to reach the state, as the last check shows.
  const std::string log = Apply(PolicyConfig({.more = R"(description = "first"
                                                         timeouts { default = "2h" })"}))
                              .Log;
  EXPECT_THAT(LineOf(log, "Only timeouts were updated, skipping"), HasSubstr("Flexrules=resourcePolicyUpdate"));
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_THAT(State(kPolicy)["timeouts"], ElementsAre(json{{"default", "2h"}}));
}

TEST_F(FlexrulesPolicy, ASharedPolicyKeepsItsNameAndIsDeactivatedBeforeItGoes) {
  const std::string shared = "is_shared = true\ndescription = \"first\"";
  Apply(PolicyConfig({.more = shared}));
  Flexrules::Policy& policy = flexrules.Named("edge_policy");
  const std::string id = std::to_string(policy.ID);
  // A shared policy starts without content of its own, so its first version is made by a POST,
  // where a legacy create fills version 1 by a PUT.
  EXPECT_THAT(Writes(), ElementsAre("POST /flexrules/v3/policies", "POST /flexrules/v3/policies/" + id + "/versions"));
  EXPECT_EQ(sandbox.Requests("POST /flexrules/v3/policies")[0].Json(),
            json::parse(R"({"flexruleType": "QM", "groupId": 12, "name": "edge_policy"})"));
  EXPECT_THAT(State(kPolicy), HasMembers(json{{"version", 1}, {"is_shared", true}, {"description", "first"}}));

  EXPECT_THAT(PlanFails(PolicyConfig({.name = "renamed", .more = shared})),
              HasError("1 error occurred:\n\t* it is impossible to rename shared policy\n\n",
                       WayOut(R"(Set `name` back to "edge_policy" to keep this policy)")));
  EXPECT_THAT(PlanFails(PolicyConfig({.name = "renamed", .more = shared})),
              HasErrorAt(HasSubstr("it is impossible to rename shared policy"), R"(name          = "renamed")"));
  // A configuration without `is_shared` describes a legacy policy, so leaving the setting out is
  // already a conversion and is refused like an explicit one.
  EXPECT_THAT(PlanFails(PolicyConfig()),
              HasError("1 error occurred:\n\t* it is impossible to convert shared flexrule to legacy one or vice "
                       "versa; create new policy with modified named for target policy type\n\n",
                       WayOut("Set `is_shared` back to true to keep this policy")));
  // Two rules are broken at once: TW is not a shared kind, and it differs from the QM of the
  // existing policy. Both must be reported in one plan instead of stopping at the first.
  EXPECT_THAT(
      PlanFails(PolicyConfig({.code = "TW", .more = shared})),
      HasError("2 errors occurred:\n"
               "\t* provided flexrule code TW cannot be used in shared policy - use one of [BX ZV HG QM OD KS]\n"
               "\t* flexrule code cannot be changed after creation, please destroy policy and create new one "
               "with modified `flexrule_code`\n\n"));

  // Makes version 1 active on staging directly on the platform. It remains the active one when the
  // next apply adds version 2.
  flexrules.Activate(policy, "staging", 1);
  sandbox.ClearRequests();
  Apply(PolicyConfig({.more = "is_shared = true"}));
  EXPECT_THAT(Writes(), ElementsAre("POST /flexrules/v3/policies/" + id + "/versions"));
  // A description taken out of the configuration must be sent as an empty text, so that the new
  // version does not differ from what the state will say.
  EXPECT_EQ(sandbox.Requests("POST /flexrules/v3/policies/{id}/versions")[0].Json()["description"], "");
  EXPECT_THAT(State(kPolicy), HasMembers(json{{"version", 2}, {"description", ""}}));

  flexrules.DeactivationPolls = 2;
  sandbox.ClearRequests();
  Destroy();
  // An active policy has to be deactivated before it can be deleted. There are no separate deletes
  // for its versions, unlike for a legacy policy.
  EXPECT_THAT(Writes(),
              ElementsAre("POST /flexrules/v3/policies/" + id + "/activations", "DELETE /flexrules/v3/policies/" + id));
  // The version deactivated is 1, the one active on staging, although the newest is 2. Taking the
  // newest number here would ask for the wrong version.
  EXPECT_EQ(sandbox.Requests("POST /flexrules/v3/policies/{id}/activations")[0].Json(),
            json::parse(R"({"operation": "DEACTIVATION", "network": "STAGING", "policyVersion": 1})"));
  EXPECT_THAT(flexrules.Policies, IsEmpty());
}

TEST_F(FlexrulesPolicy, ASharedActivationUnderWayIsWaitedOutBeforeWhatIsEffectiveIsDeactivated) {
  Apply(PolicyConfig({.more = "is_shared = true"}));
  Flexrules::Policy& policy = flexrules.Named("edge_policy");
  flexrules.Activate(policy, "production", 1);
  // The answer of a policy whose production activation is still running: there is a `latest` entry
  // in progress and no `effective` one, so nothing can be deactivated yet. Staging is an empty
  // object, meaning that nothing was activated there.
  const json under_way = {{"id", policy.ID},
                          {"name", policy.Name},
                          {"groupId", policy.GroupID},
                          {"flexruleType", policy.Code},
                          {"currentActivations",
                           {{"staging", json::object()},
                            {"production",
                             {{"latest",
                               {{"id", 9},
                                {"network", "PRODUCTION"},
                                {"operation", "ACTIVATION"},
                                {"status", "IN_PROGRESS"},
                                {"policyId", policy.ID},
                                {"policyVersion", 1}}}}}}}};
  // The read before the destroy, the first look of the delete, and one look while waiting.
  sandbox.Inject("GET /flexrules/v3/policies/{id}", Fault::Answer(Ok(under_way)).Times(3));
  sandbox.ClearRequests();
  Destroy();
  std::vector<std::string> steps;
  // Leaves out the reads of the version list, which say nothing about the waiting, and keeps the
  // looks at the policy in order with the writes.
  for (const Request& request : sandbox.Requests()) {
    if (request.Method != "GET" || request.Path().find("/versions") == std::string::npos) {
      steps.push_back(request.Method + " " + request.Path());
    }
  }
  const std::string at = "/flexrules/v3/policies/" + std::to_string(policy.ID);
  // The first three reads get the prepared answer. The fourth reaches the sandbox, where version 1
  // is effective on production, so the POST follows; one more read sees the deactivation done, and
  // only then comes the DELETE.
  EXPECT_THAT(steps, ElementsAre("GET " + at, "GET " + at, "GET " + at, "GET " + at, "POST " + at + "/activations",
                                 "GET " + at, "DELETE " + at));
  EXPECT_EQ(sandbox.Requests("POST /flexrules/v3/policies/{id}/activations")[0].Json(),
            json::parse(R"({"operation": "DEACTIVATION", "network": "PRODUCTION", "policyVersion": 1})"));
}

// The waits of a delete end with the resource's time-out, and the policy stays.
TEST_F(FlexrulesPolicy, ADeleteThatWaitsTooLongFails) {
  const std::string timeouts = R"(timeouts { default = "1m" })";
  // Both kinds share the time-out but wait for different things: a legacy policy repeats its
  // DELETE until it is accepted, a shared one reads the policy until it is no longer active.
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared);
    const std::string config = PolicyConfig({.more = (shared ? "is_shared = true\n" : "") + timeouts});
    Apply(config);
    Flexrules::Policy& policy = flexrules.Named("edge_policy");
    if (shared) {
      flexrules.Activate(policy, "staging", 1);
      flexrules.DeactivationPolls = 1000;
    } else {
      policy.PendingRemovals = 1000;
    }
    sandbox.ClearRequests();
    EXPECT_THAT(DestroyFails(), HasError("retry timeout reached: context deadline exceeded"));
    EXPECT_NE(State(kPolicy), nullptr);
    // Ten seconds before each look.
    const char* looks = shared ? "GET /flexrules/v3/policies/{id}" : "DELETE /flexrules/api/v2/policies/{id}";
    // One minute with ten seconds before each look allows about six looks. The range leaves room
    // for timing and, with a shared policy, for the reads of the policy that come before the wait.
    EXPECT_THAT(sandbox.Requests(looks).size(), testing::AllOf(testing::Ge(5), testing::Le(8)));
    // Ends what was left pending and clears the active versions, so that this destroy succeeds and
    // the next round can use the same name.
    policy.PendingRemovals = policy.DeactivatedPolls = 0;
    policy.Current.clear();
    Destroy();
  }
}

// Every page is listed before the newest version, the first listed, is taken.
TEST_F(FlexrulesPolicy, ASharedPolicyListsItsVersionsAThousandAtATime) {
  Apply(PolicyConfig({.more = "is_shared = true"}));
  Flexrules::Policy& policy = flexrules.Named("edge_policy");
  // The apply made version 1, so with 2 to 1000 there are exactly as many versions as one page
  // holds.
  for (int64_t number = 2; number <= 1000; ++number) policy.Versions[number] = {.Number = number};
  const struct {
    int64_t newest;
    // The page numbers expected. A full page of 1000 does not show whether more follow, so page 1
    // is asked for as well; 999 leave the first page short, which ends the listing.
    std::vector<std::string> pages;
  } cases[] = {{1000, {"0", "1"}}, {999, {"0"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newest);
    // Erasing a number that is not there does nothing. For 1000 this aims at version 1001 and
    // changes nothing; for 999 it removes version 1000. The cases must therefore run in this
    // order.
    policy.Versions.erase(c.newest + 1);
    sandbox.ClearRequests();
    Plan(PolicyConfig({.more = "is_shared = true"}));
    std::vector<std::string> pages;
    for (const Request& listed : sandbox.Requests("GET /flexrules/v3/policies/{id}/versions")) {
      EXPECT_EQ(listed.Query("size"), "1000");
      pages.push_back(listed.Query("page"));
    }
    EXPECT_EQ(pages, c.pages);
  }
}

// The warnings of the version written, as the state holds them: indented, each record's keys in its own order.
TEST_F(FlexrulesPolicy, KeepsTheWarningsOfTheVersionWritten) {
  const struct {
    std::string config;
    std::string route;
    Response answer;
    std::string warnings;
  } cases[] = {
      {PolicyConfig(), "PUT /flexrules/api/v2/policies/{id}/versions/{version}",
       Ok({{"policyId", 1},
           {"version", 1},
           {"warnings", {{{"type", "w"}, {"title", "t"}, {"status", 3}, {"detail", "a < b"}}}}}),
       "[\n  {\n    \"detail\": \"a \\u003c b\",\n    \"status\": 3,\n    \"title\": \"t\",\n    \"type\": "
       "\"w\"\n  }\n]"},
      {PolicyConfig({.more = "is_shared = true"}), "POST /flexrules/v3/policies/{id}/versions",
       Created({{"policyId", 1},
                {"version", 1},
                {"matchRulesWarnings", {{{"type", "w"}, {"title", "t"}, {"detail", "d"}}}}}),
       "[\n  {\n    \"detail\": \"d\",\n    \"title\": \"t\",\n    \"type\": \"w\"\n  }\n]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    // AfterHandler lets the sandbox carry out the write before its answer is replaced, so the
    // version really exists for the reads and the destroy that follow.
    sandbox.Inject(c.route, Fault::Answer(c.answer).AfterHandler());
    Apply(c.config);
    EXPECT_EQ(State(kPolicy)["warnings"], c.warnings);
    Destroy();
  }
}

// A version write that fails leaves the policy in the state. One the platform may have taken is read back first.
TEST_F(FlexrulesPolicy, AFailedFirstVersionKeepsThePolicy) {
  const struct {
    std::string config;
    std::string route;
  } cases[] = {
      {PolicyConfig(), "PUT /flexrules/api/v2/policies/{id}/versions/{version}"},
      {PolicyConfig({.more = "is_shared = true"}), "POST /flexrules/v3/policies/{id}/versions"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    // Fails the version's write only. The policy was already made by the request before it, so
    // losing it from the state would leave it on the platform with nothing to manage it.
    sandbox.Inject(c.route, Fault::Status(500, "not taken"));
    sandbox.ClearRequests();
    EXPECT_THAT(ApplyFails(c.config), HasError("not taken"));
    // The number in the state must be that of the policy on the platform, which is what lets the
    // destroy at the end of the round remove it.
    EXPECT_EQ(State(kPolicy)["id"], std::to_string(flexrules.Named("edge_policy").ID));
    EXPECT_THAT(sandbox.Requests("GET /flexrules/**"), Not(IsEmpty()));  // The read after the write.
    Destroy();
  }
}

TEST_F(FlexrulesPolicy, ImportFindsASharedPolicyAndToldWhyNoneWasFound) {
  Apply(PolicyConfig({.more = "is_shared = true"}));
  const std::string id = State(kPolicy)["id"];
  // The legacy list fails, but the policy is found among the shared ones, so the import must
  // succeed without reporting the failure.
  sandbox.Inject("GET /flexrules/api/v2/policies", Fault::Status(500, "legacy down"));
  Import(PolicyConfig({.more = "is_shared = true"}), kPolicy, "edge_policy");
  EXPECT_EQ(State(kPolicy)["id"], id);
  EXPECT_EQ(State(kPolicy)["is_shared"], true);

  // The earlier fault was used up by the import above, so it is set again. With both lists down
  // the two failures are joined in one message, legacy first, since neither alone explains why no
  // policy was found.
  sandbox.Inject("GET /flexrules/api/v2/policies", Fault::Status(500, "legacy down"));
  sandbox.Inject("GET /flexrules/v3/policies", Fault::Status(500, "shared down"));
  EXPECT_THAT(
      ImportFails(PolicyConfig({.more = "is_shared = true"}), kPolicy, "elsewhere"),
      testing::AllOf(HasError("could not list V2 policies: list policies: API error: \n{"), HasError("\"legacy down\""),
                     HasError("}\ncould not list V3 policies: list shared policies: API error: \n{"),
                     HasError("\"shared down\"")));
}

// The product holds no secret of its own; the credentials are the provider's.
TEST_F(FlexrulesPolicy, NoSecretInTheTrace) { ExpectNoSecretInTrace(PolicyConfig(), {}); }

}  // namespace
}  // namespace orbisk::test
