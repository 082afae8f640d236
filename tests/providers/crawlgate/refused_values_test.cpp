// A 0 or an empty text that a create refuses is warned of at plan, at its line, and refused at apply before any
// request, the version's choice included, with what is wrong with it.
#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

struct Refused {
  std::string name;
  std::string config;
  std::string attribute;
};

std::string Action(std::string_view config, std::string_view policy, std::string_view detection) {
  return fmt::format(R"(
    resource "orbisk_crawlgate_bot_detection_action" "it" {{
      config_id = {}
      security_policy_id = "{}"
      detection_id = "{}"
      bot_detection_action = jsonencode({{ action = "monitor" }})
    }})",
                     config, policy, detection);
}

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
  EXPECT_EQ(plan.Diagnostics.size(), 1) << plan;
  EXPECT_THAT(plan.Diagnostics, HasWarningAt(HasSubstr("The apply will refuse this value: " + it.attribute), line));
  sandbox.ClearRequests();
  const Diagnostics refused = ApplyFails(it.config);
  EXPECT_THAT(refused, HasErrorAt("value not found: " + it.attribute, line));
  EXPECT_THAT(refused, HasError("value not found: " + it.attribute, HasSubstr("It stopped there, changing nothing.")));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachRule, CrawlgateRefusedValue,
                         testing::Values(Refused{"config", Action("0", "ab12_1", "det-1"), "config_id"},
                                         Refused{"policy", Action("42", "", "det-1"), "security_policy_id"},
                                         Refused{"detection", Action("42", "ab12_1", ""), "detection_id"},
                                         Refused{"bot", Recategorized("", "cat-1"), "bot_id"},
                                         Refused{"category", Recategorized("bot-1", ""), "category_id"}),
                         [](const testing::TestParamInfo<Refused>& it) { return it.param.name; });

}  // namespace
}  // namespace orbisk::test
