// The vantel bypass network lists of a policy.
#include "apiclient/appsec/bypass_network_list.h"

#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

const std::string kLists = "~/configs/7/versions/3/security-policies/p_1/bypass-network-lists";

INSTANTIATE_TEST_SUITE_P(BypassNetworkLists, Operations,
                         testing::ValuesIn(std::vector<Row>{
                             {Of(&Client::GetVantelBypassNetworkLists, {7, 3, "p_1"}),
                              "GetVantelBypassNetworkLists",
                              "get VANTEL bypass network lists",
                              "GET " + kLists,
                              "",
                              {200},
                              "ConfigID!; PolicyID!; Version!."},
                             {Of(&Client::UpdateVantelBypassNetworkLists,
                                 {{7, 3, "p_1", std::vector<std::string>{"1_A", "2_B"}}}),
                              "UpdateVantelBypassNetworkLists",
                              "update VANTEL bypass network lists",
                              "PUT " + kLists,
                              R"({"policyId":"p_1","networkLists":["1_A","2_B"]})",
                              {200, 201},
                              "ConfigID!; PolicyID!; Version!."},
                             {Of(&Client::RemoveVantelBypassNetworkLists, {{7, 3, "p_1", std::vector<std::string>()}}),
                              "RemoveVantelBypassNetworkLists",
                              "remove VANTEL bypass network lists",
                              "PUT " + kLists,
                              R"({"policyId":"p_1","networkLists":[]})",
                              {200, 201},
                              "ConfigID!; PolicyID!; Version!."},
                         }),
                         RowName);

using BypassNetworkLists = ClientTest;

TEST_F(BypassNetworkLists, DecodeWhatTheAnswerHolds) {
  Answer(200, R"({"networkLists": [{"name": "n", "id": "1_A"}]})");
  EXPECT_EQ(*Encode(*client.GetVantelBypassNetworkLists(ctx, {7, 3, "p_1"})),
            R"({"networkLists":[{"name":"n","id":"1_A"}]})");
  EXPECT_EQ(*Encode(*client.UpdateVantelBypassNetworkLists(ctx, {{7, 3, "p_1"}})),
            R"({"block":"","geoControls":{"networkList":{"networkList":null}},"ipControls":)"
            R"({"allowedIPNetworkLists":{"networkList":null},"blockedIPNetworkLists":{"networkList":null}}})");
  EXPECT_EQ(Sent(), R"(PUT /appsec/v1/configs/7/versions/3/security-policies/p_1/bypass-network-lists )"
                    R"({"policyId":"p_1","networkLists":null})");
}

}  // namespace
}  // namespace orbisk::appsec
