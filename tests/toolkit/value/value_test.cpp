/*
 * Checks the value type and what is built around it: numbers kept as decimal text, sets without
 * order, lookup by dotted path, diagnostics with a path, and the settling of paths on a schema.
 * Values are made through constructors and factories and then compared, hashed or looked up. The
 * last test joins the parts: a path written in the words of a configuration is settled on a
 * schema, at times with the help of a configuration's value, and a diagnostic has its own path
 * settled in the same way.
 */
#include "toolkit/value/value.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "toolkit/value/diagnostics.h"
#include "toolkit/value/schema.h"

namespace orbisk::tf {
namespace {

using testing::ElementsAre;

TEST(Value, NumbersKeepEveryDigit) {
  // Spellings are brought to one form: no plus sign, no needless zeros, no negative zero. A very
  // large exponent is kept as one, so 10e9999 becomes 1e10000 and is not written out.
  const std::pair<const char*, const char*> spellings[] = {
      {"0.1", "0.1"},         {"+01.50", "1.5"},
      {"-0.0", "0"},          {"12e2", "1200"},
      {"-1E-3", "-0.001"},    {"18446744073709551617", "18446744073709551617"},
      {"10e9999", "1e10000"}, {"3.14159265358979323846264338", "3.14159265358979323846264338"},
  };
  for (const auto& [written, kept] : spellings) EXPECT_EQ(Value::Number(written).value().Text(), kept);
  // Neither blanks, hexadecimal nor NaN are numbers, and an exponent can be too large to be taken.
  for (const char* text : {"", "-", ".", "1e", "1.2.3", "0x10", " 1", "NaN", "1e99999999999"}) {
    EXPECT_FALSE(Value::Number(text)) << text;
  }
  // A double takes its short decimal spelling, not the long expansion of its binary value.
  EXPECT_EQ(Value(0.1).Text(), "0.1");
  EXPECT_EQ(Value(1e21).Text(), "1000000000000000000000");
  EXPECT_TRUE(Value(NAN).IsNull());
}

TEST(Value, NumbersCompareByValue) {
  EXPECT_EQ(Value(2.0), Value(2));
  // The digits differ, but both are the same double. The whole numbers on the next line also share
  // one double, 2^64, and must still differ.
  EXPECT_EQ(Value::Number("0.33333333333333333333333333").value(), Value(1.0 / 3));
  EXPECT_NE(Value::Number("18446744073709551617"), Value::Number("18446744073709551618"));
  EXPECT_NE(Value(1), Value(true));
  // A whole number here is one that fits in 64 signed bits: -2^63 does, 2^63 is one too many.
  EXPECT_TRUE(Value::Number("-9223372036854775808")->IsWholeNumber());
  EXPECT_FALSE(Value::Number("9223372036854775808")->IsWholeNumber());
  // Int stops at the limit of its range instead of overflowing, and cuts a fraction off towards
  // zero.
  EXPECT_EQ(Value::Number("1e9999")->Int(), INT64_MAX);
  EXPECT_EQ(Value(-2.7).Int(), -2);
  EXPECT_FALSE(Value(0.5).IsZero());
}

TEST(Value, SetsDropKnownRepeatsAndCompareInAnyOrder) {
  // The first of equal elements stays in its place, so b, a, b, c, a becomes b, a, c.
  EXPECT_THAT(Value::Set({"b", "a", "b", "c", "a"}).Strings(), ElementsAre("b", "a", "c"));
  EXPECT_EQ(Value::Set({"a", "b"}), Value::Set({"b", "a"}));
  // Both sets have two elements and the sum 5, so neither size nor a plain sum can decide the
  // comparison.
  EXPECT_NE(Value::Set({1, 4}), Value::Set({2, 3}));
  EXPECT_NE(Value::List({"a", "b"}), Value::List({"b", "a"}));

  const Value pending = Value::Object({{"id", Value::Unknown()}});
  // Two unknowns may turn out to be different, so elements that contain one are not dropped as
  // repeats.
  EXPECT_EQ(Value::Set({pending, pending}).Size(), 2);
  EXPECT_FALSE(Value::Set({"a", pending}).IsWhollyKnown());
}

TEST(Value, LargeAndDeepSetsCompareQuickly) {
  // Holding each of 100,000 elements against all others would take up to 10^10 comparisons, and
  // the 100 levels around them would repeat any work that is done anew at each level. Only the
  // innermost numbers are reversed, so the difference lies at the very bottom.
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
  // The copy has its own bytes, so equality cannot come from sharing a buffer.
  EXPECT_EQ(Value(std::string(text)), long_text);
  EXPECT_EQ(Value(std::string(text)).Hash(), long_text.Hash());
  for (const size_t at : {size_t{0}, size_t{300}, text.size() / 2, text.size() - 1}) {
    std::string other = text;
    other[at] = 'b';
    EXPECT_NE(Value(other), long_text) << at;
    // The set drops the copy and keeps the text with the changed byte, even if the two hash alike.
    EXPECT_EQ(Value::Set({long_text, other, Value(std::string(text))}).Size(), 2) << at;
    EXPECT_NE(Value::Object({{"rules", other}}), Value::Object({{"rules", long_text}})) << at;
  }
}

TEST(Value, LooksUpMembersAndElements) {
  // The name rule is given twice: the later one replaces the earlier, which leaves three members.
  const Value thing = Value::Object({{"rule", "replaced"},
                                     {"tags", Value::Object({{"a.b", "dotted"}, {"0", "digit"}})},
                                     {"later", Value::Unknown()},
                                     {"rule", Value::List({Value::Object({{"name", "first"}})})}});
  EXPECT_EQ(thing.Size(), 3);
  EXPECT_EQ(thing.At("rule.0.name"), "first");
  // A key may itself contain dots, and inside an object a digit is a key and not an index.
  EXPECT_EQ(thing.At("tags.a.b"), "dotted");
  EXPECT_EQ(thing.At("tags.0"), "digit");
  // Past the end of a list the lookup gives null, but below an unknown it stays unknown, since
  // nothing can be said of what is there.
  EXPECT_TRUE(thing.At("rule.1.name").IsNull());
  EXPECT_TRUE(thing.At("later.0.name").IsUnknown());
  // The value is const: With returns a changed one, and adds the member if there is none of that
  // name.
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
  // The last steps are a key and an index, so the name is that of the attribute before them.
  EXPECT_EQ(all.all()[0].path.AttributeName(), "rule");
  EXPECT_EQ(all.all()[1].path.Text(), "other");
  EXPECT_FALSE(all.HasError());
}

// Each step on its own: `.name`, `[3]`, `["key"]`, and `{2}` for a set element.
std::string Spelt(const Path& path) {
  std::string text;
  for (const Path::Step& step : path.steps()) {
    switch (step.kind) {
      case Path::Step::Kind::kAttribute:
        text += "." + step.name;
        break;
      case Path::Step::Kind::kKey:
        // Quotes inside a key are not escaped, which is why an expected text below has a bare one
        // in the middle.
        text += "[\"" + step.name + "\"]";
        break;
      case Path::Step::Kind::kIndex:
        text += "[" + std::to_string(step.index) + "]";
        break;
      case Path::Step::Kind::kSetElement:
        text += "{" + std::to_string(step.index) + "}";
        break;
    }
  }
  return text;
}

TEST(Path, ReadsTheConfigurationsWordsAsTheSchemaHasThem) {
  const auto object = [](std::vector<MemberSchema> members) {
    return std::make_shared<const BlockSchema>(BlockSchema{std::move(members)});
  };
  const auto of = [](Type::Kind kind, Type element) {
    return Type{.kind = kind, .element = std::make_shared<const Type>(std::move(element))};
  };
  const Type text;
  const Type target{.kind = Type::Kind::kObject, .object = object({{.name = "port", .type = {Type::Kind::kNumber}}})};
  // Only delivery is limited to one block. The paths below therefore leave out the step for its
  // element, while an element of data_centers has one.
  const BlockSchema schema{{
      {.name = "additional_headers", .type = of(Type::Kind::kMap, text)},
      {.name = "data_centers", .type = of(Type::Kind::kSet, target), .is_block = true},
      {.name = "delivery", .type = of(Type::Kind::kSet, target), .is_block = true, .max_items = 1},
      {.name = "liveness_settings", .type = of(Type::Kind::kList, target), .is_block = true},
      {.name = "location", .type = target, .is_block = true},
      {.name = "names", .type = of(Type::Kind::kList, text)},
  }};
  // Each pair is a path as written and the steps it settles to. Reading stops at the first part
  // that does not fit and keeps what came before: location.other gives .location, and other[1].x
  // gives nothing.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"names", ".names"},
      {"names[2]", ".names[2]"},
      {"names.2", ".names[2]"},
      // A block written once is its list's first element.
      {"liveness_settings.port", ".liveness_settings[0].port"},
      {"liveness_settings[1].port", ".liveness_settings[1].port"},
      {"liveness_settings.0.port", ".liveness_settings[0].port"},
      {"location.port", ".location.port"},
      {R"(additional_headers["Host"])", R"(.additional_headers["Host"])"},
      {R"(additional_headers["a.b[\"]"])", R"(.additional_headers["a.b["]"])"},
      {"additional_headers.Host", R"(.additional_headers["Host"])"},
      // An element of a set is one, however it is named.
      {"data_centers[datacenter_id = 3131].port", ".data_centers{0}.port"},
      {R"(data_centers[name = "x]"].port)", ".data_centers{0}.port"},
      {"data_centers[1].port", ".data_centers{1}.port"},
      {"data_centers.port", ".data_centers{0}.port"},
      {"delivery.port", ".delivery.port"},
      {"delivery[0].port", ".delivery.port"},
      // What the schema does not declare, or what does not read as a path, ends it.
      {"other[1].x", ""},
      {"location.other", ".location"},
      {"names[1].x", ".names[1]"},
      {"names[1", ".names"},
      {"names = 3", ".names"},
  };
  for (const auto& [written, settled] : cases) {
    EXPECT_EQ(Spelt(Path::Configured(written).On(schema)), settled) << written;
  }
  // Terraform finds the one block of a set that the configuration holds one of, and cannot tell several apart.
  const auto with_centers = [](std::vector<Value> centers) {
    return Value::Object({{"data_centers", Value::Set(std::move(centers))}});
  };
  // With the configuration at hand the number of blocks counts: for a single one the path needs no
  // element, and for two it falls back to {0}.
  const Value one = with_centers({Value::Object({{"port", 1}})});
  const Value two = with_centers({Value::Object({{"port", 1}}), Value::Object({{"port", 2}})});
  EXPECT_EQ(Spelt(Path::Configured("data_centers[port = 1].port").On(schema, &one)), ".data_centers.port");
  EXPECT_EQ(Spelt(Path::Configured("data_centers[port = 1].port").On(schema, &two)), ".data_centers{0}.port");
  // Without a schema the steps stay as they were written, with no index for the block.
  EXPECT_EQ(Spelt(Path::Configured("liveness_settings.port")), ".liveness_settings.port");
  // Settling a second time changes nothing, so a path that is already settled may pass through
  // again.
  EXPECT_EQ(Spelt(Path::Configured("data_centers[datacenter_id = 3]").On(schema).On(schema)), ".data_centers{0}");

  // An error that names its attribute is a diagnostic at it.
  Diagnostics diagnostics(Failure("Refused", "no").At("liveness_settings.port"));
  // The null value stands for no configuration, so the path is settled by the schema alone, and
  // the summary stays as it was.
  diagnostics.SettleOn(schema, Value());
  EXPECT_EQ(Spelt(diagnostics.all()[0].path), ".liveness_settings[0].port");
  EXPECT_EQ(diagnostics.all()[0].summary, "Refused");
}

}  // namespace
}  // namespace orbisk::tf
