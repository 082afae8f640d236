// Configurations, their versions and notes, contracts and groups, failover hostnames.
#include "apiclient/appsec/configuration.h"

#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Configurations, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::GetConfigurations, {}), "GetConfigurations", "get configurations", "GET ~/configs", "", {200}},
        {Of(&Client::GetConfiguration, {7}),
         "GetConfiguration",
         "get configuration",
         "GET ~/configs/7",
         "",
         {200},
         "ConfigID!."},
        {Of(&Client::CreateConfiguration, {"n", "d", "C-1", 5, std::vector<std::string>{"a.example"}}),
         "CreateConfiguration",
         "create configuration",
         "POST ~/configs",
         R"({"name":"n","description":"d","contractId":"C-1","groupId":5,"hostnames":["a.example"]})",
         {200, 201}},
        {Of(&Client::CreateConfiguration, {}),
         "CreateConfiguration",
         "create configuration",
         "POST ~/configs",
         R"({"name":"","description":"","contractId":"","groupId":0,"hostnames":null})",
         {200, 201}},
        {Of(&Client::UpdateConfiguration, {7, "n", "d"}),
         "UpdateConfiguration",
         "update configuration",
         "PUT ~/configs/7",
         R"({"name":"n","description":"d"})",
         {200, 201},
         "ConfigID!."},
        {Of(&Client::RemoveConfiguration, {7}),
         "RemoveConfiguration",
         "remove configuration",
         "DELETE ~/configs/7",
         "",
         {200, 204},
         "ConfigID!."},
        {Of(&Client::GetConfigurationClone, {{.ConfigID = 7, .Version = 3, .VersionNotes = "unsent"}}),
         "GetConfigurationClone",
         "get configuration clone",
         "GET ~/configs/7/versions/3",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::CreateConfigurationClone,
            {"n", "d", "C-1", 5, std::vector<std::string>(), CreateFrom{.ConfigID = 7, .Version = 3}}),
         "CreateConfigurationClone",
         "create configuration clone",
         "POST ~/configs/",
         R"({"name":"n","description":"d","contractId":"C-1","groupId":5,"hostnames":[],)"
         R"("createFrom":{"configId":7,"version":3}})",
         {200, 201},
         "CreateFromConfigID!."},
        {Of(&Client::GetConfigurationVersions, {7, 3}),
         "GetConfigurationVersions",
         "get configuration versions",
         "GET ~/configs/7/versions?detail=false&page=-1",
         "",
         {200}},
        {Of(&Client::GetConfigurationVersionClone, {{.ConfigID = 7, .Version = 3}}),
         "GetConfigurationVersionClone",
         "get configuration version clone",
         "GET ~/configs/7/versions/3",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::CreateConfigurationVersionClone, {7, 3, true}),
         "CreateConfigurationVersionClone",
         "create configuration version clone",
         "POST ~/configs/7/versions",
         R"({"createFromVersion":3,"ruleUpdate":true})",
         {200, 201},
         "ConfigID!; Version!."},
        {Of(&Client::RemoveConfigurationVersionClone, {7, 3}),
         "RemoveConfigurationVersionClone",
         "remove configuration version clone",
         "DELETE ~/configs/7/versions/3",
         "",
         {200, 204},
         "ConfigID!; Version!."},
        {Of(&Client::GetVersionNotes, {7, 3}),
         "GetVersionNotes",
         "get version notes",
         "GET ~/configs/7/versions/3/version-notes",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::UpdateVersionNotes, {7, 3, "n"}),
         "UpdateVersionNotes",
         "update version notes",
         "PUT ~/configs/7/versions/3/version-notes",
         R"({"notes":"n"})",
         {200, 201},
         "ConfigID!; Version!."},
        {Of(&Client::GetContractsGroups, {7, 3, "p", "C-1", 5}),
         "GetContractsGroups",
         "get contracts groups",
         "GET ~/contracts-groups",
         "",
         {200}},
        {Of(&Client::GetFailoverHostnames, {7}),
         "GetFailoverHostnames",
         "get failover hostnames",
         "GET ~/configs/7/failover-hostnames",
         "",
         {200}},
    }),
    RowName);

using Configurations = ClientTest;

TEST_F(Configurations, ContractsAndGroupsAreChosenByBoth) {
  Answer(200, R"({"contract_groups": [{"contractId": "C-1", "groupId": 5, "displayName": "a"},
                 {"contractId": "C-1", "groupId": 6}, {"contractId": "", "groupId": 5}, {"contractId": "c-1", "groupId": 5}]})");
  const auto chosen = [&](const GetContractsGroupsRequest& request) {
    return *Encode(*client.GetContractsGroups(ctx, request));
  };
  EXPECT_EQ(chosen({.ContractID = "C-1"}),
            R"({"contract_groups":[{"contractId":"C-1","displayName":"a","groupId":5},)"
            R"({"contractId":"C-1","displayName":"","groupId":6},{"contractId":"","displayName":"","groupId":5},)"
            R"({"contractId":"c-1","displayName":"","groupId":5}]})");
  EXPECT_EQ(chosen({.ContractID = "C-1", .GroupID = 5}),
            R"({"contract_groups":[{"contractId":"C-1","displayName":"a","groupId":5}]})");
  EXPECT_EQ(chosen({.GroupID = 5}), R"({"contract_groups":[{"contractId":"","displayName":"","groupId":5}]})");
  EXPECT_EQ(chosen({.ContractID = "C-2", .GroupID = 5}), R"({"contract_groups":null})");
}

TEST_F(Configurations, RemovalsCarryNothing) {
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{204, ""}, {200, R"({"configId": 7})"}}) {
    Answer(status, body);
    EXPECT_EQ(*Encode(*client.RemoveConfiguration(ctx, {7})), "{}");
    EXPECT_EQ(*Encode(*client.RemoveConfigurationVersionClone(ctx, {7, 3})), "{}");
  }
  Answer(200, "not JSON");
  EXPECT_THAT(Outcome(client.RemoveConfiguration(ctx, {7})),
              testing::StartsWith("remove configuration request failed: unmarshaling output: "));
}

TEST_F(Configurations, VersionsAreWrittenOutAsRead) {
  constexpr char kVersion[] =
      R"({"configId":7,"configName":"c","version":3,"versionNotes":"n","createDate":"2024-05-06T07:08:09Z",)"
      R"("createdBy":"u","basedOn":2,"production":{"status":"Active","time":"2024-05-07T00:00:00Z"},)"
      R"("staging":{"status":"Inactive"}})";
  Answer(200, kVersion);
  EXPECT_EQ(*Encode(*client.GetConfigurationVersionClone(ctx, {{.ConfigID = 7, .Version = 3}})), kVersion);
  Answer(200, "{}");
  EXPECT_EQ(*Encode(*client.CreateConfigurationVersionClone(ctx, {7, 3})),
            R"({"configId":0,"configName":"","version":0,"versionNotes":"","createDate":"0001-01-01T00:00:00Z",)"
            R"("createdBy":"","basedOn":0,"production":{"status":"","time":"0001-01-01T00:00:00Z"},)"
            R"("staging":{"status":""}})");

  constexpr char kList[] = R"({"configId":7,"lastCreatedVersion":3,"totalSize":2,"versionList":[{"configId":7,)"
                           R"("production":{"status":"Active"},"staging":{"status":""},"version":3,"basedOn":2},)"
                           R"({"production":{"status":""},"staging":{"status":""},"version":1}]})";
  Answer(200, kList);
  EXPECT_EQ(*Encode(*client.GetConfigurationVersions(ctx, {7})), kList);
  Answer(200, R"({"configurations": [{"id": 7, "name": "c", "productionHostnames": []}]})");
  EXPECT_EQ(*Encode(*client.GetConfigurations(ctx, {})), R"({"configurations":[{"id":7,"name":"c"}]})");
}

}  // namespace
}  // namespace orbisk::appsec
