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

  ATTRIBUTES(ATTRIBUTE(Message, "message").Computed(), ATTRIBUTE(ChangeId, "change_id").Computed(),
             ATTRIBUTE(PropagationStatus, "propagation_status").Computed(),
             ATTRIBUTE(PropagationStatusDate, "propagation_status_date").Computed(),
             ATTRIBUTE(PassingValidation, "passing_validation").Computed(), BLOCK(Links, "links"));
};

struct ResourceInstanceModel {
  Attr<int64_t> DatacenterId;
  Attr<int64_t> LoadObjectPort;
  Attr<std::string> LoadObject;
  Attr<bool> UseDefaultLoadObject;
  List<std::string> LoadServers;

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id").Computed(),
             ATTRIBUTE(LoadObjectPort, "load_object_port", Load.LoadObjectPort).Computed(),
             ATTRIBUTE(LoadObject, "load_object", Load.LoadObject).Computed(),
             ATTRIBUTE(UseDefaultLoadObject, "use_default_load_object").Computed(),
             ATTRIBUTE(LoadServers, "load_servers", Load.LoadServers).Computed());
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

  ATTRIBUTES(ATTRIBUTE(AggregationType, "aggregation_type").Computed(),
             ATTRIBUTE(ConstrainedProperty, "constrained_property").Computed(),
             ATTRIBUTE(Description, "description").Computed(), ATTRIBUTE(HostHeader, "host_header").Computed(),
             ATTRIBUTE(LeaderString, "leader_string").Computed(), ATTRIBUTE(Name, "name").Computed(),
             ATTRIBUTE(Type, "type").Computed(), ATTRIBUTE(DecayRate, "decay_rate").Computed(),
             ATTRIBUTE(LeastSquaresDecay, "least_squares_decay").Computed(),
             ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage").Computed(),
             ATTRIBUTE(MaxUMultiplicativeIncrement, "max_u_multiplicative_increment").Computed(),
             ATTRIBUTE(UpperBound, "upper_bound").Computed(), BLOCK(ResourceInstances, "resource_instances"),
             BLOCK(Links, "links"));
};

struct StaticRRSetModel {
  Attr<std::string> Type;
  Attr<int64_t> TTL;
  List<std::string> Rdata;

  ATTRIBUTES(ATTRIBUTE(Type, "type").Computed(), ATTRIBUTE(TTL, "ttl").Computed(),
             ATTRIBUTE(Rdata, "rdata").Computed());
};

struct TrafficTargetModel {
  Attr<int64_t> DatacenterId;
  Attr<bool> Enabled;
  Attr<double> Weight;
  Attr<std::string> HandoutCName;
  Attr<std::string> Name;
  List<std::string> Servers;

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id").Computed(), ATTRIBUTE(Enabled, "enabled").Computed(),
             ATTRIBUTE(Weight, "weight").Computed(), ATTRIBUTE(HandoutCName, "handout_cname").Computed(),
             ATTRIBUTE(Name, "name").Computed(), ATTRIBUTE(Servers, "servers").Computed());
};

struct HttpHeaderModel {
  Attr<std::string> Name;
  Attr<std::string> Value;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Computed(), ATTRIBUTE(Value, "value").Computed());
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

  ATTRIBUTES(ATTRIBUTE(AnswersRequired, "answers_required").Computed(), ATTRIBUTE(Disabled, "disabled").Computed(),
             ATTRIBUTE(DisableNonstandardPortWarning, "disable_nonstandard_port_warning").Computed(),
             ATTRIBUTE(HttpError3xx, "http_error3xx").Computed(), ATTRIBUTE(HttpError4xx, "http_error4xx").Computed(),
             ATTRIBUTE(HttpError5xx, "http_error5xx").Computed(),
             ATTRIBUTE(PeerCertificateVerification, "peer_certificate_verification").Computed(),
             ATTRIBUTE(RecursionRequested, "recursion_requested").Computed(),
             ATTRIBUTE(ErrorPenalty, "error_penalty").Computed(), ATTRIBUTE(TestTimeout, "test_timeout").Computed(),
             ATTRIBUTE(TimeoutPenalty, "timeout_penalty").Computed(),
             ATTRIBUTE(TestInterval, "test_interval").Computed(),
             ATTRIBUTE(TestObjectPort, "test_object_port").Computed(), ATTRIBUTE(Name, "name").Computed(),
             ATTRIBUTE(RequestString, "request_string").Computed(),
             ATTRIBUTE(ResponseString, "response_string").Computed(),
             ATTRIBUTE(ResourceType, "resource_type").Computed(), ATTRIBUTE(TestObject, "test_object").Computed(),
             ATTRIBUTE(TestObjectProtocol, "test_object_protocol").Computed(),
             ATTRIBUTE(TestObjectUsername, "test_object_username").Computed(),
             ATTRIBUTE(TestObjectPassword, "test_object_password").Computed().Sensitive(),
             ATTRIBUTE(SslClientCertificate, "ssl_client_certificate").Computed(),
             ATTRIBUTE(SslClientPrivateKey, "ssl_client_private_key").Computed().Sensitive(),
             BLOCK(HttpHeaders, "http_headers"));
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

  ATTRIBUTES(ATTRIBUTE(BackupCName, "backup_cname").Computed(), ATTRIBUTE(BackupIp, "backup_ip").Computed(),
             ATTRIBUTE(CName, "cname").Computed(), ATTRIBUTE(Comments, "comments").Computed(),
             ATTRIBUTE(HandoutMode, "handout_mode").Computed(), ATTRIBUTE(LastModified, "last_modified").Computed(),
             ATTRIBUTE(MapName, "map_name").Computed(), ATTRIBUTE(Name, "name").Computed(),
             ATTRIBUTE(ScoreAggregationType, "score_aggregation_type").Computed(), ATTRIBUTE(Type, "type").Computed(),
             ATTRIBUTE(DynamicTTL, "dynamic_ttl").Computed(), ATTRIBUTE(FailoverDelay, "failover_delay").Computed(),
             ATTRIBUTE(FailbackDelay, "failback_delay").Computed(), ATTRIBUTE(HandoutLimit, "handout_limit").Computed(),
             ATTRIBUTE(MaxUnreachablePenalty, "max_unreachable_penalty").Computed(),
             // INTENDED: the platform's old spelling.
             ATTRIBUTE(StickinessBonusConstant, "stickness_bonus_constant").Computed(),
             ATTRIBUTE(StickinessBonusPercentage, "stickness_bonus_percentage").Computed(),
             ATTRIBUTE(StaticTTL, "static_ttl").Computed(),
             ATTRIBUTE(WeightedHashBitsForIPv4, "weighted_hash_bits_for_ipv4").Computed(),
             ATTRIBUTE(WeightedHashBitsForIPv6, "weighted_hash_bits_for_ipv6").Computed(),
             ATTRIBUTE(HealthMax, "health_max").Computed(), ATTRIBUTE(HealthMultiplier, "health_multiplier").Computed(),
             ATTRIBUTE(HealthThreshold, "health_threshold").Computed(),
             ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage").Computed(),
             ATTRIBUTE(MinLiveFraction, "min_live_fraction").Computed(),
             ATTRIBUTE(UnreachableThreshold, "unreachable_threshold").Computed(),
             ATTRIBUTE(BalanceByDownloadScore, "balance_by_download_score").Computed(),
             ATTRIBUTE(VexelDemandReporting, "vexel_demand_reporting").Computed(),
             ATTRIBUTE(UseComputedTargets, "use_computed_targets").Computed(), ATTRIBUTE(Ipv6, "ipv6").Computed(),
             BLOCK(Links, "links"), BLOCK(StaticRRSets, "static_rr_sets"), BLOCK(TrafficTargets, "traffic_targets"),
             BLOCK(LivenessTests, "liveness_tests"));
};

struct LoadObjectModel {
  Attr<std::string> LoadObject;
  Attr<int64_t> LoadObjectPort;
  List<std::string> LoadServers;

  ATTRIBUTES(ATTRIBUTE(LoadObject, "load_object").Computed(), ATTRIBUTE(LoadObjectPort, "load_object_port").Computed(),
             ATTRIBUTE(LoadServers, "load_servers").Computed());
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

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id").Computed(), ATTRIBUTE(ScorePenalty, "score_penalty").Computed(),
             ATTRIBUTE(CloneOf, "clone_of").Computed(), ATTRIBUTE(Nickname, "nickname").Computed(),
             ATTRIBUTE(City, "city").Computed(), ATTRIBUTE(StateOrProvince, "state_or_province").Computed(),
             ATTRIBUTE(Country, "country").Computed(), ATTRIBUTE(Continent, "continent").Computed(),
             ATTRIBUTE(ServermonitorPool, "server_monitor_pool").Computed(), ATTRIBUTE(Latitude, "latitude").Computed(),
             ATTRIBUTE(Longitude, "longitude").Computed(), ATTRIBUTE(Virtual, "virtual").Computed(),
             ATTRIBUTE(CloudServerTargeting, "cloud_server_targeting").Computed(),
             ATTRIBUTE(CloudServerHostHeaderOverride, "cloud_server_host_header_override").Computed(),
             BLOCK(Links, "links"), BLOCK(LoadObjects, "default_load_object"));
};

struct DefaultDatacenterModel {
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id").Computed(), ATTRIBUTE(Nickname, "nickname").Computed());
};

// The assignments of the three kinds of map differ in their keys alone.
struct GeoAssignmentModel {
  Set<std::string> Countries;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(Countries, "countries").Computed(),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId).Computed(),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname).Computed());
};

struct CidrAssignmentModel {
  Set<std::string> Blocks;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(Blocks, "blocks").Computed(),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId).Computed(),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname).Computed());
};

struct AsAssignmentModel {
  Set<int64_t> AsNumbers;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(AsNumbers, "as_numbers").Computed(),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId).Computed(),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname).Computed());
};

template <class AssignmentModel>
struct MapModel {
  Attr<std::string> Name;
  Set<AssignmentModel> Assignments;
  Attr<DefaultDatacenterModel> DefaultDatacenter;
  Set<LinkModel> Links;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Computed(), BLOCK(Assignments, "assignments"),
             BLOCK(DefaultDatacenter, "default_datacenter"), BLOCK(Links, "links"));
};

using GeoMapModel = MapModel<GeoAssignmentModel>;
using CidrMapModel = MapModel<CidrAssignmentModel>;
using AsMapModel = MapModel<AsAssignmentModel>;

}  // namespace orbisk::loadsteer_provider
