// Groups, roles and blocked properties.
#include <array>

#include "base/text.h"
#include "tests/providers/iam/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using IamResources = IamTest;

// Turns the sandbox's write requests into texts of method and path, in the order in which it lists
// them, so that one ElementsAre checks both what was sent and its sequence.
std::vector<std::string> Writes(const Sandbox& sandbox) {
  std::vector<std::string> writes;
  for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Path());
  return writes;
}

TEST_F(IamResources, AGroupIsRenamedBeforeItMovesAndIsImportedByItsDecimalID) {
  // A second group has to exist before the update, as the target of the move.
  const int64_t other = iam.AddGroup(Iam::kRootGroup, "other");
  Apply(GroupConfig());
  const std::string id = State(kGroup)["id"];
  // Drops the requests of the create, so that the list below holds the update's two writes and
  // nothing else.
  sandbox.ClearRequests();
  Apply(GroupConfig("renamed", std::to_string(other)));
  EXPECT_THAT(Writes(sandbox), ElementsAre("PUT /identity-management/v2/user-admin/groups/" + id,
                                           "POST /identity-management/v2/user-admin/groups/move"));
  EXPECT_EQ(iam.Groups.at(std::stoll(id))["parentGroupId"], other);
  EXPECT_THAT(State(kGroup), HasMembers(json{{"name", "renamed"}, {"parent_group_id", other}}));

  // The next update asks for a new name and a new parent while the rename is made to fail. The
  // rename goes first, so its failure has to stop the move.
  sandbox.Inject("PUT /identity-management/v2/user-admin/groups/{id}", Fault::Status(403, "not yours"));
  EXPECT_THAT(ApplyFails(GroupConfig("again", "5000000000")), HasError("update group name: API error"));
  // The one move counted here is that of the earlier, successful update; a second would mean that
  // the update went on after the failed rename.
  EXPECT_THAT(sandbox.Requests("POST /identity-management/v2/user-admin/groups/move"), testing::SizeIs(1));

  EXPECT_THAT(ImportFails(GroupConfig(), kGroup, "team"),
              HasError(R"(parsing "team": invalid syntax)", "The ID should be of the form 'groupID'."));
  Import(GroupConfig("renamed", std::to_string(other)), kGroup, id);
  Destroy();
  EXPECT_FALSE(iam.Groups.contains(std::stoll(id)));
}

TEST_F(IamResources, AVanishedGroupOrRoleStaysInState) {
  Apply(GroupConfig() + RoleConfig());
  // Erased in the sandbox and not through Terraform, so the state still holds both ids when the
  // next plan reads them.
  iam.Groups.erase(std::stoll(State(kGroup)["id"].get<std::string>()));
  iam.Roles.erase(std::stoll(State(kRole)["id"].get<std::string>()));
  // Both reads have to fail the plan. If a missing object were dropped from the state instead, the
  // plan would offer to create it again.
  const auto diagnostics = PlanFails(GroupConfig() + RoleConfig());
  EXPECT_THAT(diagnostics, HasError("get group: API error: "));
  EXPECT_THAT(diagnostics, HasError("get a role: API error: "));
  EXPECT_FALSE(State(kGroup).is_null() || State(kRole).is_null());
}

// Warned of at plan, at the attribute, and refused at apply before any request, the parent first; at a create and at
// an update alike.
TEST_F(IamResources, AGroupNeedsAParentAndAName) {
  // The first case breaks both rules and expects the refusal to name the parent, which is what
  // pins the order of the checks. The other two break one rule each.
  const struct {
    std::string name, parent, warning, refusal, detail;
  } cases[] = {
      {"", "0", "parent_group_id: it is 0 here, and the apply takes only a value that is not zero",
       "value not found: parent_group_id",
       "`parent_group_id` is 0 here, and the apply takes only a value that is not zero. It stopped there, changing "
       "nothing."},
      {"team", "0", "parent_group_id: it is 0 here, and the apply takes only a value that is not zero",
       "value not found: parent_group_id",
       "`parent_group_id` is 0 here, and the apply takes only a value that is not zero. It stopped there, changing "
       "nothing."},
      {"", "5000000000", "name: it is an empty text here, and the apply takes only a value that is not empty",
       "value not found: name",
       "`name` is an empty text here, and the apply takes only a value that is not empty. It stopped there, changing "
       "nothing."},
  };
  // Run twice, before and after a group exists, so the same table covers a create and an update.
  // It ends by expecting no writes, which is why the requests are cleared in between.
  const auto each = [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name + " " + c.parent);
      // The attribute is the warning's text up to its colon: "name: it is an empty text" gives
      // "name". The space added to it below is the one that follows the attribute in the
      // configuration's line.
      const std::string attribute = c.warning.substr(0, c.warning.find(':'));
      EXPECT_THAT(PlanOutcome(GroupConfig(c.name, c.parent)).Diagnostics,
                  HasWarningAt("The apply will refuse this value: " + c.warning, attribute + " "));
      const Diagnostics refused = ApplyFails(GroupConfig(c.name, c.parent));
      EXPECT_THAT(refused, HasError(c.refusal, c.detail));
      EXPECT_THAT(refused, HasErrorAt(c.refusal, attribute + " "));
    }
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
  };
  each();
  Apply(GroupConfig());
  sandbox.ClearRequests();
  each();
  EXPECT_THAT(PlanOutcome(GroupConfig()).Diagnostics, IsEmpty());
}

// Each is checked in this order, and none is sent without the others: warned of at plan, at a create and an update,
// and refused at apply before any request.
TEST_F(IamResources, ARoleNeedsANameADescriptionAndGrantedRoles) {
  const std::string kEmpty = "is an empty text here, and the apply takes only a value that is not empty";
  // `warned` lists the attributes that the plan warns of, in the order of the checks. The apply
  // stops at the first of them: the first case has three blanks and three warnings, but a refusal
  // for the name alone.
  const struct {
    std::string name, description, granted;
    std::vector<std::string> warned;
    std::string refusal, detail;
  } cases[] = {
      {"", "", "[]", {"name", "description", "granted_roles"}, "value not found: name", "`name` " + kEmpty},
      {"operator", "", "[7000000001]", {"description"}, "value not found: description", "`description` " + kEmpty},
      {"operator",
       "operates",
       "[]",
       {"granted_roles"},
       "value not found: granted_roles",
       "`granted_roles` is empty here, and the apply takes only a value that is not empty"},
  };
  const auto each = [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.refusal);
      // RoleConfig has no parameter for the name, so it is swapped in the finished text. The
      // quotes are part of the searched text, which leaves the rest of the block as it is.
      const std::string config = ReplaceAll(RoleConfig(c.granted, c.description), "\"operator\"", "\"" + c.name + "\"");
      const Outcome planned = PlanOutcome(config);
      for (const std::string& attribute : c.warned) {
        EXPECT_THAT(planned.Diagnostics,
                    HasWarningAt(testing::StartsWith("The apply will refuse this value: " + attribute + ": it is"),
                                 attribute + " "));
      }
      // The count has to match as well, so a warning for an attribute that is not blank fails the
      // case: the second case allows one, for the description.
      EXPECT_THAT(planned.Diagnostics, testing::SizeIs(c.warned.size()));
      const Diagnostics refused = ApplyFails(config);
      EXPECT_THAT(refused, HasError(c.refusal, c.detail + ". It stopped there, changing nothing."));
      // The refusal points at the first entry of `warned`, so the order of that list matters.
      EXPECT_THAT(refused, HasErrorAt(c.refusal, c.warned.front() + " "));
    }
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
  };
  each();
  Apply(RoleConfig());
  // The create above is a write of its own, and the second pass expects none.
  sandbox.ClearRequests();
  each();
  EXPECT_THAT(PlanOutcome(RoleConfig()).Diagnostics, IsEmpty());
}

// Every update sends the name, the description and the granted roles, whatever it changes: a blank one that the
// platform holds is warned of by the plan of any change, and refused before any request.
TEST_F(IamResources, EveryRoleUpdateRefusesABlankValueThatItDoesNotChange) {
  Apply(RoleConfig());
  // The platform's description is emptied behind Terraform's back and the configuration leaves it
  // blank too. The two agree, so the changed `type` is what brings an update about, and the blank
  // description is met on the way.
  iam.Roles.at(std::stoll(State(kRole)["id"].get<std::string>()))["roleDescription"] = "";
  // The searched text has to match RoleConfig's spacing exactly. If the alignment in the fixture
  // changes, nothing is replaced, no `type` is added and the update under test does not come
  // about.
  const std::string config = ReplaceAll(RoleConfig("[7000000001, 7000000002]", ""), "name          = \"operator\"",
                                        "name = \"operator\"\ntype = \"mine\"");
  EXPECT_THAT(PlanOutcome(config).Diagnostics,
              HasWarningAt("The apply will refuse this value: description: it is an empty text here, and the apply "
                           "takes only a value that is not empty",
                           R"(description   = "")"));
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(config), HasErrorAt("value not found: description", R"(description   = "")"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// A change not yet known may turn out as stored, so that nothing is updated: the plan warns of no blank value until it
// is known, and an apply that finds it so sends nothing and warns of nothing.
TEST_F(IamResources, ARoleChangeNotYetKnownWarnsOfNoBlankValue) {
  // The input stays the same from run to run, while a new `triggers_replace` value makes Terraform
  // replace the resource. Its output is then unknown during the plan, although it turns out equal
  // at the apply.
  const auto roles = [](int run) {
    return fmt::format(R"(
      resource "terraform_data" "roles" {{
        input            = [7000000001, 7000000002]
        triggers_replace = [{}]
      }})",
                       run);
  };
  Apply(roles(1) + RoleConfig("terraform_data.roles.output"));
  // With a blank description on both sides, the role's one possible change is the list of granted
  // roles, which is not known until the apply.
  iam.Roles.at(std::stoll(State(kRole)["id"].get<std::string>()))["roleDescription"] = "";
  const std::string later = roles(2) + RoleConfig("terraform_data.roles.output", "");
  const Outcome planned = PlanOutcome(later);
  // An unknown list cannot be compared with the stored one, so the plan has to show an update,
  // even though the apply will find nothing to change.
  EXPECT_EQ(planned.Planned, (Actions{{kRole, "update"}, {"terraform_data.roles", "replace"}}));
  EXPECT_THAT(planned.Diagnostics, IsEmpty());
  // Configured and applied through `terraform` itself, whose outcome holds the diagnostics, so
  // that the lack of warnings can be checked along with the success.
  terraform.Configure(later);
  sandbox.ClearRequests();
  const Outcome applied = terraform.Apply();
  ASSERT_TRUE(applied.Succeeded()) << applied;
  EXPECT_THAT(applied.Diagnostics, IsEmpty());
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(IamResources, ARolesGrantedRolesCompareInAnyOrder) {
  // The duplicate is there on purpose, since the lists are compared by how often an id occurs. Two
  // of 7000000001 and one of 7000000002 in another order plan nothing. [7000000001, 7000000002,
  // 7000000002] has the same length and the same ids but other counts, and the shorter list lacks
  // the duplicate, so both plan an update.
  Apply(RoleConfig("[7000000001, 7000000002, 7000000001]"));
  const std::string id = State(kRole)["id"];
  ExpectEmptyPlan(RoleConfig("[7000000002, 7000000001, 7000000001]"));
  EXPECT_EQ(Plan(RoleConfig("[7000000001, 7000000002, 7000000002]")), (Actions{{kRole, "update"}}));
  EXPECT_EQ(Plan(RoleConfig("[7000000001, 7000000002]")), (Actions{{kRole, "update"}}));

  sandbox.ClearRequests();
  Apply(RoleConfig("[7000000002]", "operates more"));
  // The body repeats the name although the description and the list are what changed: an update
  // sends the role whole.
  EXPECT_EQ(sandbox.Writes().at(0).Json(), json::parse(R"({"roleName": "operator", "roleDescription": "operates more",
                                                            "grantedRoles": [{"grantedRoleId": 7000000002}]})"));
  EXPECT_THAT(ImportFails(RoleConfig(), kRole, "x1"),
              HasError(R"(value must be of the specified type: parsing "x1": invalid syntax)",
                       "The ID should be of the form 'roleID'."));
  Import(RoleConfig("[7000000002]", "operates more"), kRole, id);
  Destroy();
  EXPECT_FALSE(iam.Roles.contains(std::stoll(id)));
}

// The plan warns at `type`'s line that the platform keeps its own, each time that it plans the change again; set to
// the platform's, or left out, it plans nothing.
TEST_F(IamResources, ARolesConfiguredTypeIsNeverSentAndThePlanSaysSo) {
  // Puts `type` on a line of its own after the name, so that the warning's position can be told by
  // that line.
  const auto typed = [](std::string_view type) {
    return ReplaceAll(RoleConfig(), "name          = \"operator\"",
                      fmt::format("name = \"operator\"\ntype = \"{}\"", type));
  };
  ApplyOnly(typed("mine"));
  EXPECT_FALSE(sandbox.Requests("POST /identity-management/v2/user-admin/roles").at(0).Json().contains("type"));
  EXPECT_EQ(State(kRole)["type"], "custom");
  const auto kept = HasWarningAt("The platform keeps its own type for a role: \"custom\"", "type = \"mine\"");
  // The configuration keeps saying "mine" and the platform keeps "custom", so an apply does not
  // settle the difference. The second round shows that the update and its warning come back after
  // an apply that succeeded.
  for (int plan = 0; plan < 2; ++plan) {
    const Outcome planned = PlanOutcome(typed("mine"));
    EXPECT_EQ(planned.Planned, (Actions{{kRole, "update"}}));
    EXPECT_THAT(planned.Diagnostics, kept);
    EXPECT_THAT(planned.Diagnostics,
                HasWarning("The platform keeps its own type for a role: \"custom\"",
                           testing::HasSubstr("Set `type` to \"custom\", as the platform holds it, or leave it out.")));
    ApplyOnly(typed("mine"));
    EXPECT_EQ(State(kRole)["type"], "custom");
  }
  // The same role, with the platform's own type or with none, leaves nothing to plan, which is the
  // way out that the warning gives.
  ExpectEmptyPlan(typed("custom"));
  ExpectEmptyPlan(RoleConfig());
}

TEST_F(IamResources, ARefusedRoleUpdateStoresThePlatformsRole) {
  Apply(RoleConfig());
  const std::string id = State(kRole)["id"];
  // The change made on the platform gives the role a description that neither the old state nor
  // the configuration has, so the state shows where its values came from.
  iam.Roles.at(std::stoll(id))["roleDescription"] = "changed elsewhere";
  EXPECT_THAT(ApplyFails(RoleConfig("[7000000001, 1]")), HasError("granted role 1 does not exist"));
  // After the refusal the state holds the platform's description and its two granted roles, not
  // the planned list with the role 1 in it. The roles stand in the order that the platform
  // returns, the reverse of the configured one.
  EXPECT_THAT(State(kRole), HasMembers(R"({"description": "changed elsewhere",
                                           "granted_roles": [7000000002, 7000000001]})"));
}

// The numbers are out of sequence on purpose, so that a list which was sorted on its way can be
// told from one that kept its order. The tests swap parts of this text with ReplaceAll, so the
// identity, the group and the list have to stay written as they are here.
constexpr char kBlockedConfig[] = R"(
  resource "orbisk_iam_blocked_user_properties" "it" {
    identity_id        = "U-1"
    group_id           = 5000000000
    blocked_properties = [30, 10, 20]
  })";

// Writes the identity that kBlockedConfig names straight into the sandbox's users, before the
// test's body runs. That is no request, so a test can still expect an empty request log.
class IamBlocked : public IamTest {
 protected:
  IamBlocked() { iam.Users["U-1"] = {{"uiIdentityId", "U-1"}}; }
};

TEST_F(IamBlocked, AreSetInTheirOrderImportedAndOnlyForgotten) {
  Apply(kBlockedConfig);
  EXPECT_EQ(State(kBlocked)["id"], "U-1:5000000000");
  // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
  // inside the braces.
  EXPECT_EQ((iam.Blocked[{"U-1", Iam::kRootGroup}]), json::parse("[30, 10, 20]"));
  // The same three numbers in another order have to plan an update: unlike a role's granted roles,
  // this list counts its order.
  iam.Blocked[{"U-1", Iam::kRootGroup}] = json::parse("[10, 20, 30]");
  EXPECT_EQ(Plan(kBlockedConfig), (Actions{{kBlocked, "update"}}));
  Apply(kBlockedConfig);
  EXPECT_EQ((iam.Blocked[{"U-1", Iam::kRootGroup}]), json::parse("[30, 10, 20]"));

  iam.Blocked[{"U-1", Iam::kRootGroup}] = json::parse("[10, 20, 30]");
  // The configuration is given the order that the platform now holds, so that it agrees with what
  // the import reads.
  Import(ReplaceAll(kBlockedConfig, "[30, 10, 20]", "[10, 20, 30]"), kBlocked, "U-1:5000000000");
  sandbox.ClearRequests();
  // The destroy succeeds with a warning. It sends no write, and the platform still holds the list
  // afterwards.
  EXPECT_THAT(Destroy().Diagnostics, HasWarning("IAM API does not support deletion of blocked properties - resource "
                                                "will only be removed from state."));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_FALSE((iam.Blocked[{"U-1", Iam::kRootGroup}].empty()));
}

TEST_F(IamBlocked, AnExistingListIsNeverOverwrittenByACreate) {
  // One blocked property is enough to stop the create. Its list would replace what is there, so
  // the user is told to import first.
  iam.Blocked[{"U-1", Iam::kRootGroup}] = json::parse("[1]");
  EXPECT_THAT(ApplyFails(kBlockedConfig),
              HasError("there are already blocked properties on server, please import resource first"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(IamBlocked, AChangedIdentityReplacesTheResource) {
  // The second identity is added so that the configuration names a user that exists. The identity
  // is the first half of the resource's id, so "U-2" means another resource and not an update of
  // this one.
  iam.Users["U-2"] = {{"uiIdentityId", "U-2"}};
  Apply(kBlockedConfig);
  EXPECT_EQ(Plan(ReplaceAll(kBlockedConfig, "U-1", "U-2")), (Actions{{kBlocked, "replace"}}));
}

// Warned of at plan, at the attribute, and refused at apply before any request, the identity first.
TEST_F(IamBlocked, NeedAnIdentityThenAGroup) {
  const std::string no_identity = ReplaceAll(kBlockedConfig, "\"U-1\"", "\"\"");
  // The first case blanks both the identity and the group: the plan warns of each, and the apply
  // names the identity alone. The second blanks the group, to show that it is refused as well once
  // the identity is given.
  const struct {
    std::string config;
    std::vector<std::string> warnings;
    std::string refusal, detail;
  } cases[] = {
      {ReplaceAll(no_identity, "5000000000", "0"),
       {"identity_id: it is an empty text here, and the apply takes only a value that is not empty",
        "group_id: it is 0 here, and the apply takes only a value that is not zero"},
       "value not found: identity_id",
       "`identity_id` is an empty text here, and the apply takes only a value that is not empty. It stopped there, "
       "changing nothing."},
      {ReplaceAll(kBlockedConfig, "5000000000", "0"),
       {"group_id: it is 0 here, and the apply takes only a value that is not zero"},
       "value not found: group_id",
       "`group_id` is 0 here, and the apply takes only a value that is not zero. It stopped there, changing nothing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    const Outcome planned = PlanOutcome(c.config);
    for (const std::string& warning : c.warnings) {
      EXPECT_THAT(planned.Diagnostics, HasWarningAt("The apply will refuse this value: " + warning,
                                                    warning.substr(0, warning.find(':')) + " "));
    }
    EXPECT_THAT(planned.Diagnostics, testing::SizeIs(c.warnings.size()));
    const Diagnostics refused = ApplyFails(c.config);
    EXPECT_THAT(refused, HasError(c.refusal, c.detail));
    // The attribute is cut from the first warning, up to its colon, since the refusal points at
    // the attribute that is checked first.
    EXPECT_THAT(refused, HasErrorAt(c.refusal, c.warnings.front().substr(0, c.warnings.front().find(':')) + " "));
  }
  // The whole request log has to be empty, reads included, which is a stricter check than the one
  // for writes.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_THAT(PlanOutcome(kBlockedConfig).Diagnostics, IsEmpty());
}

TEST_F(IamBlocked, MalformedImportIDsAreRefused) {
  // The first two ids have one and three parts where two are needed, and fail on their form. The
  // third has two parts and gets as far as the parsing of the group, which fails because "group"
  // is not a number.
  for (const auto& [id, error] : std::vector<std::pair<std::string, std::string>>{
           {"U-1", "id 'U-1' is incorrectly formatted: should be of form 'identityID:groupID'"},
           {"U-1:2:3", "id 'U-1:2:3' is incorrectly formatted: should be of form 'identityID:groupID'"},
           {"U-1:group", R"(parsing "group": invalid syntax: The ID should be of the form 'identityID:groupID'.)"},
       }) {
    SCOPED_TRACE(id);
    EXPECT_THAT(ImportFails(kBlockedConfig, kBlocked, id), HasError(error));
  }
}

// The product holds no secret of its own; the credentials are the provider's.
TEST_F(IamResources, NoSecretInTheTrace) { ExpectNoSecretInTrace(GroupConfig(), {}); }

}  // namespace
}  // namespace orbisk::test
