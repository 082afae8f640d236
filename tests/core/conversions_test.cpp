#include "core/conversions.h"

#include <gmock/gmock.h>

namespace orbisk {
namespace {

TEST(Conversions, AnyJsonValueHasAText) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("a \"b\"")", R"(a "b")"},
      {"12345678", "12345678"},
      {"1.5", "1.5"},
      {"true", "true"},
      {"null", "null"},
      {R"(["a", [1]])", "[a [1]]"},
      {R"({"a": "<"})", R"({"a":"<"})"},
  };
  for (const auto& [json, text] : cases) EXPECT_EQ(ConvertToString(*Json::Parse(json)), text);
}

TEST(Conversions, ADateThatDoesNotParseSaysSo) {
  EXPECT_EQ(FormatTime(kRFC3339, *ParseDate("2006-01-02", "2024-02-29")), "2024-02-29T00:00:00Z");
  const Result<Time> date = ParseDate("2006-01-02", "2023-02-29");
  ASSERT_TRUE(date.Is(ErrParseDate));
  EXPECT_THAT(date.error().Text(), testing::StartsWith("unable to parse date: "));
}

}  // namespace
}  // namespace orbisk
