/*
 * Takes the user resource through create, update, lock, import, replacement and destroy against
 * the sandboxed identity service, and checks the requests, the users in `iam` and the resulting
 * state. `MainRoad` builds a configuration whose grants come from a group and a role of the same
 * apply, and `Calls` cuts the request log down to the user's own calls, so that their order can be
 * compared. Tests of an update clear the log after the first apply where later expectations count
 * requests. The failure tests show what had already reached the platform when the apply stopped,
 * and what Terraform remembers of it.
 */
#include "base/text.h"
#include "tests/providers/iam/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using IamUser = IamTest;

// The user's grants are built from a group and a role that the same apply makes.
std::string MainRoad(const std::string& job = "", const std::string& grants = "") {
  // An empty `grants` stands for the built expression. Terraform holds the ids of the group and
  // the role as texts, so `tonumber` is needed to write them into the JSON as numbers.
  const std::string built = grants.empty()
                                ? R"(jsonencode([{groupId = tonumber(orbisk_iam_group.it.id), isBlocked = false,
                                       roleId = tonumber(orbisk_iam_role.it.id)}]))"
                                : grants;
  // The phone has spaces at its ends and a country code, so that the create has something to
  // normalise. `lock` sits on its own line before `job`, and a test swaps "lock = true" as text to
  // unlock the user.
  return GroupConfig() + RoleConfig() +
         UserConfig({.phone = R"(" +1 617 555 1234 ")", .grants = built, .more = "lock = true\n" + job});
}

// Keeps the requests for users, reads included, and cuts the path's common beginning, so a read
// becomes "GET /ui-identities/" with the id. The calls for the group and the role that are made in
// the same apply drop out.
std::vector<std::string> Calls(const Sandbox& sandbox) {
  std::vector<std::string> calls;
  for (const Request& request : sandbox.Requests()) {
    const std::string path = request.Path();
    if (path.contains("/ui-identities"))
      calls.push_back(request.Method + " " + path.substr(path.find("/ui-identities")));
  }
  return calls;
}

TEST_F(IamUser, IsCreatedNormalisedAndLockedAndMatchesThePlatformsOwnForms) {
  Apply(MainRoad());
  const json group = State(kGroup), role = State(kRole), user = State(kUser);
  const std::string id = user["id"];
  EXPECT_THAT(group, HasMembers(R"({"parent_group_id": 5000000000, "name": "team", "sub_groups": []})"));
  EXPECT_THAT(role, HasMembers(R"({"granted_roles": [7000000002, 7000000001], "type": "custom"})"));

  // The body that was sent is looked at apart from the state, because the two differ: the phone
  // goes out as "(617) 555-1234", and the state later holds the platform's "617-555-1234".
  const Request created = sandbox.Requests("POST /identity-management/v2/user-admin/ui-identities").at(0);
  EXPECT_EQ(created.Query("sendEmail"), "true");
  const json body = created.Json();
  EXPECT_EQ(body["email"], "ann.lee@example.com");
  EXPECT_EQ(body["phone"], "(617) 555-1234");
  // Compared as text, which pins the form as well as the values: the ids stand without quotes, as
  // numbers, and `isBlocked` is written out.
  EXPECT_EQ(body["authGrants"].dump(), fmt::format(R"([{{"groupId":{},"isBlocked":false,"roleId":{}}}])",
                                                   group["id"].get<std::string>(), role["id"].get<std::string>()));
  // The configuration says nothing of notifications, yet the create sends the whole object with
  // its switches off and its lists empty.
  EXPECT_EQ(body["notifications"], json::parse(R"({"enableEmailNotifications": false, "options": {
      "newUserNotification": false, "passwordExpiry": false, "proactive": [], "upgrade": []}})"));
  // A time-out that is not configured is left out of the create, and the 1800 in the state below
  // is the platform's own.
  EXPECT_FALSE(body.contains("sessionTimeOut"));
  // The lock is a request of its own, sent after the create because its path needs the new user's
  // id.
  EXPECT_THAT(Calls(sandbox), ElementsAre("POST /ui-identities", "POST /ui-identities/" + id + "/lock",
                                          "GET /ui-identities/" + id, "GET /ui-identities/" + id));
  EXPECT_TRUE(iam.Users.at(id)["isLocked"]);
  EXPECT_THAT(user, HasMembers(R"({"lock": true, "phone": "617-555-1234", "session_timeout": 1800,
                                   "time_zone": "GMT", "user_name": "ann.lee@example.com"})"));
  EXPECT_THAT(user["auth_grants_json"].get<std::string>(), testing::StartsWith(R"([{"groupId":)"));

  // Changed on the platform to forms that should count as equal: another case in the address, and
  // a second grant placed after the first. The configuration below lists that grant first, with a
  // null role and empty subgroups.
  iam.Users.at(id)["email"] = "ANN.LEE@example.com";
  iam.Users.at(id)["authGrants"].push_back({{"groupId", 5000000000}, {"isBlocked", true}});
  const std::string both = MainRoad("", R"(jsonencode([{groupId = 5000000000, isBlocked = true, roleId = null,
                                                          subGroups = []},
                                                         {groupId = tonumber(orbisk_iam_group.it.id), isBlocked = false,
                                                          roleId = tonumber(orbisk_iam_role.it.id)}]))");
  ExpectEmptyPlan(both);
  // The same grants as a handwritten text: another case in a key, another order of keys, a note
  // that the platform does not know and an `isBlocked` left out. An empty plan shows that the
  // grants are compared by meaning.
  ExpectEmptyPlan(MainRoad("", R"(<<-EOT
    [ { "GROUPID": 5000000000, "isBlocked": true },
      { "roleId": ${orbisk_iam_role.it.id}, "groupId": ${orbisk_iam_group.it.id}, "note": "mine" } ]
    EOT
  )"));
  ExpectEmptyPlan(ReplaceAll(both, "[7000000001, 7000000002]", "[7000000002, 7000000001]"));
}

TEST_F(IamUser, AProfileChangeGoesBeforeTheGrantsAndALockAloneOnlyLocks) {
  Apply(MainRoad());
  const std::string id = State(kUser)["id"];
  sandbox.ClearRequests();
  // Changes the profile and the grants in one apply, so that the order of the two requests can be
  // seen.
  Apply(MainRoad(R"(job_title = "pilot")", R"(jsonencode([{groupId = 5000000000, isBlocked = false}]))"));
  EXPECT_THAT(Calls(sandbox), ElementsAre("GET /ui-identities/" + id, "PUT /ui-identities/" + id + "/basic-info",
                                          "PUT /ui-identities/" + id + "/auth-grants", "GET /ui-identities/" + id,
                                          "GET /ui-identities/" + id));
  EXPECT_EQ(iam.Users.at(id)["jobTitle"], "pilot");
  // The update sends the profile whole, not just the new job title: the address is in it, and so
  // is the time-out of 1800 that the platform chose at the create.
  const json info =
      sandbox.Requests("PUT /identity-management/v2/user-admin/ui-identities/{id}/basic-info").at(0).Json();
  EXPECT_EQ(info["email"], "ann.lee@example.com");
  EXPECT_EQ(info["sessionTimeOut"], 1800);

  sandbox.ClearRequests();
  // The same configuration as the one just applied, apart from the lock, so a write for the
  // profile or the grants would show up as a second one.
  const std::string unlocked =
      ReplaceAll(MainRoad(R"(job_title = "pilot")", R"(jsonencode([{groupId = 5000000000, isBlocked = false}]))"),
                 "lock = true", "lock = false");
  Apply(unlocked);
  EXPECT_THAT(sandbox.Writes(), testing::SizeIs(1));
  EXPECT_EQ(sandbox.Writes().at(0).Path(), "/identity-management/v2/user-admin/ui-identities/" + id + "/unlock");
  EXPECT_FALSE(iam.Users.at(id)["isLocked"]);

  // Imported with the configuration that was last applied, so that the import has nothing to
  // differ from.
  Import(unlocked, kUser, id);
  Destroy();
  EXPECT_THAT(iam.Users, IsEmpty());
}

// The way out that the plan's warning and the apply's refusal give.
const auto kEmailWayOut = testing::AllOf(
    testing::StartsWith(
        R"(Set `email` back to "ann.lee@example.com", or replace the user with `terraform apply -replace=<its address>`)"),
    HasSubstr("a new identity ID, who gets the invitation mail"),
    HasSubstr("The replacement's plan shows this warning too, and its apply makes the change."),
    HasSubstr("A replacement removes this user before it makes the new one, so a create that the platform refuses "
              "leaves neither; with `lifecycle { create_before_destroy = true }` in this block, the new user is made "
              "first and this one is removed only once that has succeeded."));

// Warned of by the plan and refused by the apply, before anything is sent. With it configured, an import and a destroy
// pass, and a replacement makes the change.
TEST_F(IamUser, AnEmailChangeIsWarnedOfAndRefusedAndMadeByAReplacement) {
  Apply(UserConfig());
  // Kept whole, to show after the refused apply that nothing in the state has moved.
  const json before = State(kUser);
  const std::string id = before["id"];
  // Cleared so that the check for no writes covers the refused apply, and so that the first create
  // found in the log further down is the replacement's.
  sandbox.ClearRequests();
  const std::string other = UserConfig({.email = R"("someone@example.com")"});
  const Outcome planned = PlanOutcome(other);
  EXPECT_EQ(planned.Planned, (Actions{{kUser, "update"}}));
  EXPECT_THAT(planned.Diagnostics,
              HasWarning("The apply will refuse this change: cannot change email address", kEmailWayOut));
  EXPECT_THAT(planned.Diagnostics, HasWarningAt("The apply will refuse this change: cannot change email address",
                                                R"(email            = "someone@example.com")"));
  // The debug log is needed for the one check of the provider's log line, and is switched off
  // again right after it.
  terraform.Env["TF_LOG"] = "DEBUG";
  const Outcome refused = terraform.Apply();
  EXPECT_THAT(refused.Diagnostics, HasError("failed to update user: cannot change email address", kEmailWayOut));
  EXPECT_THAT(refused.Diagnostics, HasErrorAt("failed to update user: cannot change email address",
                                              R"(email            = "someone@example.com")"));
  EXPECT_THAT(refused.Log,
              testing::ContainsRegex("failed to update user: [^\n]* error=\"cannot change email address\""));
  terraform.Env.erase("TF_LOG");
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kUser), before);

  // The import has to pass although the configuration asks for an address that this user does not
  // have. The next plan then warns of it as before.
  ImportOnly(other, kUser, id);
  EXPECT_THAT(PlanOutcome(other).Diagnostics,
              HasWarning("The apply will refuse this change: cannot change email address", kEmailWayOut));
  // Dropped from the state so that an import block can be planned for the same id. That plan
  // carries the warning too, and the import after it brings the user back into the state.
  terraform.Forget(kUser);
  const Outcome import_block = terraform.PlanImport(kUser, id);
  EXPECT_TRUE(import_block.Succeeded()) << import_block;
  EXPECT_THAT(import_block.Diagnostics,
              HasWarning("The apply will refuse this change: cannot change email address", kEmailWayOut));
  ImportOnly(other, kUser, id);

  // The user is taken away and later put back unchanged. In between the plan has to fail on its
  // read and keep the user in the state; without putting it back, the replacement below would fail
  // in the same way.
  const json user = iam.Users.at(id);
  iam.Users.clear();
  EXPECT_THAT(PlanFails(other), HasError("failed to fetch user: get user: API error: "));
  EXPECT_FALSE(State(kUser).is_null());
  iam.Users[id] = user;

  // The same change of address that was refused as an update goes through as a replacement: the
  // new user gets another id and the invitation mail, and the old one is gone.
  const Outcome replaced = terraform.Apply({"-replace=" + std::string(kUser)});
  EXPECT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_EQ(sandbox.Requests("POST /identity-management/v2/user-admin/ui-identities").at(0).Query("sendEmail"), "true");
  EXPECT_FALSE(iam.Users.contains(id));
  EXPECT_THAT(State(kUser), HasMembers(R"({"email": "someone@example.com", "user_name": "someone@example.com"})"));
  EXPECT_NE(State(kUser)["id"], id);
  ExpectEmptyPlan(other);

  // Leaves a change of address pending, to show that the refusal does not stand in the way of a
  // destroy.
  terraform.Configure(UserConfig({.email = R"("third@example.com")"}));
  Destroy();
  EXPECT_THAT(iam.Users, IsEmpty());
}

// The way out that keeps the user: with the new user made first, a create that the platform refuses keeps the old
// one as it was, and one that it takes removes the old one after.
TEST_F(IamUser, AReplacementThatMakesTheNewUserFirstKeepsTheOldOneUntilItExists) {
  const std::string first = "lifecycle {\n create_before_destroy = true\n }\n";
  Apply(UserConfig({.more = first}));
  const json before = State(kUser);
  const std::string id = before["id"];
  sandbox.ClearRequests();
  // The unsupported language makes the platform refuse the create, so the replacement stops at its
  // first half.
  terraform.Configure(
      UserConfig({.email = R"("someone@example.com")", .more = first + R"(preferred_language = "Klingon")"}));
  const Outcome refused = terraform.Apply({"-replace=" + std::string(kUser)});
  EXPECT_THAT(refused.Diagnostics, testing::AllOf(HasError("failed to create user: "), HasError("Klingon")));
  // A read and the attempted create, without a delete: the old user was not touched, and it is
  // still the one in the state.
  EXPECT_THAT(Calls(sandbox), ElementsAre("GET /ui-identities/" + id, "POST /ui-identities"));
  EXPECT_THAT(iam.Users, ElementsAre(testing::Key(id)));
  EXPECT_EQ(State(kUser), before);
  EXPECT_FALSE(Tainted(kUser));
  ExpectEmptyPlan(UserConfig({.more = first}));  // Nor is anything left deposed for a later apply to remove.

  sandbox.ClearRequests();
  // The same address without the unsupported language, so that this time the create succeeds.
  const std::string taken = UserConfig({.email = R"("someone@example.com")", .more = first});
  terraform.Configure(taken);
  const Outcome replaced = terraform.Apply({"-replace=" + std::string(kUser)});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  const std::string made = State(kUser)["id"];
  // The delete of the old user comes after the create and the read of the new one, so there is no
  // moment without a user.
  EXPECT_THAT(Calls(sandbox), ElementsAre("GET /ui-identities/" + id, "POST /ui-identities",
                                          "GET /ui-identities/" + made, "DELETE /ui-identities/" + id));
  EXPECT_THAT(iam.Users, ElementsAre(testing::Key(made)));
  EXPECT_THAT(State(kUser), HasMembers(R"({"email": "someone@example.com", "user_name": "someone@example.com"})"));
  ExpectEmptyPlan(taken);
}

// An address known only at apply passes the plan, and is refused then, before anything is sent.
TEST_F(IamUser, AnEmailKnownOnlyAtApplyIsRefusedThen) {
  // The address passes through another resource's output. When that resource's input changes, its
  // output is unknown until the apply, and so is the address.
  const auto config = [](const std::string& email) {
    return fmt::format(R"(resource "terraform_data" "email" {{ input = "{}" }})", email) +
           UserConfig({.email = "terraform_data.email.output"});
  };
  Apply(config("Ann.Lee@Example.COM"));
  sandbox.ClearRequests();
  // The plan shows an update and cannot tell yet that the address will differ, so the refusal has
  // to come from the apply.
  EXPECT_EQ(Plan(config("someone@example.com")), (Actions{{kUser, "update"}, {"terraform_data.email", "update"}}));
  EXPECT_THAT(ApplyFails(config("someone@example.com")),
              HasError("failed to update user: cannot change email address", kEmailWayOut));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kUser)["email"], "ann.lee@example.com");
}

TEST_F(IamUser, BadInputIsRefusedBeforeAnyRequest) {
  // These are errors of the plan itself, unlike the warnings for a value that the apply will
  // refuse. The grants are given as quoted Terraform texts, so that what reaches the rule is `[]`,
  // `null` or a single object in place of a list.
  for (const auto& [settings, error] : std::vector<std::pair<UserSettings, std::string>>{
           {{.phone = R"("555-1234")"}, R"("phone" contains invalid phone number: "555-1234")"},
           {{.phone = R"("617 555 1234x12")"}, "invalid phone number"},
           {{.grants = R"("[]")"}, "auth_grants_json must contain at least one entry"},
           {{.grants = R"("null")"}, "auth_grants_json must contain at least one entry"},
           {{.grants = R"("{\"groupId\": 1}")"}, "auth_grants_json is not valid: "},
       }) {
    SCOPED_TRACE(error);
    EXPECT_THAT(PlanFails(UserConfig(settings)), HasError(error));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// The client's checks of a new user's address, told at plan and refused at apply before any request. An address that
// they take is told nothing, and one known only at apply is told then.
TEST_F(IamUser, AnAddressThatTheClientRefusesIsWarnedOfAtPlan) {
  // The finding is the text that the warning and the refusal have in common. The warning gives it
  // as it stands, and the apply puts it after "struct validation:" and ends it with a full stop.
  for (const auto& [email, finding] : std::vector<std::pair<std::string, std::string>>{
           {R"("ann.lee")", "email: must be a valid email address"},
           {R"("ann lee@example.com")", "email: must be a valid email address"},
           {R"("")", "email: cannot be blank"},
       }) {
    SCOPED_TRACE(email);
    const Outcome planned = PlanOutcome(UserConfig({.email = email}));
    EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: " + finding));
    EXPECT_THAT(planned.Diagnostics, testing::SizeIs(1));
    EXPECT_THAT(ApplyFails(UserConfig({.email = email})), HasError("struct validation:\n" + finding + "."));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_THAT(PlanOutcome(UserConfig()).Diagnostics, IsEmpty());
  // "ann.lee" is refused when it is written out, but here it comes from a resource that is not
  // made yet. The plan cannot know the value and has to stay silent.
  const std::string later = R"(resource "terraform_data" "email" { input = "ann.lee" })";
  EXPECT_THAT(PlanOutcome(later + UserConfig({.email = "terraform_data.email.output"})).Diagnostics, IsEmpty());
}

// The client's checks of a new user's profile, and of each update of it, told at plan at the attribute and refused at
// apply before any request. An update sends the whole profile, so it checks the values that the platform gave too.
TEST_F(IamUser, AProfileThatTheClientRefusesIsWarnedOfAtPlan) {
  // Swaps one quoted value in the finished configuration for an empty one, so a case breaks a
  // single field and exactly one warning is expected.
  const auto emptied = [](std::string_view line, std::string_view emptied_line) {
    return ReplaceAll(UserConfig(), line, emptied_line);
  };
  const struct {
    std::string config, finding;
  } made[] = {
      {emptied(R"("Ann")", R"("")"), "first_name: cannot be blank"},
      {emptied(R"("Lee")", R"("")"), "last_name: cannot be blank"},
      {emptied(R"("USA")", R"("")"), "country: cannot be blank"},
  };
  for (const auto& c : made) {
    SCOPED_TRACE(c.finding);
    const std::string attribute = c.finding.substr(0, c.finding.find(':'));
    const Outcome planned = PlanOutcome(c.config);
    EXPECT_THAT(planned.Diagnostics, HasWarningAt("The apply will refuse this value: " + c.finding, attribute + " "));
    EXPECT_THAT(planned.Diagnostics, testing::SizeIs(1));
    const Diagnostics refused = ApplyFails(c.config);
    EXPECT_THAT(refused, HasError(testing::HasSubstr("struct validation:\n"), testing::HasSubstr(c.finding)));
    EXPECT_THAT(refused, HasErrorAt(testing::HasSubstr("struct validation:\n"), attribute + " "));
  }
  // Checked before the first successful apply, whose own requests would end up in the same log.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  Apply(UserConfig());
  sandbox.ClearRequests();
  const auto more = [](std::string_view line) { return UserConfig({.more = std::string(line)}); };
  // With a user in place the same blanks are met by an update. The time zone, the language and the
  // time-out are set explicitly here, and a time-out of 0 counts as blank just like an empty text.
  const struct {
    std::string config, finding;
  } updated[] = {
      {made[0].config, "first_name: cannot be blank"},
      {made[2].config, "country: cannot be blank"},
      {more(R"(time_zone = "")"), "time_zone: cannot be blank"},
      {more(R"(preferred_language = "")"), "preferred_language: cannot be blank"},
      {more("session_timeout = 0"), "session_timeout: cannot be blank"},
  };
  for (const auto& c : updated) {
    SCOPED_TRACE(c.finding);
    const std::string attribute = c.finding.substr(0, c.finding.find(':'));
    const Outcome planned = PlanOutcome(c.config);
    EXPECT_THAT(planned.Diagnostics, HasWarningAt("The apply will refuse this value: " + c.finding, attribute + " "));
    const Diagnostics refused = ApplyFails(c.config);
    // The refusal of an update is introduced by "update user info", which tells it from that of a
    // create above.
    EXPECT_THAT(refused,
                HasError(testing::HasSubstr("update user info: struct validation:\n"), testing::HasSubstr(c.finding)));
    EXPECT_THAT(refused, HasErrorAt(testing::HasSubstr("update user info: struct validation:\n"), attribute + " "));
  }
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_THAT(PlanOutcome(UserConfig()).Diagnostics, IsEmpty());
  // A profile that the platform holds without a time-out is warned of by the change that sends it.
  iam.Users.begin()->second.erase("sessionTimeOut");
  // The job title is the one thing that changes, yet the warning is about the time-out, because
  // the update would send the whole profile and the platform no longer has a value for it.
  EXPECT_THAT(PlanOutcome(more(R"(job_title = "pilot")")).Diagnostics,
              HasWarning("The apply will refuse this value: session_timeout: cannot be blank"));
  // A change that a suppressor hides sends nothing, and warns of nothing.
  const Outcome reformatted = PlanOutcome(UserConfig({.phone = R"("617-555-1234")"}));
  // "617-555-1234" has the same digits as the configured "617.555.1234", so there is no update
  // that a warning could belong to.
  EXPECT_THAT(reformatted.Planned, IsEmpty());
  EXPECT_THAT(reformatted.Diagnostics, IsEmpty());
}

TEST_F(IamUser, ThePlatformsRefusalCarriesATip) {
  // The platform refuses the language, and the tip is added for the field that its error names.
  // The user was not made, so neither the sandbox nor the state may hold one.
  EXPECT_THAT(ApplyFails(UserConfig({.more = R"(preferred_language = "Klingon")"})),
              HasError("Tip: Use the \"orbisk_iam_supported_langs\" data source to get possible values for "
                       "\"preferred_language\""));
  EXPECT_THAT(iam.Users, IsEmpty());
  EXPECT_TRUE(State(kUser).is_null());
}

TEST_F(IamUser, AProfileChangeWithoutATimeOutIsRefusedWithItsTip) {
  Apply(UserConfig());
  // Removed on the platform, so the value that the update would have sent along is missing
  // although the configuration does not mention it.
  iam.Users.begin()->second.erase("sessionTimeOut");
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(UserConfig({.more = R"(job_title = "pilot")"})),
              HasError("update user info: struct validation:\nsessionTimeOut: cannot be blank.\nTip: Use the "
                       "\"orbisk_iam_timeout_policies\" data source"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  // The missing time-out is read as 0, which is what the state holds after the refused apply.
  EXPECT_EQ(State(kUser)["session_timeout"], 0);
}

TEST_F(IamUser, AFailedLockKeepsTheNewUserInState) {
  // The create itself succeeds and the lock after it fails, so the user exists when the apply
  // stops.
  sandbox.Inject("POST /identity-management/v2/user-admin/ui-identities/{id}/lock",
                 Fault::Status(500, "lock is broken"));
  EXPECT_THAT(ApplyFails(UserConfig({.more = "lock = true"})), HasError("lock user: API error"));
  ASSERT_EQ(iam.Users.size(), 1);
  // The state has to keep the id, or the user would exist without Terraform knowing of it. Tainted
  // means that the next apply replaces it.
  EXPECT_EQ(State(kUser)["id"], iam.Users.begin()->first);
  EXPECT_TRUE(Tainted(kUser));
}

TEST_F(IamUser, AFailedGrantsUpdateKeepsThePriorStateThoughTheProfileWasApplied) {
  Apply(UserConfig());
  const std::string id = State(kUser)["id"];
  // The profile goes before the grants, so breaking the second request leaves the update half
  // done.
  sandbox.Inject("PUT /identity-management/v2/user-admin/ui-identities/{id}/auth-grants",
                 Fault::Status(500, "grants are broken"));
  const std::string changed = UserConfig(
      {.grants = R"(jsonencode([{groupId = 5000000000, isBlocked = true}]))", .more = R"(job_title = "pilot")"});
  EXPECT_THAT(ApplyFails(changed), HasError("failed to update user AuthGrants: update user auth grants: API error"));
  EXPECT_EQ(iam.Users.at(id)["jobTitle"], "pilot");
  // The platform already has the new job title while the state keeps the old values for both
  // parts. The next plan therefore still shows the update, and the grants get another try.
  EXPECT_THAT(State(kUser), HasMembers(R"({"job_title": ""})"));
  EXPECT_THAT(State(kUser)["auth_grants_json"].get<std::string>(), HasSubstr("7000000001"));
  EXPECT_EQ(Plan(changed), (Actions{{kUser, "update"}}));
}

// Not the planned values: the state would claim a lock that never happened, and the next plan would be empty.
TEST_F(IamUser, AFailedUnlockKeepsTheLockAndIsPlannedAgain) {
  Apply(UserConfig({.more = "lock = true"}));
  sandbox.Inject("POST /identity-management/v2/user-admin/ui-identities/{id}/unlock",
                 Fault::Status(500, "unlock is broken"));
  const std::string unlocked = UserConfig({.more = "lock = false"});
  EXPECT_THAT(ApplyFails(unlocked), HasError("unlock user: API error"));
  // The state and the platform agree that the user is still locked, and that is why the next plan
  // offers the unlock again.
  EXPECT_EQ(State(kUser)["lock"], true);
  EXPECT_TRUE(iam.Users.begin()->second["isLocked"]);
  EXPECT_EQ(Plan(unlocked), (Actions{{kUser, "update"}}));
}

TEST_F(IamUser, AnEmptyGrantListPassesTheRulesAndIsRefusedByTheClient) {
  // An empty text is no error for the rule that checks the grants at plan, so the client's own
  // check is what stops it, before the create is sent.
  EXPECT_THAT(ApplyFails(UserConfig({.grants = R"("")"})),
              HasError("failed to create user: create user: struct validation:\nauthGrants: cannot be blank."));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
