// Selectable and selected hostnames, the vantel selection and hostname coverage.
#include "apiclient/appsec/hostname.h"

#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

const std::string kVersion = "~/configs/7/versions/3";
const std::vector<Hostname> kHosts{{"a.example"}};

INSTANTIATE_TEST_SUITE_P(
    Hostnames, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::GetSelectableHostnames, {7, 3, "C-1", 5}),
         "GetSelectableHostnamess",
         "get selectable hostnames",
         "GET " + kVersion + "/selectable-hostnames",
         "",
         {200}},
        {Of(&Client::GetSelectableHostnames, {0, 3, "C-1", 5}),
         "GetSelectableHostnamess",
         "get selectable hostnames",
         "GET ~/contracts/C-1/groups/5/selectable-hostnames",
         "",
         {200}},
        {Of(&Client::GetSelectedHostname, {{7, 3, kHosts}}),
         "GetSelectedHostname",
         "get selected hostname",
         "GET " + kVersion + "/selected-hostnames",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::GetSelectedHostnames, {{7, 3, kHosts}}),
         "GetSelectedHostnames",
         "get selected hostnames",
         "GET " + kVersion + "/selected-hostnames",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::UpdateSelectedHostnames, {{7, 3, kHosts}}),
         "UpdateSelectedHostnames",
         "update selected hostnames",
         "PUT " + kVersion + "/selected-hostnames",
         R"({"configId":7,"version":3,"hostnameList":[{"hostname":"a.example"}]})",
         {200, 201},
         "ConfigID!; Version!."},
        {Of(&Client::UpdateSelectedHostname, {{7, 3, std::vector<Hostname>()}}),
         "UpdateSelectedHostname",
         "update selected hostname",
         "PUT " + kVersion + "/selected-hostnames",
         R"({"configId":7,"version":3,"hostnameList":[]})",
         {200, 201},
         "ConfigID!; Version!."},
        {Of(&Client::GetVantelSelectedHostnames, {7, 3, "p_1"}),
         "GetVantelSelectedHostnames",
         "get VANTEL selected hostnames",
         "GET " + kVersion + "/security-policies/p_1/vantel-selected-hostnames",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Of(&Client::UpdateVantelSelectedHostnames,
            {7, 3, "p_1", std::vector<std::string>{"a.example"}, std::vector<std::string>()}),
         "UpdateVantelSelectedHostnames",
         "update VANTEL selected hostnames",
         "PUT " + kVersion + "/security-policies/p_1/vantel-selected-hostnames",
         R"({"configId":7,"version":3,"securityPolicyID":"p_1","protectedHostnames":["a.example"],"evalHostnames":[]})",
         {200, 201},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Of(&Client::GetApiHostnameCoverage, {7, 3, "a.example"}),
         "GetApiHostnameCoverage",
         "get API hostname coverage",
         "GET ~/hostname-coverage",
         "",
         {200}},
        {Of(&Client::GetApiHostnameCoverageMatchTargets, {{7, 3, "a b.example"}}),
         "GetApiHostnameCoverageMatchTargets",
         "get API hostname coverage match targets",
         "GET " + kVersion + "/hostname-coverage/match-targets?hostname=a+b.example",
         "",
         {200},
         "ConfigID!; Version!."},
        {Of(&Client::GetApiHostnameCoverageOverlapping, {{7, 3, ""}}),
         "GetApiHostnameCoverageOverlapping",
         "get API hostname coverage overlapping",
         "GET " + kVersion + "/hostname-coverage/overlapping?hostname=",
         "",
         {200},
         "ConfigID!; Version!."},
    }),
    RowName);

using Hostnames = ClientTest;

TEST_F(Hostnames, OfNoContractAreNotAskedFor) {
  // An empty segment would name another resource of the API.
  EXPECT_THAT(Outcome(client.GetSelectableHostnames(ctx, {})),
              testing::StartsWith(R"(failed to create GetSelectableHostnames request: "" is not a valid ID)"));
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Hostnames, KeepAnAbsentListApartFromAnEmptyOne) {
  Answer(200, "{}");
  EXPECT_EQ(*Encode(*client.GetSelectedHostnames(ctx, {{7, 3}})), "{}");
  EXPECT_EQ(*Encode(*client.GetSelectedHostname(ctx, {{7, 3}})), R"({"hostnameList":null})");
  Answer(200, R"({"hostnameList": []})");
  EXPECT_EQ(*Encode(*client.GetSelectedHostname(ctx, {{7, 3}})), R"({"hostnameList":[]})");
  EXPECT_EQ(*Encode(*client.UpdateVantelSelectedHostnames(ctx, {7, 3, "p_1"})),
            R"({"protectedHostnames":null,"evalHostnames":null})");
}

TEST_F(Hostnames, KeepTheApiTargetsOfCoverageAsTheyCame) {
  Answer(200, R"({"matchTargets": {"apiTargets": [{"z": 1, "a": [true]}, "text", 12.50],
                                   "websiteTargets": [{"targetId": 4, "bypassNetworkLists": []}]}})");
  EXPECT_EQ(*Encode(*client.GetApiHostnameCoverageMatchTargets(ctx, {{7, 3, "a.example"}})),
            R"({"matchTargets":{"websiteTargets":[{"type":"","bypassNetworkLists":[],"configId":0,"configVersion":0,)"
            R"("defaultFile":"","filePaths":null,"hostnames":null,"isNegativeFileExtensionMatch":false,)"
            R"("isNegativePathMatch":false,"securityPolicy":{"policyId":""},"sequence":0,"targetId":4}],)"
            R"("apiTargets":[{"a":[true],"z":1},"text",12.5]}})");
}

TEST_F(Hostnames, CoverageListsEveryHostname) {
  Answer(200, R"({"hostnameCoverage": [{"hostname": "a.example", "status": "covered",
                 "configuration": {"id": 7, "name": "c", "version": 3}, "policyNames": ["p"]},
                 {"hostname": "b.example", "status": "not covered"}]})");
  EXPECT_EQ(*Encode(*client.GetApiHostnameCoverage(ctx, {})),
            R"({"hostnameCoverage":[{"configuration":{"id":7,"name":"c","version":3},"status":"covered",)"
            R"("hasMatchTarget":false,"hostname":"a.example","policyNames":["p"]},{"status":"not covered",)"
            R"("hasMatchTarget":false,"hostname":"b.example","policyNames":null}]})");
}

}  // namespace
}  // namespace orbisk::appsec
