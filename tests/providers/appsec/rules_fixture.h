// The fixture of the tests of a policy's firewall: its rules and attack groups, settings, custom denies and custom
// rules. The configuration 12345 has one policy, ab12_67890, in its version 1.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/providers/appsec/policies_fixture.h"
#include "tests/support/sandbox/appsec/rules.h"

namespace orbisk::test {

inline constexpr char kPolicy[] = "ab12_67890";

// The text with each placeholder replaced, as in Fill("id = $ID", {{"$ID", "1"}}).
inline std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [placeholder, value] : values) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

class AppsecRulesTest : public AppsecPoliciesTest {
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

  json& Firewall(int version = 1) { return rules.Firewall(kFirst, version, kPolicy); }

  AppsecRules rules{sandbox, appsec, policies};
};

}  // namespace orbisk::test
