/*
 * Checks which spellings of an ID, with or without its prefix, plan modifiers and the replacer
 * take for the same. The modifier tests go through Modified, which starts the plan as a copy of
 * the configuration, runs the modifier and returns the plan or the refusal. A result equal to the
 * configuration therefore means that the modifier changed nothing, and one equal to the state that
 * it kept the stored value.
 */
#include "core/modifiers.h"

#include <gmock/gmock.h>

namespace orbisk {
namespace {

using testing::ElementsAre;
using tf::Value;

Result<Value> Modified(const framework::PlanModifier& modifier, const Value& state, const Value& config) {
  framework::AttributePlan attribute{
      .path = tf::Path().Attribute("group_id"), .config = config, .state = state, .plan = config};
  TRY(modifier(attribute));
  return attribute.plan;
}

TEST(Modifiers, PreventStringUpdateRefusesAnyChangeOfAStoredText) {
  EXPECT_TRUE(Modified(PreventStringUpdate(), {}, "a").ok());
  EXPECT_TRUE(Modified(PreventStringUpdate(), "a", "a").ok());
  // Removing the text, or not knowing yet what it will be, is refused just like another text.
  for (const Value& config : {Value("b"), Value(), Value::Unknown()}) {
    const auto refused = Modified(PreventStringUpdate(), "a", config);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().Summary(), "Update not Supported");
    EXPECT_EQ(refused.error().Detail(), "updating field `group_id` is not possible");
  }
}

TEST(Modifiers, StringUseStateIfKeepsTheStoredSpelling) {
  const auto modifier = StringUseStateIf(EqualUpToPrefixFunc("ctr_"));
  EXPECT_EQ(*Modified(modifier, "ctr_1-ABC", "1-ABC"), "ctr_1-ABC");
  EXPECT_EQ(*Modified(modifier, "1-ABC", "ctr_1-ABC"), "1-ABC");

  // Only one prefix comes off, so `ctr_ctr_7` becomes `ctr_7` and not `7`. An empty text is not
  // taken for null or unknown either.
  const std::vector<std::pair<Value, Value>> left_alone = {
      {"1-ABC", "ctr_1-XYZ"}, {"7", "ctr_ctr_7"}, {{}, "ctr_"}, {"", {}}, {"", Value::Unknown()}};
  for (const auto& [state, config] : left_alone) EXPECT_EQ(*Modified(modifier, state, config), config);
}

TEST(Modifiers, SetUseStateIfTakesTheStoredSetOnlyAsAWhole) {
  const auto modifier = SetUseStateIf(EqualUpToPrefixFunc("prp_"));
  const Value stored = Value::Set({"prp_1", "prp_2"});
  EXPECT_EQ(*Modified(modifier, stored, Value::Set({"2", "prp_1"})), stored);

  // In the first set `2` matches `prp_2` but `3` matches nothing, so the whole set stays as
  // configured; the two are never mixed.
  for (const Value& config : {Value::Set({"2", "3"}), Value::Set({"2"}), Value::Set({"1", "2", "3"}),
                              Value::Set({"1", "2", Value::Unknown()}), Value::Unknown()}) {
    EXPECT_EQ(*Modified(modifier, stored, config), config);
  }
  EXPECT_TRUE(Modified(modifier, Value::Set({}), {})->IsNull());

  // Two spellings of one ID are not the single element that the configuration holds.
  EXPECT_EQ(*Modified(modifier, Value::Set({"11", "prp_11"}), Value::Set({"11"})), Value::Set({"11"}));
  EXPECT_EQ(*Modified(modifier, Value::Set({"prp_11"}), Value::Set({"11", "prp_11"})), Value::Set({"11", "prp_11"}));
}

TEST(Replacer, TakesTheFirstCandidateThatMatches) {
  Replacer replacer{.Source = {"1", "2", "prp_3"}, .Replacements = {"3", "prp_1", "1"}};
  EXPECT_THAT(replacer.Replace(), ElementsAre("1", "2", "prp_3"));
  replacer.EqualFunc = EqualUpToPrefixFunc("prp_");
  // `1` matches both `prp_1` and the later `1`, and the earlier one wins. `2` has no match and
  // stays.
  EXPECT_THAT(replacer.Replace(), ElementsAre("prp_1", "2", "3"));
}

}  // namespace
}  // namespace orbisk
