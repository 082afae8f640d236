// The key-value store.
#include "apiclient/scriptlets/keystash.h"

#include "tests/apiclient/scriptlets/fixture.h"

namespace orbisk::scriptlets {
namespace {

const ItemsRequestParams kGroup{"staging", "ns", "grp"};
const CreateKeyStashAccessTokenRequest kToken{true, false, "2030-01-31", "t", {{"ns", {"r", "w"}}}};

INSTANTIATE_TEST_SUITE_P(
    KeyStash, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::ListKeyStashNamespaces, {"production", true}), &ErrListKeyStashNamespaces,
         "GET /keystash/v1/networks/production/namespaces?details=on", "", 200, ": Network: cannot be blank."},
        {Of(&Client::GetKeyStashNamespace, {"staging", "ns"}), &ErrGetKeyStashNamespace,
         "GET /keystash/v1/networks/staging/namespaces/ns", "", 200,
         ": Name: cannot be blank; Network: cannot be blank."},
        {Of(&Client::CreateKeyStashNamespace, {"staging", {"ns", "", 0, 12}}), &ErrCreateKeyStashNamespace,
         "POST /keystash/v1/networks/staging/namespaces", R"({"namespace":"ns","retentionInSeconds":0,"groupId":12})",
         200,
         ": GroupID: cannot be blank; Name: cannot be blank; Network: cannot be blank; Retention: cannot be blank."},
        {Of(&Client::UpdateKeyStashNamespace, {"staging", {"ns", 86400, 12}}), &ErrUpdateKeyStashNamespace,
         "PUT /keystash/v1/networks/staging/namespaces/ns",
         R"({"namespace":"ns","retentionInSeconds":86400,"groupId":12})", 200,
         ": GroupID: cannot be blank; Name: cannot be blank; Network: cannot be blank; Retention: cannot be blank."},
        {Of(&Client::ListGroupsWithinNamespace, {"prod", "ns"}), &ErrListGroupsWithinNamespace,
         "GET /keystash/v1/networks/prod/namespaces/ns/groups", "", 200,
         ":\nNamespaceID: cannot be blank\nNetwork: cannot be blank", "[]"},
        {Of(&Client::InitializeKeyStash), &ErrInitializeKeyStash, "PUT /keystash/v1/initialize", "", 201, ""},
        {Of(&Client::GetKeyStashInitializationStatus), &ErrGetKeyStashInitializationStatus,
         "GET /keystash/v1/initialize", "", 200, ""},
        {Of(&Client::ListItems, {kGroup}), &ErrListItems, "GET /keystash/v1/networks/staging/namespaces/ns/groups/grp",
         "", 200,
         ": ItemsRequestParams: (GroupID: cannot be blank; NamespaceID: cannot be blank; Network: cannot be blank.).",
         "[]"},
        {Of(&Client::GetItem, {"k/1", kGroup}), &ErrGetItem,
         "GET /keystash/v1/networks/staging/namespaces/ns/groups/grp/items/k%2F1", "", 200,
         ": ItemID: cannot be blank; ItemsRequestParams: (GroupID: cannot be blank; NamespaceID: cannot be blank; "
         "Network: cannot be blank.).",
         R"("v")"},
        {Of(&Client::UpsertItem, {"k", "hello", kGroup}), &ErrUpsertItem,
         "PUT /keystash/v1/networks/staging/namespaces/ns/groups/grp/items/k", "hello", 200,
         ": ItemData: cannot be blank; ItemID: cannot be blank; ItemsRequestParams: (GroupID: cannot be blank; "
         "NamespaceID: cannot be blank; Network: cannot be blank.).",
         "ok", "text/plain"},
        {Of(&Client::DeleteItem, {"k", kGroup}), &ErrDeleteItem,
         "DELETE /keystash/v1/networks/staging/namespaces/ns/groups/grp/items/k", "", 200,
         ": ItemID: cannot be blank; ItemsRequestParams: (GroupID: cannot be blank; NamespaceID: cannot be blank; "
         "Network: cannot be blank.).",
         "deleted"},
        {Of(&Client::CreateKeyStashAccessToken, kToken), &ErrCreateKeyStashAccessToken, "POST /keystash/v1/tokens",
         R"({"allowOnProduction":true,"allowOnStaging":false,"expiry":"2030-01-31","name":"t",)"
         R"("namespacePermissions":{"ns":["r","w"]}})",
         200,
         ": AllowOnProduction: at least one of AllowOnProduction or AllowOnStaging has to be provided; "
         "AllowOnStaging: at least one of AllowOnProduction or AllowOnStaging has to be provided; Expiry: cannot be "
         "blank; Name: cannot be blank; NamespacePermissions: cannot be blank; NamespacePermissions.Names: cannot be "
         "blank."},
        {Of(&Client::GetKeyStashAccessToken, {"t"}), &ErrGetKeyStashAccessToken, "GET /keystash/v1/tokens/t", "", 200,
         ": TokenName: cannot be blank."},
        {Of(&Client::ListKeyStashAccessTokens, {true}), &ErrListKeyStashAccessTokens,
         "GET /keystash/v1/tokens?includeExpired=true", "", 200, ""},
        {Of(&Client::DeleteKeyStashAccessToken, {"t"}), &ErrDeleteKeyStashAccessToken, "DELETE /keystash/v1/tokens/t",
         "", 200, ":\nTokenName: cannot be blank."},
    }),
    RowName);

using KeyStash = ClientTest;

TEST_F(KeyStash, SendItemsAsTheyAre) {
  Answer(200, R"({"a": 1})");
  for (const std::string item : {R"({"a": 1})", "42", R"("quoted")", "null"}) {
    ASSERT_EQ(Outcome(client.UpsertItem(ctx, {"k", item, kGroup})), "ok");
    EXPECT_EQ(sandbox.Requests().back().Body, item);
    EXPECT_EQ(sandbox.Requests().back().Header("Content-Type"), "application/json");
  }
  EXPECT_EQ(*client.GetItem(ctx, {"k", kGroup}), R"({"a": 1})");
}

TEST_F(KeyStash, WordAnItemThatBreaksOff) {
  sandbox.Route("* /**", [](const test::Request&) { return test::Response{.Body = "value"}; });
  sandbox.Inject("* /**", test::Fault::CutOff().Always());
  const auto item = client.GetItem(ctx, {"k", kGroup});
  EXPECT_THAT(Outcome(item), testing::StartsWith("get item: failed to fetch data: "));
  EXPECT_TRUE(item.Is(ErrGetItem));
}

TEST_F(KeyStash, CheckNamespaces) {
  const auto Findings = [&](Namespace body, std::string network = "staging") {
    return Outcome(client.CreateKeyStashNamespace(ctx, {network, std::move(body)}));
  };
  EXPECT_EQ(Findings({std::string(33, 'n'), "", 86399, -1}, "prod"),
            "create an KeyStash namespace: struct validation: GroupID: cannot be less than 0; Name: the length must "
            "be between 1 and 32; Network: value 'prod' is invalid. Must be one of: 'staging' or 'production'; "
            "Retention: a non zero value specified for retention period cannot be less than 86400 or more than "
            "315360000.");
  Answer(200);
  EXPECT_EQ(Findings({std::string(32, 'n'), "", 315360000, 0}), "ok");
  EXPECT_THAT(Findings({"n", "", 315360001, 0}), testing::HasSubstr("Retention: a non zero value"));
}

TEST_F(KeyStash, CheckTokens) {
  const auto Findings = [&](CreateKeyStashAccessTokenRequest token) {
    return Outcome(client.CreateKeyStashAccessToken(ctx, token));
  };
  EXPECT_EQ(Findings({false, true, "2030-13-01", "t", {{"ns", {"x"}}, {"other", {}}}}),
            "create an KeyStash access token: struct validation: Expiry: the time format should be provided as per "
            "ISO-8601; NamespacePermissions: (ns: (0: must be a valid value.); other: cannot be blank.).");
  EXPECT_THAT(Findings({false, true, "2030-01-01T00:00:00Z", "t", {{"ns", {"r"}}}}),
              testing::HasSubstr("Expiry: the time format should be provided as per ISO-8601"));
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

}  // namespace
}  // namespace orbisk::scriptlets
