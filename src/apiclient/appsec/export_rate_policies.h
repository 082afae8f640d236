// The rate policies of a configuration's export, in the full layout and in the smaller one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "base/record.h"
#include "base/time.h"

namespace orbisk::appsec {

using ExportMatchOption = ReputationMatchOption;

struct RatePoliciesPath {
  bool PositiveMatch = false;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(PositiveMatch, "positiveMatch"), FIELD(Values, "values").OmitEmpty());
};

struct ExportQueryParameter {
  std::string Name;
  bool PositiveMatch = false;
  bool ValueInRange = false;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(Name, "name"), FIELD(PositiveMatch, "positiveMatch"), FIELD(ValueInRange, "valueInRange"),
         FIELD(Values, "values").OmitEmpty());
};

using RatePoliciesQueryParameters = std::vector<ExportQueryParameter>;

struct ExportRatePolicy {
  std::vector<ExportMatchOption> AdditionalMatchOptions;
  bool AllTraffic = false;
  int AverageThreshold = 0;
  int BurstThreshold = 0;
  std::optional<int> BurstWindow;
  std::string ClientIdentifier;
  std::optional<RatePolicyCondition> Condition;
  Time CreateDate;
  std::string Description;
  std::optional<RatePolicyFileExtensions> FileExtensions;
  std::optional<RatePoliciesHosts> Hosts;
  std::vector<std::string> Hostnames;
  int ID = 0;
  std::string MatchType;
  std::string Name;
  std::optional<RatePoliciesPath> Path;
  std::string PathMatchType;
  bool PathURIPositiveMatch = false;
  std::optional<RatePoliciesQueryParameters> QueryParameters;
  std::string RequestType;
  bool SameActionOnIpv6 = false;
  std::string Type;
  Time UpdateDate;
  bool UseXForwardForHeaders = false;
  bool Used = false;

  FIELDS(FIELD(AdditionalMatchOptions, "additionalMatchOptions").OmitEmpty(),
         FIELD(AllTraffic, "allTraffic").OmitEmpty(), FIELD(AverageThreshold, "averageThreshold"),
         FIELD(BurstThreshold, "burstThreshold"), FIELD(BurstWindow, "burstWindow").OmitEmpty(),
         FIELD(ClientIdentifier, "clientIdentifier").OmitEmpty(), FIELD(Condition, "condition").OmitEmpty(),
         FIELD(CreateDate), FIELD(Description, "description").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(Hosts, "hosts").OmitEmpty(),
         FIELD(Hostnames, "hostnames").OmitEmpty(), FIELD(ID, "id"), FIELD(MatchType, "matchType"), FIELD(Name, "name"),
         FIELD(Path, "path").OmitEmpty(), FIELD(PathMatchType, "pathMatchType").OmitEmpty(),
         FIELD(PathURIPositiveMatch, "pathUriPositiveMatch"), FIELD(QueryParameters, "queryParameters").OmitEmpty(),
         FIELD(RequestType, "requestType"), FIELD(SameActionOnIpv6, "sameActionOnIpv6"), FIELD(Type, "type"),
         FIELD(UpdateDate), FIELD(UseXForwardForHeaders, "useXForwardForHeaders"), FIELD(Used));
};

// In the smaller layout.
struct ExportsRatePolicy {
  std::optional<std::vector<ExportMatchOption>> AdditionalMatchOptions;
  bool AllTraffic = false;
  int AverageThreshold = 0;
  int BurstThreshold = 0;
  std::string ClientIdentifier;
  Time CreateDate;
  std::string Description;
  std::optional<RatePolicyFileExtensions> FileExtensions;
  std::optional<RatePoliciesHosts> Hosts;
  std::vector<std::string> Hostnames;
  int ID = 0;
  std::string MatchType;
  std::string Name;
  std::optional<RatePoliciesPath> Path;
  std::string PathMatchType;
  bool PathURIPositiveMatch = false;
  std::optional<RatePoliciesQueryParameters> QueryParameters;
  std::string RequestType;
  bool SameActionOnIpv6 = false;
  std::string Type;
  Time UpdateDate;
  bool UseXForwardForHeaders = false;
  bool Used = false;

  FIELDS(FIELD(AdditionalMatchOptions, "additionalMatchOptions"), FIELD(AllTraffic, "allTraffic").OmitEmpty(),
         FIELD(AverageThreshold, "averageThreshold"), FIELD(BurstThreshold, "burstThreshold"),
         FIELD(ClientIdentifier, "clientIdentifier"), FIELD(CreateDate), FIELD(Description, "description").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(Hosts, "hosts").OmitEmpty(),
         FIELD(Hostnames, "hostnames").OmitEmpty(), FIELD(ID, "id"), FIELD(MatchType, "matchType"), FIELD(Name, "name"),
         FIELD(Path, "path").OmitEmpty(), FIELD(PathMatchType, "pathMatchType").OmitEmpty(),
         FIELD(PathURIPositiveMatch, "pathUriPositiveMatch"), FIELD(QueryParameters, "queryParameters").OmitEmpty(),
         FIELD(RequestType, "requestType"), FIELD(SameActionOnIpv6, "sameActionOnIpv6"), FIELD(Type, "type"),
         FIELD(UpdateDate), FIELD(UseXForwardForHeaders, "useXForwardForHeaders"), FIELD(Used));
};

}  // namespace orbisk::appsec
