// The models that the framework data sources of traffic steering fill, one for each kind of object in a domain. Each
// member goes with the client record's field of the same name, or of the name given third.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "providers/loadsteer/common/descriptions.h"
#include "toolkit/framework/model.h"

namespace orbisk::loadsteer_provider {

using framework::Attr;
using framework::List;
using framework::Set;

// One link in an API answer. The status, resource, property, datacenter and map models each hold a
// set of these under `links`, so a row added or renamed here changes the schema of all five.
struct LinkModel {
  Attr<std::string> Rel;
  Attr<std::string> Href;

  // Each row ties a member to the attribute name that configurations read. `Computed` stands with
  // no optional or required mark throughout these models, so the provider supplies the value and a
  // configuration cannot set it. Renaming the text breaks configurations; renaming the member
  // breaks its tie to the client record, unless a third argument names the field.
  ATTRIBUTES(ATTRIBUTE(Rel, "rel").Computed().Description(about::link::kRel),
             ATTRIBUTE(Href, "href").Computed().Description(about::link::kHref));
};

struct StatusModel {
  Attr<std::string> Message;
  Attr<std::string> ChangeId;
  // Held as the platform's own word, not as an enumeration, so a word beyond the three in the
  // description would still fit.
  Attr<std::string> PropagationStatus;
  // A text, not a parsed time: the model neither checks the ISO 8601 form nor converts the zone.
  Attr<std::string> PropagationStatusDate;
  Attr<bool> PassingValidation;
  // A set, so the same links in another order make no difference to the state.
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

// An instance of a load-feedback resource. `Servers` is List or Set: the data sources differ in how they show its load
// servers.
template <template <class> class Servers>
struct ResourceInstanceModelOf {
  // Comes from the instance itself, as `UseDefaultLoadObject` does; the other three members lie
  // one level deeper in the client record, under `Load`.
  Attr<int64_t> DatacenterId;
  Attr<int64_t> LoadObjectPort;
  Attr<std::string> LoadObject;
  Attr<bool> UseDefaultLoadObject;
  // A `List` keeps order and repeats, so the same servers in another order count as a change; a
  // `Set` compares them without order. The choice alters the schema type of `load_servers`, and
  // with it what expressions may do, such as taking an element by index.
  Servers<std::string> LoadServers;

  // The third argument flattens the record: a `Load.LoadObjectPort` of 8080 shows as
  // `load_object_port = 8080` beside `datacenter_id`, with no `load` level between. Without it the
  // row would go with a field `LoadObjectPort` of the instance itself.
  ATTRIBUTES(
      ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description(about::resource::kInstanceDatacenterId),
      ATTRIBUTE(LoadObjectPort, "load_object_port", Load.LoadObjectPort)
          .Computed()
          .Description(about::load_object::kPort),
      ATTRIBUTE(LoadObject, "load_object", Load.LoadObject).Computed().Description(about::load_object::kPath),
      ATTRIBUTE(UseDefaultLoadObject, "use_default_load_object")
          .Computed()
          .Description(about::resource::kUseDefaultLoadObject),
      ATTRIBUTE(LoadServers, "load_servers", Load.LoadServers).Computed().Description(about::load_object::kServers));
};

using ResourceInstanceModel = ResourceInstanceModelOf<List>;

// What every model of a load-feedback resource shows. Each model adds the members that name the resource and its
// links, and declares its attributes as Rows of these and its own.
template <template <class> class Servers>
struct ResourceFields {
  // This base declares no attributes by itself; a model that derives from it must call `Rows`. A
  // member added here therefore needs a row there too, or it stays out of the schema.
  Attr<std::string> AggregationType;
  Attr<std::string> ConstrainedProperty;
  Attr<std::string> Description;
  Attr<std::string> HostHeader;
  Attr<std::string> LeaderString;
  Attr<std::string> Type;
  // This member, `LeastSquaresDecay` and `MaxUMultiplicativeIncrement` share the description
  // `kInternal`, so an edit of that text changes all three.
  Attr<double> DecayRate;
  Attr<double> LeastSquaresDecay;
  Attr<double> LoadImbalancePercentage;
  Attr<double> MaxUMultiplicativeIncrement;
  Attr<int64_t> UpperBound;
  // The one member that depends on `Servers`: the parameter passes through to the instances and
  // settles the type of `load_servers` there. The instances themselves are a set in either case.
  Set<ResourceInstanceModelOf<Servers>> ResourceInstances;

  // The attributes of these members in the model `Self`, then `own`.
  template <class Self, class Pairing>
  static framework::Block Rows(std::initializer_list<framework::Attribute> own) {
    // Twelve rows, one for each member above and in the same order. They are built anew on each
    // call, so the insert below touches no other model's rows.
    framework::Block block{{
        ATTRIBUTE(AggregationType, "aggregation_type").Computed().Description(about::resource::kAggregationType),
        ATTRIBUTE(ConstrainedProperty, "constrained_property")
            .Computed()
            .Description(about::resource::kConstrainedProperty),
        ATTRIBUTE(Description, "description").Computed().Description(about::resource::kDescription),
        ATTRIBUTE(HostHeader, "host_header").Computed().Description(about::resource::kHostHeader),
        ATTRIBUTE(LeaderString, "leader_string").Computed().Description(about::resource::kLeaderString),
        ATTRIBUTE(Type, "type").Computed().Description(about::resource::kType),
        ATTRIBUTE(DecayRate, "decay_rate").Computed().Description(about::resource::kInternal),
        ATTRIBUTE(LeastSquaresDecay, "least_squares_decay").Computed().Description(about::resource::kInternal),
        ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage")
            .Computed()
            .Description(about::resource::kLoadImbalancePercentage),
        ATTRIBUTE(MaxUMultiplicativeIncrement, "max_u_multiplicative_increment")
            .Computed()
            .Description(about::resource::kInternal),
        ATTRIBUTE(UpperBound, "upper_bound").Computed().Description(about::resource::kUpperBound),
        BLOCK(ResourceInstances, "resource_instances").Description(about::resource::kInstances),
    }};
    // The elements of an initializer_list are const and belong to the caller's expression, so they
    // are copied into the block, which then owns them. `ResourceModel` hands over two, which makes
    // fourteen rows. Nothing here drops a repeated name, so `own` must not reuse one of the twelve
    // above.
    block.attributes.insert(block.attributes.end(), own);
    return block;
  }
};

// A resource as the domain shows it.
struct ResourceModel : ResourceFields<List> {
  Attr<std::string> Name;
  Set<LinkModel> Links;

  // Written out in place of `ATTRIBUTES` because the rows come from two places: the base's,
  // through `Rows`, and the two given here. Both template parameters pass on unchanged, so the
  // inherited rows are declared for the same model and pairing as its own.
  template <class Self, class Pairing>
  static framework::Block DeclareAttributes() {
    return Rows<Self, Pairing>({ATTRIBUTE(Name, "name").Computed().Description(about::resource::kName),
                                BLOCK(Links, "links").Description("Links to the object's API resources")});
  }
};

// One static record set of a property. In DNS the records of a set share one type and one TTL, so
// both stand once beside the list of record texts.
struct StaticRRSetModel {
  Attr<std::string> Type;
  Attr<int64_t> TTL;
  // A list, so the order shows, and the same records in another order count as a change.
  List<std::string> Rdata;

  ATTRIBUTES(ATTRIBUTE(Type, "type").Computed().Description(about::static_rr_set::kType),
             ATTRIBUTE(TTL, "ttl").Computed().Description(about::static_rr_set::kTTL),
             ATTRIBUTE(Rdata, "rdata").Computed().Description(about::static_rr_set::kRdata));
};

// One target of a property, which gives its datacenter by number alone. The map assignments below
// carry the nickname as well; here a reader who wants it must look the number up among the
// datacenters.
struct TrafficTargetModel {
  Attr<int64_t> DatacenterId;
  Attr<bool> Enabled;
  // A double, so a weight such as 33.3 is not cut to a whole number.
  Attr<double> Weight;
  Attr<std::string> HandoutCName;
  Attr<std::string> Name;
  List<std::string> Servers;

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description(about::traffic_target::kDatacenterId),
             ATTRIBUTE(Enabled, "enabled").Computed().Description(about::traffic_target::kEnabled),
             ATTRIBUTE(Weight, "weight").Computed().Description(about::traffic_target::kWeight),
             ATTRIBUTE(HandoutCName, "handout_cname").Computed().Description(about::traffic_target::kHandoutCName),
             ATTRIBUTE(Name, "name").Computed().Description(about::traffic_target::kName),
             ATTRIBUTE(Servers, "servers").Computed().Description(about::traffic_target::kServers));
};

// The header's name is no key: the set compares whole pairs, so two headers of one name with
// different values stay two elements.
struct HttpHeaderModel {
  Attr<std::string> Name;
  Attr<std::string> Value;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Computed().Description(about::liveness_test::kHeaderName),
             ATTRIBUTE(Value, "value").Computed().Description(about::liveness_test::kHeaderValue));
};

// The settings of one liveness test, laid flat: those for HTTP, TLS and login stand side by side,
// and only the headers are nested. Nothing in the model ties them to `TestObjectProtocol` or
// checks which go together.
struct LivenessTestModel {
  Attr<bool> AnswersRequired;
  Attr<bool> Disabled;
  Attr<bool> DisableNonstandardPortWarning;
  // Three flags, one for each class of HTTP status: 301 falls under this one, 404 under the next
  // and 503 under the last. Their attribute names have no underscore before the digit, and
  // configurations depend on that spelling.
  Attr<bool> HttpError3xx;
  Attr<bool> HttpError4xx;
  Attr<bool> HttpError5xx;
  Attr<bool> PeerCertificateVerification;
  Attr<bool> RecursionRequested;
  // The penalties and the timeout are doubles while `TestInterval` is whole: 2.5 fits the timeout
  // but not the interval.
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
  // The rows of this member and of `SslClientPrivateKey` carry `Sensitive`, which hides the value
  // in plan output. The certificate goes without, since a client certificate is made to be
  // presented to the other side. A new member that holds a secret needs the same mark on its row.
  Attr<std::string> TestObjectPassword;
  Attr<std::string> SslClientCertificate;
  Attr<std::string> SslClientPrivateKey;
  Set<HttpHeaderModel> HttpHeaders;

  ATTRIBUTES(
      ATTRIBUTE(AnswersRequired, "answers_required").Computed().Description(about::liveness_test::kAnswersRequired),
      ATTRIBUTE(Disabled, "disabled").Computed().Description(about::liveness_test::kDisabled),
      ATTRIBUTE(DisableNonstandardPortWarning, "disable_nonstandard_port_warning")
          .Computed()
          .Description(about::liveness_test::kDisableNonstandardPortWarning),
      ATTRIBUTE(HttpError3xx, "http_error3xx").Computed().Description(about::liveness_test::kHttpError3xx),
      ATTRIBUTE(HttpError4xx, "http_error4xx").Computed().Description(about::liveness_test::kHttpError4xx),
      ATTRIBUTE(HttpError5xx, "http_error5xx").Computed().Description(about::liveness_test::kHttpError5xx),
      ATTRIBUTE(PeerCertificateVerification, "peer_certificate_verification")
          .Computed()
          .Description(about::liveness_test::kPeerCertificateVerification),
      ATTRIBUTE(RecursionRequested, "recursion_requested")
          .Computed()
          .Description(about::liveness_test::kRecursionRequested),
      ATTRIBUTE(ErrorPenalty, "error_penalty").Computed().Description(about::liveness_test::kErrorPenalty),
      ATTRIBUTE(TestTimeout, "test_timeout").Computed().Description(about::liveness_test::kTestTimeout),
      ATTRIBUTE(TimeoutPenalty, "timeout_penalty").Computed().Description(about::liveness_test::kTimeoutPenalty),
      ATTRIBUTE(TestInterval, "test_interval").Computed().Description(about::liveness_test::kTestInterval),
      ATTRIBUTE(TestObjectPort, "test_object_port").Computed().Description(about::liveness_test::kTestObjectPort),
      ATTRIBUTE(Name, "name").Computed().Description(about::liveness_test::kName),
      ATTRIBUTE(RequestString, "request_string").Computed().Description(about::liveness_test::kRequestString),
      ATTRIBUTE(ResponseString, "response_string").Computed().Description(about::liveness_test::kResponseString),
      ATTRIBUTE(ResourceType, "resource_type").Computed().Description(about::liveness_test::kResourceType),
      ATTRIBUTE(TestObject, "test_object").Computed().Description(about::liveness_test::kTestObject),
      ATTRIBUTE(TestObjectProtocol, "test_object_protocol")
          .Computed()
          .Description(about::liveness_test::kTestObjectProtocol),
      ATTRIBUTE(TestObjectUsername, "test_object_username")
          .Computed()
          .Description(about::liveness_test::kTestObjectUsername),
      ATTRIBUTE(TestObjectPassword, "test_object_password")
          .Computed()
          .Sensitive()
          .Description(about::liveness_test::kTestObjectPassword),
      ATTRIBUTE(SslClientCertificate, "ssl_client_certificate")
          .Computed()
          .Description(about::liveness_test::kSslClientCertificate),
      ATTRIBUTE(SslClientPrivateKey, "ssl_client_private_key")
          .Computed()
          .Sensitive()
          .Description(about::liveness_test::kSslClientPrivateKey),
      BLOCK(HttpHeaders, "http_headers").Description(about::liveness_test::kHttpHeaders));
};

// A property with its parts nested whole: record sets, targets and liveness tests are sets of the
// models above, not names to look up. The schema thus reaches three levels down, from the property
// to a test to its HTTP headers, and a change in one of those models changes this one.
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
  // Members go by type here, not by subject: texts, whole numbers, doubles, flags, then sets.
  // Related settings can lie apart, as `HandoutMode` and `HandoutLimit` do. The rows below keep
  // the same order, which makes a forgotten one easy to spot.
  Attr<int64_t> DynamicTTL;
  Attr<int64_t> FailoverDelay;
  Attr<int64_t> FailbackDelay;
  Attr<int64_t> HandoutLimit;
  Attr<int64_t> MaxUnreachablePenalty;
  // The member has the client record's spelling, and only the attribute name lacks the second "i".
  // The two must not be made alike: a new member name would break the pairing, and a new attribute
  // name the configurations that read it.
  Attr<int64_t> StickinessBonusConstant;
  Attr<int64_t> StickinessBonusPercentage;
  Attr<int64_t> StaticTTL;
  Attr<int64_t> WeightedHashBitsForIPv4;
  Attr<int64_t> WeightedHashBitsForIPv6;
  Attr<double> HealthMax;
  Attr<double> HealthMultiplier;
  Attr<double> HealthThreshold;
  // `ResourceFields` has a member and an attribute of the same names, but they are separate values
  // with separate descriptions, so an edit of one does not reach the other.
  Attr<double> LoadImbalancePercentage;
  Attr<double> MinLiveFraction;
  Attr<double> UnreachableThreshold;
  Attr<bool> BalanceByDownloadScore;
  Attr<bool> VexelDemandReporting;
  Attr<bool> UseComputedTargets;
  // Spelled `Ipv6`, unlike the `IPv6` of the hash-bit members. Its row has no third argument, so
  // the member's spelling picks the client's field and cannot be evened out here alone.
  Attr<bool> Ipv6;
  // This and the next three members are sets, whose elements have no position: a reader picks a
  // target or a test by its content, such as its name, and not by an index.
  Set<LinkModel> Links;
  Set<StaticRRSetModel> StaticRRSets;
  Set<TrafficTargetModel> TrafficTargets;
  Set<LivenessTestModel> LivenessTests;

  ATTRIBUTES(
      ATTRIBUTE(BackupCName, "backup_cname").Computed().Description(about::property::kBackupCName),
      ATTRIBUTE(BackupIp, "backup_ip").Computed().Description(about::property::kBackupIp),
      ATTRIBUTE(CName, "cname").Computed().Description(about::property::kCName),
      ATTRIBUTE(Comments, "comments").Computed().Description(about::property::kComments),
      ATTRIBUTE(HandoutMode, "handout_mode").Computed().Description(about::property::kHandoutMode),
      ATTRIBUTE(LastModified, "last_modified").Computed().Description("ISO 8601 time of the property's last change"),
      ATTRIBUTE(MapName, "map_name").Computed().Description(about::property::kMapName),
      ATTRIBUTE(Name, "name").Computed().Description(about::property::kName),
      ATTRIBUTE(ScoreAggregationType, "score_aggregation_type")
          .Computed()
          .Description(about::property::kScoreAggregationType),
      ATTRIBUTE(Type, "type").Computed().Description(about::property::kType),
      ATTRIBUTE(DynamicTTL, "dynamic_ttl").Computed().Description(about::property::kDynamicTTL),
      ATTRIBUTE(FailoverDelay, "failover_delay").Computed().Description(about::property::kFailoverDelay),
      ATTRIBUTE(FailbackDelay, "failback_delay").Computed().Description(about::property::kFailbackDelay),
      ATTRIBUTE(HandoutLimit, "handout_limit").Computed().Description(about::property::kHandoutLimit),
      ATTRIBUTE(MaxUnreachablePenalty, "max_unreachable_penalty")
          .Computed()
          .Description(about::property::kMaxUnreachablePenalty),
      // INTENDED: the platform's old spelling.
      ATTRIBUTE(StickinessBonusConstant, "stickness_bonus_constant")
          .Computed()
          .Description(about::property::kStickinessBonusConstant),
      ATTRIBUTE(StickinessBonusPercentage, "stickness_bonus_percentage")
          .Computed()
          .Description(about::property::kStickinessBonusPercentage),
      ATTRIBUTE(StaticTTL, "static_ttl").Computed().Description(about::property::kStaticTTL),
      ATTRIBUTE(WeightedHashBitsForIPv4, "weighted_hash_bits_for_ipv4")
          .Computed()
          .Description(about::property::kWeightedHashBitsForIPv4),
      ATTRIBUTE(WeightedHashBitsForIPv6, "weighted_hash_bits_for_ipv6")
          .Computed()
          .Description(about::property::kWeightedHashBitsForIPv6),
      ATTRIBUTE(HealthMax, "health_max").Computed().Description(about::property::kHealthMax),
      ATTRIBUTE(HealthMultiplier, "health_multiplier").Computed().Description(about::property::kHealthMultiplier),
      ATTRIBUTE(HealthThreshold, "health_threshold").Computed().Description(about::property::kHealthThreshold),
      ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage")
          .Computed()
          .Description(about::property::kLoadImbalancePercentage),
      ATTRIBUTE(MinLiveFraction, "min_live_fraction").Computed().Description(about::property::kMinLiveFraction),
      ATTRIBUTE(UnreachableThreshold, "unreachable_threshold")
          .Computed()
          .Description(about::property::kUnreachableThreshold),
      ATTRIBUTE(BalanceByDownloadScore, "balance_by_download_score")
          .Computed()
          .Description(about::property::kBalanceByDownloadScore),
      ATTRIBUTE(VexelDemandReporting, "vexel_demand_reporting")
          .Computed()
          .Description(about::property::kVexelDemandReporting),
      ATTRIBUTE(UseComputedTargets, "use_computed_targets")
          .Computed()
          .Description(about::property::kUseComputedTargets),
      ATTRIBUTE(Ipv6, "ipv6").Computed().Description(about::property::kIpv6),
      BLOCK(Links, "links").Description("Links to the object's API resources"),
      BLOCK(StaticRRSets, "static_rr_sets").Description("The property's static record sets"),
      BLOCK(TrafficTargets, "traffic_targets").Description("The property's traffic targets"),
      BLOCK(LivenessTests, "liveness_tests").Description("The property's liveness tests"));
};

// The same three values as in a resource instance, but with no `Load.` path in the rows, since
// this model stands for the load object itself. The servers are a list here, with no choice of
// `Set`.
struct LoadObjectModel {
  Attr<std::string> LoadObject;
  Attr<int64_t> LoadObjectPort;
  List<std::string> LoadServers;

  ATTRIBUTES(ATTRIBUTE(LoadObject, "load_object").Computed().Description(about::load_object::kPath),
             ATTRIBUTE(LoadObjectPort, "load_object_port").Computed().Description(about::load_object::kPort),
             ATTRIBUTE(LoadServers, "load_servers").Computed().Description(about::load_object::kServers));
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
  // The attribute splits the word that the member keeps whole: `server_monitor_pool`. The member's
  // spelling serves the client record, the attribute's serves configurations.
  Attr<std::string> ServermonitorPool;
  Attr<double> Latitude;
  Attr<double> Longitude;
  // The capital keeps the member clear of the C++ keyword `virtual`; the attribute name is a text
  // and can use the word as it is.
  Attr<bool> Virtual;
  Attr<bool> CloudServerTargeting;
  Attr<bool> CloudServerHostHeaderOverride;
  Set<LinkModel> Links;
  // A set with a plural name, though its block is called `default_load_object`: it holds one
  // element, or none where the datacenter has no load object. Pairing does not fill it, so code
  // that fills this model must set it in a step of its own.
  Set<LoadObjectModel> LoadObjects;

  ATTRIBUTES(
      ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description(about::datacenter::kId),
      ATTRIBUTE(ScorePenalty, "score_penalty").Computed().Description(about::datacenter::kScorePenalty),
      ATTRIBUTE(CloneOf, "clone_of").Computed().Description(about::datacenter::kCloneOf),
      ATTRIBUTE(Nickname, "nickname").Computed().Description(about::datacenter::kNickname),
      ATTRIBUTE(City, "city").Computed().Description(about::datacenter::kCity),
      ATTRIBUTE(StateOrProvince, "state_or_province").Computed().Description(about::datacenter::kStateOrProvince),
      ATTRIBUTE(Country, "country").Computed().Description(about::datacenter::kCountry),
      ATTRIBUTE(Continent, "continent").Computed().Description(about::datacenter::kContinent),
      ATTRIBUTE(ServermonitorPool, "server_monitor_pool").Computed().Description(about::datacenter::kServermonitorPool),
      ATTRIBUTE(Latitude, "latitude").Computed().Description(about::datacenter::kLatitude),
      ATTRIBUTE(Longitude, "longitude").Computed().Description(about::datacenter::kLongitude),
      ATTRIBUTE(Virtual, "virtual").Computed().Description(about::datacenter::kVirtual),
      ATTRIBUTE(CloudServerTargeting, "cloud_server_targeting")
          .Computed()
          .Description(about::datacenter::kCloudServerTargeting),
      ATTRIBUTE(CloudServerHostHeaderOverride, "cloud_server_host_header_override")
          .Computed()
          .Description(about::datacenter::kCloudServerHostHeaderOverride),
      BLOCK(Links, "links").Description("Links to the object's API resources"),
      BLOCK(LoadObjects, "default_load_object").Description(about::datacenter::kDefaultLoadObject));
};

// Kept apart from the assignment models: it has no keys to match, and its rows take the id and the
// nickname directly, not through `Datacenter.`.
struct DefaultDatacenterModel {
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description(about::map::kDefaultDatacenterId),
             ATTRIBUTE(Nickname, "nickname").Computed().Description(about::map::kDefaultNickname));
};

// The assignments of the three kinds of map differ in their keys alone.
struct GeoAssignmentModel {
  Set<std::string> Countries;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  // The record nests the datacenter and the attributes do not: an assignment whose `Datacenter`
  // holds id 3 and nickname "east" shows `datacenter_id = 3` and `nickname = "east"` right beside
  // `countries`. The other two assignment models flatten it in the same way.
  ATTRIBUTES(ATTRIBUTE(Countries, "countries").Computed().Description(about::map::kCountries),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId)
                 .Computed()
                 .Description(about::map::kDatacenterId),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname).Computed().Description(about::map::kNickname));
};

// `Blocks` holds address ranges as texts and is declared with `ATTRIBUTE`; it has nothing to do
// with the `BLOCK` rows, which declare nested models. Texts compare as written, so two spellings
// of one range count as two elements.
struct CidrAssignmentModel {
  Set<std::string> Blocks;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(Blocks, "blocks").Computed().Description(about::map::kBlocks),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId)
                 .Computed()
                 .Description(about::map::kDatacenterId),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname).Computed().Description(about::map::kNickname));
};

// The one assignment whose keys are numbers. AS numbers run to 4294967295, past the 2147483647
// that a signed 32-bit integer holds, so the 64-bit element type is needed.
struct AsAssignmentModel {
  Set<int64_t> AsNumbers;
  Attr<int64_t> DatacenterId;
  Attr<std::string> Nickname;

  ATTRIBUTES(ATTRIBUTE(AsNumbers, "as_numbers").Computed().Description(about::map::kAsNumbers),
             ATTRIBUTE(DatacenterId, "datacenter_id", Datacenter.DatacenterId)
                 .Computed()
                 .Description(about::map::kDatacenterId),
             ATTRIBUTE(Nickname, "nickname", Datacenter.Nickname).Computed().Description(about::map::kNickname));
};

// The shape that the three kinds of map share; the parameter settles only what an assignment looks
// like. A further kind needs an assignment model with its own rows and an alias below, and no
// change here.
template <class AssignmentModel>
struct MapModel {
  Attr<std::string> Name;
  Set<AssignmentModel> Assignments;
  // A single nested object, where `LoadObjects` of a datacenter is a set of at most one. It is
  // declared with `BLOCK` all the same, since its type is a model with rows of its own.
  Attr<DefaultDatacenterModel> DefaultDatacenter;
  Set<LinkModel> Links;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Computed().Description(about::map::kName),
             BLOCK(Assignments, "assignments").Description(about::map::kAssignments),
             BLOCK(DefaultDatacenter, "default_datacenter").Description(about::map::kDefaultDatacenter),
             BLOCK(Links, "links").Description("Links to the object's API resources"));
};

using GeoMapModel = MapModel<GeoAssignmentModel>;
using CidrMapModel = MapModel<CidrAssignmentModel>;
using AsMapModel = MapModel<AsAssignmentModel>;

}  // namespace orbisk::loadsteer_provider
