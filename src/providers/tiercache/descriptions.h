// What the attributes of this product's types mean, said once for the resources and the data sources that share them.
#pragma once

namespace orbisk::tiercache_provider::about {

inline constexpr char kDataSourceID[] = "ID of the data source.";
inline constexpr char kContractID[] = "Contract ID having Tier Cache entitlement.";
inline constexpr char kContractIDs[] = "List of contract IDs with Tier Cache entitlement.";

// Of configurations.
inline constexpr char kConfigName[] = "Name of the configuration.";
inline constexpr char kRevision[] = "Unique hash value of the configuration.";
inline constexpr char kRetainIdleObjects[] = "Retain idle objects beyond their max idle lifetime.";
inline constexpr char kSamplingFrequency[] =
    "The sampling frequency of requests and forwards for EDGE, MIDGRESS, and ORIGIN beacons.";

// Of locations.
inline constexpr char kLocationID[] = "Unique identifier of the location.";
inline constexpr char kLocationName[] = "Name of the location.";
inline constexpr char kTrafficType[] =
    "Represents the traffic type. LIVE applies to low-latency media traffic, such as live streaming. LIVE_VOD applies "
    "to redundant media traffic, such as video on demand content. WEB_STANDARD_TLS and WEB_ENHANCED_TLS apply to web "
    "content delivered over the platform's standard or enhanced secure network, respectively.";
inline constexpr char kTrafficTypeID[] = "Unique identifier for the location and traffic type combination.";

}  // namespace orbisk::tiercache_provider::about
