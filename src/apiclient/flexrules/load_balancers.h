// The versions of a load balancer, which divide traffic among data centres and test their liveness, and their
// activations.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/flexrules/problem.h"
#include "base/time.h"

namespace orbisk::flexrules {

// Plain data for load-balancer versions and activations, where a FIELDS table in each struct ties
// members to JSON keys and to the rules that a value must meet. A LoadBalancerVersion is the
// centre: it holds the data centres, the liveness settings and the warnings, and Nested carries
// the checks down into them. The request structs wrap that content, or an activation's parameters,
// with the origin and version they apply to. Their own members are named without a JSON key,
// unlike those of the content. Nothing here sends a request or keeps state between calls.
struct Warning {
  std::string Detail;
  std::string JSONPointer;
  int Status = 0;
  std::string Title;
  std::string Type;

  FIELDS(FIELD(Detail, "detail").OmitEmpty().Required(), FIELD(JSONPointer, "jsonPointer").OmitEmpty().Length(0, 128),
         FIELD(Status, "status").OmitEmpty(), FIELD(Title, "title").OmitEmpty().Required(),
         FIELD(Type, "type").OmitEmpty().Required());
};

struct DataCenter {
  std::string City;
  bool CloudServerHostHeaderOverride = false;
  bool CloudService = false;
  std::string Continent;
  std::string Country;
  std::string Hostname;
  // Optional, as are Longitude and Percent, because 0 is a legal value of all three: a plain
  // double could not tell a share of 0 percent from one that was never set. Present asks for a
  // value to be there, and Min and Max then bound it.
  std::optional<double> Latitude;
  std::vector<std::string> LivenessHosts;
  std::optional<double> Longitude;
  std::string OriginID;
  std::optional<double> Percent;
  std::optional<std::string> StateOrProvince;

  // The rules see one data centre at a time, so Percent is held to 0 to 100 here without regard to
  // the shares of the others. Country is checked for its length of two alone, while Continent must
  // match a listed code exactly.
  FIELDS(FIELD(City, "city").OmitEmpty(),
         FIELD(CloudServerHostHeaderOverride, "cloudServerHostHeaderOverride").OmitEmpty(),
         FIELD(CloudService, "cloudService"),
         FIELD(Continent, "continent")
             .Required()
             .OneOf({"AF", "AS", "EU", "NA", "OC", "OT", "SA"})
             .ListChoices(Choices::kOr),
         FIELD(Country, "country").Required().Length(2, 2), FIELD(Hostname, "hostname").OmitEmpty().Length(0, 256),
         FIELD(Latitude, "latitude").Present().Min(-180).Max(180), FIELD(LivenessHosts, "livenessHosts").OmitEmpty(),
         FIELD(Longitude, "longitude").Present().Min(-180).Max(180),
         FIELD(OriginID, "originId").Required().Length(1, 128), FIELD(Percent, "percent").Present().Min(0).Max(100),
         FIELD(StateOrProvince, "stateOrProvince").OmitEmpty());
};

// A Host entry of the additional headers, whatever its letter case, holds 1 to 256 bytes.
Status CheckHostHeaders(const std::map<std::string, std::string>& headers);

// Protocol decides which other members are needed. With "HTTPS" a Path must be given and the
// request and response strings may stay empty; with "TCP" it is the other way round.
struct LivenessSettings {
  std::string HostHeader;
  std::map<std::string, std::string> AdditionalHeaders;
  // The starting 0 lies below the minimum of 10, so it cannot be mistaken for a real interval. The
  // same holds for Timeout, whose minimum is 0.001 and which is a double to allow such fractions.
  int Interval = 0;
  std::string Path;
  bool PeerCertificateVerification = false;
  int Port = 0;
  std::string Protocol;
  std::string RequestString;
  std::string ResponseString;
  bool Status3xxFailure = false;
  bool Status4xxFailure = false;
  bool Status5xxFailure = false;
  double Timeout = 0;

  // OverHTTP and OverTCP serve as conditions in the table below. They compare exact upper-case
  // names and never both hold; for an empty or unlisted protocol neither does, and the refusal
  // then comes from the rule on Protocol itself. A new protocol must be added to one of them as
  // well as to the OneOf list.
  static bool OverHTTP(const LivenessSettings& s) { return s.Protocol == "HTTP" || s.Protocol == "HTTPS"; }
  static bool OverTCP(const LivenessSettings& s) { return s.Protocol == "TCP" || s.Protocol == "TCPS"; }
  static constexpr const char* kOverTCP = "`protocol` is `TCP` or `TCPS`";

  // In the rules for Path the condition is written twice, once after Required and once after
  // Length, so that neither binds a TCP check. Where supplies the wording of the condition and
  // must be kept in step with the predicate beside it.
  FIELDS(FIELD(HostHeader, "hostHeader").OmitEmpty().Length(1, 256),
         FIELD(AdditionalHeaders, "additionalHeaders")
             .OmitEmpty()
             .Check(CheckHostHeaders)
             .Says("a map whose `Host` header, in any letter case, is of at most 256 bytes"),
         FIELD(Interval, "interval").OmitEmpty().Min(10).Max(3600),
         FIELD(Path, "path")
             .OmitEmpty()
             .Required()
             .When(OverHTTP)
             .Where("`protocol` is `HTTP` or `HTTPS`")
             .Length(1, 256)
             .When(OverHTTP)
             .Where("`protocol` is `HTTP` or `HTTPS`"),
         FIELD(PeerCertificateVerification, "peerCertificateVerification").OmitEmpty(),
         FIELD(Port, "port").Required().Min(1).Max(65535),
         FIELD(Protocol, "protocol").Required().OneOf({"HTTP", "HTTPS", "TCP", "TCPS"}).ListChoices(Choices::kOr),
         FIELD(RequestString, "requestString").OmitEmpty().Required().When(OverTCP).Where(kOverTCP),
         FIELD(ResponseString, "responseString").OmitEmpty().Required().When(OverTCP).Where(kOverTCP),
         FIELD(Status3xxFailure, "status3xxFailure").OmitEmpty(),
         FIELD(Status4xxFailure, "status4xxFailure").OmitEmpty(),
         FIELD(Status5xxFailure, "status5xxFailure").OmitEmpty(),
         FIELD(Timeout, "timeout").OmitEmpty().Min(0.001).Max(60));
};

// Serves both ways: as the content of create and update requests and as the result that the
// client's calls on versions return. A change to a rule here therefore touches both uses.
struct LoadBalancerVersion {
  std::string BalancingType;
  std::string CreatedBy;
  std::string CreatedDate;
  std::vector<DataCenter> DataCenters;
  bool Deleted = false;
  std::string Description;
  bool Immutable = false;
  std::string LastModifiedBy;
  std::string LastModifiedDate;
  // The type is qualified because the member has the same name, which would otherwise change
  // meaning inside the struct. The request structs below do the same for LoadBalancerVersion.
  std::optional<flexrules::LivenessSettings> LivenessSettings;
  std::string OriginID;
  int64_t Version = 0;
  std::optional<std::vector<Warning>> Warnings;  // Absent when the answer has no list.

  // The dates stay strings and are checked against RFC 3339 rather than converted. The key here is
  // "originID", whereas DataCenter and LoadBalancerActivation use "originId"; JSON keys are
  // case-sensitive, so the spellings are not interchangeable.
  FIELDS(FIELD(BalancingType, "balancingType")
             .OmitEmpty()
             .OneOf({"WEIGHTED", "PERFORMANCE"})
             .ListChoices(Choices::kOrEmpty),
         FIELD(CreatedBy, "createdBy").OmitEmpty(), FIELD(CreatedDate, "createdDate").OmitEmpty().Date(kRFC3339),
         FIELD(DataCenters, "dataCenters").OmitEmpty().Length(1, 199).Nested(), FIELD(Deleted, "deleted"),
         FIELD(Description, "description").OmitEmpty(), FIELD(Immutable, "immutable"),
         FIELD(LastModifiedBy, "lastModifiedBy").OmitEmpty(),
         FIELD(LastModifiedDate, "lastModifiedDate").OmitEmpty().Date(kRFC3339),
         FIELD(LivenessSettings, "livenessSettings").OmitEmpty().Nested(),
         FIELD(OriginID, "originID").OmitEmpty().Length(2, 62), FIELD(Version, "version").OmitEmpty().Min(0),
         FIELD(Warnings, "warnings").OmitBlank().Nested());
};

using LoadBalancerVersions = std::vector<LoadBalancerVersion>;

// The parameters of an activation, nested in ActivateLoadBalancerVersionRequest. Network takes the
// upper-case long names, not the "staging" and "prod" that filter the list of activations.
struct LoadBalancerVersionActivation {
  std::string Network;  // "STAGING" or "PRODUCTION".
  bool DryRun = false;
  int64_t Version = 0;

  FIELDS(FIELD(Network, "network").Required().OneOf({"STAGING", "PRODUCTION"}).ListChoices(Choices::kOr),
         FIELD(DryRun, "dryrun").OmitEmpty(), FIELD(Version, "version").Min(0));
};

// An activation as the API reports it. The table gives keys but no limits, so a status or network
// value not known here is not refused by a rule.
struct LoadBalancerActivation {
  std::string ActivatedBy;
  std::string ActivatedDate;
  std::string Network;
  std::string OriginID;
  std::string Status;  // "active", "pending" and the others that the API gives.
  bool DryRun = false;
  int64_t Version = 0;

  FIELDS(FIELD(ActivatedBy, "activatedBy").OmitEmpty(), FIELD(ActivatedDate, "activatedDate").OmitEmpty(),
         FIELD(Network, "network"), FIELD(OriginID, "originId").OmitEmpty(), FIELD(Status, "status").OmitEmpty(),
         FIELD(DryRun, "dryrun").OmitEmpty(), FIELD(Version, "version"));
};

using LoadBalancerActivations = std::vector<LoadBalancerActivation>;

// OriginID need only be non-empty here, without the 2 to 62 length that the requests on versions
// ask for. Async has no entry in the table, so no rule looks at it.
struct ActivateLoadBalancerVersionRequest {
  std::string OriginID;
  bool Async = false;
  LoadBalancerVersionActivation Params;

  FIELDS(FIELD(OriginID).Required(), FIELD(Params).Nested().ReportAs("Params"));
};

struct CreateLoadBalancerVersionRequest {
  std::string OriginID;
  flexrules::LoadBalancerVersion LoadBalancerVersion;

  FIELDS(FIELD(OriginID).Length(2, 62), FIELD(LoadBalancerVersion).Nested());
};

// Version 0 meets the minimum and is also the starting value, so this rule refuses only negative
// numbers such as -1.
struct GetLoadBalancerVersionRequest {
  std::string OriginID;
  int64_t Version = 0;
  bool ShouldValidate = false;

  FIELDS(FIELD(OriginID).Length(2, 62), FIELD(Version).Min(0));
};

// Network may be left empty, since it is not Required and the message names the empty value as
// allowed.
struct ListLoadBalancerActivationsRequest {
  std::string OriginID;
  std::string Network;  // "staging" or "prod", or empty.
  bool LatestOnly = false;
  // PageSize and Page are optional so that an unset value stays distinct from 0; neither has a
  // rule in the table.
  std::optional<int64_t> PageSize;
  std::optional<int64_t> Page;

  FIELDS(FIELD(OriginID).Required(), FIELD(Network)
                                         .OneOf({"staging", "prod"})
                                         .Message("value '{}' is invalid. Must be one of: 'staging', 'prod' "
                                                  "or '' (empty)"));
};

struct ListLoadBalancerVersionsRequest {
  std::string OriginID;

  FIELDS(FIELD(OriginID).Required().Length(2, 62));
};

// OriginID and Version occur both here and inside LoadBalancerVersion. Each is checked on its own
// and the pairs are not compared: version 3 here with 4 in the content meets both minimums.
struct UpdateLoadBalancerVersionRequest {
  std::string OriginID;
  bool ShouldValidate = false;
  int64_t Version = 0;
  flexrules::LoadBalancerVersion LoadBalancerVersion;

  FIELDS(FIELD(OriginID).Length(2, 62), FIELD(Version).Min(0), FIELD(LoadBalancerVersion).Nested());
};

}  // namespace orbisk::flexrules
