// The fixture of the tests of what a configuration version holds: policies, match targets, hostnames and lists.
#pragma once

#include "tests/providers/appsec/fixture.h"
#include "tests/support/sandbox/appsec/policies.h"

namespace orbisk::test {

class AppsecPoliciesTest : public AppsecTest {
 protected:
  AppsecPolicies policies{sandbox, appsec};
};

}  // namespace orbisk::test
