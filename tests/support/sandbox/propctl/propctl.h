// The platform's delivery-configuration service. Each member holds the state of one family and adds its routes.
#pragma once

#include "tests/support/sandbox/propctl/account.h"
#include "tests/support/sandbox/propctl/activations.h"
#include "tests/support/sandbox/propctl/cp_codes.h"
#include "tests/support/sandbox/propctl/edge_hostnames.h"
#include "tests/support/sandbox/propctl/include_activations.h"
#include "tests/support/sandbox/propctl/includes.h"
#include "tests/support/sandbox/propctl/properties.h"

namespace orbisk::test {

struct Propctl {
  explicit Propctl(Sandbox& sandbox) : account(sandbox), cp_codes(sandbox, account), edge_hostnames(sandbox, account) {}

  // What the examples of examples/ name and do not create, all of contract ctr_1-ABC and its group grp_12345, "Web",
  // which takes the place of grp_10 above grp_20: the CP code cpc_123456, "www.example.com"; the edge hostname
  // ehn_123456, shop.example.com.edge.orbisk.example; the property prp_12345, "shop.example.com", whose version 2 is
  // active on both networks and uses the include inc_200, "caching", of common settings, as version 3 does; and that
  // include, whose version 1 is active on both networks. Every activation is done by its first read.
  void AddWhatTheExamplesName();

  delivery::Account account;
  delivery::CPCodes cp_codes;
  delivery::EdgeHostnames edge_hostnames;
  delivery::Properties properties{account, edge_hostnames};
  delivery::Activations activations{account, properties};
  delivery::Includes includes{account, properties};
  delivery::IncludeActivations include_activations{account, includes};
};

}  // namespace orbisk::test
