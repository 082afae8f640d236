// Every operation: what it sends, which statuses it accept, what it demands of a request and how its failures read.
#include <gmock/gmock.h>

#include <functional>

#include "apiclient/iam/group.h"
#include "apiclient/iam/reference.h"
#include "apiclient/iam/role.h"
#include "apiclient/iam/user.h"
#include "base/text.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::iam {
namespace {

using test::Fault;
using test::Outcome;
using testing::IsEmpty;
using testing::StartsWith;

using Call = std::function<Status(const Client&, const Context&)>;

// The three overloads of Of give operations of different signatures one type, so that a single
// table can hold them. This one takes an operation that returns a value, and drops the value: the
// tests look at the status only.
template <class Response, class Request>
Call Of(Result<Response> (Client::*operation)(const Context&, const Request&) const, Request request) {
  // The request is captured by copy, because the one passed in is gone by the time the tests run
  // the call. The client and context come from the running test's fixture instead.
  return [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request).status(); };
}

// For operations that return a bare Status. Overload resolution picks it by the member pointer's
// return type, so the rows are written alike for both kinds.
template <class Request>
Call Of(Status (Client::*operation)(const Context&, const Request&) const, Request request) {
  return [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request); };
}

// For operations without a request, such as ListProducts. There is nothing to leave blank in
// these, so their rows hold a null blank call.
template <class Response>
Call Of(Result<Response> (Client::*operation)(const Context&) const) {
  return [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx).status(); };
}

// Rows are initialized by position, so a new member in the middle shifts the values of every row.
// The last two members have defaults, which is why many rows stop after the findings.
struct Row {
  std::string name;           // As logged, and the test's name.
  Call call;                  // With a request that passes its checks.
  // Callers must test it before use: calling an empty std::function throws std::bad_function_call.
  Call blank;                 // With an empty request; null for an operation that checks nothing.
  std::string words;          // The sentinel's text.
  // Method, a space, then the target as it goes over the wire, escapes included: the identity "u
  // 1" is expected as u%201, and "New Zealand" as New%20Zealand. Query parameters stand in
  // alphabetical order, with false flags written out.
  std::string request;        // "~" stands for /identity-management/v2/user-admin.
  // Compared byte for byte, so the order of the fields counts. An empty string and "null" differ:
  // LockUser sends no body at all, while UpdateTFA sends the four letters null.
  std::string body;           // As sent; empty for none.
  // Needs at least one status, since the first test reads front(). RemoveUser, with 200 and 204,
  // is answered with 200 first and then with each status in turn.
  std::vector<int> accepted;  // Of 200, 201 and 204.
  // The findings stand in alphabetical order of the field names, parted by "; " and closed by a
  // full stop. The names follow the operation's own spelling, so uiIdentity and IdentityID both
  // occur for a user's identity.
  std::string findings;       // Of the blank request, after "struct validation:\n"; "!" for ": cannot be blank".
  // Operations that return a list need "[]" here, as an object would not decode into one.
  std::string answer = "{}";  // The body of an accepted answer other than 204.
  // Checked in both directions: a row with false fails as soon as the operation's name shows up in
  // the log.
  bool logs = true;           // Whether it logs its name.
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print a parameter.
// Without it a failure would show the row in a generic form, as Row has no stream operator.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The table is a local static, built on the first call. The instantiation at the end of the file
// can therefore use it while tests are being registered, without depending on the order in which
// globals are initialized.
const std::vector<Row>& Rows() {
  // Some rows carry values chosen for an edge. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold, so the property IDs must be written as integers. CreateUser's subgroup has no RoleID and
  // its body shows no roleId, whereas false flags and empty lists are written. ListAffectedUsers
  // takes 6 before 5 while its path reads move/5/6, so the request's member order is the reverse
  // of the path's.
  static const std::vector<Row> rows = {
      {"CreateUser",
       Of(&Client::CreateUser,
          CreateUserRequest{.Info = {.FirstName = "Ann",
                                     .LastName = "Lee",
                                     .Email = "a@x.example",
                                     .Country = "USA",
                                     .SessionTimeOut = 900},
                            .AuthGrants = {{.GroupID = 7, .RoleID = 3, .Subgroups = {{.GroupID = 8}}}},
                            .SendEmail = true}),
       Of(&Client::CreateUser, CreateUserRequest{}),
       "create user",
       "POST ~/ui-identities?sendEmail=true",
       R"({"firstName":"Ann","lastName":"Lee","email":"a@x.example","jobTitle":"","tfaEnabled":false,)"
       R"("country":"USA","sessionTimeOut":900,"authGrants":[{"groupId":7,"isBlocked":false,"roleId":3,)"
       R"("subGroups":[{"groupId":8,"isBlocked":false}]}],"notifications":{"enableEmailNotifications":false,)"
       R"("options":{"newUserNotification":false,"passwordExpiry":false,"proactive":[],"upgrade":[]}}})",
       {201},
       "authGrants!; country!; email!; firstName!; lastName!.",
       "{}",
       false},
      {"GetUser",
       Of(&Client::GetUser, GetUserRequest{.IdentityID = "u 1", .AuthGrants = true}),
       Of(&Client::GetUser, GetUserRequest{}),
       "get user",
       "GET ~/ui-identities/u%201?actions=false&authGrants=true&notifications=false",
       "",
       {200},
       "uiIdentity!.",
       "{}",
       false},
      {"ListUsers",
       Of(&Client::ListUsers, ListUsersRequest{.GroupID = 0}),
       nullptr,
       "list users",
       "GET ~/ui-identities?actions=false&authGrants=false&groupId=0",
       "",
       {200},
       "",
       "[]",
       false},
      {"RemoveUser",
       Of(&Client::RemoveUser, RemoveUserRequest{"u1"}),
       Of(&Client::RemoveUser, RemoveUserRequest{}),
       "remove user",
       "DELETE ~/ui-identities/u1",
       "",
       {200, 204},
       "uiIdentity!.",
       "{}",
       false},
      {"UpdateUserInfo",
       Of(&Client::UpdateUserInfo, UpdateUserInfoRequest{"u1",
                                                         {.FirstName = "A",
                                                          .LastName = "L",
                                                          .Email = "a@x.example",
                                                          .TimeZone = "GMT",
                                                          .Country = "USA",
                                                          .PreferredLanguage = "English",
                                                          .SessionTimeOut = 900}}),
       Of(&Client::UpdateUserInfo, UpdateUserInfoRequest{}),
       "update user info",
       "PUT ~/ui-identities/u1/basic-info",
       R"({"firstName":"A","lastName":"L","email":"a@x.example","timeZone":"GMT","jobTitle":"","tfaEnabled":false,)"
       R"("country":"USA","preferredLanguage":"English","sessionTimeOut":900})",
       {200},
       "country!; firstName!; lastName!; preferredLanguage!; sessionTimeOut!; timeZone!; uiIdentity!.",
       "{}",
       false},
      {"UpdateUserNotifications",
       Of(&Client::UpdateUserNotifications,
          UpdateUserNotificationsRequest{"u1", {.EnableEmail = true, .Options = {.Upgrade = {"p"}}}}),
       Of(&Client::UpdateUserNotifications, UpdateUserNotificationsRequest{}),
       "update user notifications",
       "PUT ~/ui-identities/u1/notifications",
       R"({"enableEmailNotifications":true,"options":{"newUserNotification":false,"passwordExpiry":false,)"
       R"("proactive":[],"upgrade":["p"]}})",
       {200},
       "uiIdentity!.",
       "{}",
       false},
      {"UpdateUserAuthGrants",
       Of(&Client::UpdateUserAuthGrants, UpdateUserAuthGrantsRequest{"u1", {{.GroupID = 7}}}),
       Of(&Client::UpdateUserAuthGrants, UpdateUserAuthGrantsRequest{}),
       "update user auth grants",
       "PUT ~/ui-identities/u1/auth-grants",
       R"([{"groupId":7,"isBlocked":false}])",
       {200},
       "authGrants!; uiIdentity!.",
       "[]",
       false},
      {"UpdateTFA",
       Of(&Client::UpdateTFA, UpdateTFARequest{"u1", "reset"}),
       Of(&Client::UpdateTFA, UpdateTFARequest{}),
       "update user's two-factor authentication",
       "PUT ~/ui-identities/u1/tfa?action=reset",
       "null",
       {204},
       "Action!; IdentityID!.",
       "{}",
       false},
      {"LockUser",
       Of(&Client::LockUser, LockUserRequest{"u1"}),
       Of(&Client::LockUser, LockUserRequest{}),
       "lock user",
       "POST ~/ui-identities/u1/lock",
       "",
       {200, 204},
       "IdentityID!.",
       "{}",
       false},
      {"UnlockUser",
       Of(&Client::UnlockUser, UnlockUserRequest{"u1"}),
       Of(&Client::UnlockUser, UnlockUserRequest{}),
       "unlock user",
       "POST ~/ui-identities/u1/unlock",
       "",
       {200, 204},
       "IdentityID!.",
       "{}",
       false},
      {"ResetUserPassword",
       Of(&Client::ResetUserPassword, ResetUserPasswordRequest{"u1", false}),
       Of(&Client::ResetUserPassword, ResetUserPasswordRequest{}),
       "reset user password",
       "POST ~/ui-identities/u1/reset-password?sendEmail=false",
       "",
       {200},
       "IdentityID!.",
       R"({"newPassword":"x"})",
       false},
      {"SetUserPassword",
       Of(&Client::SetUserPassword, SetUserPasswordRequest{"u1", "s3cret"}),
       Of(&Client::SetUserPassword, SetUserPasswordRequest{}),
       "set user password",
       "POST ~/ui-identities/u1/set-password",
       R"({"newPassword":"s3cret"})",
       {204},
       "IdentityID!; NewPassword!.",
       "{}",
       false},
      {"ListBlockedProperties",
       Of(&Client::ListBlockedProperties, ListBlockedPropertiesRequest{"u1", 9}),
       Of(&Client::ListBlockedProperties, ListBlockedPropertiesRequest{}),
       "list blocked properties",
       "GET ~/ui-identities/u1/groups/9/blocked-properties",
       "",
       {200},
       "GroupID!; IdentityID!.",
       "[]",
       false},
      {"UpdateBlockedProperties",
       Of(&Client::UpdateBlockedProperties, UpdateBlockedPropertiesRequest{"u1", 9, {9007199254740993, 2}}),
       Of(&Client::UpdateBlockedProperties, UpdateBlockedPropertiesRequest{}),
       "update blocked properties",
       "PUT ~/ui-identities/u1/groups/9/blocked-properties",
       "[9007199254740993,2]",
       {200},
       "GroupID!; IdentityID!.",
       "[]",
       false},
      {"CreateGroup",
       Of(&Client::CreateGroup, GroupRequest{5, "g"}),
       Of(&Client::CreateGroup, GroupRequest{}),
       "create group",
       "POST ~/groups/5",
       R"({"groupName":"g"})",
       {201},
       "groupID!; groupName!."},
      {"GetGroup",
       Of(&Client::GetGroup, GetGroupRequest{5, true}),
       Of(&Client::GetGroup, GetGroupRequest{}),
       "get group",
       "GET ~/groups/5?actions=true",
       "",
       {200},
       "groupID!."},
      {"ListGroups",
       Of(&Client::ListGroups, ListGroupsRequest{}),
       nullptr,
       "list groups",
       "GET ~/groups?actions=false",
       "",
       {200},
       "",
       "[]"},
      {"UpdateGroupName",
       Of(&Client::UpdateGroupName, GroupRequest{5, "g"}),
       Of(&Client::UpdateGroupName, GroupRequest{}),
       "update group name",
       "PUT ~/groups/5",
       R"({"groupName":"g"})",
       {200},
       "groupID!; groupName!."},
      {"MoveGroup",
       Of(&Client::MoveGroup, MoveGroupRequest{5, 6}),
       Of(&Client::MoveGroup, MoveGroupRequest{}),
       "move group",
       "POST ~/groups/move",
       R"({"sourceGroupId":5,"destinationGroupId":6})",
       {204},
       "destinationGroupID!; sourceGroupID!."},
      {"RemoveGroup",
       Of(&Client::RemoveGroup, RemoveGroupRequest{5}),
       Of(&Client::RemoveGroup, RemoveGroupRequest{}),
       "remove group",
       "DELETE ~/groups/5",
       "",
       {204},
       "groupID!."},
      {"ListAffectedUsers",
       Of(&Client::ListAffectedUsers, ListAffectedUsersRequest{6, 5, "gainAccess"}),
       Of(&Client::ListAffectedUsers, ListAffectedUsersRequest{}),
       "list affected users",
       "GET ~/groups/move/5/6/affected-users?userType=gainAccess",
       "",
       {200},
       "destinationGroupID!; sourceGroupID!.",
       "[]"},
      {"CreateRole",
       Of(&Client::CreateRole, CreateRoleRequest{"r", "d", {{3}, {4}}}),
       Of(&Client::CreateRole, CreateRoleRequest{}),
       "create a role",
       "POST ~/roles",
       R"({"roleName":"r","roleDescription":"d","grantedRoles":[{"grantedRoleId":3},{"grantedRoleId":4}]})",
       {201},
       "Description!; GrantedRoles!; Name!.",
       "{}",
       true},
      {"GetRole",
       Of(&Client::GetRole, GetRoleRequest{.ID = 3, .GrantedRoles = true}),
       Of(&Client::GetRole, GetRoleRequest{}),
       "get a role",
       "GET ~/roles/3?actions=false&grantedRoles=true&users=false",
       "",
       {200},
       "ID!.",
       "{}",
       true},
      {"ListRoles",
       Of(&Client::ListRoles, ListRolesRequest{}),
       nullptr,
       "list roles",
       "GET ~/roles?actions=false&ignoreContext=false&users=false",
       "",
       {200},
       "",
       "[]"},
      {"UpdateRole",
       Of(&Client::UpdateRole, UpdateRoleRequest{.ID = 3}),
       Of(&Client::UpdateRole, UpdateRoleRequest{}),
       "update a role",
       "PUT ~/roles/3",
       "{}",
       {200},
       "ID!.",
       "{}",
       true},
      {"DeleteRole",
       Of(&Client::DeleteRole, DeleteRoleRequest{3}),
       Of(&Client::DeleteRole, DeleteRoleRequest{}),
       "delete a role",
       "DELETE ~/roles/3",
       "",
       {204},
       "ID!.",
       "{}",
       true},
      {"ListGrantableRoles",
       Of(&Client::ListGrantableRoles),
       nullptr,
       "list grantable roles",
       "GET ~/roles/grantable-roles",
       "",
       {200},
       "",
       "[]"},
      {"ListProducts",
       Of(&Client::ListProducts),
       nullptr,
       "list products",
       "GET ~/common/notification-products",
       "",
       {200},
       "",
       "[]"},
      {"ListStates",
       Of(&Client::ListStates, ListStatesRequest{"New Zealand"}),
       Of(&Client::ListStates, ListStatesRequest{}),
       "list states",
       "GET ~/common/countries/New%20Zealand/states",
       "",
       {200},
       "country!.",
       "[]"},
      {"ListTimeoutPolicies",
       Of(&Client::ListTimeoutPolicies),
       nullptr,
       "list timeout policies",
       "GET ~/common/timeout-policies",
       "",
       {200},
       "",
       "[]"},
      {"SupportedContactTypes",
       Of(&Client::SupportedContactTypes),
       nullptr,
       "supported contact types",
       "GET ~/common/contact-types",
       "",
       {200},
       "",
       "[]"},
      {"SupportedCountries",
       Of(&Client::SupportedCountries),
       nullptr,
       "supported countries",
       "GET ~/common/countries",
       "",
       {200},
       "",
       "[]"},
      {"SupportedLanguages",
       Of(&Client::SupportedLanguages),
       nullptr,
       "supported languages",
       "GET ~/common/supported-languages",
       "",
       {200},
       "",
       "[]"},
      {"SupportedTimezones",
       Of(&Client::SupportedTimezones),
       nullptr,
       "supported timezones",
       "GET ~/common/timezones",
       "",
       {200},
       "",
       "[]"},
  };
  return rows;
}

class IamClient : public test::ClientTest {
 protected:
  // Every request from now on is answered so.
  void Answer(int status, std::string body = "{}") {
    // The first test changes the answer several times within one run. Clearing first makes the
    // latest answer the one in force.
    sandbox.ClearFaults();
    sandbox.Inject("* /**", Fault::Answer({.Status = status, .Body = std::move(body)}).Always());
  }

  const Client client{session};
};

// The parameter is mixed in through WithParamInterface because IamClient already derives from the
// test base class. GoogleTest builds a new object of this class for each row and test, so the
// client is new each time.
class Operations : public IamClient, public testing::WithParamInterface<Row> {};

// Runs in two halves: one call with the first accepted status to check the log and the request
// sent, then a call for each of 200, 201 and 204 to check which of them the operation takes.
TEST_P(Operations, SendTheirRequestAndAcceptTheirStatusesOnly) {
  const Row& row = GetParam();
  // A 204 has no content, so its body is left empty; the row's answer serves for the other
  // statuses.
  Answer(row.accepted.front(), row.accepted.front() == 204 ? "" : row.answer);
  std::string log;
  Status outcome;
  // CapturedLog returns the log, so the call's own result leaves the lambda through a captured
  // reference.
  log = test::CapturedLog("debug", [&] { outcome = row.call(client, ctx); });
  EXPECT_EQ(Outcome(outcome), "ok");
  // The name must follow a space and end its line, so a longer name that merely contains it does
  // not count. Comparing with row.logs, instead of only asserting presence, covers the operations
  // that must stay silent.
  EXPECT_EQ(log.find(" " + row.name + "\n") != std::string::npos, row.logs) << log;
  // An ASSERT, because front() on an empty list below would be undefined.
  ASSERT_THAT(sandbox.Requests(), testing::Not(IsEmpty()));
  const test::Request sent = sandbox.Requests().front();
  // For GetRole the row's "GET ~/roles/3?..." becomes "GET
  // /identity-management/v2/user-admin/roles/3?..." before the comparison.
  EXPECT_EQ(sent.Method + " " + sent.Target, ReplaceAll(row.request, "~", "/identity-management/v2/user-admin"));
  EXPECT_EQ(sent.Body, row.body);

  // Take GetUser, which accepts 200: that round must end in "ok", while 201 with "{}" and 204 with
  // an empty body must both come back as refusals.
  for (const int status : {200, 201, 204}) {
    // Adds the status to any failure message of this round; otherwise the rounds could not be told
    // apart.
    SCOPED_TRACE(status);
    const bool accepted = std::ranges::count(row.accepted, status) > 0;
    Answer(status, status == 204 ? "" : row.answer);
    const Status answered = row.call(client, ctx);
    if (accepted) {
      EXPECT_EQ(Outcome(answered), "ok");
      continue;
    }
    // MoveGroup's refusals keep their sentinel and hold no Problem, so the checks below cannot
    // apply to them. The skip stands after the accepted branch, so its 204 is still checked.
    if (row.name == "MoveGroup") continue;
    const auto* problem = answered.As<Problem>();
    // Stops the test before a null record is read, and prints the outcome that came instead.
    ASSERT_TRUE(problem) << Outcome(answered);
    // None of the answers in the table names a status, so this number can only come from the
    // response. That holds for an empty 204 body too.
    EXPECT_EQ(problem->StatusCode, status);
    // The expected text is put together from the row's words and the record's own rendering, which
    // ties the operation's name to the error without fixing the record's layout here.
    EXPECT_EQ(Outcome(answered), row.words + ": " + problem->Text());
  }
}

TEST_P(Operations, WordTheirFailuresBeforeAnAnswer) {
  const Row& row = GetParam();
  // The connection is dropped for every request, so the operation fails without a status to judge.
  sandbox.Inject("* /**", Fault::Drop().Always());
  const Status dropped = row.call(client, ctx);
  // ListUsers breaks the line after "request failed:" where the others put a space.
  const char below = row.name == "ListUsers" ? '\n' : ' ';
  // Only the beginning is compared, as the rest is the transport's own message.
  EXPECT_THAT(Outcome(dropped), StartsWith(row.words + ": request failed:" + below));

  // Operations that check nothing are done here; their blank call is null.
  if (!row.blank) return;
  // The dropped call above has already left a request in the sandbox. Without this line the
  // emptiness check at the end would fail for every row.
  sandbox.ClearRequests();
  const Status refused = row.blank(client, ctx);
  // For CreateGroup the findings "groupID!; groupName!." expand to "groupID: cannot be blank;
  // groupName: cannot be blank." The whole text is compared, so an additional finding fails as
  // well as a lacking one.
  EXPECT_EQ(Outcome(refused),
            row.words + ": struct validation:\n" + ReplaceAll(row.findings, "!", ": cannot be blank"));
  EXPECT_TRUE(refused.Is(ErrStructValidation));
  // The blank request must be turned down by the checks themselves, before anything reaches the
  // network.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// The row's name becomes part of the test's name, so it must be unique and consist of letters and
// digits, as GoogleTest demands of parameter names.
INSTANTIATE_TEST_SUITE_P(All, Operations, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace
}  // namespace orbisk::iam
