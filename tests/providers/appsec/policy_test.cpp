// Security policies of the three kinds, through Terraform.
#include "tests/providers/appsec/policies_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the resources for a security policy, a policy with default protections and a policy's new
// name through apply, import, plan and destroy, and checks the requests sent, the state and the
// policies the sandbox holds. The tests share one configuration text with four resources, and
// change it by its two parameters or by replacing text in it. Requests of the first apply are
// cleared before a second step whose writes are to be counted. Some tests mark the latest version
// as live, after which a write first has to clone it.
class AppsecPolicy : public AppsecPoliciesTest {
 protected:
  // A plain policy, its copy, one with default protections, and a new name for one made elsewhere.
  static std::string Policies(const std::string& plain_name = "plain", const std::string& more = "") {
    // Doubled braces are literal ones for fmt; the two single pairs take the name and the extra
    // attributes, both in the plain policy only. The copy refers to the plain policy's ID, which
    // makes Terraform create the plain one first.
    return fmt::format(R"(
      resource "orbisk_appsec_security_policy" "plain" {{
        config_id              = 12345
        security_policy_name   = "{}"
        security_policy_prefix = "ab12"
        {}
      }}
      resource "orbisk_appsec_security_policy" "copy" {{
        config_id                      = 12345
        security_policy_name           = "copy"
        security_policy_prefix         = "cd34"
        create_from_security_policy_id = orbisk_appsec_security_policy.plain.security_policy_id
      }}
      resource "orbisk_appsec_security_policy_default_protections" "it" {{
        config_id              = 12345
        security_policy_name   = "protected"
        security_policy_prefix = "ef56"
      }}
      resource "orbisk_appsec_security_policy_rename" "it" {{
        config_id            = 12345
        security_policy_id   = "ab12_67890"
        security_policy_name = "renamed"
      }})",
                       plain_name, more);
  }

  // The configuration must exist before a policy can be added to its version 1. The rename
  // resource and the import test refer to the policy by the ID noted here.
  void SetUp() override {
    appsec.Add("site");
    policies.AddPolicy(kFirst, 1, "made elsewhere");  // ab12_67890
  }
};

// Creates all four resources with default_settings = false on the plain one, then changes its name
// and that flag in a second apply.
TEST_F(AppsecPolicy, EachKindIsCreatedReadAndRenamed) {
  Apply(Policies("plain", "default_settings = false"));
  const json plain = State("orbisk_appsec_security_policy.plain");
  const std::string plain_id = plain["security_policy_id"];
  const std::string copy_id = State("orbisk_appsec_security_policy.copy")["security_policy_id"];
  const std::string protected_id = State("orbisk_appsec_security_policy_default_protections.it")["security_policy_id"];
  // The state holds default_settings as true although the configuration says false and the request
  // checked below sends false.
  EXPECT_THAT(plain, HasMembers(json{
                         {"id", "12345:" + plain_id}, {"security_policy_prefix", "ab12"}, {"default_settings", true}}));
  // Four characters of the prefix and an underscore; the sandbox chooses the rest.
  EXPECT_EQ(plain_id.substr(0, 5), "ab12_");

  // Two requests for three new policies: the one with default protections is not created through
  // this path.
  const auto posts = sandbox.Requests("POST /appsec/v1/configs/12345/versions/1/security-policies");
  ASSERT_EQ(posts.size(), 2);  // The copy waits for its source.
  EXPECT_EQ(json::parse(posts[0].Body),
            json::parse(R"({"policyName": "plain", "policyPrefix": "ab12", "defaultSettings": false})"));
  // The copy sends its configuration, version and source in the body, and no default settings.
  EXPECT_EQ(json::parse(posts[1].Body), (json{{"configId", 12345},
                                              {"version", 1},
                                              {"policyName", "copy"},
                                              {"policyPrefix", "cd34"},
                                              {"createFromSecurityPolicy", plain_id}}));
  // A reference into the sandbox's store, so it also shows the new name after the second apply.
  // That works because version 1 is not live here and is therefore edited in place.
  json& made = policies.Policies(kFirst, 1);
  EXPECT_EQ(made[plain_id]["defaultSettings"], false);
  EXPECT_EQ(made[copy_id]["createdFrom"], plain_id);
  EXPECT_EQ(made[protected_id]["defaultProtections"], true);
  EXPECT_EQ(made["ab12_67890"]["policyName"], "renamed");

  // Only a name is ever sent; the flag counts only at creation.
  sandbox.ClearRequests();
  // Changes both the name and the flag, yet a single PUT is expected. The plain policy keeps its
  // ID, so the copy that refers to it has nothing to change.
  Apply(Policies("replain", "default_settings = true"));
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345/versions/1/security-policies/" + plain_id));
  EXPECT_EQ(made[plain_id]["policyName"], "replain");
}

// Imports the policy that Terraform did not create, then tries IDs that cannot be taken apart.
TEST_F(AppsecPolicy, IsImportedByConfigurationAndPolicy) {
  const std::string plain = R"(
    resource "orbisk_appsec_security_policy" "it" {
      config_id              = 12345
      security_policy_name   = "made elsewhere"
      security_policy_prefix = "ab12"
    })";
  Import(plain, "orbisk_appsec_security_policy.it", "12345:ab12_67890");
  // The configuration says nothing of default_settings; the import sets it to true.
  EXPECT_THAT(State("orbisk_appsec_security_policy.it"),
              HasMembers(R"({"config_id": 12345, "security_policy_id": "ab12_67890", "default_settings": true})"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  struct Case {
    const char* id;
    const char* error;
  };
  // Too few parts, too many parts, a configuration that is no number, and 4294967296, which is
  // 2^32 and so one more than 32 bits can hold.
  for (const Case& bad : {
           Case{"12345", "ID '12345' incorrectly formatted: should be of form 'configID:policyID'"},
           Case{"1:2:3", "ID '1:2:3' incorrectly formatted: should be of form 'configID:policyID'"},
           Case{"x:ab12_1", R"(parsing "x": invalid syntax: The ID should be of the form 'configID:policyID'.)"},
           Case{"4294967296:ab12_1", "parsing \"4294967296\": value out of range: The ID should be of the form"},
       }) {
    EXPECT_THAT(ImportFails(plain, "orbisk_appsec_security_policy.it", bad.id), HasError(bad.error)) << bad.id;
  }
}

// A change that is no new name sends nothing but the clone of a live version; the policy with default protections
// says so, as a failure, in its log.
TEST_F(AppsecPolicy, SendsOnlyANewName) {
  Apply(Policies());
  std::string prefixed = Policies();
  // Six characters, quotes included, are replaced by six. Only the policy with default protections
  // uses this prefix, so the other three resources stay as they were.
  prefixed.replace(prefixed.find(R"("ef56")"), 6, R"("gh78")");
  sandbox.ClearRequests();
  // Set before the apply whose log is examined; the message is logged and does not make the apply
  // fail.
  terraform.Env["TF_LOG"] = "trace";
  const std::string log = ApplyOnly(prefixed).Log;
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_THAT(log, testing::ContainsRegex("\\[ERROR\\] [0-9/]+ [0-9:]+ name in use - please specify a unique "
                                          "security_policy_name that is not used in any version of this security "
                                          "configuration"));
  // The new prefix did not take hold, so the same configuration plans the same update again.
  EXPECT_EQ(Plan(prefixed), (Actions{{"orbisk_appsec_security_policy_default_protections.it", "update"}}));
  // Nothing of the prefix is sent, but an update still writes to a version that may be edited.
  appsec.MakeActive(kFirst, 1, "STAGING");
  sandbox.ClearRequests();
  // The pending update runs once more, now against a live version 1: it makes the clone and then
  // has no name to send.
  ApplyOnly(prefixed);
  EXPECT_THAT(Writes(), ElementsAre("POST /appsec/v1/configs/12345/versions"));

  EXPECT_THAT(ImportFails(Policies(), "orbisk_appsec_security_policy_rename.it", "12345:ab12_67890"),
              HasError("this resource does not support import"));
}

// An empty text is a missing one: the first missing of each kind is told, and nothing is written.
TEST_F(AppsecPolicy, RefusesAMissingNamePrefixOrPolicyInTheirOrder) {
  // The first argument is a suffix of the resource type, so "_rename" gives
  // orbisk_appsec_security_policy_rename. The second is a whole attribute line, because a rename
  // takes a policy's ID where the others take a prefix.
  const auto policy = [](const char* type, const char* name, const char* second, const char* more = "") {
    return fmt::format(R"(
      resource "orbisk_appsec_security_policy{}" "it" {{
        config_id            = 12345
        security_policy_name = "{}"
        {}
        {}
      }})",
                       type, name, second, more);
  };
  constexpr char kSource[] = R"(create_from_security_policy_id = "ab12_67890")";
  struct Case {
    std::string config;
    const char* error;
  };
  // Rows with two empty texts settle the order: the name is told before the prefix, but for a
  // rename the policy's ID is told before the name.
  const Case cases[] = {
      {policy("", "", R"(security_policy_prefix = "")"), "value not found: security_policy_name"},
      {policy("", "new", R"(security_policy_prefix = "")", kSource), "value not found: security_policy_prefix"},
      {policy("_default_protections", "", R"(security_policy_prefix = "")"), "value not found: security_policy_name"},
      {policy("_default_protections", "new", R"(security_policy_prefix = "")"),
       "value not found: security_policy_prefix"},
      {policy("_rename", "", R"(security_policy_id = "")"), "value not found: security_policy_id"},
      {policy("_rename", "", R"(security_policy_id = "ab12_67890")"), "value not found: security_policy_name"},
  };
  for (const Case& it : cases) {
    EXPECT_THAT(ApplyFails(it.config), HasError(it.error)) << it.config;
    // Nothing is cleared between the cases, so a write by any earlier one would show here too.
    EXPECT_THAT(sandbox.Writes(), IsEmpty()) << it.config;
  }
}

TEST_F(AppsecPolicy, RefusesAMoveToAnotherConfiguration) {
  Apply(Policies());
  sandbox.ClearRequests();
  std::string moved = Policies();
  // Only the first match is replaced, which is the plain policy's config_id. The refusal comes
  // with the plan, before anything could be sent.
  moved.replace(moved.find("12345"), 5, "12346");
  EXPECT_THAT(PlanFails(moved),
              HasError("config_id value 12346 specified in configuration differs from resource ID's value 12345"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// Should the platform tell that the latest version is live when a policy goes, the plain policy is only forgotten and
// the one with default protections refuses; neither sends a thing.
TEST_F(AppsecPolicy, OfALiveLatestVersionIsLeft) {
  Apply(Policies());
  // Reports the highest version as both the latest and the one on staging, whatever it is at the
  // time. A clone therefore does not help: version 1 looks live, version 2 is made, and version 2
  // looks live as well, which is why the error names 2.
  sandbox.Route("GET /appsec/v1/configs/12345", [this](const Request&) {
    const Appsec::Configuration& site = appsec.Configurations[kFirst];
    const int latest = site.versions.rbegin()->first;
    return Ok({{"id", kFirst}, {"name", site.name}, {"latestVersion", latest}, {"stagingVersion", latest}});
  });
  sandbox.ClearRequests();
  EXPECT_THAT(DestroyFails(), HasError("latest version 2 is active, DeleteContext is a no-op"));
  // The clone is the only write; no removal follows it.
  EXPECT_THAT(Writes(), ElementsAre("POST /appsec/v1/configs/12345/versions"));
  EXPECT_EQ(State("orbisk_appsec_security_policy.plain"), nullptr);
  EXPECT_NE(State("orbisk_appsec_security_policy_default_protections.it"), nullptr);
  // The three policies created here and the one made elsewhere are all still in the clone.
  EXPECT_EQ(policies.Policies(kFirst, 2).size(), 4);
}

// A destroy while the latest version is live goes to its clone, and the policy leaves that; the rename leaves the
// policy's name.
TEST_F(AppsecPolicy, IsRemovedFromTheVersionThatMayBeEdited) {
  Apply(Policies());
  appsec.MakeActive(kFirst, 1, "STAGING");
  Destroy();
  // The live version keeps its four policies; the removals show in version 2 only.
  EXPECT_THAT(policies.Policies(kFirst, 1).size(), 4);
  const json& left = policies.Policies(kFirst, 2);
  EXPECT_EQ(left.size(), 1);
  EXPECT_EQ(left["ab12_67890"]["policyName"], "renamed");
  // All the removals share one clone.
  EXPECT_EQ(sandbox.Requests("POST /appsec/v1/configs/12345/versions").size(), 1);
}

}  // namespace
}  // namespace orbisk::test
