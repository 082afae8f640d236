// Permission groups, properties, reports, resource tiers and secure tokens.
#include "apiclient/scriptlets/account.h"

#include "tests/apiclient/scriptlets/fixture.h"

namespace orbisk::scriptlets {
namespace {

const ReportQuery kQuery{"2024-01-02T03:04:05.123Z", "", "42", std::nullopt, std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Account, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::GetPermissionGroup, {"grp_1"}), &ErrGetPermissionGroup, "GET /scriptlets/v1/groups/grp_1", "", 200,
         ": GroupID: cannot be blank."},
        {Of(&Client::ListPermissionGroups), &ErrListPermissionGroups, "GET /scriptlets/v1/groups", "", 200, ""},
        {Of(&Client::ListProperties, {42, false}), &ErrListProperties,
         "GET /scriptlets/v1/ids/42/properties?activeOnly=false", "", 200, ": ScriptletID: cannot be blank."},
        {Of(&Client::GetSummaryReport, {kQuery}), &ErrGetSummaryReport,
         "GET /scriptlets/v1/reports/1?scriptlet=42&start=2024-01-02T03%3A04%3A05.123Z", "", 200,
         ": Scriptlet: cannot be blank; Start: cannot be blank."},
        {Of(&Client::GetReport, {3, kQuery}), &ErrGetReport,
         "GET /scriptlets/v1/reports/3?scriptlet=42&start=2024-01-02T03%3A04%3A05.123Z", "", 200,
         ": ReportID: cannot be blank; Scriptlet: cannot be blank; Start: cannot be blank."},
        {Of(&Client::ListReports), &ErrListReports, "GET /scriptlets/v1/reports", "", 200, ""},
        {Of(&Client::ListResourceTiers, {"1-ABC"}), &ErrListResourceTiers,
         "GET /scriptlets/v1/resource-tiers?contractId=1-ABC", "", 200, ": ContractID: cannot be blank."},
        {Of(&Client::GetResourceTier, {42}), &ErrGetResourceTier, "GET /scriptlets/v1/ids/42/resource-tier", "", 200,
         ": ScriptletID: cannot be blank."},
        {Of(&Client::CreateSecureToken, {.Hostname = "www.example.com"}), &ErrCreateSecureToken,
         "POST /scriptlets/v1/secure-token", R"({"hostname":"www.example.com"})", 201,
         ":\nHostname: To create an authentication token, provide either the hostname, or the propertyId; "
         "PropertyID: To create an authentication token, provide either the hostname, or the propertyId."},
    }),
    RowName);

using Account = ClientTest;

TEST_F(Account, CheckReportQueries) {
  const auto Findings = [&](ReportQuery query, int id = 2) { return Outcome(client.GetReport(ctx, {id, query})); };
  EXPECT_EQ(Findings({"2024-01-02T03:04:05", "2024-13-02T03:04:05Z", "42", "", "onEdge"}, 1),
            "get an Scriptlet report: struct validation: End: value '2024-13-02T03:04:05Z' is invalid. It must have "
            "format '2006-01-02T15:04:05.999Z'; EventHandler: value 'onEdge' is invalid. Must be one of: "
            "'onClientRequest', 'onOriginRequest', 'onOriginResponse', 'onClientResponse', 'responseProvider'; "
            "ReportID: must be no less than 2; Start: value '2024-01-02T03:04:05' is invalid. It must have format "
            "'2006-01-02T15:04:05.999Z'; Status: cannot be blank.");
  Answer(200);
  EXPECT_EQ(Findings({"2024-01-02T3:04:05Z", "2024-01-03T00:00:00Z", "42", "success", "onClientRequest"}), "ok");
  EXPECT_EQ(sandbox.Requests().back().Target,
            "/scriptlets/v1/reports/2?end=2024-01-03T00%3A00%3A00Z&eventHandler=onClientRequest&scriptlet=42&start="
            "2024-01-02T3%3A04%3A05Z&status=success");
}

TEST_F(Account, CheckSecureTokens) {
  const auto Findings = [&](CreateSecureTokenRequest token) { return Outcome(client.CreateSecureToken(ctx, token)); };
  EXPECT_EQ(Findings({.ACL = "/*", .Expiry = 721, .Hostname = "h", .Network = "staging", .URL = "/u"}),
            "create secure token: struct validation:\nACL: If you specify an acl don't specify a url.; Expiry: must be "
            "no greater than 720; Network: value 'staging' is invalid. Must be one of: 'STAGING', 'PRODUCTION' or '' "
            "(empty); URL:  If you specify a url don't specify an acl.");
  Answer(201);
  EXPECT_EQ(Findings({.Network = "STAGING", .PropertyID = "1"}), "ok");
  EXPECT_EQ(sandbox.Requests().back().Body, R"({"network":"STAGING","propertyId":"1"})");
}

}  // namespace
}  // namespace orbisk::scriptlets
