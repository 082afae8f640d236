#include "apiclient/road/url.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "tests/support/outcome.h"

namespace orbisk::api {
namespace {

TEST(Url, EscapesWhatItFillsIn) {
  const std::pair<const char*, const char*> cases[] = {
      {"*._sip-1.example.com", "*._sip-1.example.com"},
      {"../a/b", "..%2Fa%2Fb"},
      {"a?b#c;d e+\\", "a%3Fb%23c%3Bd%20e%2B%5C"},
      {"%2e%2e", "%252e%252e"},
      {"{}\u00E9\n", "%7B%7D%C3%A9%0A"},
  };
  for (const auto& [id, escaped] : cases) {
    EXPECT_EQ(*Url("/a/{}/v{}/", {id, "7"}).EscapedPath(), fmt::format("/a/{}/v7/", escaped));
  }
}

TEST(Url, RefusesAValueThatWouldMoveThePath) {
  for (const char* id : {"", ".", ".."}) {
    EXPECT_EQ(test::Outcome(Url("/a/{}", {id}).EscapedPath()),
              fmt::format(R"("{}" is not a valid ID or name in the path /a/{{}})", id));
  }
  EXPECT_FALSE(Url("/a/{}{}/b", {".", "."}).EscapedPath().ok());
}

TEST(Url, LeavesOutAnOptionalPartWhoseValueIsEmpty) {
  const char* const pattern = "/c/{}[/p/{}/q/{}]/s[/{}]";
  EXPECT_EQ(*Url(pattern, {"1", "pol", "x", "9"}).EscapedPath(), "/c/1/p/pol/q/x/s/9");
  EXPECT_EQ(*Url(pattern, {"1", "", "x", "9"}).EscapedPath(), "/c/1/s/9");
  EXPECT_EQ(*Url(pattern, {"1", "", "x", ""}).EscapedPath(), "/c/1/s");
  // A failure names the path that was meant.
  EXPECT_EQ(test::Outcome(Url(pattern, {"1", "..", "x", ""}).EscapedPath()),
            R"(".." is not a valid ID or name in the path /c/{}/p/{}/q/{}/s)");
}

// A row whose call gives fewer values than its path takes fails before any request, and says so.
TEST(Url, RefusesTooFewValuesForThePattern) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"1"}, "the path /c/{}/p[/{}] takes 2 values, not 1"},
      {{}, "the path /c/{}/p[/{}] takes 2 values, not 0"},
  };
  for (const auto& [values, refusal] : cases) {
    EXPECT_EQ(test::Outcome(Url("/c/{}/p[/{}]", values).EscapedPath()), refusal);
  }
}

}  // namespace
}  // namespace orbisk::api
