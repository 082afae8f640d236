// The settings documents of a security policy, through Terraform: written as typed into the clone under the policy,
// read back whole in one form, kept on their configuration and policy, and only forgotten on destroy.
#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

struct Document {
  std::string type;  // After "orbisk_crawlgate_", which is also the attribute's name.
  std::string path;  // Under the policy.
};

const Document kDocuments[] = {
    {"bot_category_exception", "transactional-endpoints/bot-protection-exceptions"},
    {"bot_management_settings", "bot-management-settings"},
    {"javascript_injection", "javascript-injection"},
};

std::string Config(const std::string& document, const std::string& config = "42",
                   const std::string& policy = "ab12_1") {
  std::string text;
  for (const Document& it : kDocuments) {
    text += fmt::format(R"(
      resource "orbisk_crawlgate_{0}" "it" {{
        config_id          = {1}
        security_policy_id = "{2}"
        {0} = <<-EOT
          {3}
        EOT
      }})",
                        it.type, config, policy, document);
  }
  return text;
}

class CrawlgatePolicySettings : public CrawlgateTest {};

TEST_F(CrawlgatePolicySettings, AreWrittenAsTypedUnderThePolicyAndOnlyForgotten) {
  Apply(Config(R"({ "z": 1.50, "a": "<" })"));
  for (const Document& it : kDocuments) {
    SCOPED_TRACE(it.type);
    EXPECT_EQ(Sent("PUT " + InVersion(6, "security-policies/ab12_1/" + it.path)), R"({"z":1.50,"a":"\u003c"})");
    EXPECT_THAT(State("orbisk_crawlgate_" + it.type + ".it"),
                HasMembers(json{{"id", "42:ab12_1"}, {it.type, R"({"a":"\u003c","z":1.5})"}}));
    Import(Config(R"({ "z": 1.50, "a": "<" })"), "orbisk_crawlgate_" + it.type + ".it", "42:ab12_1");
  }
  EXPECT_EQ(sandbox.Requests(kCloneRequest).size(), 1u);

  EXPECT_THAT(PlanFails(Config("{}", "43", "cd34_2")),
              HasError("2 errors occurred:\n\t* config_id value 43 specified in configuration differs from resource "
                       "ID's value 42\n\t* security_policy_id value cd34_2 specified in configuration differs from "
                       "resource ID's value ab12_1\n\n"));

  sandbox.ClearRequests();
  Apply(Config(R"({ "z": 1.50, "a": "<" })"));
  Destroy();
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(CrawlgatePolicySettings, RefuseAnIDWithoutItsPolicy) {
  EXPECT_THAT(ImportFails(Config("{}"), "orbisk_crawlgate_bot_management_settings.it", "42"),
              HasError("ID '42' incorrectly formatted: should be of form 'configID:securityPolicyID'"));
}

}  // namespace
}  // namespace orbisk::test
