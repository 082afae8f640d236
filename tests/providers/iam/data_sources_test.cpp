/*
 * Applies data source blocks against the sandboxed identity service and compares the resulting
 * state with the lists, roles and groups that the sandbox holds. A test fills the fixture's `iam`
 * first, applies second and reads back through `State`, so an expectation covers the path from a
 * stored record to an attribute. Failures are covered as well: a list that cannot be read, and a
 * group tree that is one level too deep. `Deepest` walks the nested groups, so that the depth is
 * checked without writing the whole tree out.
 */
#include "tests/providers/iam/fixture.h"

namespace orbisk::test {
namespace {

using testing::SizeIs;
using testing::UnorderedElementsAre;

using IamDataSources = IamTest;

TEST_F(IamDataSources, TheReferenceListsAreRead) {
  // Both additions go in before the apply, since the data sources read what the sandbox holds at
  // that moment. The policy's name and value then come back as one map entry, "after 15 minutes":
  // 1200.
  iam.Countries.push_back("USA");
  iam.TimeoutPolicies.push_back({{"name", "after 15 minutes"}, {"value", 1200}});
  ApplyOnly(R"(
    data "orbisk_iam_contact_types" "it" {}
    data "orbisk_iam_countries" "it" {}
    data "orbisk_iam_states" "it" { country = "USA" }
    data "orbisk_iam_states" "none" { country = "New Zealand" }
    data "orbisk_iam_supported_langs" "it" {}
    data "orbisk_iam_timeout_policies" "it" {}
    data "orbisk_iam_timezones" "it" {})");
  for (const auto& [address, members] : std::vector<std::pair<std::string, std::string>>{
           {"orbisk_iam_contact_types.it", R"({"contact_types": ["Billing", "Technical"]})"},
           {"orbisk_iam_countries.it", R"({"countries": ["Canada", "New Zealand", "USA"]})"},
           {"orbisk_iam_states.it", R"({"country": "USA", "states": ["CA", "MA"]})"},
           {"orbisk_iam_states.none", R"({"states": []})"},
           {"orbisk_iam_supported_langs.it", R"({"languages": ["Deutsch", "English"]})"},
           {"orbisk_iam_timeout_policies.it", R"({"policies": {"after 15 minutes": 1200, "after 1 hour": 3600}})"},
           {"orbisk_iam_timezones.it", R"({"timezones": [
               {"timezone": "GMT", "description": "GMT +00:00", "offset": "0", "posix": "GMT0"}]})"},
       }) {
    SCOPED_TRACE(address);
    const json state = State("data." + address);
    // The id is the data source's type, which is the address up to its dot:
    // "orbisk_iam_states.none" gives "orbisk_iam_states". The two blocks for states therefore
    // share an id, though their countries differ.
    EXPECT_EQ(state["id"], address.substr(0, address.find('.')));
    EXPECT_THAT(state, HasMembers(members.c_str()));
  }
  // An empty list of states does not show that the right country was asked for, so the request's
  // target is checked too: the space has to travel as %20 inside the path.
  EXPECT_THAT(sandbox.Requests(),
              testing::Contains(testing::Field(
                  &Request::Target, "/identity-management/v2/user-admin/common/countries/New%20Zealand/states")));
}

TEST_F(IamDataSources, AListThatCannotBeReadNamesItsOperation) {
  sandbox.Inject("GET /identity-management/v2/user-admin/common/timezones", Fault::Status(500, "down"));
  EXPECT_THAT(ApplyFails(R"(data "orbisk_iam_timezones" "it" {})"), HasError("supported timezones: API error: "));
  // The blank country fails a check of the request's own fields, as "struct validation" in the
  // text tells, where the time zones above fail with an API error.
  EXPECT_THAT(ApplyFails(R"(data "orbisk_iam_states" "it" { country = "" })"),
              HasError("list states: struct validation:\ncountry: cannot be blank."));
}

TEST_F(IamDataSources, RolesAndGrantableRolesAreRead) {
  // The custom role tells the two data sources apart: the roles include it, with its type, while
  // the grantable roles are expected to be the two standard ones.
  const int64_t custom = iam.AddRole("custom", json::array({{{"grantedRoleId", Iam::kFirstRole}}}));
  ApplyOnly(R"(
    data "orbisk_iam_roles" "it" {}
    data "orbisk_iam_grantable_roles" "it" {})");
  // A `role_id` is a text and a `granted_role_id` below is a number, which the quotes around the
  // placeholders keep apart. The doubled braces are fmt's way to write one brace.
  EXPECT_THAT(State("data.orbisk_iam_roles.it"),
              HasMembers(json::parse(fmt::format(R"({{"id": "orbisk_iam_roles", "roles": [
      {{"role_id": "{}", "name": "Admin", "description": "Admin role", "type": "standard",
        "time_created": "2024-01-02T03:04:05Z", "created_by": "admin@example.com"}},
      {{"role_id": "{}", "name": "Viewer"}}, {{"role_id": "{}", "name": "custom", "type": "custom"}}]}})",
                                                 Iam::kFirstRole, Iam::kFirstRole + 1, custom))));
  EXPECT_THAT(State("data.orbisk_iam_grantable_roles.it"),
              HasMembers(json::parse(fmt::format(R"({{"id": "orbisk_iam_grantable_roles", "grantable_roles": [
      {{"granted_role_id": {}, "name": "Admin", "description": "Admin role"}},
      {{"granted_role_id": {}, "name": "Viewer"}}]}})",
                                                 Iam::kFirstRole, Iam::kFirstRole + 1))));
}

// Follows the first subgroup of each level down to a group without any, and returns that group
// with a "depth" that counts the starting group as 1. A missing "sub_groups" and an empty one both
// end the walk. The group is taken by value, so the caller's tree stays whole.
json Deepest(json group) {
  int depth = 1;
  while (group.contains("sub_groups") && !group["sub_groups"].empty()) {
    // The assignment takes its argument by value, so the child is copied before the parent that
    // holds it is replaced.
    group = group["sub_groups"][0];
    ++depth;
  }
  group["depth"] = depth;
  return group;
}

TEST_F(IamDataSources, AGroupTreeIsWrittenWholeToFiftyLevels) {
  // The top group is level 1, so the 49 levels below it make the depth of 50 that is expected
  // further down.
  iam.AddGroupTree(49, 2);
  ApplyOnly(R"(data "orbisk_iam_groups" "it" {})");
  const json groups = State("data.orbisk_iam_groups.it")["groups"];
  ASSERT_THAT(groups, SizeIs(1));
  EXPECT_THAT(groups[0], HasMembers(R"({"name": "Top", "group_id": "5000000000", "parent_group_id": "0"})"));
  EXPECT_THAT(groups[0]["sub_groups"][0]["sub_groups"], SizeIs(3));
  // A group without children above the last level has an empty list, while the group at level 50
  // has no "sub_groups" member at all.
  EXPECT_EQ(groups[0]["sub_groups"][0]["sub_groups"][2]["sub_groups"], json::array());
  EXPECT_THAT(Deepest(groups[0]), HasMembers(R"({"depth": 50, "name": "level 49"})"));
  EXPECT_FALSE(Deepest(groups[0]).contains("sub_groups"));

  // The parent is picked by its id, two below the highest key in `Groups`, so this line depends on
  // the order in which AddGroupTree hands out ids. The added group makes a 51st level, and the
  // data source then fails instead of cutting the tree short.
  iam.AddGroup(iam.Groups.rbegin()->first - 2, "level 50");
  EXPECT_THAT(ApplyFails(R"(data "orbisk_iam_groups" "it" {})"), HasError("sub_groups"));
}

}  // namespace
}  // namespace orbisk::test
