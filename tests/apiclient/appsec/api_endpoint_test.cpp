// API endpoints and request constraints.
#include "apiclient/appsec/api_endpoint.h"

#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

const std::string kConstraints = "~/configs/7/versions/3/security-policies/p_1/api-request-constraints";

INSTANTIATE_TEST_SUITE_P(ApiEndpoints, Operations,
                         testing::ValuesIn(std::vector<Row>{
                             {Of(&Client::GetApiEndpoints, {7, 3}),
                              "GetApiEndpoints",
                              "get API endpoints",
                              "GET ~/configs/7/versions/3/api-endpoints",
                              "",
                              {200},
                              "ConfigID!; Version!."},
                             {Of(&Client::GetApiEndpoints, {7, 3, "n", "p_1", 9}),
                              "GetApiEndpoints",
                              "get API endpoints",
                              "GET ~/configs/7/versions/3/security-policies/p_1/api-endpoints",
                              "",
                              {200},
                              "ConfigID!; Version!."},
                             {Of(&Client::GetApiRequestConstraints, {7, 3, "p_1", 9}),
                              "GetApiRequestConstraints",
                              "get API request constraints",
                              "GET " + kConstraints,
                              "",
                              {200},
                              "ConfigID!; PolicyID!; Version!."},
                             {Of(&Client::UpdateApiRequestConstraints, {{7, 3, "p_1", 0, "alert"}}),
                              "UpdateApiRequestConstraints",
                              "update API request constraints",
                              "PUT " + kConstraints,
                              R"({"action":"alert"})",
                              {200, 201},
                              "ConfigID!; PolicyID!; Version!."},
                             {Of(&Client::UpdateApiRequestConstraints, {{7, 3, "p_1", 123, "deny"}}),
                              "UpdateApiRequestConstraints",
                              "update API request constraints",
                              "PUT " + kConstraints + "/123",
                              R"({"action":"deny"})",
                              {200, 201},
                              "ConfigID!; PolicyID!; Version!."},
                             {Of(&Client::RemoveApiRequestConstraints, {{7, 3, "p_1", 123, "none"}}),
                              "RemoveApiRequestConstraints",
                              "remove API request constraints",
                              "PUT " + kConstraints + "/123",
                              R"({"action":"none"})",
                              {200, 201},
                              "ConfigID!; PolicyID!; Version!."},
                         }),
                         RowName);

using ApiEndpoints = ClientTest;

TEST_F(ApiEndpoints, AreChosenByTheirExactName) {
  Answer(
      200,
      R"({"apiEndpoints": [{"id": 1, "name": "Orders"}, {"id": 2, "name": "orders"}, {"id": 3, "name": "Orders"}]})");
  const auto ids = [&](const GetApiEndpointsRequest& request) {
    std::vector<int> ids;
    for (const auto& endpoint :
         client.GetApiEndpoints(ctx, request)->APIEndpoints.value_or(std::vector<ApiEndpointDetail>())) {
      ids.push_back(endpoint.ID);
    }
    return ids;
  };
  EXPECT_THAT(ids({7, 3}), testing::ElementsAre(1, 2, 3));
  EXPECT_THAT(ids({7, 3, "Orders", "", 2}), testing::ElementsAre(1, 3));  // The ID plays no part.
  EXPECT_THAT(ids({7, 3, "ORDERS"}), testing::IsEmpty());
  EXPECT_EQ(*Encode(*client.GetApiEndpoints(ctx, {7, 3, "ORDERS"})), R"({"apiEndpoints":null})");
}

TEST_F(ApiEndpoints, ConstraintsAreChosenByEndpoint) {
  Answer(200, R"({"apiEndpoints": [{"id": 1, "action": "alert"}, {"id": 2, "action": "deny"}]})");
  EXPECT_EQ(*Encode(*client.GetApiRequestConstraints(ctx, {7, 3, "p_1"})),
            R"({"apiEndpoints":[{"id":1,"action":"alert"},{"id":2,"action":"deny"}]})");
  EXPECT_EQ(*Encode(*client.GetApiRequestConstraints(ctx, {7, 3, "p_1", 2})),
            R"({"apiEndpoints":[{"id":2,"action":"deny"}]})");
  EXPECT_EQ(*Encode(*client.GetApiRequestConstraints(ctx, {7, 3, "p_1", 5})), "{}");
}

}  // namespace
}  // namespace orbisk::appsec
