// What one product adds to the provider, as constant data: each product's `kSubprovider`, which products.cpp lists.
// Naming the types touches none of their code; each is built when Terraform first asks for it.
#pragma once

#include <span>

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

  // The JSON members whose values the HTTP trace masks, in requests and in responses: {{"secret"}, {"password"}}.
  std::span<const session::SecretMember> secrets;
};

}  // namespace orbisk
