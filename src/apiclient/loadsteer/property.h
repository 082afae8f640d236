// Properties: the steered host names of a domain, with their targets, static record sets and liveness tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/loadsteer/status.h"

namespace orbisk::loadsteer {

struct TrafficTarget {
  int DatacenterId = 0;
  bool Enabled = false;
  double Weight = 0;
  std::optional<std::vector<std::string>> Servers;
  std::string Name;
  std::string HandoutCName;

  FIELDS(FIELD(DatacenterId, "datacenterId"), FIELD(Enabled, "enabled"), FIELD(Weight, "weight").OmitEmpty(),
         FIELD(Servers, "servers").OmitBlank(), FIELD(Name, "name").OmitEmpty(),
         FIELD(HandoutCName, "handoutCName").OmitEmpty());
};

struct StaticRRSet {
  std::string Type;
  int TTL = 0;
  std::optional<std::vector<std::string>> Rdata;

  FIELDS(FIELD(Type, "type"), FIELD(TTL, "ttl"), FIELD(Rdata, "rdata"));
};

struct HttpHeader {
  std::string Name;
  std::string Value;

  FIELDS(FIELD(Name, "name"), FIELD(Value, "value"));
};

// One probe of the property's servers. The password and the client key are secrets of the probed servers.
struct LivenessTest {
  std::string Name;
  double ErrorPenalty = 0;
  bool PeerCertificateVerification = false;
  int TestInterval = 0;
  std::string TestObject;
  std::vector<Link> Links;
  std::string RequestString;
  std::string ResponseString;
  bool HttpError3xx = false;
  bool HttpError4xx = false;
  bool HttpError5xx = false;
  bool Disabled = false;
  std::string TestObjectProtocol;
  std::string TestObjectPassword;
  int TestObjectPort = 0;
  std::string SslClientPrivateKey;
  std::string SslClientCertificate;
  bool DisableNonstandardPortWarning = false;
  std::vector<HttpHeader> HttpHeaders;
  std::string TestObjectUsername;
  float TestTimeout = 0;
  double TimeoutPenalty = 0;
  bool AnswersRequired = false;
  std::string ResourceType;
  bool RecursionRequested = false;

  FIELDS(FIELD(Name, "name"), FIELD(ErrorPenalty, "errorPenalty").OmitEmpty(),
         FIELD(PeerCertificateVerification, "peerCertificateVerification"),
         FIELD(TestInterval, "testInterval").OmitEmpty(), FIELD(TestObject, "testObject").OmitEmpty(),
         FIELD(Links, "links").OmitEmpty(), FIELD(RequestString, "requestString").OmitEmpty(),
         FIELD(ResponseString, "responseString").OmitEmpty(), FIELD(HttpError3xx, "httpError3xx"),
         FIELD(HttpError4xx, "httpError4xx"), FIELD(HttpError5xx, "httpError5xx"), FIELD(Disabled, "disabled"),
         FIELD(TestObjectProtocol, "testObjectProtocol").OmitEmpty(),
         FIELD(TestObjectPassword, "testObjectPassword").OmitEmpty().Secret(),
         FIELD(TestObjectPort, "testObjectPort").OmitEmpty(),
         FIELD(SslClientPrivateKey, "sslClientPrivateKey").OmitEmpty().Secret(),
         FIELD(SslClientCertificate, "sslClientCertificate").OmitEmpty(),
         FIELD(DisableNonstandardPortWarning, "disableNonstandardPortWarning"),
         FIELD(HttpHeaders, "httpHeaders").OmitEmpty(), FIELD(TestObjectUsername, "testObjectUsername").OmitEmpty(),
         FIELD(TestTimeout, "testTimeout").OmitEmpty(), FIELD(TimeoutPenalty, "timeoutPenalty").OmitEmpty(),
         FIELD(AnswersRequired, "answersRequired"), FIELD(ResourceType, "resourceType").OmitEmpty(),
         FIELD(RecursionRequested, "recursionRequested"));

  // Not added to the test.
  static HttpHeader NewHttpHeader() { return {}; }
};

struct Property {
  std::string Name;
  std::string Type;
  bool Ipv6 = false;
  std::string ScoreAggregationType;
  int StickinessBonusPercentage = 0;
  int StickinessBonusConstant = 0;
  double HealthThreshold = 0;
  bool UseComputedTargets = false;
  std::string BackupIp;
  bool BalanceByDownloadScore = false;
  int StaticTTL = 0;
  std::vector<StaticRRSet> StaticRRSets;
  std::string LastModified;
  double UnreachableThreshold = 0;
  double MinLiveFraction = 0;
  double HealthMultiplier = 0;
  int DynamicTTL = 0;
  int MaxUnreachablePenalty = 0;
  std::string MapName;
  int HandoutLimit = 0;
  std::string HandoutMode;
  int FailoverDelay = 0;
  std::string BackupCName;
  int FailbackDelay = 0;
  double LoadImbalancePercentage = 0;
  double HealthMax = 0;
  bool VexelDemandReporting = false;
  std::string Comments;
  std::string CName;
  int WeightedHashBitsForIPv4 = 0;
  int WeightedHashBitsForIPv6 = 0;
  std::vector<TrafficTarget> TrafficTargets;
  std::vector<Link> Links;
  std::vector<LivenessTest> LivenessTests;

  FIELDS(FIELD(Name, "name"), FIELD(Type, "type"), FIELD(Ipv6, "ipv6"),
         FIELD(ScoreAggregationType, "scoreAggregationType"),
         FIELD(StickinessBonusPercentage, "stickinessBonusPercentage").OmitEmpty(),
         FIELD(StickinessBonusConstant, "stickinessBonusConstant").OmitEmpty(),
         FIELD(HealthThreshold, "healthThreshold").OmitEmpty(), FIELD(UseComputedTargets, "useComputedTargets"),
         FIELD(BackupIp, "backupIp").OmitEmpty(), FIELD(BalanceByDownloadScore, "balanceByDownloadScore"),
         FIELD(StaticTTL, "staticTTL").OmitEmpty(), FIELD(StaticRRSets, "staticRRSets").OmitEmpty(),
         FIELD(LastModified, "lastModified"), FIELD(UnreachableThreshold, "unreachableThreshold").OmitEmpty(),
         FIELD(MinLiveFraction, "minLiveFraction").OmitEmpty(), FIELD(HealthMultiplier, "healthMultiplier").OmitEmpty(),
         FIELD(DynamicTTL, "dynamicTTL").OmitEmpty(), FIELD(MaxUnreachablePenalty, "maxUnreachablePenalty").OmitEmpty(),
         FIELD(MapName, "mapName").OmitEmpty(), FIELD(HandoutLimit, "handoutLimit"), FIELD(HandoutMode, "handoutMode"),
         FIELD(FailoverDelay, "failoverDelay").OmitEmpty(), FIELD(BackupCName, "backupCName").OmitEmpty(),
         FIELD(FailbackDelay, "failbackDelay").OmitEmpty(),
         FIELD(LoadImbalancePercentage, "loadImbalancePercentage").OmitEmpty(),
         FIELD(HealthMax, "healthMax").OmitEmpty(), FIELD(VexelDemandReporting, "vexelDemandReporting"),
         FIELD(Comments, "comments").OmitEmpty(), FIELD(CName, "cname").OmitEmpty(),
         FIELD(WeightedHashBitsForIPv4, "weightedHashBitsForIPv4").OmitEmpty(),
         FIELD(WeightedHashBitsForIPv6, "weightedHashBitsForIPv6").OmitEmpty(),
         FIELD(TrafficTargets, "trafficTargets").OmitEmpty(), FIELD(Links, "links").OmitEmpty(),
         FIELD(LivenessTests, "livenessTests").OmitEmpty());
};

using PropertyResponse = Written<Property>;

// Whether the record can be written.
Status Validate(const Property& property);

}  // namespace orbisk::loadsteer
