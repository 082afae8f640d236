#include "base/os.h"

#include <gmock/gmock.h>

#include "tests/support/outcome.h"
#include "tests/support/scoped_env.h"

namespace orbisk::os {
namespace {

TEST(Os, TheHomeDirectoryIsHomes) {
  test::ScopedEnv env{{"HOME", "/home/someone"}};
  EXPECT_EQ(*ExpandHome("~/.config/x"), "/home/someone/.config/x");
  EXPECT_EQ(*ExpandHome("~"), "/home/someone");
  EXPECT_EQ(*ExpandHome("/etc/x~"), "/etc/x~");

  // As on every Unix program: the user database may be another system's.
  for (const std::optional<std::string>& home : {std::optional<std::string>(""), std::optional<std::string>()}) {
    env.Set("HOME", home);
    EXPECT_EQ(test::Outcome(ExpandHome("~/x")), "cannot find the home directory: HOME is not set");
  }
}

}  // namespace
}  // namespace orbisk::os
