// What the table of operations does not show: the refusal record, the odd wordings and the answers' records.
#include "apiclient/iam/client.h"

#include <gmock/gmock.h>

#include "apiclient/iam/group.h"
#include "apiclient/iam/user.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::iam {
namespace {

using test::Fault;
using test::Outcome;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class IamClient : public test::ClientTest {
 protected:
  // Earlier faults are cleared first, so a second call within a test replaces the first answer
  // instead of standing behind it. The new answer holds for every method and path until the faults
  // change again.
  void Answer(int status, std::string body = "{}", std::string type = "application/json") {
    sandbox.ClearFaults();
    sandbox.Inject("* /**", Fault::Answer({.Status = status, .Body = std::move(body), .ContentType = type}).Always());
  }

  // GetUser serves as the operation to be refused. Should the answer be accepted after all, an
  // error reading "accepted" comes back, so the caller's expectations fail on it and error() is
  // not asked of a success.
  Error Refusal(int status, std::string body, std::string type = "application/json") {
    Answer(status, std::move(body), std::move(type));
    const auto result = client.GetUser(ctx, {.IdentityID = "u1"});
    return result.ok() ? Error("accepted") : result.error();
  }

  const Client client{session};
};

TEST_F(IamClient, ARefusalCarriesTheRecordWithTheResponsesStatus) {
  // Three statuses compete here: 400 from the response, 499 and 498 from the body. The text
  // expected below shows statusCode 400 and httpStatus 498, so the response's status replaces the
  // former field and leaves the latter alone.
  const Error refused = Refusal(
      400, R"({"type": "t", "title": "Bad", "detail": "d", "statusCode": 499, "httpStatus": 498, "errors": [ 1 ]})");
  EXPECT_EQ(refused.Text(),
            "get user: API error: \n{\n\t\"type\": \"t\",\n\t\"title\": \"Bad\",\n\t\"detail\": \"d\",\n"
            "\t\"statusCode\": 400,\n\t\"errors\": [\n\t\t1\n\t],\n\t\"httpStatus\": 498\n}");
  // The text starts with "get user", yet the sentinel does not match: the error carries the record
  // in its place.
  EXPECT_FALSE(refused.Is(ErrGetUser));
  ASSERT_TRUE(refused.As<Problem>());
  const Problem same = *refused.As<Problem>();
  // Records compare by content: an error built from a copy matches, and a change of Detail alone
  // breaks the match.
  EXPECT_TRUE(refused.Is(Error::Of(same)));
  Problem other = same;
  other.Detail = "another";
  EXPECT_FALSE(refused.Is(Error::Of(other)));
  // An empty object is enough for ErrNotFound, because the record takes its status from the
  // response.
  EXPECT_TRUE(Refusal(404, "{}").Is(api::ErrNotFound));
}

TEST_F(IamClient, AnUnreadableRefusalShowsItsBodyAsPlainText) {
  const Problem* problem = nullptr;
  // The body is no JSON, so the title becomes a fixed sentence and the body moves to Detail. Its
  // entities are decoded while its tags stay: &quot; turns into a quotation mark, <p> is kept.
  const Error refused = Refusal(502, "<p>Bad &quot;gateway&quot;</p>", "text/html");
  problem = refused.As<Problem>();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->Title, "Failed to unmarshal error body. IAM API failed. Check details for more information.");
  EXPECT_EQ(problem->Detail, R"(<p>Bad "gateway"</p>)");
  EXPECT_EQ(problem->StatusCode, 502);
}

TEST_F(IamClient, AMoveRefusedKeepsItsOwnSentinelAndOnlyTellsTheRecord) {
  // MoveGroup accepts 204, so a 200 counts as a refusal even though its body is readable.
  Answer(200, R"({"title": "no"})");
  const Status moved = client.MoveGroup(ctx, {5, 6});
  EXPECT_TRUE(moved.Is(ErrMoveGroup));
  EXPECT_FALSE(moved.As<Problem>());
  EXPECT_THAT(Outcome(moved), StartsWith("move group: API error: \n{"));
  EXPECT_THAT(Outcome(moved), HasSubstr("\"title\": \"no\""));

  // CreateGroup, which accepts 201, shows the usual behaviour for contrast: the record can be
  // taken from the error and the sentinel cannot.
  Answer(200, R"({"title": "no"})");
  const Status created = client.CreateGroup(ctx, {5, "g"}).status();
  EXPECT_TRUE(created.As<Problem>());
  EXPECT_FALSE(created.Is(ErrCreateGroup));
}

TEST_F(IamClient, FailuresBeforeAnAnswerWrapTheSentinel) {
  sandbox.Inject("* /**", Fault::Drop().Always());
  const Status dropped = client.LockUser(ctx, {{"u1"}});
  EXPECT_TRUE(dropped.Is(ErrLockUser));
  EXPECT_THAT(Outcome(dropped), StartsWith("lock user: request failed: "));
  EXPECT_THAT(Outcome(client.ListUsers(ctx, {})), StartsWith("list users: request failed:\n"));

  // A ".." as an identity is refused before sending. GetUser notices it while creating the
  // request, ListBlockedProperties while parsing its URL, hence the two wordings.
  EXPECT_THAT(Outcome(client.GetUser(ctx, {.IdentityID = ".."})), StartsWith("get user: failed to create request: "));
  EXPECT_THAT(Outcome(client.ListBlockedProperties(ctx, {"..", 1})),
              StartsWith("list blocked properties: failed to parse url: "));
  // The two requests are those of LockUser and ListUsers, which were dropped; the two calls with
  // ".." added none.
  EXPECT_THAT(sandbox.Requests("* /**"), testing::SizeIs(2));

  // The status is accepted here and the body is what fails, so the error wraps the sentinel as a
  // dropped connection does.
  Answer(200, "<html>");
  const Status unreadable = client.GetGroup(ctx, {5}).status();
  EXPECT_TRUE(unreadable.Is(ErrGetGroup));
  EXPECT_THAT(Outcome(unreadable), StartsWith("get group: request failed: unmarshaling output: "));
}

TEST_F(IamClient, RulesThatAreNotOnlyPresence) {
  const auto findings = [](const Status& status) { return Outcome(status); };
  // The comparison is case-sensitive: "Enable" fails where "enable" would pass.
  EXPECT_EQ(findings(client.UpdateTFA(ctx, {"u1", "Enable"})),
            "update user's two-factor authentication: struct validation:\n"
            "Action: value 'Enable' is invalid. Must be one of: 'enable', 'disable' or 'reset'.");
  // The mandatory fields are all filled, so the malformed address is the single finding.
  CreateUserRequest user{.Info = {.FirstName = "A", .LastName = "L", .Email = "nobody", .Country = "USA"},
                         .AuthGrants = {{.GroupID = 1}}};
  EXPECT_EQ(findings(client.CreateUser(ctx, user).status()),
            "create user: struct validation:\nemail: must be a valid email address.");
  EXPECT_EQ(findings(client.ListAffectedUsers(ctx, {6, 5, "everyone"}).status()),
            "list affected users: struct validation:\nuserType: must be a valid value.");
  // A timeout of 0 counts as blank. Email is left out as well and yields no finding, unlike in
  // CreateUser.
  UpdateUserInfoRequest info{"u1",
                             {.FirstName = "A",
                              .LastName = "L",
                              .TimeZone = "GMT",
                              .Country = "USA",
                              .PreferredLanguage = "English",
                              .SessionTimeOut = 0}};
  EXPECT_EQ(findings(client.UpdateUserInfo(ctx, info).status()),
            "update user info: struct validation:\nsessionTimeOut: cannot be blank.");
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(IamClient, APasswordResetWithTheMailIsAnsweredWithoutOne) {
  Answer(204, "");
  const auto mailed = client.ResetUserPassword(ctx, {"u1", true});
  EXPECT_EQ(Outcome(mailed), "ok");
  // The fallback holds "x", so an empty password proves that a real value was returned and not the
  // fallback.
  EXPECT_EQ(mailed.ValueOr({.NewPassword = "x"}).NewPassword, "");
  // The same 200 is refused when the mail is requested and accepted when it is not: the flag
  // decides which status counts as success.
  Answer(200, R"({"newPassword": "fresh"})");
  EXPECT_TRUE(client.ResetUserPassword(ctx, {"u1", true}).As<Problem>());
  EXPECT_EQ(client.ResetUserPassword(ctx, {"u1", false}).ValueOr({}).NewPassword, "fresh");
}

TEST_F(IamClient, AUsersGrantsAndGroupsNestToAnyDepth) {
  Answer(200, R"({"uiIdentityId": "u1", "firstName": "A", "sessionTimeOut": 900, "authGrants": [
    {"groupId": 1, "groupName": "top", "roleId": 3, "subGroups": [{"groupId": 2, "isBlocked": true,
      "subGroups": [{"groupId": 3}]}]}], "notifications": {"options": {"proactive": ["x"]}}})");
  const User user = client.GetUser(ctx, {.IdentityID = "u1"}).ValueOr({});
  EXPECT_EQ(user.Info.FirstName, "A");
  EXPECT_EQ(user.Info.SessionTimeOut, 900);
  ASSERT_EQ(user.AuthGrants.size(), 1);
  // Each at(0) throws if its level was not decoded, so a lost level fails the test instead of
  // reading past the end.
  EXPECT_EQ(user.AuthGrants[0].Subgroups.at(0).Subgroups.at(0).GroupID, 3);
  EXPECT_TRUE(user.AuthGrants[0].Subgroups.at(0).IsBlocked);
  EXPECT_EQ(user.Notifications.Options.Proactive, std::vector<std::string>{"x"});

  // Groups nest through a record of their own, with SubGroups where the grants have Subgroups, so
  // their decoding is checked separately.
  Answer(200, R"([{"groupId": 1, "subGroups": [{"groupId": 2, "parentGroupId": 1, "subGroups": [{"groupId": 3}]}]}])");
  const auto groups = client.ListGroups(ctx, {}).ValueOr({});
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(groups[0].SubGroups.at(0).SubGroups.at(0).GroupID, 3);
}

}  // namespace
}  // namespace orbisk::iam
