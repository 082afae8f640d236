// Script identifiers, versions and bundles.
#include "apiclient/scriptlets/scriptlet.h"

#include "tests/apiclient/scriptlets/fixture.h"

namespace orbisk::scriptlets {
namespace {

constexpr char kBundle[] = "\x1f\x8b bytes";
const ScriptletIDBodyRequest kBody{"s", 12, 3};

INSTANTIATE_TEST_SUITE_P(
    Scriptlets, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::GetScriptletID, {42}), &ErrGetScriptletID, "GET /scriptlets/v1/ids/42", "", 200,
         ": ScriptletID: cannot be blank."},
        {Of(&Client::ListScriptletsID, {0, 3}), &ErrListScriptletsID, "GET /scriptlets/v1/ids?resourceTierId=3", "",
         200, ""},
        {Of(&Client::CreateScriptletID, {"s", 12, 3}), &ErrCreateScriptletID, "POST /scriptlets/v1/ids",
         R"({"name":"s","groupId":12,"resourceTierId":3})", 201,
         ":\nGroupID: cannot be blank; Name: cannot be blank; ResourceTierID: cannot be blank."},
        {Of(&Client::UpdateScriptletID, {kBody, 42}), &ErrUpdateScriptletID, "PUT /scriptlets/v1/ids/42",
         R"({"name":"s","groupId":12,"resourceTierId":3})", 200,
         ":\nGroupID: cannot be blank; Name: cannot be blank; ResourceTierID: cannot be blank; ScriptletID: cannot "
         "be blank."},
        {Of(&Client::CloneScriptletID, {kBody, 42}), &ErrCloneScriptletID, "POST /scriptlets/v1/ids/42/clone",
         R"({"name":"s","groupId":12,"resourceTierId":3})", 200,
         ":\nGroupID: cannot be blank; Name: cannot be blank; ResourceTierID: cannot be blank; ScriptletID: cannot "
         "be blank."},
        {Of(&Client::DeleteScriptletID, {42}), &ErrDeleteScriptletID, "DELETE /scriptlets/v1/ids/42", "", 204,
         ":\nScriptletID: cannot be blank."},
        {Of(&Client::GetScriptletVersion, {42, "1/2?"}), &ErrGetScriptletVersion,
         "GET /scriptlets/v1/ids/42/versions/1%2F2%3F", "", 200,
         ": ScriptletID: cannot be blank; Version: cannot be blank."},
        {Of(&Client::ListScriptletVersions, {42}), &ErrListScriptletVersions, "GET /scriptlets/v1/ids/42/versions", "",
         200, ": ScriptletID: cannot be blank."},
        {Of(&Client::GetScriptletVersionContent, {42, "0.1"}), &ErrGetScriptletVersionContent,
         "GET /scriptlets/v1/ids/42/versions/0.1/content", "", 200,
         ": ScriptletID: cannot be blank; Version: cannot be blank.", "not json", "application/gzip"},
        {Of(&Client::CreateScriptletVersion, {42, kBundle}), &ErrCreateScriptletVersion,
         "POST /scriptlets/v1/ids/42/versions", kBundle, 201,
         ":\nContentBundle: cannot be blank; ScriptletID: cannot be blank.", "{}", "application/gzip"},
        {Of(&Client::DeleteScriptletVersion, {42, "0.1"}), &ErrDeleteScriptletVersion,
         "DELETE /scriptlets/v1/ids/42/versions/0.1", "", 204,
         ":\nScriptletID: cannot be blank; Version: cannot be blank."},
        {Of(&Client::ValidateBundle, {kBundle}), &ErrValidateBundle, "POST /scriptlets/v1/validations", kBundle, 200,
         ": Bundle.Reader: is required.", "{}", "application/gzip"},
    }),
    RowName);

using Scriptlets = ClientTest;

TEST_F(Scriptlets, ListWithTheFiltersGiven) {
  Answer(200);
  ASSERT_TRUE(client.ListScriptletsID(ctx, {}).ok());
  ASSERT_TRUE(client.ListScriptletsID(ctx, {12, 3}).ok());
  EXPECT_EQ(sandbox.Requests().front().Target, "/scriptlets/v1/ids");
  EXPECT_EQ(sandbox.Requests().back().Target, "/scriptlets/v1/ids?groupId=12&resourceTierId=3");
}

TEST_F(Scriptlets, GiveABundleAsItCame) {
  Answer(200, std::string("\x1f\x8b\0raw", 6), "application/gzip");
  EXPECT_EQ(*client.GetScriptletVersionContent(ctx, {42, "1"}), std::string("\x1f\x8b\0raw", 6));

  Answer(404, R"({"title": "Not Found", "status": 404, "errorCode": "SQX0404"})");
  const auto missing = client.GetScriptletVersionContent(ctx, {42, "1"});
  ASSERT_TRUE(missing.As<Problem>());
  EXPECT_EQ(missing.As<Problem>()->ErrorCode, "SQX0404");
  EXPECT_TRUE(missing.Is(api::ErrNotFound));
}

TEST_F(Scriptlets, ReadTheirAnswers) {
  Answer(201, R"({"scriptletId": 42, "name": "s", "groupId": 12345678901, "resourceTierId": 3,
                  "createdTime": "2024-01-02T03:04:05Z"})");
  const auto created = client.CreateScriptletID(ctx, {"s", 12345678901, 3});
  ASSERT_TRUE(created.ok()) << Outcome(created);
  EXPECT_EQ(created->GroupID, 12345678901);
  EXPECT_EQ(*Encode(*created),
            R"({"scriptletId":42,"name":"s","accountId":"","groupId":12345678901,"resourceTierId":3,"createdBy":"",)"
            R"("createdTime":"2024-01-02T03:04:05Z","lastModifiedBy":"","lastModifiedTime":""})");
}

}  // namespace
}  // namespace orbisk::scriptlets
