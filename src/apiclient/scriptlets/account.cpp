#include "apiclient/scriptlets/account.h"

#include "apiclient/scriptlets/client.h"
#include "base/pattern.h"

namespace orbisk::scriptlets {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

constexpr std::string_view kParseFailure = "failed to parse url";

constinit const Pattern kReportTime{
    R"(^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01]?[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]+)?Z$)"};

api::Url WithReportQuery(api::Url url, const ReportQuery& query) {
  url.Query("scriptlet", query.Scriptlet).Query("start", query.Start).QueryIfSet("end", query.End);
  if (query.Status) url.Query("status", *query.Status);
  if (query.EventHandler) url.Query("eventHandler", *query.EventHandler);
  return url;
}

}  // namespace

Status CheckReportTime(const std::string& time) {
  if (time.empty() || kReportTime.Matches(time)) return {};
  return Errorf("value '{}' is invalid. It must have format '2006-01-02T15:04:05.999Z'", time);
}

Result<PermissionGroup> Client::GetPermissionGroup(const Context& ctx, const GetPermissionGroupRequest& request) const {
  return Call<PermissionGroup>(
      ctx, Operation(ErrGetPermissionGroup).Check(request).Get(Path("/scriptlets/v1/groups/{}", request.GroupID)));
}

Result<ListPermissionGroupsResponse> Client::ListPermissionGroups(const Context& ctx) const {
  return Call<ListPermissionGroupsResponse>(ctx, Operation(ErrListPermissionGroups).Get(Path("/scriptlets/v1/groups")));
}

Result<ListPropertiesResponse> Client::ListProperties(const Context& ctx, const ListPropertiesRequest& request) const {
  return Call<ListPropertiesResponse>(ctx, Operation(ErrListProperties)
                                               .Check(request)
                                               .Get(Path("/scriptlets/v1/ids/{}/properties", request.ScriptletID)
                                                        .Query("activeOnly", request.ActiveOnly ? "true" : "false"))
                                               .BuildFailsAs(kParseFailure));
}

Result<GetSummaryReportResponse> Client::GetSummaryReport(const Context& ctx,
                                                          const GetSummaryReportRequest& request) const {
  return Call<GetSummaryReportResponse>(ctx, Operation(ErrGetSummaryReport)
                                                 .Check(request)
                                                 .Get(WithReportQuery(Path("/scriptlets/v1/reports/1"), request.Query))
                                                 .BuildFailsAs(kParseFailure));
}

Result<GetReportResponse> Client::GetReport(const Context& ctx, const GetReportRequest& request) const {
  return Call<GetReportResponse>(
      ctx, Operation(ErrGetReport)
               .Check(request)
               .Get(WithReportQuery(Path("/scriptlets/v1/reports/{}", request.ReportID), request.Query))
               .BuildFailsAs(kParseFailure));
}

Result<ListReportsResponse> Client::ListReports(const Context& ctx) const {
  return Call<ListReportsResponse>(ctx, Operation(ErrListReports).Get(Path("/scriptlets/v1/reports")));
}

Result<ListResourceTiersResponse> Client::ListResourceTiers(const Context& ctx,
                                                            const ListResourceTiersRequest& request) const {
  return Call<ListResourceTiersResponse>(
      ctx, Operation(ErrListResourceTiers)
               .Check(request)
               .Get(Path("/scriptlets/v1/resource-tiers").Query("contractId", request.ContractID))
               .BuildFailsAs(kParseFailure));
}

Result<ResourceTier> Client::GetResourceTier(const Context& ctx, const GetResourceTierRequest& request) const {
  return Call<ResourceTier>(ctx, Operation(ErrGetResourceTier)
                                     .Check(request)
                                     .Get(Path("/scriptlets/v1/ids/{}/resource-tier", request.ScriptletID)));
}

Result<CreateSecureTokenResponse> Client::CreateSecureToken(const Context& ctx,
                                                            const CreateSecureTokenRequest& request) const {
  return Call<CreateSecureTokenResponse>(ctx, Operation(ErrCreateSecureToken)
                                                  .Check(request, Findings::kJoinedBelow)
                                                  .Post(Path("/scriptlets/v1/secure-token"))
                                                  .Body(request)
                                                  .Accept({201}));
}

}  // namespace orbisk::scriptlets
