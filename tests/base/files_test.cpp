#include "base/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "tests/support/files.h"
#include "tests/support/outcome.h"

namespace orbisk::test {
namespace {

TEST(Files, PathsAreCleanedByTheirText) {
  const std::pair<std::string, std::string> cases[] = {
      {"./a//b/../c/", "a/c"}, {"", "."}, {"./", "."}, {"/", "/"}, {"../a/.", "../a"}, {"a/../..", ".."}};
  for (const auto& [path, clean] : cases) EXPECT_EQ(files::Clean(path), clean) << path;
  EXPECT_EQ(files::FolderOf("main.json"), ".");
  EXPECT_EQ(files::FolderOf("./rules/main.json"), "rules");
}

TEST(Files, AFolderIsListedWithoutLoopsAndPipes) {
  const TemporaryFolder folder;
  WriteText(folder / "b", "");
  WriteText(folder / "a/c", "");
  std::filesystem::create_symlink(folder / "b", folder / "link");
  std::filesystem::create_symlink(folder.Path(), folder / "loop");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_THAT(*files::Below(folder / "."), testing::ElementsAre(folder / "a/c", folder / "b", folder / "link"));

  const std::string missing = folder / "missing";
  EXPECT_EQ(Outcome(files::Below(missing)), "open " + missing + ": no such file or directory");
  EXPECT_EQ(Outcome(files::CheckExists(missing)), "stat " + missing + ": no such file or directory");
}

}  // namespace
}  // namespace orbisk::test
