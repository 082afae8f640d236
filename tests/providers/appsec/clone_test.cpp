// Writes to a configuration whose latest version is live: one clone takes all of them, and every read sees it.
#include "tests/providers/appsec/policies_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class AppsecClone : public AppsecPoliciesTest {
 protected:
  // Text that goes through fmt::format doubles its braces; ConfigurationBlock's part is added
  // outside the call and is not formatted again. The same host names go to the configuration and
  // to the REPLACE resource, so the two do not undo each other's work.
  static std::string Config(const std::string& hostnames, const std::string& policy_name, bool second_target) {
    std::string config = ConfigurationBlock({.hostnames = hostnames}) + fmt::format(R"(
      resource "orbisk_appsec_selected_hostnames" "it" {{
        config_id = orbisk_appsec_configuration.it.config_id
        hostnames = {}
        mode      = "REPLACE"
      }}
      resource "orbisk_appsec_security_policy" "it" {{
        config_id              = orbisk_appsec_configuration.it.config_id
        security_policy_name   = "{}"
        security_policy_prefix = "ab12"
      }})",
                                                                                    hostnames, policy_name);
    // The index gives both the resource name and the path, so a second target is t1 with "/1" and
    // differs from t0 with "/0".
    for (int i = 0; i < (second_target ? 2 : 1); ++i) {
      config += fmt::format(R"(
        resource "orbisk_appsec_match_target" "t{}" {{
          config_id    = orbisk_appsec_configuration.it.config_id
          match_target = jsonencode({{
            type           = "website"
            hostnames      = ["www.example.com"]
            filePaths      = ["/{}"]
            securityPolicy = {{ policyId = orbisk_appsec_security_policy.it.security_policy_id }}
          }})
        }})",
                            i, i);
    }
    return config;
  }
};

TEST_F(AppsecClone, OneCloneTakesEveryWriteToALiveVersion) {
  Apply(Config(R"(["www.example.com", "api.example.com"])", "web", false));
  // From here version 1 may not be written to, so the next apply has to find another version.
  appsec.MakeActive(kFirst, 1, "STAGING");

  // Leaves just the second apply to be counted.
  sandbox.ClearRequests();
  Apply(Config(R"(["www.example.com"])", "renamed", true));
  EXPECT_EQ(sandbox.Requests("POST /appsec/v1/configs/12345/versions").size(), 1);
  for (const Request& write : sandbox.Writes()) {
    // Two writes name no version: the clone request itself and the update of the configuration's
    // own name and description.
    if (write.Target != "/appsec/v1/configs/12345/versions" && write.Target != "/appsec/v1/configs/12345") {
      EXPECT_THAT(write.Target, testing::StartsWith("/appsec/v1/configs/12345/versions/2/"));
    }
  }
  EXPECT_THAT(appsec.Hostnames(kFirst, 2), ElementsAre("www.example.com"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), UnorderedElementsAre("www.example.com", "api.example.com"));
  const json& policies_of_2 = policies.Policies(kFirst, 2);
  // begin() below needs an element, hence the assertion that ends the test.
  ASSERT_EQ(policies_of_2.size(), 1);
  EXPECT_EQ(policies_of_2.begin().value()["policyName"], "renamed");
  // One target came along with the clone and one was added to it; version 1 keeps its single one.
  EXPECT_EQ(policies.Targets(kFirst, 2).size(), 2);
  EXPECT_EQ(policies.Targets(kFirst, 1).size(), 1);
}

}  // namespace
}  // namespace orbisk::test
