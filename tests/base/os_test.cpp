/*
 * Exercises home expansion, folder making and file writing against the real file system. Results
 * are mostly turned into text, "ok" or the error's message, so that one comparison covers success
 * and failure alike. The file tests work inside a TemporaryFolder of their own, and the home test
 * sets HOME through ScopedEnv, so the outcomes do not hang on the machine's own folders.
 */
#include "base/os.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/files.h"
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

TEST(Os, WritesFilesIntoFoldersItMakes) {
  const test::TemporaryFolder folder;
  const std::string file = folder / "a" / "b" / "c.bin";
  ASSERT_EQ(test::Outcome(MakeFolders(folder / "a" / "b")), "ok");
  EXPECT_EQ(test::Outcome(MakeFolders(folder / "a" / "b")), "ok");
  ASSERT_EQ(test::Outcome(WriteFile(file, std::string(1000, 'x'), 0600)), "ok");
  // Shorter than the 1000 bytes before it, so a write that did not empty the file would leave a
  // tail. The length is given because the text starts with a zero byte, at which a plain literal
  // would end.
  ASSERT_EQ(test::Outcome(WriteFile(file, std::string("\0y", 2), 0600)), "ok");
  EXPECT_EQ(*ReadFile(file), std::string("\0y", 2));  // Emptied first.

  EXPECT_EQ(test::Outcome(MakeFolders(file)), "mkdir " + file + ": not a directory");
  const Status nowhere = WriteFile(folder / "none" / "x", "y", 0600);
  EXPECT_EQ(test::Outcome(nowhere), "open " + (folder / "none" / "x").string() + ": no such file or directory");
  EXPECT_TRUE(nowhere.Is(ErrFileNotCreated));
}

TEST(Os, ReplacesAFileWhole) {
  const test::TemporaryFolder folder;
  const std::string file = folder / "bundle.tgz";
  test::WriteText(file, "old");
  // The mask belongs to the whole process. It is pinned here so that the mode checked below, 0644,
  // does not depend on the one the tests were started with.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(test::Outcome(ReplaceFile(file, "new")), "ok");
  ::umask(mask);
  EXPECT_EQ(*ReadFile(file), "new");
  struct stat written{};
  ASSERT_EQ(::stat(file.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0644u);
  const std::filesystem::directory_iterator files(folder.Path());
  EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "no temporary file is left";

  // A missing folder is not made on the way.
  EXPECT_FALSE(ReplaceFile(folder / "none" / "x", "y").ok());
}

}  // namespace
}  // namespace orbisk::os
