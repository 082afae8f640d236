#include "toolkit/value/value.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "toolkit/value/diagnostics.h"

namespace orbisk::tf {
namespace {

using testing::ElementsAre;

TEST(Value, NumbersKeepEveryDigit) {
  const std::pair<const char*, const char*> spellings[] = {
      {"0.1", "0.1"},         {"+01.50", "1.5"},
      {"-0.0", "0"},          {"12e2", "1200"},
      {"-1E-3", "-0.001"},    {"18446744073709551617", "18446744073709551617"},
      {"10e9999", "1e10000"}, {"3.14159265358979323846264338", "3.14159265358979323846264338"},
  };
  for (const auto& [written, kept] : spellings) EXPECT_EQ(Value::Number(written).value().Text(), kept);
  for (const char* text : {"", "-", ".", "1e", "1.2.3", "0x10", " 1", "NaN", "1e99999999999"}) {
    EXPECT_FALSE(Value::Number(text)) << text;
  }
  EXPECT_EQ(Value(0.1).Text(), "0.1");
  EXPECT_EQ(Value(1e21).Text(), "1000000000000000000000");
  EXPECT_TRUE(Value(NAN).IsNull());
}

TEST(Value, NumbersCompareByValue) {
  EXPECT_EQ(Value(2.0), Value(2));
  EXPECT_EQ(Value::Number("0.33333333333333333333333333").value(), Value(1.0 / 3));
  EXPECT_NE(Value::Number("18446744073709551617"), Value::Number("18446744073709551618"));
  EXPECT_NE(Value(1), Value(true));
  EXPECT_TRUE(Value::Number("-9223372036854775808")->IsWholeNumber());
  EXPECT_FALSE(Value::Number("9223372036854775808")->IsWholeNumber());
  EXPECT_EQ(Value::Number("1e9999")->Int(), INT64_MAX);
  EXPECT_EQ(Value(-2.7).Int(), -2);
  EXPECT_FALSE(Value(0.5).IsZero());
}

TEST(Value, SetsDropKnownRepeatsAndCompareInAnyOrder) {
  EXPECT_THAT(Value::Set({"b", "a", "b", "c", "a"}).Strings(), ElementsAre("b", "a", "c"));
  EXPECT_EQ(Value::Set({"a", "b"}), Value::Set({"b", "a"}));
  EXPECT_NE(Value::Set({1, 4}), Value::Set({2, 3}));
  EXPECT_NE(Value::List({"a", "b"}), Value::List({"b", "a"}));

  const Value pending = Value::Object({{"id", Value::Unknown()}});
  EXPECT_EQ(Value::Set({pending, pending}).Size(), 2);
  EXPECT_FALSE(Value::Set({"a", pending}).IsWhollyKnown());
}

TEST(Value, LargeAndDeepSetsCompareQuickly) {
  const auto build = [](bool reversed) {
    std::vector<Value> numbers;
    for (int i = 0; i < 100'000; ++i) numbers.emplace_back(i);
    if (reversed) std::ranges::reverse(numbers);
    Value set = Value::Set(numbers);
    for (int depth = 0; depth < 100; ++depth) set = Value::Set({Value::Object({{"child", set}}), depth});
    return set;
  };
  EXPECT_EQ(build(false), build(true));
}

// A long text hashes by a sample of it: texts alike but for one byte, wherever it lies, still differ.
TEST(Value, LongTextsThatDifferAnywhereDiffer) {
  const std::string text(1 << 20, 'a');
  const Value long_text(text);
  EXPECT_EQ(Value(std::string(text)), long_text);
  EXPECT_EQ(Value(std::string(text)).Hash(), long_text.Hash());
  for (const size_t at : {size_t{0}, size_t{300}, text.size() / 2, text.size() - 1}) {
    std::string other = text;
    other[at] = 'b';
    EXPECT_NE(Value(other), long_text) << at;
    EXPECT_EQ(Value::Set({long_text, other, Value(std::string(text))}).Size(), 2) << at;
    EXPECT_NE(Value::Object({{"rules", other}}), Value::Object({{"rules", long_text}})) << at;
  }
}

TEST(Value, LooksUpMembersAndElements) {
  const Value thing = Value::Object({{"rule", "replaced"},
                                     {"tags", Value::Object({{"a.b", "dotted"}, {"0", "digit"}})},
                                     {"later", Value::Unknown()},
                                     {"rule", Value::List({Value::Object({{"name", "first"}})})}});
  EXPECT_EQ(thing.Size(), 3);
  EXPECT_EQ(thing.At("rule.0.name"), "first");
  EXPECT_EQ(thing.At("tags.a.b"), "dotted");
  EXPECT_EQ(thing.At("tags.0"), "digit");
  EXPECT_TRUE(thing.At("rule.1.name").IsNull());
  EXPECT_TRUE(thing.At("later.0.name").IsUnknown());
  EXPECT_TRUE(thing.With("later", 1).IsWhollyKnown());
  EXPECT_EQ(thing.With("more", 1)["more"], 1);
}

TEST(Diagnostics, AppendGivesAPathOnlyToThoseWithoutOne) {
  Diagnostics found;
  found.AddWarning("bare");
  found.AddWarning("placed", "", Path().Attribute("other"));
  Diagnostics all;
  all.Append(found, Path().Attribute("rule").Index(0).Key("k"));
  EXPECT_EQ(all.all()[0].path.Text(), "rule.0.k");
  EXPECT_EQ(all.all()[0].path.AttributeName(), "rule");
  EXPECT_EQ(all.all()[1].path.Text(), "other");
  EXPECT_FALSE(all.HasError());
}

}  // namespace
}  // namespace orbisk::tf
