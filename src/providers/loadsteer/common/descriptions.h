// What the attributes of traffic steering mean, said once for the resources that write an object and the data sources
// that read it. A resource may add what only a writer needs: a form, a default, a condition.
#pragma once

namespace orbisk::loadsteer_provider::about {

// Stands outside the nested namespaces because it describes how a write behaves and not an
// attribute of a stored object. The default is spelled out in the text, so it has to change
// together with the code that applies it. Being inline constexpr, each text is one array shared by
// all that include it.
inline constexpr char kWaitOnComplete[] =
    "Whether each write waits until the domain's change has reached the platform's servers; default true";

// What the data sources take and give besides the objects' attributes.
namespace data_source {
// The full stop belongs to the text, as it does in resource::kInternal; the other texts here end
// without one.
inline constexpr char kID[] = "Identifier of the data source.";
inline constexpr char kDomain[] = "The name of the domain";
inline constexpr char kDatacenterNumber[] = "The datacenter's number";
inline constexpr char kDomainLastModified[] = "ISO 8601 time of the domain's last change";
}  // namespace data_source

namespace domain {
// The full name, such as `example.com`, whereas property::kName is relative to the domain, such as
// `www`.
inline constexpr char kName[] = "The full domain name";
// Four namespaces have a kType, each with another meaning: here the domain's, elsewhere a way of
// steering, a record type and a kind of load object. The namespace must be named to get the right
// one.
inline constexpr char kType[] = "The type of the domain";
inline constexpr char kComment[] = "The note given with the last change";
inline constexpr char kEmailNotificationList[] = "The e-mail addresses told of changes to the domain";
// The certificate and the key below serve as a pair, as a TLS client must prove that it holds the
// key of the certificate it presents. The texts for a single test's own pair are in liveness_test.
inline constexpr char kDefaultSslClientCertificate[] =
    "The default Base64 client certificate of the domain's liveness tests";
inline constexpr char kDefaultSslClientPrivateKey[] = "The default Base64 private key of the domain's liveness tests";
inline constexpr char kRoundRobinPrefix[] = "The prefix of the domain's round-robin names";
inline constexpr char kServermonitorPool[] = "The domain's default pool of server monitors";
// The domain's default beside liveness_test::kErrorPenalty, as kDefaultTimeoutPenalty is beside
// kTimeoutPenalty. A change of meaning in one text needs the same change in its partner.
inline constexpr char kDefaultErrorPenalty[] = "The default penalty for a failed liveness test";
inline constexpr char kDefaultMaxUnreachablePenalty[] = "The default largest penalty for an unreachable datacenter";
inline constexpr char kDefaultTimeoutPenalty[] = "The default penalty for a liveness test that times out";
inline constexpr char kMapUpdateInterval[] = "Seconds between two updates of the domain's maps";
inline constexpr char kMaxProperties[] = "The largest number of properties that the domain may hold";
inline constexpr char kMaxResources[] = "The largest number of resources that the domain may hold";
// Forms a range with kMinTTL for the TTLs of the properties: with 30 and 3600 as the two limits,
// 60 fits and 10 does not.
inline constexpr char kMaxTTL[] = "The largest TTL that a property may have";
// A lower limit, while kMaxTestTimeout is an upper one. With 10 here, a test every 60 seconds fits
// and one every 5 seconds does not.
inline constexpr char kMinTestInterval[] = "The shortest interval that a liveness test may have";
inline constexpr char kMinTTL[] = "The smallest TTL that a property may have";
// This and the three texts after it have partners of nearly the same name in property, where the
// multiplier's effect is told in full.
inline constexpr char kDefaultHealthMax[] = "The default score above which a datacenter counts as down";
inline constexpr char kDefaultHealthMultiplier[] = "The default multiplier of the best score";
inline constexpr char kDefaultHealthThreshold[] = "The default score below which a datacenter always counts as up";
inline constexpr char kDefaultUnreachableThreshold[] =
    "The default score above which a datacenter counts as unreachable";
inline constexpr char kMaxTestTimeout[] = "The longest time-out that a liveness test may have";
// Counts regions, unlike property::kMinLiveFraction, which counts servers. With 0.25 and 8
// regions, 2 must reach the datacenter.
inline constexpr char kMinPingableRegionFraction[] =
    "The fraction of regions that must reach a datacenter for it to count as up";
// In percent, so a tenth is written 10, whereas the attributes called fractions would take 0.1.
inline constexpr char kLoadImbalancePercentage[] = "The domain's default load imbalance, in percent";
// A CNAME answer sends the resolver off to look up another name. Following the chain on the
// platform spares the resolver those further lookups.
inline constexpr char kCnameCoalescingEnabled[] = "Whether CNAME chains within the domain are resolved by the platform";
// A name server ordinarily sees the address of the client's resolver, which may be far from the
// user; this setting concerns the user's own address instead.
inline constexpr char kEndUserMappingEnabled[] = "Whether traffic is steered by the end user's address";
inline constexpr char kLoadFeedback[] = "Whether the domain takes load feedback";
}  // namespace domain

namespace datacenter {
inline constexpr char kId[] = "The ID of the datacenter";
inline constexpr char kNickname[] = "A descriptive label for the datacenter";
// A higher score is worse, as the limits above which a datacenter counts as down show. A penalty
// of 20 turns a score of 30 into 50.
inline constexpr char kScorePenalty[] = "The penalty added to the datacenter's scores";
inline constexpr char kCloneOf[] = "The ID of the datacenter that this one was cloned from";
inline constexpr char kCity[] = "The city in which the datacenter is located";
inline constexpr char kStateOrProvince[] = "The state or province in which the datacenter is located";
// The standard also has three-letter and numeric codes, so the text says which form is meant.
inline constexpr char kCountry[] = "The two-letter ISO 3166 code of the datacenter's country, such as `US`";
// Not a country code, though it looks like one: `NA` is North America here, but Namibia in ISO
// 3166.
inline constexpr char kContinent[] = "The two-letter code of the datacenter's continent, such as `NA`";
// Naming the direction fixes the sign: places south of the equator are negative.
inline constexpr char kLatitude[] = "The latitude of the datacenter, in degrees north, such as `42.36`";
// East is positive, so the example with its minus lies west of Greenwich.
inline constexpr char kLongitude[] = "The longitude of the datacenter, in degrees east, such as `-71.06`";
// The datacenter's own pool; domain::kServermonitorPool describes the default for the whole
// domain.
inline constexpr char kServermonitorPool[] = "The pool of server monitors that run the datacenter's liveness tests";
inline constexpr char kVirtual[] = "Whether the datacenter is virtual rather than physical";
inline constexpr char kCloudServerTargeting[] = "Whether load balancing targets cloud servers";
inline constexpr char kCloudServerHostHeaderOverride[] = "Whether the host header is overridden for cloud servers";
// Describes the block as a whole. Its parts have their texts in load_object, and
// resource::kUseDefaultLoadObject refers to this same object.
inline constexpr char kDefaultLoadObject[] = "Where the datacenter's load is read";
}  // namespace datacenter

namespace load_object {
// Path, port and servers together say where a load is fetched: `/load` on port `80` of each server
// listed.
inline constexpr char kPath[] = "The path of the load object, such as `/load`";
inline constexpr char kPort[] = "The port on which the load object is served, such as `80`";
inline constexpr char kServers[] = "The servers that serve the load object";
}  // namespace load_object

namespace link {
// The relation is a short word in the usual manner of web links, such as `self` for the object's
// own address.
inline constexpr char kRel[] = "How the link relates to the object";
inline constexpr char kHref[] = "Where the link points";
}  // namespace link

namespace property {
inline constexpr char kName[] = "The name of the property within its domain, such as `www`";
inline constexpr char kType[] = "How the property steers traffic, such as `weighted`";
// For the case where no target is left; kCName below is the name used in ordinary steering.
inline constexpr char kBackupCName[] = "The host name handed out when every target is down";
// The example comes from a block reserved for documentation, so it belongs to no real host. New
// examples should keep to such blocks.
inline constexpr char kBackupIp[] = "The address handed out when every target is down, such as `192.0.2.10`";
inline constexpr char kCName[] = "The host name that the property's traffic is steered to";
inline constexpr char kComments[] = "Notes on the property";
inline constexpr char kHandoutMode[] = "How the addresses of a target are handed out, such as `normal`";
inline constexpr char kMapName[] = "The geographic or CIDR map that the property uses";
// With scores of 10, 20 and 90 the median is 20, so one bad test hardly counts, where a mean would
// give 40.
inline constexpr char kScoreAggregationType[] = "How the scores of the liveness tests are combined, such as `median`";
// Kept apart from kStaticTTL because these answers change with the targets: a resolver may go on
// using an old answer until its TTL runs out.
inline constexpr char kDynamicTTL[] = "The TTL, in seconds, of the answers that depend on the targets' state";
// Failover is the way out and failback the way home. With 0 and 60, traffic leaves a failed target
// at once but returns only 60 seconds after it recovers, which keeps a flapping target from
// pulling traffic to and fro.
inline constexpr char kFailoverDelay[] = "Seconds to wait before traffic leaves a failed target";
inline constexpr char kFailbackDelay[] = "Seconds to wait before traffic returns to a recovered target";
// With `8`, a target with 12 live addresses hands out 8 of them, and one with 5 hands out all 5.
inline constexpr char kHandoutLimit[] = "The largest number of live addresses handed out in one answer, such as `8`";
inline constexpr char kMaxUnreachablePenalty[] = "The largest penalty for an unreachable datacenter";
// A plain amount, while kStickinessBonusPercentage is relative, so the same figure means different
// things in the two.
inline constexpr char kStickinessBonusConstant[] = "The constant bonus that keeps clients on their datacenter";
inline constexpr char kStickinessBonusPercentage[] = "The bonus, in percent, that keeps clients on their datacenter";
inline constexpr char kStaticTTL[] = "The TTL, in seconds, of the static records";
inline constexpr char kWeightedHashBitsForIPv4[] =
    "The leading bits of a name server's IPv4 address that a weighted-hash property hashes";
// Separate from the IPv4 setting because these addresses have 128 bits, so a sensible count for
// one family is not so for the other.
inline constexpr char kWeightedHashBitsForIPv6[] =
    "The leading bits of a name server's IPv6 address that a weighted-hash property hashes";
inline constexpr char kHealthMax[] = "The score above which a datacenter counts as down";
// With a best score of 20 and a multiplier of 1.5 the limit is 30, so a datacenter scoring 40
// counts as down. The limit moves with the best score, while kHealthMax is a fixed one.
inline constexpr char kHealthMultiplier[] =
    "Multiplies the best score to give the score above which a datacenter counts as down";
// Shields low scores from the multiplier: with a threshold of 50, the 40 that exceeds a limit of
// 30 still counts as up.
inline constexpr char kHealthThreshold[] = "The score below which a datacenter always counts as up";
// Differs from resource::kLoadImbalancePercentage, which speaks only of load above the target.
inline constexpr char kLoadImbalancePercentage[] =
    "How far, in percent, the load may differ from the target before traffic moves";
// With 0.5 and 6 servers, 3 must answer.
inline constexpr char kMinLiveFraction[] =
    "The fraction of a datacenter's servers that must answer for it to count as up";
inline constexpr char kUnreachableThreshold[] = "The score above which a datacenter counts as unreachable";
inline constexpr char kBalanceByDownloadScore[] = "Whether the property balances by download score";
inline constexpr char kVexelDemandReporting[] = "Whether the alternative way of collecting load feedback is on";
inline constexpr char kUseComputedTargets[] = "Whether the platform computes the target load";
// One family or the other, so the property answers with AAAA records or with A records and not
// with both.
inline constexpr char kIpv6[] = "Whether the property hands out IPv6 addresses rather than IPv4 ones";
}  // namespace property

namespace traffic_target {
inline constexpr char kDatacenterId[] = "The ID of the target's datacenter";
inline constexpr char kEnabled[] = "Whether the target receives traffic";
// Only the ratio matters: weights of 3 and 1 give 75 and 25 percent, as 30 and 10 would. They need
// not add up to 100.
inline constexpr char kWeight[] =
    "The share of traffic that the target receives, in proportion to the other targets' weights";
inline constexpr char kHandoutCName[] = "The host name handed out for the target";
inline constexpr char kName[] = "The name of the target";
inline constexpr char kServers[] = "The addresses of the target's servers, such as `192.0.2.1`";
}  // namespace traffic_target

namespace static_rr_set {
inline constexpr char kType[] = "The record type, such as `TXT`";
inline constexpr char kTTL[] = "The TTL of the records, in seconds";
// Two TXT records take two entries, not one joined text.
inline constexpr char kRdata[] = "The records' data, one text for each record";
}  // namespace static_rr_set

namespace liveness_test {
// Being the key, the name tells tests apart, so two tests of one property cannot share it.
inline constexpr char kName[] = "The name of the test, its key within the property";
inline constexpr char kAnswersRequired[] = "Whether a DNS test fails when the answer holds no records";
// True means off, the reverse of traffic_target::kEnabled. The next text, on the warning, is
// worded the same way round.
inline constexpr char kDisabled[] = "Whether the test is turned off";
inline constexpr char kDisableNonstandardPortWarning[] =
    "Whether the warning about a test on a non-standard port is turned off";
// Each class of status has its own flag, so a test can accept a redirect such as 301 and still
// fail on 404 or 503.
inline constexpr char kHttpError3xx[] = "Whether a 3xx answer fails the test";
inline constexpr char kHttpError4xx[] = "Whether a 4xx answer fails the test";
inline constexpr char kHttpError5xx[] = "Whether a 5xx answer fails the test";
inline constexpr char kPeerCertificateVerification[] = "Whether the server's certificate is verified";
inline constexpr char kRecursionRequested[] = "Whether a DNS test asks for recursion";
inline constexpr char kErrorPenalty[] = "The penalty added to a datacenter's score when the test fails";
// The example shows that fractions of a second are meant to be allowed.
inline constexpr char kTestTimeout[] = "Seconds after which the test counts as failed, such as `2.5`";
inline constexpr char kTimeoutPenalty[] = "The penalty added to a datacenter's score when the test times out";
inline constexpr char kTestInterval[] = "Seconds between two runs of the test, such as `60`";
inline constexpr char kTestObjectPort[] = "The port that the test connects to";
inline constexpr char kRequestString[] = "The text that a test sends";
inline constexpr char kResponseString[] = "The text that a test expects in the answer";
// Applies to the DNS tests, where the name asked for is given by kTestObject.
inline constexpr char kResourceType[] = "The record type that a DNS test asks for";
inline constexpr char kTestObject[] = "The path or name that the test asks for, such as `/health`";
inline constexpr char kTestObjectProtocol[] = "The protocol of the test, such as `HTTP`";
inline constexpr char kTestObjectUsername[] = "The user name with which the test logs in";
inline constexpr char kTestObjectPassword[] = "The password with which the test logs in";
inline constexpr char kSslClientCertificate[] = "The Base64 client certificate that the test presents";
inline constexpr char kSslClientPrivateKey[] = "The Base64 private key of the test's client certificate";
inline constexpr char kHttpHeaders[] = "The headers that the test sends";
inline constexpr char kHeaderName[] = "The header's name";
inline constexpr char kHeaderValue[] = "The header's value";
}  // namespace liveness_test

// A load-feedback resource.
namespace resource {
inline constexpr char kName[] = "The name of the resource";
inline constexpr char kAggregationType[] = "How the load reports of the resource's instances are combined";
inline constexpr char kConstrainedProperty[] = "The property that the resource constrains";
inline constexpr char kDescription[] = "A description of the resource";
inline constexpr char kHostHeader[] = "The host header sent when the load object is fetched";
// Marks where the figure starts: with `load=` as the leader, an object that reads `load=42` gives
// 42.
inline constexpr char kLeaderString[] = "The text that precedes the load figure in the load object";
inline constexpr char kType[] = "The kind of load object that the resource reads";
inline constexpr char kInternal[] = "For internal use only.";
// With a target of 200 and 10 percent, the load may rise to 220.
inline constexpr char kLoadImbalancePercentage[] = "How far, in percent, the load may exceed the target";
inline constexpr char kUpperBound[] = "The largest load that the resource accepts";
// Each instance ties the resource to one datacenter, named by kInstanceDatacenterId.
inline constexpr char kInstances[] = "The resource in each datacenter";
inline constexpr char kInstanceDatacenterId[] = "The datacenter of the instance";
inline constexpr char kUseDefaultLoadObject[] = "Whether the instance uses its datacenter's default load object";
}  // namespace resource

// The maps of the three kinds.
namespace map {
inline constexpr char kName[] = "The name of the map";
// Describes the whole block; the two texts after it describe the ID and the label inside it. Every
// client needs some answer, so this catches those outside all assignments.
inline constexpr char kDefaultDatacenter[] = "The datacenter for every client that no assignment names";
inline constexpr char kDefaultDatacenterId[] = "The ID of the datacenter that receives what no assignment names";
inline constexpr char kDefaultNickname[] = "The label of the datacenter that receives what no assignment names";
inline constexpr char kAssignments[] = "Where the map sends each group of clients";
inline constexpr char kDatacenterId[] = "The ID of the datacenter that serves the assignment";
inline constexpr char kNickname[] = "The label of the datacenter that serves the assignment";
// Of this text and the two below, each belongs to one kind of map, while the names, datacenters
// and labels above serve all three.
inline constexpr char kCountries[] = "The two-letter ISO 3166 codes of the countries that the assignment covers";
inline constexpr char kBlocks[] = "The CIDR blocks that the assignment covers";
inline constexpr char kAsNumbers[] = "The autonomous system numbers that the assignment covers";
}  // namespace map

}  // namespace orbisk::loadsteer_provider::about
