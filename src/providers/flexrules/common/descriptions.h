// The descriptions that the load-balancer configuration resource, its data source and its activation share.
#pragma once

#include <string_view>

namespace orbisk::flexrules_provider {

inline constexpr char kOriginIDDescription[] = "The conditional origin’s unique identifier";
inline constexpr char kBalancingTypeDescription[] =
    "The type of load balancing being performed. Options include WEIGHTED and PERFORMANCE";
inline constexpr char kLivenessSettingsDescription[] =
    "The liveness settings are used to determine the health of each load balanced data center defined in the data "
    "center list";

inline constexpr char kLatitudeDescription[] =
    "The latitude value for the data center. This member supports six decimal places of precision.";
inline constexpr char kLongitudeDescription[] =
    "The longitude value for the data center. This member supports six decimal places of precision.";
inline constexpr char kContinentDescription[] = "The continent on which the data center is located";
inline constexpr char kCountryDescription[] = "The country in which the data center is located";
inline constexpr char kDataCenterOriginDescription[] =
    "The ID of an origin that represents the data center. The conditional origin, which is defined in the Property "
    "Console API, must have an originType of either CUSTOMER or STOW_RIN";
inline constexpr char kPercentDescription[] =
    "The percent of traffic that is sent to the data center. The total for all data centers must equal 100%.";
inline constexpr char kCloudServiceDescription[] = "Describes if this datacenter is a cloud service";
inline constexpr char kHostHeaderOverrideDescription[] = "Describes if cloud server host header is overridden";
inline constexpr char kLivenessHostsDescription[] = "An array of origin servers used to poll the data center";
inline constexpr char kHostnameDescription[] =
    "This should match the 'hostname' value defined for this datacenter in Property Console";
inline constexpr char kStateDescription[] = "The state, province, or region where the data center is located";
inline constexpr char kCityDescription[] = "The city in which the data center is located.";

inline constexpr char kPortDescription[] =
    "The port for the test object. The default port is 80, which is standard for HTTP. Enter 443 if you are using "
    "HTTPS.";
inline constexpr char kProtocolDescription[] = "The protocol or scheme for the database, either HTTP or HTTPS.";
inline constexpr char kPathDescription[] =
    "The path to the test object used for liveness testing. The function of the test object is to help determine "
    "whether the data center is functioning.";
inline constexpr char kHostHeaderDescription[] = "The Host header for the liveness HTTP request";
inline constexpr char kAdditionalHeadersDescription[] =
    "Maps additional case-insensitive HTTP header names included to the liveness testing requests";
inline constexpr char kIntervalDescription[] =
    "Describes how often the liveness test will be performed. Optional defaults to 60 seconds, minimum is 10 seconds.";
inline constexpr char kTimeoutDescription[] =
    "The number of seconds the system waits before failing the liveness test. The default is 25 seconds.";
inline constexpr char kPeerVerificationDescription[] =
    "Describes whether or not to validate the origin certificate for an HTTPS request";
inline constexpr char kRequestStringDescription[] = "The request which will be used for TCP(S) tests";
inline constexpr char kResponseStringDescription[] = "The response which will be used for TCP(S) tests";
inline constexpr char kStatus3xxDescription[] =
    "Fails the liveness test when the request returns a 3xx (redirection) status code";
inline constexpr char kStatus4xxDescription[] =
    "Fails the liveness test when the request returns a 4xx (client error) status code";
inline constexpr char kStatus5xxDescription[] =
    "Fails the liveness test when the request returns a 5xx (server error) status code";

}  // namespace orbisk::flexrules_provider
