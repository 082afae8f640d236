// A configuration put live through the activation resource, then edited while it is live, then moved on: the edits
// go to one clone and are read back from it, and the activation of the clone survives refusals, a time-out and a
// Ctrl-C without being sent twice.
#include "tests/providers/appsec/policies_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr char kActivation[] = "orbisk_appsec_activations.it";
constexpr char kSend[] = "POST /appsec/v1/activations";
constexpr char kClone[] = "POST /appsec/v1/configs/12345/versions";

struct Site {
  std::string hostnames = R"(["www.example.com", "api.example.com"])";
  std::string policy_name = "web";
  int targets = 1;
  int live = 1;  // The version that the activation puts live.
  std::string timeouts;
};

std::string Config(const Site& site) {
  std::string config =
      ConfigurationBlock({.hostnames = site.hostnames}) + fmt::format(R"(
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
                                                                      site.hostnames, site.policy_name);
  std::string targets;
  for (int i = 0; i < site.targets; ++i) {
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
    targets += fmt::format("orbisk_appsec_match_target.t{}, ", i);
  }
  return config + fmt::format(R"(
    resource "orbisk_appsec_activations" "it" {{
      config_id           = orbisk_appsec_configuration.it.config_id
      version             = {}
      notification_emails = ["ops@example.com"]
      depends_on          = [{}orbisk_appsec_selected_hostnames.it]
      {}
    }})",
                              site.live, targets, site.timeouts);
}

class AppsecLiveVersion : public AppsecPoliciesTest {
 protected:
  // The activations that the platform took, in order: "ACTIVATE 1 STAGING".
  std::vector<std::string> Taken() const {
    std::vector<std::string> taken;
    for (const auto& [id, activation] : appsec.Activations) {
      taken.push_back(activation["action"].get<std::string>() + " " +
                      activation["activationConfigs"][0]["configVersion"].dump() + " " +
                      activation["network"].get<std::string>());
    }
    return taken;
  }

  // Applies the edits while `live` is active: one clone, `edited`, and nothing of the version before it touched
  // once the clone is made, neither by a write nor by a read-back.
  void ApplyOntoOneClone(const Site& site, int live, int edited) {
    sandbox.ClearRequests();
    Apply(Config(site));
    EXPECT_THAT(sandbox.Requests(kClone), SizeIs(1));
    EXPECT_EQ(appsec.Version(kFirst, edited)["basedOn"], live);
    const std::string before = fmt::format("/appsec/v1/configs/12345/versions/{}", live);
    bool cloned = false;
    for (const Request& request : sandbox.Requests()) {
      cloned = cloned || request.Method + " " + request.Target == kClone;
      if (!cloned) continue;
      EXPECT_THAT(request.Target, testing::Not(testing::StartsWith(before))) << request.Method;
    }
  }
};

TEST_F(AppsecLiveVersion, IsEditedThroughOneCloneWhichIsThenPutLive) {
  Apply(Config({}));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING"));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(1));
  EXPECT_THAT(sandbox.Requests("GET /appsec/v1/activations/500"),
              SizeIs(5));  // Pending at the read-back and the first poll; then the read and the next plan.
  EXPECT_EQ(appsec.Configurations[kFirst].staging, 1);

  // Selected hostnames replaced, the policy renamed and a match target added, in one apply.
  const Site edited = {
      .hostnames = R"(["www.example.com", "shop.example.com"])", .policy_name = "renamed", .targets = 2};
  ApplyOntoOneClone(edited, 1, 2);
  EXPECT_THAT(appsec.Hostnames(kFirst, 2), UnorderedElementsAre("www.example.com", "shop.example.com"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), UnorderedElementsAre("www.example.com", "api.example.com"));
  EXPECT_THAT(State(kConfiguration)["host_names"], UnorderedElementsAre("www.example.com", "shop.example.com"));
  ASSERT_THAT(policies.Policies(kFirst, 2), SizeIs(1));
  EXPECT_EQ(policies.Policies(kFirst, 2).begin().value()["policyName"], "renamed");
  EXPECT_THAT(policies.Targets(kFirst, 2), SizeIs(2));
  EXPECT_THAT(policies.Targets(kFirst, 1), SizeIs(1));
  EXPECT_THAT(Taken(), SizeIs(1));

  // Moved to the clone: refused once for a passing reason, then pending past a time-out, then through a Ctrl-C.
  Site moved = edited;
  moved.live = 2;
  moved.timeouts = R"(timeouts { default = "3m" })";
  sandbox.ClearRequests();
  sandbox.Inject(kSend, Fault::Status(503, "unavailable"));
  appsec.PendingReads = 8;
  EXPECT_THAT(ApplyFails(Config(moved)), HasError("activation context terminated: context deadline exceeded"));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(2));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "version": 1})"));

  constexpr char kPoll[] = "GET /appsec/v1/activations/501";
  sandbox.ClearRequests();
  sandbox.Inject(kPoll, Fault::Stall().Skip(1));  // The first read finds it still under way.
  terraform.Configure(Config(moved));
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(kPoll, 2);
  run.Interrupt();
  EXPECT_THAT(run.Wait(std::chrono::seconds(60)).Diagnostics, HasError("activation context terminated"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "version": 1})"));

  sandbox.ClearFaults();
  Apply(Config(moved));
  EXPECT_THAT(sandbox.Requests(kSend), IsEmpty());
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 2 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501", "version": 2, "status": "ACTIVATED"})"));
  EXPECT_EQ(appsec.Configurations[kFirst].staging, 2);

  // The hostnames alone, while the clone is live: another clone.
  appsec.PendingReads = 2;
  Site hostnames = moved;
  hostnames.hostnames = R"(["shop.example.com"])";
  ApplyOntoOneClone(hostnames, 2, 3);
  EXPECT_THAT(appsec.Hostnames(kFirst, 3), ElementsAre("shop.example.com"));
  EXPECT_THAT(State(kConfiguration)["host_names"], ElementsAre("shop.example.com"));

  // An activation that fails fails the apply, and is planned and sent again.
  Site third = hostnames;
  third.live = 3;
  appsec.Outcome = "FAILED";
  EXPECT_THAT(ApplyFails(Config(third)), HasError("activation 502 ended with status FAILED"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501", "version": 2})"));
  EXPECT_EQ(Plan(Config(third)), (Actions{{kActivation, "update"}}));
  appsec.Outcome = "";
  Apply(Config(third));
  EXPECT_THAT(Taken(),
              ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 2 STAGING", "ACTIVATE 3 STAGING", "ACTIVATE 3 STAGING"));
  EXPECT_EQ(appsec.Configurations[kFirst].staging, 3);

  // Taken off through pending polls; the configuration, once live, stays.
  EXPECT_THAT(DestroyFails(),
              HasError("cannot delete configuration 'site' as version 3 has been active in staging or production"));
  EXPECT_EQ(Taken().back(), "DEACTIVATE 3 STAGING");
  EXPECT_EQ(appsec.Configurations[kFirst].staging, 0);
  EXPECT_TRUE(appsec.Configurations.contains(kFirst));
}

}  // namespace
}  // namespace orbisk::test
