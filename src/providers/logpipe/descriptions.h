// What the attributes of this product's types mean, said once for the resources and the data sources that share them.
#pragma once

namespace orbisk::logpipe_provider::about {

inline constexpr char kStreamID[] = "Identifies the stream";
inline constexpr char kGroupID[] = "Identifies the group where the stream is created.";
inline constexpr char kModifiedBy[] = "The username who activated or deactivated the stream";
inline constexpr char kModifiedDate[] = "The date and time when activation status was modified";
inline constexpr char kConnectorName[] = "The name of the connector.";

}  // namespace orbisk::logpipe_provider::about
