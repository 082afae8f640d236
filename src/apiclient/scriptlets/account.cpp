/*
 * Carries out the account's calls by pairing a constant row for each operation with the values of
 * one request and handing both to Call. The rows hold what never changes, such as method, path and
 * sentinel, while the methods supply the request to check, the path values, the query and the
 * body. The two report calls share one query builder, so their parameters stay alike.
 */
#include "apiclient/scriptlets/account.h"

#include "apiclient/scriptlets/client.h"
#include "base/pattern.h"

namespace orbisk::scriptlets {
namespace {

using api::Findings;

// For the rows whose failure to build a request is worded apart from the client's dialect; a row
// without it takes the dialect's words.
constexpr std::string_view kParseFailure = "failed to parse url";

constexpr api::Op kGetPermissionGroup{
    .sentinel = &ErrGetPermissionGroup, .method = "GET", .path = "/scriptlets/v1/groups/{}"};
constexpr api::Op kListPermissionGroups{
    .sentinel = &ErrListPermissionGroups, .method = "GET", .path = "/scriptlets/v1/groups"};
constexpr api::Op kListProperties{.sentinel = &ErrListProperties,
                                  .method = "GET",
                                  .path = "/scriptlets/v1/ids/{}/properties",
                                  .build_failure = kParseFailure};
// The report number 1 is part of the path, so the call has no path value to give. GetReportRequest
// starts at 2 for the same reason.
constexpr api::Op kGetSummaryReport{.sentinel = &ErrGetSummaryReport,
                                    .method = "GET",
                                    .path = "/scriptlets/v1/reports/1",
                                    .build_failure = kParseFailure};
constexpr api::Op kGetReport{
    .sentinel = &ErrGetReport, .method = "GET", .path = "/scriptlets/v1/reports/{}", .build_failure = kParseFailure};
constexpr api::Op kListReports{.sentinel = &ErrListReports, .method = "GET", .path = "/scriptlets/v1/reports"};
constexpr api::Op kListResourceTiers{.sentinel = &ErrListResourceTiers,
                                     .method = "GET",
                                     .path = "/scriptlets/v1/resource-tiers",
                                     .build_failure = kParseFailure};
constexpr api::Op kGetResourceTier{
    .sentinel = &ErrGetResourceTier, .method = "GET", .path = "/scriptlets/v1/ids/{}/resource-tier"};
// Only 201 is accepted, since naming it replaces the row's usual 200; an answer of 200 would be a
// refusal.
constexpr api::Op kCreateSecureToken{.sentinel = &ErrCreateSecureToken,
                                     .method = "POST",
                                     .path = "/scriptlets/v1/secure-token",
                                     .accept = {201},
                                     .findings = Findings::kJoinedBelow};

// Checks the form, not the calendar: the day runs to 31 in every month. The hour may have one
// digit, the fraction may be missing or of any length, and the closing "Z" is required, so
// "2024-05-01T7:05:00Z" passes and an offset such as "+02:00" does not.
constinit const Pattern kReportTime{
    R"(^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01]?[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]+)?Z$)"};

// An empty End is left out, while Status and EventHandler are left out only when absent. A present
// but empty one would be sent, and it is the rules of ReportQuery that stop it before that.
api::Query ReportQueryOf(const ReportQuery& query) {
  return api::Query()
      .Add("scriptlet", query.Scriptlet)
      .Add("start", query.Start)
      .AddIfSet("end", query.End)
      .AddIfPresent("status", query.Status)
      .AddIfPresent("eventHandler", query.EventHandler);
}

}  // namespace

// Empty text passes, so that End can be left out; that Start is given is a matter for its own
// Required rule.
Status CheckReportTime(const std::string& time) {
  if (time.empty() || kReportTime.Matches(time)) return {};
  return Errorf("value '{}' is invalid. It must have format '2006-01-02T15:04:05.999Z'", time);
}

Result<PermissionGroup> Client::GetPermissionGroup(const Context& ctx, const GetPermissionGroupRequest& request) const {
  return Call<PermissionGroup>(ctx, kGetPermissionGroup, {.checked = request, .path = api::Values(request.GroupID)});
}

Result<ListPermissionGroupsResponse> Client::ListPermissionGroups(const Context& ctx) const {
  return Call<ListPermissionGroupsResponse>(ctx, kListPermissionGroups, {});
}

Result<ListPropertiesResponse> Client::ListProperties(const Context& ctx, const ListPropertiesRequest& request) const {
  // Sent on every call, so a false goes out as "activeOnly=false" rather than being dropped as
  // AddIfSet would do.
  return Call<ListPropertiesResponse>(ctx, kListProperties,
                                      {.checked = request,
                                       .path = api::Values(request.ScriptletID),
                                       .query = api::Query().Add("activeOnly", request.ActiveOnly)});
}

Result<GetSummaryReportResponse> Client::GetSummaryReport(const Context& ctx,
                                                          const GetSummaryReportRequest& request) const {
  return Call<GetSummaryReportResponse>(ctx, kGetSummaryReport,
                                        {.checked = request, .query = ReportQueryOf(request.Query)});
}

// The report's ID goes into the path and the rest of the request into the query: 7 gives
// "/scriptlets/v1/reports/7".
Result<GetReportResponse> Client::GetReport(const Context& ctx, const GetReportRequest& request) const {
  return Call<GetReportResponse>(
      ctx, kGetReport,
      {.checked = request, .path = api::Values(request.ReportID), .query = ReportQueryOf(request.Query)});
}

Result<ListReportsResponse> Client::ListReports(const Context& ctx) const {
  return Call<ListReportsResponse>(ctx, kListReports, {});
}

Result<ListResourceTiersResponse> Client::ListResourceTiers(const Context& ctx,
                                                            const ListResourceTiersRequest& request) const {
  return Call<ListResourceTiersResponse>(
      ctx, kListResourceTiers, {.checked = request, .query = api::Query().Add("contractId", request.ContractID)});
}

Result<ResourceTier> Client::GetResourceTier(const Context& ctx, const GetResourceTierRequest& request) const {
  return Call<ResourceTier>(ctx, kGetResourceTier, {.checked = request, .path = api::Values(request.ScriptletID)});
}

Result<CreateSecureTokenResponse> Client::CreateSecureToken(const Context& ctx,
                                                            const CreateSecureTokenRequest& request) const {
  // The same record is checked and then sent as JSON, so a field added to it reaches the platform
  // without a change here.
  return Call<CreateSecureTokenResponse>(ctx, kCreateSecureToken, {.checked = request, .body = request});
}

}  // namespace orbisk::scriptlets
