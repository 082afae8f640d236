// The fixture of the tests of a policy's protections and of the advanced settings. The configuration 12345 has one
// policy, ab12_67890, in its version 1.
#pragma once

#include <string>
#include <vector>

#include "tests/providers/appsec/rules_fixture.h"
#include "tests/support/sandbox/appsec/protections.h"

namespace orbisk::test {

inline constexpr char kPolicyPath[] = "/appsec/v1/configs/12345/versions/1/security-policies/ab12_67890";
inline constexpr char kVersionPath[] = "/appsec/v1/configs/12345/versions/1";

class AppsecProtectionsTest : public AppsecPoliciesTest {
 protected:
  void SetUp() override {
    appsec.Add("site");
    policies.AddPolicy(kFirst, 1, "web");
  }

  // The body of each request that matches, as JSON.
  std::vector<json> Bodies(std::string_view pattern) const {
    std::vector<json> bodies;
    for (const Request& request : sandbox.Requests(pattern)) bodies.push_back(json::parse(request.Body));
    return bodies;
  }

  AppsecProtections protections{sandbox, appsec, policies};
};

}  // namespace orbisk::test
