// The models that the framework data sources of traffic steering fill, one for each kind of object in a domain. Each
// member goes with the client record's field of the same name, or of the name given third.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/framework/model.h"

namespace orbisk::loadsteer_provider {

using framework::Attr;
using framework::List;
using framework::Set;

struct LinkModel {
  Attr<std::string> Rel;
  Attr<std::string> Href;

  ATTRIBUTES(ATTRIBUTE(Rel, "rel").Computed().Description("How the link relates to the object"),
             ATTRIBUTE(Href, "href").Computed().Description("Where the link points"));
};

struct StatusModel {
  Attr<std::string> Message;
  Attr<std::string> ChangeId;
  Attr<std::string> PropagationStatus;
  Attr<std::string> PropagationStatusDate;
  Attr<bool> PassingValidation;
  Set<LinkModel> Links;

  ATTRIBUTES(ATTRIBUTE(Message, "message").Computed().Description("The platform's explanation of the status"),
             ATTRIBUTE(ChangeId, "change_id").Computed().Description("Identifies the domain's last change"),
             ATTRIBUTE(PropagationStatus, "propagation_status")
                 .Computed()
                 .Description("How far the change has spread: PENDING, COMPLETE or DENIED"),
             ATTRIBUTE(PropagationStatusDate, "propagation_status_date")
                 .Computed()
                 .Description("ISO 8601 time of the propagation status"),
             ATTRIBUTE(PassingValidation, "passing_validation")
                 .Computed()
                 .Description("Whether the configuration passed validation"),
             BLOCK(Links, "links").Description("Links to the object's API resources"));
};

struct ResourceInstanceModel {
  Attr<int64_t> DatacenterId;
  Attr<int64_t> LoadObjectPort;
  Attr<std::string> LoadObject;
  Attr<bool> UseDefaultLoadObject;
  List<std::string> LoadServers;

  ATTRIBUTES(
      ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description("The datacenter of the instance"),
      ATTRIBUTE(LoadObjectPort, "load_object_port", Load.LoadObjectPort)
          .Computed()
          .Description("The port on which the load object is served"),
      ATTRIBUTE(LoadObject, "load_object", Load.LoadObject).Computed().Description("The path of the load object"),
      ATTRIBUTE(UseDefaultLoadObject, "use_default_load_object")
          .Computed()
          .Description("Whether the instance uses its datacenter's default load object"),
      ATTRIBUTE(LoadServers, "load_servers", Load.LoadServers)
          .Computed()
          .Description("The servers that serve the instance's load object"));
};

struct ResourceModel {
  Attr<std::string> AggregationType;
  Attr<std::string> ConstrainedProperty;
  Attr<std::string> Description;
  Attr<std::string> HostHeader;
  Attr<std::string> LeaderString;
  Attr<std::string> Name;
  Attr<std::string> Type;
  Attr<double> DecayRate;
  Attr<double> LeastSquaresDecay;
  Attr<double> LoadImbalancePercentage;
  Attr<double> MaxUMultiplicativeIncrement;
  Attr<int64_t> UpperBound;
  Set<ResourceInstanceModel> ResourceInstances;
  Set<LinkModel> Links;

  ATTRIBUTES(
      ATTRIBUTE(AggregationType, "aggregation_type")
          .Computed()
          .Description("How the load reports of the resource's instances are combined"),
      ATTRIBUTE(ConstrainedProperty, "constrained_property")
          .Computed()
          .Description("The property that the resource constrains"),
      ATTRIBUTE(Description, "description").Computed().Description("A description of the resource"),
      ATTRIBUTE(HostHeader, "host_header")
          .Computed()
          .Description("The host header sent when the load object is fetched"),
      ATTRIBUTE(LeaderString, "leader_string")
          .Computed()
          .Description("The text that precedes the load figure in the load object"),
      ATTRIBUTE(Name, "name").Computed().Description("The name of the resource"),
      ATTRIBUTE(Type, "type").Computed().Description("The kind of load object that the resource reads"),
      ATTRIBUTE(DecayRate, "decay_rate").Computed().Description("For the platform's internal use"),
      ATTRIBUTE(LeastSquaresDecay, "least_squares_decay").Computed().Description("For the platform's internal use"),
      ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage")
          .Computed()
          .Description("How far, in percent, the load may exceed the target"),
      ATTRIBUTE(MaxUMultiplicativeIncrement, "max_u_multiplicative_increment")
          .Computed()
          .Description("For the platform's internal use"),
      ATTRIBUTE(UpperBound, "upper_bound").Computed().Description("The largest load that the resource accepts"),
      BLOCK(ResourceInstances, "resource_instances").Description("The resource in each datacenter"),
      BLOCK(Links, "links").Description("Links to the object's API resources"));
};

struct StaticRRSetModel {
  Attr<std::string> Type;
  Attr<int64_t> TTL;
  List<std::string> Rdata;

  ATTRIBUTES(ATTRIBUTE(Type, "type").Computed().Description("The record type"),
             ATTRIBUTE(TTL, "ttl").Computed().Description("The TTL of the records, in seconds"),
             ATTRIBUTE(Rdata, "rdata").Computed().Description("The records' data"));
};

struct TrafficTargetModel {
  Attr<int64_t> DatacenterId;
  Attr<bool> Enabled;
  Attr<double> Weight;
  Attr<std::string> HandoutCName;
  Attr<std::string> Name;
  List<std::string> Servers;

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description("The datacenter of the target"),
             ATTRIBUTE(Enabled, "enabled").Computed().Description("Whether the target receives traffic"),
             ATTRIBUTE(Weight, "weight").Computed().Description("The share of traffic that the target receives"),
             ATTRIBUTE(HandoutCName, "handout_cname").Computed().Description("The host name handed out for the target"),
             ATTRIBUTE(Name, "name").Computed().Description("The name of the target"),
             ATTRIBUTE(Servers, "servers").Computed().Description("The addresses of the target's servers"));
};

struct HttpHeaderModel {
  Attr<std::string> Name;
  Attr<std::string> Value;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Computed().Description("The header's name"),
             ATTRIBUTE(Value, "value").Computed().Description("The header's value"));
};

struct LivenessTestModel {
  Attr<bool> AnswersRequired;
  Attr<bool> Disabled;
  Attr<bool> DisableNonstandardPortWarning;
  Attr<bool> HttpError3xx;
  Attr<bool> HttpError4xx;
  Attr<bool> HttpError5xx;
  Attr<bool> PeerCertificateVerification;
  Attr<bool> RecursionRequested;
  Attr<double> ErrorPenalty;
  Attr<double> TestTimeout;
  Attr<double> TimeoutPenalty;
  Attr<int64_t> TestInterval;
  Attr<int64_t> TestObjectPort;
  Attr<std::string> Name;
  Attr<std::string> RequestString;
  Attr<std::string> ResponseString;
  Attr<std::string> ResourceType;
  Attr<std::string> TestObject;
  Attr<std::string> TestObjectProtocol;
  Attr<std::string> TestObjectUsername;
  Attr<std::string> TestObjectPassword;
  Attr<std::string> SslClientCertificate;
  Attr<std::string> SslClientPrivateKey;
  Set<HttpHeaderModel> HttpHeaders;

  ATTRIBUTES(
      ATTRIBUTE(AnswersRequired, "answers_required")
          .Computed()
          .Description("Whether a DNS test fails when the answer holds no records"),
      ATTRIBUTE(Disabled, "disabled").Computed().Description("Whether the test is turned off"),
      ATTRIBUTE(DisableNonstandardPortWarning, "disable_nonstandard_port_warning")
          .Computed()
          .Description("Whether the warning about a test on a non-standard port is turned off"),
      ATTRIBUTE(HttpError3xx, "http_error3xx").Computed().Description("Whether a 3xx answer fails the test"),
      ATTRIBUTE(HttpError4xx, "http_error4xx").Computed().Description("Whether a 4xx answer fails the test"),
      ATTRIBUTE(HttpError5xx, "http_error5xx").Computed().Description("Whether a 5xx answer fails the test"),
      ATTRIBUTE(PeerCertificateVerification, "peer_certificate_verification")
          .Computed()
          .Description("Whether the server's certificate is verified"),
      ATTRIBUTE(RecursionRequested, "recursion_requested")
          .Computed()
          .Description("Whether a DNS test asks for recursion"),
      ATTRIBUTE(ErrorPenalty, "error_penalty")
          .Computed()
          .Description("The penalty added to a datacenter's score when the test fails"),
      ATTRIBUTE(TestTimeout, "test_timeout").Computed().Description("Seconds after which the test counts as failed"),
      ATTRIBUTE(TimeoutPenalty, "timeout_penalty")
          .Computed()
          .Description("The penalty added to a datacenter's score when the test times out"),
      ATTRIBUTE(TestInterval, "test_interval").Computed().Description("Seconds between two runs of the test"),
      ATTRIBUTE(TestObjectPort, "test_object_port").Computed().Description("The port that the test connects to"),
      ATTRIBUTE(Name, "name").Computed().Description("The name of the test"),
      ATTRIBUTE(RequestString, "request_string").Computed().Description("The text that a test sends"),
      ATTRIBUTE(ResponseString, "response_string").Computed().Description("The text that a test expects in the answer"),
      ATTRIBUTE(ResourceType, "resource_type").Computed().Description("The record type that a DNS test asks for"),
      ATTRIBUTE(TestObject, "test_object").Computed().Description("The path or name that the test asks for"),
      ATTRIBUTE(TestObjectProtocol, "test_object_protocol").Computed().Description("The protocol of the test"),
      ATTRIBUTE(TestObjectUsername, "test_object_username")
          .Computed()
          .Description("The user name with which the test logs in"),
      ATTRIBUTE(TestObjectPassword, "test_object_password")
          .Computed()
          .Sensitive()
          .Description("The password with which the test logs in"),
      ATTRIBUTE(SslClientCertificate, "ssl_client_certificate")
          .Computed()
          .Description("The Base64 client certificate that the test presents"),
      ATTRIBUTE(SslClientPrivateKey, "ssl_client_private_key")
          .Computed()
          .Sensitive()
          .Description("The Base64 private key of the test's client certificate"),
      BLOCK(HttpHeaders, "http_headers").Description("The headers that the test sends"));
};

struct PropertyModel {
  Attr<std::string> BackupCName;
  Attr<std::string> BackupIp;
  Attr<std::string> CName;
  Attr<std::string> Comments;
  Attr<std::string> HandoutMode;
  Attr<std::string> LastModified;
  Attr<std::string> MapName;
  Attr<std::string> Name;
  Attr<std::string> ScoreAggregationType;
  Attr<std::string> Type;
  Attr<int64_t> DynamicTTL;
  Attr<int64_t> FailoverDelay;
  Attr<int64_t> FailbackDelay;
  Attr<int64_t> HandoutLimit;
  Attr<int64_t> MaxUnreachablePenalty;
  Attr<int64_t> StickinessBonusConstant;
  Attr<int64_t> StickinessBonusPercentage;
  Attr<int64_t> StaticTTL;
  Attr<int64_t> WeightedHashBitsForIPv4;
  Attr<int64_t> WeightedHashBitsForIPv6;
  Attr<double> HealthMax;
  Attr<double> HealthMultiplier;
  Attr<double> HealthThreshold;
  Attr<double> LoadImbalancePercentage;
  Attr<double> MinLiveFraction;
  Attr<double> UnreachableThreshold;
  Attr<bool> BalanceByDownloadScore;
  Attr<bool> VexelDemandReporting;
  Attr<bool> UseComputedTargets;
  Attr<bool> Ipv6;
  Set<LinkModel> Links;
  Set<StaticRRSetModel> StaticRRSets;
  Set<TrafficTargetModel> TrafficTargets;
  Set<LivenessTestModel> LivenessTests;

  ATTRIBUTES(
      ATTRIBUTE(BackupCName, "backup_cname")
          .Computed()
          .Description("The host name handed out when every target is down"),
      ATTRIBUTE(BackupIp, "backup_ip").Computed().Description("The address handed out when every target is down"),
      ATTRIBUTE(CName, "cname").Computed().Description("The host name that the property's traffic is steered to"),
      ATTRIBUTE(Comments, "comments").Computed().Description("Notes on the property"),
      ATTRIBUTE(HandoutMode, "handout_mode").Computed().Description("How the addresses of a target are handed out"),
      ATTRIBUTE(LastModified, "last_modified").Computed().Description("ISO 8601 time of the property's last change"),
      ATTRIBUTE(MapName, "map_name").Computed().Description("The geographic or CIDR map that the property uses"),
      ATTRIBUTE(Name, "name").Computed().Description("The name of the property"),
      ATTRIBUTE(ScoreAggregationType, "score_aggregation_type")
          .Computed()
          .Description("How the scores of the liveness tests are combined"),
      ATTRIBUTE(Type, "type").Computed().Description("How the property steers traffic"),
      ATTRIBUTE(DynamicTTL, "dynamic_ttl")
          .Computed()
          .Description("The TTL, in seconds, of the answers that depend on the targets' state"),
      ATTRIBUTE(FailoverDelay, "failover_delay")
          .Computed()
          .Description("Seconds to wait before traffic leaves a failed target"),
      ATTRIBUTE(FailbackDelay, "failback_delay")
          .Computed()
          .Description("Seconds to wait before traffic returns to a recovered target"),
      ATTRIBUTE(HandoutLimit, "handout_limit")
          .Computed()
          .Description("The largest number of live addresses handed out in one answer"),
      ATTRIBUTE(MaxUnreachablePenalty, "max_unreachable_penalty")
          .Computed()
          .Description("The largest penalty for an unreachable datacenter"),
      // INTENDED: the platform's old spelling.
      ATTRIBUTE(StickinessBonusConstant, "stickness_bonus_constant")
          .Computed()
          .Description("The constant bonus that keeps clients on their datacenter"),
      ATTRIBUTE(StickinessBonusPercentage, "stickness_bonus_percentage")
          .Computed()
          .Description("The bonus, in percent, that keeps clients on their datacenter"),
      ATTRIBUTE(StaticTTL, "static_ttl").Computed().Description("The TTL, in seconds, of the static records"),
      ATTRIBUTE(WeightedHashBitsForIPv4, "weighted_hash_bits_for_ipv4")
          .Computed()
          .Description("The leading bits of a name server's IPv4 address that a weighted-hash property hashes"),
      ATTRIBUTE(WeightedHashBitsForIPv6, "weighted_hash_bits_for_ipv6")
          .Computed()
          .Description("The leading bits of a name server's IPv6 address that a weighted-hash property hashes"),
      ATTRIBUTE(HealthMax, "health_max").Computed().Description("The score above which a datacenter counts as down"),
      ATTRIBUTE(HealthMultiplier, "health_multiplier")
          .Computed()
          .Description("Multiplies the best score to give the score above which a datacenter counts as down"),
      ATTRIBUTE(HealthThreshold, "health_threshold")
          .Computed()
          .Description("The score below which a datacenter always counts as up"),
      ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage")
          .Computed()
          .Description("How far, in percent, the load may differ from the target before traffic moves"),
      ATTRIBUTE(MinLiveFraction, "min_live_fraction")
          .Computed()
          .Description("The fraction of a datacenter's servers that must answer for it to count as up"),
      ATTRIBUTE(UnreachableThreshold, "unreachable_threshold")
          .Computed()
          .Description("The score above which a datacenter counts as unreachable"),
      ATTRIBUTE(BalanceByDownloadScore, "balance_by_download_score")
          .Computed()
          .Description("Whether the property balances by download score"),
      ATTRIBUTE(VexelDemandReporting, "vexel_demand_reporting")
          .Computed()
          .Description("Whether the alternative way of collecting load feedback is on"),
      ATTRIBUTE(UseComputedTargets, "use_computed_targets")
          .Computed()
          .Description("Whether the platform computes the target load"),
      ATTRIBUTE(Ipv6, "ipv6")
          .Computed()
          .Description("Whether the property hands out IPv6 addresses rather than IPv4 ones"),
      BLOCK(Links, "links").Description("Links to the object's API resources"),
      BLOCK(StaticRRSets, "static_rr_sets").Description("The property's static record sets"),
      BLOCK(TrafficTargets, "traffic_targets").Description("The property's traffic targets"),
      BLOCK(LivenessTests, "liveness_tests").Description("The property's liveness tests"));
};

struct LoadObjectModel {
  Attr<std::string> LoadObject;
  Attr<int64_t> LoadObjectPort;
  List<std::string> LoadServers;

  ATTRIBUTES(ATTRIBUTE(LoadObject, "load_object").Computed().Description("The path of the load object"),
             ATTRIBUTE(LoadObjectPort, "load_object_port")
                 .Computed()
                 .Description("The port on which the load object is served"),
             ATTRIBUTE(LoadServers, "load_servers").Computed().Description("The servers that serve the load object"));
};

// The load object is not paired: the platform gives at most one, which the data source lists by hand.
struct DatacenterModel {
  Attr<int64_t> DatacenterId;
  Attr<int64_t> ScorePenalty;
  Attr<int64_t> CloneOf;
  Attr<std::string> Nickname;
  Attr<std::string> City;
  Attr<std::string> StateOrProvince;
  Attr<std::string> Country;
  Attr<std::string> Continent;
  Attr<std::string> ServermonitorPool;
  Attr<double> Latitude;
  Attr<double> Longitude;
  Attr<bool> Virtual;
  Attr<bool> CloudServerTargeting;
  Attr<bool> CloudServerHostHeaderOverride;
  Set<LinkModel> Links;
  Set<LoadObjectModel> LoadObjects;

  ATTRIBUTES(
      ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description("The ID of the datacenter"),
      ATTRIBUTE(ScorePenalty, "score_penalty").Computed().Description("The penalty added to the datacenter's scores"),
      ATTRIBUTE(CloneOf, "clone_of").Computed().Description("The ID of the datacenter that this one was cloned from"),
      ATTRIBUTE(Nickname, "nickname").Computed().Description("A descriptive label for the datacenter"),
      ATTRIBUTE(City, "city").Computed().Description("The city in which the datacenter is located"),
      ATTRIBUTE(StateOrProvince, "state_or_province")
          .Computed()
          .Description("The ISO 3166 code of the datacenter's state or province"),
      ATTRIBUTE(Country, "country").Computed().Description("The ISO 3166 code of the datacenter's country"),
      ATTRIBUTE(Continent, "continent").Computed().Description("The two-letter code of the datacenter's continent"),
      ATTRIBUTE(ServermonitorPool, "server_monitor_pool")
          .Computed()
          .Description("The pool of server monitors that run the datacenter's liveness tests"),
      ATTRIBUTE(Latitude, "latitude").Computed().Description("The latitude of the datacenter"),
      ATTRIBUTE(Longitude, "longitude").Computed().Description("The longitude of the datacenter"),
      ATTRIBUTE(Virtual, "virtual").Computed().Description("Whether the datacenter is virtual rather than physical"),
      ATTRIBUTE(CloudServerTargeting, "cloud_server_targeting")
          .Computed()
          .Description("Whether load balancing targets cloud servers"),
      ATTRIBUTE(CloudServerHostHeaderOverride, "cloud_server_host_header_override")
          .Computed()
          .Description("Whether the host header is overridden for cloud servers"),
      BLOCK(Links, "links").Description("Links to the object's API resources"),
      BLOCK(LoadObjects, "default_load_object").Description("Where the datacenter's load is read"));
};

struct DefaultDatacenterModel {
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id")
                 .Computed()
                 .Description("The ID of the datacenter that receives what no assignment names"),
             ATTRIBUTE(Nickname, "nickname")
                 .Computed()
                 .Description("The label of the datacenter that receives what no assignment names"));
};

// The assignments of the three kinds of map differ in their keys alone.
struct GeoAssignmentModel {
  Set<std::string> Countries;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(Countries, "countries")
                 .Computed()
                 .Description("The two-letter ISO 3166 codes of the countries that the assignment covers"),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId)
                 .Computed()
                 .Description("The datacenter that serves the assignment"),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname)
                 .Computed()
                 .Description("The label of the datacenter that serves the assignment"));
};

struct CidrAssignmentModel {
  Set<std::string> Blocks;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(Blocks, "blocks").Computed().Description("The CIDR blocks that the assignment covers"),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId)
                 .Computed()
                 .Description("The datacenter that serves the assignment"),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname)
                 .Computed()
                 .Description("The label of the datacenter that serves the assignment"));
};

struct AsAssignmentModel {
  Set<int64_t> AsNumbers;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(AsNumbers, "as_numbers")
                 .Computed()
                 .Description("The autonomous system numbers that the assignment covers"),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId)
                 .Computed()
                 .Description("The datacenter that serves the assignment"),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname)
                 .Computed()
                 .Description("The label of the datacenter that serves the assignment"));
};

template <class AssignmentModel>
struct MapModel {
  Attr<std::string> Name;
  Set<AssignmentModel> Assignments;
  Attr<DefaultDatacenterModel> DefaultDatacenter;
  Set<LinkModel> Links;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Computed().Description("The name of the map"),
             BLOCK(Assignments, "assignments").Description("The zones of the map and the datacenters that serve them"),
             BLOCK(DefaultDatacenter, "default_datacenter")
                 .Description("The datacenter that receives what no assignment names"),
             BLOCK(Links, "links").Description("Links to the object's API resources"));
};

using GeoMapModel = MapModel<GeoAssignmentModel>;
using CidrMapModel = MapModel<CidrAssignmentModel>;
using AsMapModel = MapModel<AsAssignmentModel>;

}  // namespace orbisk::loadsteer_provider
