// What the account has around its scripts: permission groups, the properties that use a script, execution reports,
// resource tiers, and secure tokens for testing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::scriptlets {

// The ID becomes a path segment, where an empty one could not be sent; Required finds that before
// the path is built.
struct GetPermissionGroupRequest {
  std::string GroupID;

  FIELDS(FIELD(GroupID).Required());
};

struct ListPropertiesRequest {
  int ScriptletID = 0;
  bool ActiveOnly = false;

  // ActiveOnly carries no rule, because false is as good an answer as true.
  FIELDS(FIELD(ScriptletID).Required(), FIELD(ActiveOnly));
};

// Checks that a report's times have the form 2006-01-02T15:04:05.999Z.
Status CheckReportTime(const std::string& time);

// What every report request asks for.
struct ReportQuery {
  // Start must be given and have the report form. End may stay empty, and then the query has no
  // "end".
  std::string Start;
  std::string End;
  std::string Scriptlet;
  // Absent means no filter by status, which is not the same as a present empty text.
  std::optional<std::string> Status;
  std::optional<std::string> EventHandler;

  // The conditions take the whole record, and hold for a present value even if it is empty.
  static bool HasStatus(const ReportQuery& query) { return query.Status.has_value(); }
  static bool HasEventHandler(const ReportQuery& query) { return query.EventHandler.has_value(); }

  // Required applies to Status and EventHandler only when they are present. An absent one
  // therefore passes, while a present empty one fails instead of going out as "status=". A handler
  // added to the choices here needs its own list in Data as well, or its part of a report has no
  // place to go.
  FIELDS(FIELD(Start).Required().Check(CheckReportTime), FIELD(End).Check(CheckReportTime), FIELD(Scriptlet).Required(),
         FIELD(Status)
             .Required()
             .When(HasStatus)
             .OneOf({"success", "genericError", "unknownScriptletId", "unimplementedEventHandler", "runtimeError",
                     "executionError", "timeoutError", "resourceLimitHit", "cpuTimeoutError", "wallTimeoutError",
                     "initCpuTimeoutError", "initWallTimeoutError"})
             .ListChoices(),
         FIELD(EventHandler)
             .Required()
             .When(HasEventHandler)
             .OneOf({"onClientRequest", "onOriginRequest", "onOriginResponse", "onClientResponse", "responseProvider"})
             .ListChoices());
};

// Has no report ID, since the path of this operation names its report itself. The rules of the
// shared query apply through EMBED.
struct GetSummaryReportRequest {
  ReportQuery Query;

  FIELDS(EMBED(Query));
};

struct GetReportRequest {
  int ReportID = 0;
  ReportQuery Query;

  // Report 1 is the summary, whose answer has another shape and which GetSummaryReport fetches. An
  // ID of 1 fails here, before anything is sent; 2 is the first that passes.
  FIELDS(FIELD(ReportID).Required().Min(2), EMBED(Query));
};

// The contract goes into the query as "contractId", not into the path, and is sent on every call.
struct ListResourceTiersRequest {
  std::string ContractID;

  FIELDS(FIELD(ContractID).Required());
};

struct GetResourceTierRequest {
  int ScriptletID = 0;

  FIELDS(FIELD(ScriptletID).Required());
};

// Two pairs of fields depend on each other. ACL and URL exclude one another, though both may be
// empty; of Hostname and PropertyID at least one must be given, though both may be.
struct CreateSecureTokenRequest {
  std::string ACL;
  int Expiry = 0;  // Minutes; 0 leaves it to the platform.
  std::string Hostname;
  std::string Network;
  std::string PropertyID;
  std::string URL;

  // The conditions are used crosswise: each one looks at one field of a pair and switches on the
  // rule of the other.
  static bool HasURL(const CreateSecureTokenRequest& request) { return !request.URL.empty(); }
  static bool HasACL(const CreateSecureTokenRequest& request) { return !request.ACL.empty(); }
  static bool NoHostname(const CreateSecureTokenRequest& request) { return request.Hostname.empty(); }
  static bool NoPropertyID(const CreateSecureTokenRequest& request) { return request.PropertyID.empty(); }

  // With both an ACL and a URL, each of the two fields fails with its own message. With neither a
  // Hostname nor a PropertyID, both fail with the same words; a PropertyID alone switches off the
  // rule on Hostname. Expiry runs up to 720 minutes, which is twelve hours, and an unset 0 is left
  // out of the JSON.
  FIELDS(FIELD(ACL, "acl").OmitEmpty().Empty().When(HasURL).Message("If you specify an acl don't specify a url."),
         FIELD(Expiry, "expiry").OmitEmpty().Min(1).Max(720),
         FIELD(Hostname, "hostname")
             .OmitEmpty()
             .Required()
             .When(NoPropertyID)
             .Message("To create an authentication token, provide either the hostname, or the propertyId"),
         FIELD(Network, "network").OmitEmpty().OneOf({"STAGING", "PRODUCTION"}).ListChoices(Choices::kOrEmpty),
         FIELD(PropertyID, "propertyId")
             .OmitEmpty()
             .Required()
             .When(NoHostname)
             .Message("To create an authentication token, provide either the hostname, or the propertyId"),
         FIELD(URL, "url").OmitEmpty().Empty().When(HasACL).Message(" If you specify a url don't specify an acl"));
};

// Serves both as the whole answer of GetPermissionGroup and as one entry of ListPermissionGroups,
// so a change to its fields touches both.
struct PermissionGroup {
  int64_t ID = 0;
  std::string Name;
  std::vector<std::string> Capabilities;

  FIELDS(FIELD(ID, "groupId"), FIELD(Name, "groupName"), FIELD(Capabilities, "capabilities"));
};

struct ListPermissionGroupsResponse {
  std::vector<PermissionGroup> PermissionGroups;

  FIELDS(FIELD(PermissionGroups, "groups"));
};

struct Property {
  int64_t ID = 0;
  std::string Name;
  // The versions start at 0, so a 0 alone does not show that the answer named a version.
  int StagingVersion = 0;
  int ProductionVersion = 0;
  int LatestVersion = 0;

  FIELDS(FIELD(ID, "propertyId"), FIELD(Name, "propertyName"), FIELD(StagingVersion, "stagingVersion"),
         FIELD(ProductionVersion, "productionVersion"), FIELD(LatestVersion, "latestVersion"));
};

struct ListPropertiesResponse {
  std::vector<Property> Properties;
  bool LimitedAccessToProperties = false;

  FIELDS(FIELD(Properties, "properties"), FIELD(LimitedAccessToProperties, "limitedAccessToProperties"));
};

// Carries no unit: the same record serves for memory and for durations.
struct Summary {
  double Avg = 0;
  double Min = 0;
  double Max = 0;

  FIELDS(FIELD(Avg, "avg"), FIELD(Min, "min"), FIELD(Max, "max"));
};

// The member may share the type's name only while the struct declares no constructor; adding one
// would make this ill-formed.
struct Total {
  int Total = 0;

  FIELDS(FIELD(Total, "total"));
};

// Each figure may be absent, which differs from a zero: Errors with a Total of 0 was reported, an
// absent Errors was not. Test each before reading it.
struct DataSummary {
  std::optional<Summary> Memory;
  std::optional<scriptlets::Total> Successes;
  std::optional<Summary> InitDuration;
  std::optional<Summary> ExecDuration;
  std::optional<scriptlets::Total> Errors;
  std::optional<scriptlets::Total> Invocations;

  FIELDS(FIELD(Memory, "memory").OmitEmpty(), FIELD(Successes, "successes").OmitEmpty(),
         FIELD(InitDuration, "initDuration").OmitEmpty(), FIELD(ExecDuration, "execDuration").OmitEmpty(),
         FIELD(Errors, "errors").OmitEmpty(), FIELD(Invocations, "invocations").OmitEmpty());
};

struct GetSummaryReportResponse {
  int ReportID = 0;
  std::string Name;
  std::string Description;
  std::string Start;
  std::string End;
  DataSummary Data;
  // Absent, false and true are three different answers here, so test for presence before the
  // value.
  std::optional<bool> Unavailable;

  FIELDS(FIELD(ReportID, "reportId"), FIELD(Name, "name"), FIELD(Description, "description"), FIELD(Start, "start"),
         FIELD(End, "end"), FIELD(Data, "data"), FIELD(Unavailable, "unavailable").OmitEmpty());
};

// One entry for any of the five event handlers in Data; initialization has its own record,
// InitObject.
struct OnRequestAndResponse {
  std::optional<std::string> Status;
  std::string StartDateTime;
  std::string ScriptletVersion;
  std::optional<Summary> ExecDuration;
  int Invocations = 0;
  std::optional<Summary> Memory;

  FIELDS(FIELD(Status, "status").OmitEmpty(), FIELD(StartDateTime, "startDateTime"),
         FIELD(ScriptletVersion, "scriptletVersion"), FIELD(ExecDuration, "execDuration").OmitEmpty(),
         FIELD(Invocations, "invocations"), FIELD(Memory, "memory").OmitEmpty());
};

// Differs from the handlers' entry in that it has InitDuration, which is not optional, and neither
// status nor memory.
struct InitObject {
  std::string StartDateTime;
  std::string ScriptletVersion;
  Summary InitDuration;
  int Invocations = 0;

  FIELDS(FIELD(StartDateTime, "startDateTime"), FIELD(ScriptletVersion, "scriptletVersion"),
         FIELD(InitDuration, "initDuration"), FIELD(Invocations, "invocations"));
};

// An absent list and an empty one are kept apart, so a reader must test each before walking it.
// The JSON names of the first five are the same as the choices for EventHandler in ReportQuery.
struct Data {
  std::optional<std::vector<OnRequestAndResponse>> OnClientRequest;
  std::optional<std::vector<OnRequestAndResponse>> OnOriginRequest;
  std::optional<std::vector<OnRequestAndResponse>> OnOriginResponse;
  std::optional<std::vector<OnRequestAndResponse>> OnClientResponse;
  std::optional<std::vector<OnRequestAndResponse>> ResponseProvider;
  std::optional<std::vector<InitObject>> Init;

  FIELDS(FIELD(OnClientRequest, "onClientRequest").OmitEmpty(), FIELD(OnOriginRequest, "onOriginRequest").OmitEmpty(),
         FIELD(OnOriginResponse, "onOriginResponse").OmitEmpty(),
         FIELD(OnClientResponse, "onClientResponse").OmitEmpty(),
         FIELD(ResponseProvider, "responseProvider").OmitEmpty(), FIELD(Init, "init").OmitEmpty());
};

struct ReportData {
  int ScriptletID = 0;
  // The type is qualified because the member takes its name; a plain "Data Data" would change what
  // the name means within the struct.
  scriptlets::Data Data;

  FIELDS(FIELD(ScriptletID, "scriptletId"), FIELD(Data, "data"));
};

struct GetReportResponse {
  int ReportID = 0;
  std::string Name;
  std::string Description;
  std::string Start;
  std::string End;
  // A list with one entry for each script, where GetSummaryReportResponse has a single record
  // under the same JSON name "data". The two answers cannot be read into each other's type.
  std::vector<ReportData> Data;

  FIELDS(FIELD(ReportID, "reportId"), FIELD(Name, "name"), FIELD(Description, "description"), FIELD(Start, "start"),
         FIELD(End, "end"), FIELD(Data, "data"));
};

// An entry of the list of reports, without times or figures; those come from GetReport or
// GetSummaryReport by ReportID.
struct ReportResponse {
  int ReportID = 0;
  std::string Name;
  std::string Description;
  bool Unavailable = false;

  FIELDS(FIELD(ReportID, "reportId"), FIELD(Name, "name"), FIELD(Description, "description"),
         FIELD(Unavailable, "unavailable"));
};

struct ListReportsResponse {
  std::vector<ReportResponse> Reports;

  FIELDS(FIELD(Reports, "reports"));
};

struct ScriptletLimit {
  std::string LimitName;
  // Means nothing without LimitUnit, as limits of different units share this one field.
  int64_t LimitValue = 0;
  std::string LimitUnit;

  FIELDS(FIELD(LimitName, "limitName"), FIELD(LimitValue, "limitValue"), FIELD(LimitUnit, "limitUnit"));
};

// The whole answer of GetResourceTier, and also one entry of ListResourceTiers.
struct ResourceTier {
  int ID = 0;
  std::string Name;
  std::vector<ScriptletLimit> ScriptletLimits;

  FIELDS(FIELD(ID, "resourceTierId"), FIELD(Name, "resourceTierName"), FIELD(ScriptletLimits, "scriptletLimits"));
};

struct ListResourceTiersResponse {
  std::vector<ResourceTier> ResourceTiers;

  FIELDS(FIELD(ResourceTiers, "resourceTiers"));
};

struct CreateSecureTokenResponse {
  std::string OrbiskSQXTrace;  // The token.

  // The Secret mark belongs to this field, so a copy of the token in another record needs its own.
  FIELDS(FIELD(OrbiskSQXTrace, "orbiskSqxTrace").Secret());
};

}  // namespace orbisk::scriptlets
