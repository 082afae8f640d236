// The revision of a configuration: a short hash of what the user controls, by which an activation notices a change.
#pragma once

#include <string>

#include "apiclient/tiercache/configuration.h"

namespace orbisk::tiercache_provider {

// Twenty hexadecimal digits. States hold it, so it must never change: not even to take in the traffic type IDs, or to
// disregard the order of the e-mail addresses.
std::string calculateRevision(const tiercache::Configuration& configuration);

}  // namespace orbisk::tiercache_provider
