// What one product adds to the provider, as constant data: each product's `kSubprovider`, which products.cpp lists.
// Naming the types touches none of their code; each is built when Terraform first asks for it.
#pragma once

#include <span>
#include <string_view>

#include "apiclient/session/secret_member.h"
#include "toolkit/value/provider.h"

namespace orbisk {

struct Listings {
  tf::Listing<tf::ResourceType> resources;
  tf::Listing<tf::DataSourceType> data_sources;
};

struct Subprovider {
  Listings plugin;
  Listings framework;

  // The resource types whose destroy reads the platform first, as their read does, and so fails as long as the
  // platform fails to answer that read: what gets past such a failed read says so (core/failed_read.h).
  std::span<const std::string_view> destroys_that_read;

  // The JSON members whose values the HTTP trace masks, in requests and in responses: {{"secret"}, {"password"}}.
  std::span<const session::SecretMember> secrets;
};

}  // namespace orbisk
