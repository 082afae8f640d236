// The activations of includes. One for production that lacks a compliance record is accepted, and then fails its
// validation: it is listed as "FAILED", and reading it gives the report.
#pragma once

#include "tests/support/sandbox/propctl/includes.h"
#include "tests/support/sandbox/propctl/ledger.h"

namespace orbisk::test::delivery {

class IncludeActivations : public Ledger {
 public:
  IncludeActivations(Account& account, Includes& includes);

 private:
  Response Create(const Request& request);
  Response List(const Request& request);
  Response Get(const Request& request);

  Includes& includes_;
};

}  // namespace orbisk::test::delivery
