// A property version's hostnames, as Terraform sees them.
#pragma once

#include <vector>

#include "apiclient/propctl/hostname.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::property_provider {

// The element of a hostname's `cert_status`.
const plugin::Block& certStatusResource();

tf::Value flattenHostnames(const std::vector<propctl::Hostname>& hostnames);

// What is sent of the configured blocks.
std::vector<propctl::Hostname> expandHostnames(const tf::Value& blocks);

}  // namespace orbisk::property_provider
