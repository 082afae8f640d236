// The rate policies of a configuration's export, in the full layout and in the smaller one.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "apiclient/appsec/export_layout.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "base/record.h"
#include "base/time.h"

namespace orbisk::appsec {

using ExportMatchOption = ReputationMatchOption;

// PositiveMatch is written even when false, so a path without values still says which way it
// matches.
struct RatePoliciesPath {
  bool PositiveMatch = false;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(PositiveMatch, "positiveMatch"), FIELD(Values, "values").OmitEmpty());
};

// The name and both flags are written whatever their value; just the values can be left out.
struct ExportQueryParameter {
  std::string Name;
  bool PositiveMatch = false;
  bool ValueInRange = false;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(Name, "name"), FIELD(PositiveMatch, "positiveMatch"), FIELD(ValueInRange, "valueInRange"),
         FIELD(Values, "values").OmitEmpty());
};

using RatePoliciesQueryParameters = std::vector<ExportQueryParameter>;

// A rate policy of the export. The smaller layout leaves out its burst window and condition, and writes its
// additional match options and client identifier even when empty.
template <ExportLayout layout>
struct ExportedRatePolicy {
  // Has to stand before AdditionalMatchOptions, whose type is chosen with it. DeclareFields uses
  // it again, so the member's type and its table entry follow the same condition.
  static constexpr bool kFull = layout == ExportLayout::kFull;

  // A plain list in the full layout, which leaves it out when empty. The smaller one writes the
  // key regardless, and the optional lets it tell a missing list from an empty one. Code for both
  // layouts cannot treat the member as a vector.
  std::conditional_t<kFull, std::vector<ExportMatchOption>, std::optional<std::vector<ExportMatchOption>>>
      AdditionalMatchOptions;
  bool AllTraffic = false;
  int AverageThreshold = 0;
  int BurstThreshold = 0;
  // Optional, so that a missing window differs from a window of 0.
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

  // The full table has 25 entries, seven before CreateDate; the smaller one has 23, five before
  // it. CreateDate, UpdateDate and Used are in both without a key.
  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {
        FIELD(AdditionalMatchOptions, "additionalMatchOptions"), FIELD(AllTraffic, "allTraffic").OmitEmpty(),
        FIELD(AverageThreshold, "averageThreshold"), FIELD(BurstThreshold, "burstThreshold")};
    if (kFull) {
      // Changes the first entry in place, so AdditionalMatchOptions has to stay first in the list
      // above. With another field put before it, that field would be left out when empty and the
      // match options would not.
      fields.front().OmitEmpty();
      fields.push_back(FIELD(BurstWindow, "burstWindow").OmitEmpty());
      fields.push_back(FIELD(ClientIdentifier, "clientIdentifier").OmitEmpty());
      fields.push_back(FIELD(Condition, "condition").OmitEmpty());
    } else {
      // The same member as in the branch above, but without OmitEmpty; a field added for both
      // layouts belongs outside this if, or in both branches.
      fields.push_back(FIELD(ClientIdentifier, "clientIdentifier"));
    }
    fields.insert(
        fields.end(),
        {FIELD(CreateDate), FIELD(Description, "description").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(Hosts, "hosts").OmitEmpty(),
         FIELD(Hostnames, "hostnames").OmitEmpty(), FIELD(ID, "id"), FIELD(MatchType, "matchType"), FIELD(Name, "name"),
         FIELD(Path, "path").OmitEmpty(), FIELD(PathMatchType, "pathMatchType").OmitEmpty(),
         FIELD(PathURIPositiveMatch, "pathUriPositiveMatch"), FIELD(QueryParameters, "queryParameters").OmitEmpty(),
         FIELD(RequestType, "requestType"), FIELD(SameActionOnIpv6, "sameActionOnIpv6"), FIELD(Type, "type"),
         FIELD(UpdateDate), FIELD(UseXForwardForHeaders, "useXForwardForHeaders"), FIELD(Used)});
    return fields;
  }
};

using ExportRatePolicy = ExportedRatePolicy<ExportLayout::kFull>;
using ExportsRatePolicy = ExportedRatePolicy<ExportLayout::kSmaller>;

}  // namespace orbisk::appsec
