// What one product adds to the provider. Each has a `Subprovider NewSubprovider()`, and main.cpp lists them.
#pragma once

#include <vector>

#include "apiclient/session/secret_member.h"
#include "toolkit/value/provider.h"

namespace orbisk {

struct Subprovider {
  tf::Types plugin;
  tf::Types framework;

  // The JSON members whose values the HTTP trace masks, in requests and in responses: {{"secret"}, {"password"}}.
  std::vector<session::SecretMember> secrets;
};

}  // namespace orbisk
