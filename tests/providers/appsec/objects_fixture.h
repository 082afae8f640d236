// The fixture of the tests of the rate policies, reputation profiles and malware policies, the actions that a policy
// gives them, and a policy's penalty boxes, reputation analysis and slow POST settings. The configuration 12345 has
// one policy, ab12_67890, in its version 1.
#pragma once

#include <string>

#include "tests/providers/appsec/rules_fixture.h"
#include "tests/support/sandbox/appsec/objects.h"

namespace orbisk::test {

inline constexpr char kObjectsPolicyPath[] = "/appsec/v1/configs/12345/versions/1/security-policies/ab12_67890";
inline constexpr char kObjectsVersionPath[] = "/appsec/v1/configs/12345/versions/1";

// A resource or data source of the policy: "$TYPE" "it" with the configuration, the policy and `body`.
inline std::string OfThePolicy(const std::string& kind, const std::string& type, const std::string& body) {
  return Fill(R"(
    $KIND "$TYPE" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      $BODY
    })",
              {{"$KIND", kind}, {"$TYPE", type}, {"$BODY", body}});
}

class AppsecObjectsTest : public AppsecRulesTest {
 protected:
  json& Controls(int version = 1) { return objects.Controls(kFirst, version, kPolicy); }

  AppsecObjects objects{sandbox, appsec, policies};
};

}  // namespace orbisk::test
