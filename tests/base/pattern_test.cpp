/*
 * Checks searching, literal replacement and the late failure of a pattern that does not compile.
 */
#include "base/pattern.h"

#include <gmock/gmock.h>

namespace orbisk {
namespace {

using testing::ElementsAre;

TEST(Pattern, FindsMatchesAndTheirGroups) {
  const Pattern setting(R"((\w)=(\d)?)");
  EXPECT_THAT(setting.FindAll("a=1, b=;"), ElementsAre(ElementsAre("a=1", "a", "1"), ElementsAre("b=", "b", "")));
  EXPECT_FALSE(setting.Find("none"));
  // `^` holds at the start of the text, not where the search goes on after a match.
  EXPECT_EQ(Pattern("^a").FindAll("aaa").size(), 1);
  // Empty matches count: before "a", before "b" and at the end.
  EXPECT_EQ(Pattern("x*").FindAll("ab").size(), 3);
  // `$` does not match before a last newline.
  EXPECT_FALSE(Pattern("^a$").Matches("a\n"));
}

TEST(Pattern, ReplacesLiterally) { EXPECT_EQ(Pattern("(b+)").ReplaceAll("abbcb", R"(\1)"), R"(a\1c\1)"); }

TEST(Pattern, PanicsOnFirstUseWhenInvalid) {
  const Pattern broken("(");
  EXPECT_FALSE(broken.Check().ok());
  EXPECT_THROW(broken.Matches(""), std::logic_error);
}

}  // namespace
}  // namespace orbisk
