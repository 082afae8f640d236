/*
 * Tests path cleaning, folder listing and pipe reading, the last two on real files in temporary
 * folders. Failures are compared as text through Outcome.
 */
#include "base/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/os.h"

#include "tests/support/files.h"
#include "tests/support/outcome.h"

namespace orbisk::test {
namespace {

TEST(Files, PathsAreCleanedByTheirText) {
  // Cleaning needs none of these paths to exist. In "a/../.." the first ".." cancels "a" and the
  // second has nothing left to cancel, so it stays.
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
  // This link points at the folder that holds it, so a listing that followed it would never end.
  std::filesystem::create_symlink(folder.Path(), folder / "loop");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_THAT(*files::Below(folder / "."), testing::ElementsAre(folder / "a/c", folder / "b", folder / "link"));

  const std::string missing = folder / "missing";
  EXPECT_EQ(Outcome(files::Below(missing)), "open " + missing + ": no such file or directory");
  EXPECT_EQ(Outcome(files::CheckExists(missing)), "stat " + missing + ": no such file or directory");
}

TEST(Files, APipeIsReadUntilItsWriterClosesItButNotWaitedOnForGood) {
  using namespace std::chrono_literals;
  const TemporaryFolder folder;
  const std::string pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Outcome(os::ReadPipe(pipe, 100ms)), "read " + pipe + ": nothing wrote the whole of it within 100 ms");
  // The bound is far above the 100 ms allowed, to tolerate a slow machine while still catching a
  // read that hangs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

  // A writer that closes without writing must yield an empty text, not the error for a pipe that
  // nobody wrote to.
  for (const std::string text : {"", "[default]\nhost = a\n"}) {
    std::thread writer([&] {
      // Opening a pipe for writing blocks until a reader has opened it, so the pause below starts
      // only then.
      const int fd = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
      std::this_thread::sleep_for(50ms);  // The reader waits for what comes later.
      EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      close(fd);
    });
    EXPECT_EQ(*os::ReadPipe(pipe, 5s), text);
    // The thread refers to this round's text, so it must end before the next round.
    writer.join();
  }
  EXPECT_EQ(Outcome(os::ReadPipe(folder / "missing", 5s)),
            "open " + (folder / "missing").string() + ": no such file or directory");
}

TEST(Files, LinksDoNotLeadOutOfAListedFolder) {
  const TemporaryFolder folder;
  WriteText(folder / "a/file", "");
  // The name "ab" begins with "a", so a check that compared paths as mere strings would take this
  // file to be inside the listed folder.
  WriteText(folder / "ab/secret", "");
  std::filesystem::create_symlink("../a/file", folder / "a/back");
  std::filesystem::create_symlink("../ab/secret", folder / "a/out");
  // Leads out in two steps, through another link; "through" below does so by way of a linked
  // folder.
  std::filesystem::create_symlink("out", folder / "a/hop");
  std::filesystem::create_symlink("../ab", folder / "a/door");
  std::filesystem::create_symlink("door/secret", folder / "a/through");
  std::filesystem::create_symlink("a", folder / "alias");
  // The listed folder may itself be a link: "a/file" counts as inside it, and results carry the
  // name that was asked for.
  EXPECT_THAT(*files::Below(folder / "alias"), testing::ElementsAre(folder / "alias/back", folder / "alias/file"));
}

}  // namespace
}  // namespace orbisk::test
