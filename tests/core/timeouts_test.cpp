/*
 * Feeds stored attributes through MigrateToExplicit and compares the JSON that comes out: an
 * object under `timeouts` becomes a list of one, while a null stays null and an absent key is not
 * added.
 */
#include "core/timeouts.h"

#include <gtest/gtest.h>

namespace orbisk {
namespace {

TEST(MigrateToExplicit, WrapsOnlyTimeoutsThatWereStored) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"timeouts":{"default":"2h"},"id":"1"})", R"({"timeouts":[{"default":"2h"}],"id":"1"})"},
      {R"({"timeouts":null})", R"({"timeouts":null})"},
      {R"({"id":"1"})", R"({"id":"1"})"},
  };
  for (const auto& [stored, upgraded] : cases) {
    Json attributes = *Json::Parse(stored);
    EXPECT_TRUE(MigrateToExplicit(attributes).ok());
    EXPECT_EQ(attributes.Dump(), upgraded);
  }
}

}  // namespace
}  // namespace orbisk
