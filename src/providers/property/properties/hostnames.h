// A property version's hostnames, as Terraform sees them.
#pragma once

#include <vector>

#include "apiclient/propctl/hostname.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::property_provider {

enum class Hostnames { kConfigured, kShown };

// A hostname of a property, as configured in orbisk_property or shown by orbisk_property_hostnames. Its rows write a
// hostname record's block.
plugin::Block HostnameBlock(Hostnames use);

// What is sent of the configured blocks.
std::vector<propctl::Hostname> expandHostnames(const tf::Value& blocks);

}  // namespace orbisk::property_provider
