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

  delivery::Account account;
  delivery::CPCodes cp_codes;
  delivery::EdgeHostnames edge_hostnames;
  delivery::Properties properties{account, edge_hostnames};
  delivery::Activations activations{account, properties};
  delivery::Includes includes{account, properties};
  delivery::IncludeActivations include_activations{account, includes};
};

}  // namespace orbisk::test
