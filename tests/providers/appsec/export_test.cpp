// The export's Terraform blocks and tables, rendered directly over an export record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apiclient/appsec/export.h"
#include "providers/appsec/common/export_writer.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using appsec::ExportSecurityPolicy;
using testing::HasSubstr;
using testing::Not;

// Renders single templates over a record built in memory, with neither Terraform nor the sandbox
// involved, and compares the text. Each test starts from this helper, which fixes the
// configuration id at 12345, the number that opens the import ids expected below, and leaves the
// fields it does not name at their defaults. A test then fills in further sections of the record
// and passes it to `RenderTemplates` with a template's name. In these tests, names ending in ".tf"
// give Terraform blocks and the others give tables.
appsec::GetExportConfigurationResponse Exported(std::vector<ExportSecurityPolicy> policies) {
  return {.ConfigID = 12345, .SecurityPolicies = std::move(policies)};
}

TEST(AppsecExport, WritesABlockAsShown) {
  const auto exported =
      Exported({{.ID = "pol1_60013",
                 .PenaltyBox = appsec::SecurityPoliciesPenaltyBox{.Action = "deny", .PenaltyBoxProtection = true}}});
  // Compared whole, so the blank lines, the indentation and the quotes around "true" are all
  // fixed. The policy's id is part of the label, and the import id joins the configuration and the
  // policy.
  EXPECT_EQ(RenderTemplates("PenaltyBox.tf", exported),
            "\n\n"
            "// terraform import orbisk_appsec_penalty_box.orbisk_appsec_penalty_box_pol1_60013 12345:pol1_60013\n"
            "resource \"orbisk_appsec_penalty_box\" \"orbisk_appsec_penalty_box_pol1_60013\" {\n"
            "  config_id = 12345\n"
            "  security_policy_id = \"pol1_60013\"\n"
            "  penalty_box_protection = \"true\"\n"
            "  penalty_box_action = \"deny\"\n"
            "}\n");
  // A list with nothing to write gives only the leading newline.
  EXPECT_EQ(RenderTemplates("CustomRule.tf", exported), "\n");
}

TEST(AppsecExport, NamesBlocksByTheirIndexAndKeepsNamesApart) {
  // The first block keeps the plain label and the second, at index 1, gets "_1". The import ids
  // use the policies' own ids, whatever the label. An id without an underscore, such as "plain",
  // serves whole as the prefix.
  const auto policies =
      RenderTemplates("SecurityPolicy.tf", Exported({{.ID = "pol1_1", .Name = "one"}, {.ID = "plain", .Name = "two"}}));
  EXPECT_THAT(policies, HasSubstr("orbisk_appsec_security_policy.orbisk_appsec_security_policy 12345:pol1_1\n"));
  EXPECT_THAT(policies, HasSubstr("orbisk_appsec_security_policy.orbisk_appsec_security_policy_1 12345:plain\n"));
  EXPECT_THAT(policies, HasSubstr("  security_policy_prefix = \"plain\"\n  default_settings = true\n"));
  EXPECT_THAT(policies, Not(HasSubstr("security_policy_id")));

  // Two policies that override one endpoint would write two blocks of one name.
  auto constraints = [](std::string action, std::vector<appsec::ExportAction> endpoints) {
    return appsec::APIRequestConstraintsexp{.Action = std::move(action), .APIEndpoints = std::move(endpoints)};
  };
  // Endpoint 7 comes first in a_1 and is labelled "override_7"; endpoint 8, at index 1, becomes
  // "override_8_1". When b_2 overrides 7 again, its policy id goes into the label,
  // "override_b_2_7", because Terraform rejects two resources of one type and name. The empty
  // action of b_2 means that no block is written for the policy itself.
  const auto text = RenderTemplates(
      "ApiRequestConstraints.tf",
      Exported({{.ID = "a_1", .APIRequestConstraints = constraints("alert", {{"deny", 7}, {"none", 8}})},
                {.ID = "b_2", .APIRequestConstraints = constraints("", {{"deny", 7}})}}));
  EXPECT_THAT(text, HasSubstr("api_request_constraints.api_request_constraints_a_1 12345:a_1\n"));
  EXPECT_THAT(text, HasSubstr("api_request_constraints.api_request_constraints_override_7 12345:a_1:7\n"));
  EXPECT_THAT(text, HasSubstr("api_request_constraints.api_request_constraints_override_8_1 12345:a_1:8\n"));
  EXPECT_THAT(text, HasSubstr("api_request_constraints.api_request_constraints_override_b_2_7 12345:b_2:7\n"));
  EXPECT_THAT(text, Not(HasSubstr("api_request_constraints_b_2")));

  appsec::GetExportConfigurationResponse logging = Exported({{.ID = "p0"}, {.ID = "p1"}});
  logging.AdvancedOptions = appsec::AdvancedOptionsexp{.AttackPayloadLogging = appsec::AttackPayloadLogging{}};
  // Only the second policy has an override, so the "_1" in its label must come from its place
  // among the policies and not from a count of the overrides written.
  logging.SecurityPolicies->at(1).AttackPayloadLoggingOverrides = appsec::AttackPayloadLoggingOverrides{};
  const auto payload = RenderTemplates("AdvancedSettingsAttackPayloadLogging.tf", logging);
  EXPECT_THAT(payload, HasSubstr("logging.orbisk_appsec_advanced_settings_attack_payload_logging 12345\n"));
  EXPECT_THAT(payload,
              HasSubstr("logging.orbisk_appsec_advanced_settings_attack_payload_logging_override_1 12345:p1\n"));
  EXPECT_THAT(payload, HasSubstr("attack_payload_logging = <<-EOF\n{\"enabled\":false,"));
  // Nothing at all is written here, not even the newline that an empty list leaves.
  EXPECT_EQ(RenderTemplates("AdvancedSettingsAttackPayloadLogging.tf", Exported({})), "");  // No options.
}

TEST(AppsecExport, EscapesWhatValuesHold) {
  // A dollar sign is doubled only before a brace: `${x}` becomes `$${x}`, while `$z` stays as it
  // is. The same holds for the percent sign.
  EXPECT_EQ(QuoteHcl(R"(a"b\c ${x} %{y} $z)"), R"("a\"b\\c $${x} %%{y} $z")");
  // A line break has to become \n, since a quoted Terraform string cannot run over two lines.
  EXPECT_EQ(QuoteHcl("two\nlines"), R"("two\nlines")");
  auto exported = Exported({{.ID = "p_1",
                             .Name = R"(say "hi" \ ${var.x})",
                             .RequestBody = appsec::RequestBody{.RequestBodyInspectionLimitInKB = "default"}}});
  exported.CustomDenyList = appsec::CustomDenyListexp{{.Name = "${oops}", .ID = "deny_custom_1"}};
  EXPECT_THAT(RenderTemplates("SecurityPolicy.tf", exported),
              HasSubstr(R"(security_policy_name = "say \"hi\" \\ $${var.x}")"));
  EXPECT_THAT(RenderTemplates("AdvancedSettingsRequestBody.tf", exported),
              HasSubstr("request_body_inspection_limit = \"default\"\n"));
  // Inside a heredoc the quotes of the JSON stay bare, but `${` must still be doubled because
  // Terraform interpolates there as well.
  EXPECT_THAT(RenderTemplates("CustomDeny.tf", exported),
              HasSubstr("orbisk_appsec_custom_deny.orbisk_appsec_custom_deny 12345:deny_custom_1\n"
                        "resource \"orbisk_appsec_custom_deny\" \"orbisk_appsec_custom_deny\" {\n"
                        "  config_id = 12345\n"
                        "  custom_deny = <<-EOF\n{\"name\":\"$${oops}\",\"parameters\":null}\nEOF\n}\n"));
}

TEST(AppsecExport, WritesOnlyWhatEachObjectHas) {
  appsec::ExportRuleAction plain{.Action = "deny", .ID = 1};
  appsec::ExportRuleAction excepted{.Action = "alert", .ID = 2, .Exception = appsec::RuleException{}};
  // The second policy has nothing but an id. It is there to test how a template behaves when only
  // some policies have the section it writes.
  auto exported = Exported(
      {{.ID = "p_1",
        .WebApplicationFirewall = {.RuleActions = {plain, excepted}},
        .SlowPost = appsec::SlowPostexp{.Action = "alert", .SlowRateThreshold = appsec::SlowRateThresholdExp{10, 20}}},
       {.ID = "p_2"}});
  const auto rules = RenderTemplates("Rule.tf", exported);
  EXPECT_THAT(rules, HasSubstr("rule.orbisk_appsec_rule_p_1 12345:p_1:1\n"));
  // The label counts by index while the import id ends in the rule's own id, so the second rule is
  // "_1" in one and ":2" in the other.
  EXPECT_THAT(rules, HasSubstr("rule.orbisk_appsec_rule_p_1_1 12345:p_1:2\n"));
  // Equal first and last positions mean at most one match. They would also be equal with no match
  // at all, so the check after this one is needed to show that the text is there.
  EXPECT_EQ(rules.find("condition_exception"), rules.rfind("condition_exception"));  // The second rule only.
  EXPECT_THAT(rules, HasSubstr("  condition_exception = <<-EOF\n{\"exception\":{"));

  const auto slow = RenderTemplates("SlowPost.tf", exported);
  // The initializer gives the period first and the rate second, while the block writes the rate
  // first: {10, 20} becomes rate 20 and period 10.
  EXPECT_THAT(slow, HasSubstr("  slow_rate_threshold_rate = 20\n  slow_rate_threshold_period = 10\n}"));
  EXPECT_THAT(slow, Not(HasSubstr("duration_threshold_timeout")));
  // One policy without firewall settings leaves the whole template out, as does the slow-post table.
  EXPECT_EQ(RenderTemplates("IPGeoFirewall.tf", exported), "");
  EXPECT_EQ(RenderTemplates("slowPost", exported), "");
}

TEST(AppsecExport, TabulatesTheRecord) {
  appsec::GetExportConfigurationResponse exported = Exported({});
  // Built to show the order of the steps. The first 100 characters end just after "b|c,d"; then
  // the bar becomes a space and the comma goes, leaving "b cd" and 99 characters. Had the comma
  // been removed before the cut, a "z" would have slipped in.
  const std::string long_title = std::string(95, 'a') + "b|c,d" + std::string(20, 'z');
  exported.Rulesets = std::vector<appsec::ExportRuleset>{
      {.RulesetVersionID = 9, .Type = "active", .Rules = appsec::RulesetsRules{{.ID = 950002, .Title = long_title}}}};
  EXPECT_THAT(RenderTemplates("rules", exported),
              HasSubstr("| 950002 | " + std::string(95, 'a') + "b cd | active | 9                  |\n"));

  // Two targets with different policies, to check that each row takes the policy of its own
  // target. The closing "+" in the match is the table's border, so no further row may follow.
  exported.MatchTargets.WebsiteTargets = std::vector<appsec::ExportWebsiteTarget>{
      {.Type = "website", .ID = 1, .SecurityPolicy = {"p_1"}}, {.Type = "website", .ID = 2, .SecurityPolicy = {"p_2"}}};
  EXPECT_THAT(RenderTemplates("matchTargets", exported),
              HasSubstr("| 1  | p_1      | website |\n| 2  | p_2      | website |\n+"));

  // The actions of both policies run on in one table, in policy order and with no column saying
  // which policy a row came from.
  exported.SecurityPolicies =
      std::vector<ExportSecurityPolicy>{{.ID = "p_1", .CustomRuleActions = {{"deny", 1}, {"alert", 2}}},
                                        {.ID = "p_2", .CustomRuleActions = {{"none", 3}, {"deny", 4}}}};
  EXPECT_THAT(
      RenderTemplates("customRuleActions", exported),
      HasSubstr(
          "| 1      | deny       |\n| 2      | alert      |\n| 3      | none       |\n| 4      | deny       |\n+"));
  // Tables of a data source whose fields the export lacks add nothing.
  EXPECT_EQ(RenderTemplates("selectedHostsDS", exported), "");
}

}  // namespace
}  // namespace orbisk::appsec_provider
