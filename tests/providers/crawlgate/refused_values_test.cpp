// A 0 or an empty text that a create refuses is warned of at plan, at its line, and refused at apply before any
// request, the version's choice included, with what is wrong with it.
#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Feeds Terraform one unusable value at a time and expects a warning at plan and an error at
// apply, both pointing at the line that holds the value. Small functions write the configurations,
// and a parameterized test runs each case against an empty state. A second test starts from a
// resource that exists and empties its document, to show that the update refuses it as early as
// the create does.
struct Refused {
  // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
  // digits and underscores.
  std::string name;
  std::string config;
  // Used twice: as the name in the expected message and, followed by " = ", as the text that finds
  // the line.
  std::string attribute;
};

std::string Action(std::string_view config, std::string_view policy, std::string_view detection,
                   std::string_view document = R"(jsonencode({ action = "monitor" }))") {
  // One space stands before each equals sign, and it must stay so: the tests look for "config_id =
  // " and the like, which aligned columns would not match.
  return fmt::format(R"(
    resource "orbisk_crawlgate_bot_detection_action" "it" {{
      config_id = {}
      security_policy_id = "{}"
      detection_id = "{}"
      bot_detection_action = {}
    }})",
                     config, policy, detection, document);
}

// A document of each kind: an object of the configuration, a setting of a policy.
std::string Client(std::string_view document) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_custom_client" "it" {{
      config_id = 42
      custom_client = {}
    }})",
                     document);
}

std::string Injection(std::string_view document) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_javascript_injection" "it" {{
      config_id = 42
      security_policy_id = "ab12_1"
      javascript_injection = {}
    }})",
                     document);
}

// Adds the quotes itself, so an empty argument becomes an empty HCL text.
std::string Recategorized(std::string_view bot, std::string_view category) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_recategorized_orbisk_defined_bot" "it" {{
      config_id = 42
      bot_id = "{}"
      category_id = "{}"
    }})",
                     bot, category);
}

class CrawlgateRefusedValue : public CrawlgateTest, public testing::WithParamInterface<Refused> {};

TEST_P(CrawlgateRefusedValue, IsWarnedOfAtItsLineAndRefusedBeforeAnyRequest) {
  const Refused& it = GetParam();
  const std::string line = it.attribute + " = ";
  const Outcome plan = PlanOutcome(it.config);
  ASSERT_TRUE(plan.Succeeded()) << plan;
  // Exactly one diagnostic, so a case may hold only one bad value and the configuration may cause
  // no other warning.
  EXPECT_EQ(plan.Diagnostics.size(), 1) << plan;
  EXPECT_THAT(plan.Diagnostics, HasWarningAt(HasSubstr("The apply will refuse this value: " + it.attribute), line));
  // Drops whatever the plan sent, so that the last check sees the apply alone.
  sandbox.ClearRequests();
  const Diagnostics refused = ApplyFails(it.config);
  EXPECT_THAT(refused, HasErrorAt("value not found: " + it.attribute, line));
  EXPECT_THAT(refused, HasError("value not found: " + it.attribute, HasSubstr("It stopped there, changing nothing.")));
  // Takes no pattern, so even a read made to choose the version would fail the test.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// Each case keeps its other values valid. IDs are passed as bare empty strings because the
// functions quote them, while documents are passed as a quoted empty text because they go in as
// expressions. The sequence case covers an empty list.
INSTANTIATE_TEST_SUITE_P(EachRule, CrawlgateRefusedValue,
                         testing::Values(Refused{"config", Action("0", "ab12_1", "det-1"), "config_id"},
                                         Refused{"policy", Action("42", "", "det-1"), "security_policy_id"},
                                         Refused{"detection", Action("42", "ab12_1", ""), "detection_id"},
                                         Refused{"bot", Recategorized("", "cat-1"), "bot_id"},
                                         Refused{"category", Recategorized("bot-1", ""), "category_id"},
                                         Refused{"action_document", Action("42", "ab12_1", "det-1", R"("")"),
                                                 "bot_detection_action"},
                                         Refused{"object_document", Client(R"("")"), "custom_client"},
                                         Refused{"setting_document", Injection(R"("")"), "javascript_injection"},
                                         Refused{"sequence", R"(
    resource "orbisk_crawlgate_custom_client_sequence" "it" {
      config_id = 42
      custom_client_ids = []
    })",
                                                 "custom_client_ids"}),
                         [](const testing::TestParamInfo<Refused>& it) { return it.param.name; });

// A document emptied later is refused by the update as by the create: before the version is chosen, which would clone
// the live one for it.
TEST_F(CrawlgateTest, AnEmptiedDocumentIsWarnedOfAndRefusedBeforeTheVersionIsChosen) {
  // Client and Injection take just a document and fit as they are; Action needs its three IDs
  // filled in first.
  const struct {
    std::string attribute;
    std::function<std::string(std::string_view)> config;
  } kinds[] = {
      {"bot_detection_action", [](std::string_view doc) { return Action("42", "ab12_1", "det-1", doc); }},
      {"custom_client", Client},
      {"javascript_injection", Injection},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.attribute);
    Apply(kind.config(R"(jsonencode({ name = "first" }))"));
    // The versions are ordered by number, so the last key is the newest. It is looked up in each
    // round because earlier rounds may have added versions.
    const int latest = appsec.Configurations.at(kConfig).versions.rbegin()->first;
    appsec.MakeActive(kConfig, latest, "STAGING");  // The next write would clone it.
    const std::string emptied = kind.config(R"("")");
    const Outcome plan = PlanOutcome(emptied);
    ASSERT_TRUE(plan.Succeeded()) << plan;
    EXPECT_THAT(plan.Diagnostics,
                HasWarningAt(HasSubstr("The apply will refuse this value: " + kind.attribute), kind.attribute + " = "));
    sandbox.ClearRequests();
    EXPECT_THAT(ApplyFails(emptied), HasErrorAt("value not found: " + kind.attribute, kind.attribute + " = "));
    // Checks writes and not all requests, since the resource exists here and may be read on a
    // refresh. A clone is a POST and would show up.
    EXPECT_THAT(Writes(), IsEmpty());
    // Clears the state, so the next kind starts with a create of its own.
    Destroy();
  }
}

}  // namespace
}  // namespace orbisk::test
