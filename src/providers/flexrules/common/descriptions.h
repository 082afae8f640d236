// What the attributes of policies, their activations and load-balancer configurations mean, said once for the
// resources and the data sources that share them.
#pragma once

namespace orbisk::flexrules_provider::about {

// Being inline, each text is one object across the source files that include this header, and it
// lives as long as the program, so a pointer to it stays valid.
inline constexpr char kDataSourceID[] = "ID of the data source.";

// Of load-balancer configurations, their data centers and their liveness tests.
inline constexpr char kConfigurationVersion[] = "The load balancer configuration version";
// Serves the `description` row of the data source but the `origin_description` row of the
// resource, whose own `description` has another text. A new wording must suit both.
inline constexpr char kConfigurationDescription[] = "The load balancer configuration description";
// The `warnings` rows hold JSON as one string. Without warnings the data source gives "null" and
// the resource an empty string.
inline constexpr char kActivationWarnings[] = "Describes warnings during activation of load balancer configuration";
inline constexpr char kDataCenters[] = "The datacenters of the load balancer configuration version";
inline constexpr char kOriginID[] = "The conditional origin’s unique identifier";
// The resource's validator takes exactly these two words, so a change to the options belongs in
// both places.
inline constexpr char kBalancingType[] =
    "The type of load balancing being performed. Options include WEIGHTED and PERFORMANCE";
// The resource takes at most one block of these settings, although the row is a list.
inline constexpr char kLivenessSettings[] =
    "The liveness settings are used to determine the health of each load balanced data center defined in the data "
    "center list";

inline constexpr char kLatitude[] =
    "The latitude value for the data center. This member supports six decimal places of precision.";
inline constexpr char kLongitude[] =
    "The longitude value for the data center. This member supports six decimal places of precision.";
// The resource accepts the seven codes AF, AS, EU, NA, OC, OT and SA.
inline constexpr char kContinent[] = "The continent on which the data center is located";
// The resource checks an upper-cased copy, so "us" passes as well as "US". An empty string passes
// too.
inline constexpr char kCountry[] = "The country in which the data center is located";
// The resource checks the total at plan: 60 and 40 pass, while 60 and 30 are refused with a total
// of 90.
inline constexpr char kPercent[] =
    "The percent of traffic that is sent to the data center. The total for all data centers must equal 100%.";
inline constexpr char kCloudService[] = "Describes if this datacenter is a cloud service";
inline constexpr char kHostHeaderOverride[] = "Describes if cloud server host header is overridden";
// When liveness hosts are given, the resource looks for a listed origin with both this hostname
// and the center's origin ID.
inline constexpr char kHostname[] =
    "This should match the 'hostname' value defined for this datacenter in Property Console";
// Optional on the platform's record: the resource drops an empty value before sending, and the
// data source shows a missing one as an empty string.
inline constexpr char kState[] = "The state, province, or region where the data center is located";
inline constexpr char kCity[] = "The city in which the data center is located.";

inline constexpr char kPort[] =
    "The port for the test object. The default port is 80, which is standard for HTTP. Enter 443 if you are using "
    "HTTPS.";
inline constexpr char kProtocol[] = "The protocol or scheme for the database: HTTP, HTTPS, TCP or TCPS.";
inline constexpr char kPath[] =
    "The path to the test object used for liveness testing. The function of the test object is to help determine "
    "whether the data center is functioning.";
inline constexpr char kHostHeader[] = "The Host header for the liveness HTTP request";
inline constexpr char kAdditionalHeaders[] =
    "Maps additional case-insensitive HTTP header names included to the liveness testing requests";
inline constexpr char kInterval[] =
    "Describes how often the liveness test will be performed. Optional defaults to 60 seconds, minimum is 10 seconds.";
inline constexpr char kTimeout[] =
    "The number of seconds the system waits before failing the liveness test. The default is 25 seconds.";
// The resource sends false unless the configuration says otherwise.
inline constexpr char kPeerVerification[] =
    "Describes whether or not to validate the origin certificate for an HTTPS request";
inline constexpr char kRequestString[] = "The request which will be used for TCP(S) tests";
inline constexpr char kResponseString[] = "The response which will be used for TCP(S) tests";

// Of policies and their activations.
inline constexpr char kAPIVersion[] = "The specific version of this API";
inline constexpr char kPolicyVersion[] = "The version number of the policy";
inline constexpr char kPolicyGroupID[] =
    "Defines the group association for the policy. You must have edit privileges for the group";
inline constexpr char kPolicyName[] = "The name of the policy. The name must be unique";
inline constexpr char kPolicyDescription[] = "The description of this specific policy";
inline constexpr char kPolicyRules[] = "A JSON structure that defines the rules for this policy";
inline constexpr char kPolicyWarnings[] = "A JSON encoded list of warnings";
inline constexpr char kVersionNumber[] = "The number of the policy version.";

// Of the match rules.
inline constexpr char kMatchURL[] =
    "If using a URL match, this property is the URL that the Flexrule uses to match the incoming request";
inline constexpr char kMatchesAlways[] =
    "Is used in some flexrules to support default rules (rule that is always matched)";
// Adjacent literals are joined without a separator, so the blank before a closing quote keeps two
// words apart. It must survive any rewrapping.
inline constexpr char kForwardSettings[] =
    "This property defines data used to construct a new request URL if all conditions are met. If all of the "
    "conditions you set are true, then the Edge Server returns an HTTP response from the rewritten URL";
inline constexpr char kForwardOriginID[] = "The ID of the Conditional Origin requests are forwarded to";
inline constexpr char kIncomingQueryString[] =
    "If set to true, the Flexrule includes the query string from the request in the rewritten or forwarded URL";
inline constexpr char kSimpleValues[] =
    "The value attributes in the incoming request to match on (use only with simple type)";

}  // namespace orbisk::flexrules_provider::about
