/*
 * Checks the ready-made validators: which values they let pass, the exact words and path of a
 * refusal, and which of them can list the values they accept. Most cases are rows of a table that
 * pairs a validator with its expected outcome, so a new one needs only a new row. A validator is
 * called with a value and its path and returns diagnostics, which are empty when the value passes.
 */
#include "toolkit/value/validators.h"

#include <gmock/gmock.h>

namespace orbisk::tf {
namespace {

constinit const Pattern kDigits{R"(^\d+$)"};

// Messages name the last attribute of the path, not the element.
Path ElementPath() { return Path().Attribute("rule").Index(0).Attribute("kinds").Index(2); }

TEST(Validators, PassUpToTheirBoundsAndWordTheirRefusals) {
  // Lengths count bytes, not characters: for the range 2 to 3, "é" passes with two bytes and "éé"
  // is refused with four. An empty list of passed values leaves only the refusal to check.
  const struct {
    Validator validator;
    std::vector<Value> passed;
    Value refused;
    std::string message;
  } cases[] = {
      {StringInSlice({"A", "B"}), {"A", "B"}, "a", "expected kinds to be one of [A B], got a"},
      {StringInSlice({"A"}, true), {"a"}, "", "expected kinds to be one of [A], got "},
      {StringInSlice({"1"}), {}, 1, "expected type of kinds to be string"},
      {StringLenBetween(2, 3), {"é", "abc"}, "éé", "expected length of kinds to be in the range (2 - 3), got éé"},
      {StringLenAtLeast(2), {"ab"}, "a", "expected length of kinds to be at least (2), got a"},
      {StringMatch(kDigits), {"12"}, "1a", R"(expected kinds to match the pattern "^\\d+$", got 1a)"},
      {StringMatch(kDigits, "digits only"), {}, "", "invalid value for kinds (digits only)"},
      {IntInSlice({301, 302}), {302}, 300, "expected kinds to be one of [301 302], got 300"},
      {IntBetween(1, 9), {1, 9}, 10, "expected kinds to be in the range (1 - 9), got 10"},
      {IntBetween(1, 9), {}, 1.5, "expected type of kinds to be integer"},
      {IntAtLeast(1), {1}, 0, "expected kinds to be at least (1), got 0"},
      {IntAtMost(9), {9}, 10, "expected kinds to be at most (9), got 10"},
      {FloatBetween(0, 1.5), {0, 1.5}, -0.25, "expected kinds to be in the range (0 - 1.5), got -0.25"},
      {StringIsEmpty, {""}, "x", R"(expected "kinds" to be an empty string: got x)"},
      {StringIsEmpty, {}, 0, R"(expected type of "kinds" to be string)"},
      {StringIsNotEmpty, {" "}, "", R"(expected "kinds" to not be an empty string)"},
  };
  for (const auto& [validator, passed, refused, message] : cases) {
    for (const Value& value : passed) EXPECT_FALSE(validator(value, ElementPath()).HasError()) << message;
    const Diagnostics found = validator(refused, ElementPath());
    // A refusal is one diagnostic, and the assertion keeps front() from being called on an empty
    // list. Its path is the full one, down to the element, though the message names only the
    // attribute.
    ASSERT_EQ(found.all().size(), 1) << message;
    EXPECT_EQ(found.all().front().summary, message);
    EXPECT_EQ(found.all().front().path, ElementPath());
  }
}

TEST(Validators, ThoseThatAcceptOnlySomeValuesNameThem) {
  constexpr std::string_view kTypes[] = {"A", "B"};
  // Reports nothing for any value, so the accepted values in the last row can only come from the
  // list given to Accepting.
  const auto refuse = [](const Value&, const Path&) -> Diagnostics { return {}; };
  const struct {
    Validator validator;
    std::vector<std::string> values;
    bool ignore_case;
  } cases[] = {
      {StringInSlice({"A", "B"}), {"A", "B"}, false},
      {StringInSlice({"a"}, true), {"a"}, true},
      {IntInSlice({301, -1}), {"301", "-1"}, false},
      {Accepting(kTypes, true, refuse), {"A", "B"}, true},
  };
  for (const auto& [validator, values, ignore_case] : cases) {
    const std::shared_ptr<const AcceptedValues> accepted = AcceptedBy(validator);
    // Stops here on null, as the next lines read through the pointer.
    ASSERT_NE(accepted, nullptr) << values.front();
    EXPECT_EQ(accepted->values, values);
    EXPECT_EQ(accepted->ignore_case, ignore_case) << values.front();
  }
  // A length, a range and a check of syntax have no list of values to offer, and say so with null.
  for (const Validator& other : {StringLenAtLeast(1), IntBetween(1, 2), Validator(StringIsJSON)}) {
    EXPECT_EQ(AcceptedBy(other), nullptr);
  }
}

TEST(Validators, JsonIsAnyOneValueOrTheEmptyText) {
  for (const char* text : {"", "null", "7", R"( {"a": []} )"}) EXPECT_FALSE(StringIsJSON(text, {}).HasError()) << text;
  // A blank is refused although the empty text passes, and so are two values in a row.
  for (const char* text : {" ", "{", "{} {}"}) {
    // Only the beginning is compared; the rest of the message tells what is wrong with the text.
    EXPECT_THAT(StringIsJSON(text, ElementPath()).all().at(0).summary,
                testing::StartsWith(R"("kinds" contains an invalid JSON: )"));
  }
}

}  // namespace
}  // namespace orbisk::tf
