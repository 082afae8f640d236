// The bundle hash, called directly: it sees names and contents, and nothing else of an archive.
#include "providers/scriptlets/bundle_hash.h"

#include <gmock/gmock.h>

#include "base/digest.h"
#include "tests/providers/scriptlets/bundles.h"
#include "tests/support/outcome.h"

namespace orbisk::scriptlets_provider {
namespace {

using test::Bundle;
using test::Gzip;
using test::Tar;
using test::TarEntry;

// The hash of files already sorted by name.
std::string Expected(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string fed;
  for (const auto& [name, data] : files) fed += name + Sha256(data);
  return Hex(Sha256(fed));
}

std::string HashOf(const std::string& bundle) {
  const auto hash = getSHAFromBundle(bundle);
  return hash.ok() ? *hash : "error: " + hash.error().Text();
}

TEST(BundleHash, DependsOnNamesAndContentsAlone) {
  const std::string hash = HashOf(Bundle({{"a.js", "1"}, {"lib/b.js", "22"}}));
  EXPECT_EQ(hash, Expected({{"a.js", "1"}, {"lib/b.js", "22"}}));
  EXPECT_EQ(HashOf(Bundle({{"lib/b.js", "22", '0', 5, 0600}, {"a.js", "1", '0', 9, 0755}}, 9)), hash);
  EXPECT_EQ(HashOf(Bundle({{"a.js", "1"}, {"lib/b.js", "22"}}, 1) + "trailing bytes"), hash);
  EXPECT_EQ(HashOf(Gzip(Tar({{"a.js", "1"}, {"lib/b.js", "22"}})) + Gzip(Tar({{"c.js", "3"}}))), hash);

  EXPECT_NE(HashOf(Bundle({{"./a.js", "1"}, {"lib/b.js", "22"}})), hash);
  EXPECT_NE(HashOf(Bundle({{"a.js", "2"}, {"lib/b.js", "22"}})), hash);
}

TEST(BundleHash, CountsEveryEntryThatAReaderReports) {
  EXPECT_EQ(HashOf(Bundle({})), Hex(Sha256("")));
  EXPECT_EQ(HashOf(Gzip("")), Hex(Sha256("")));
  EXPECT_EQ(HashOf(Bundle({{"x", ""}})), Hex(Sha256("x" + Sha256(""))));
  // A folder and a link have no data, whatever their size says.
  EXPECT_EQ(HashOf(Bundle({{"d/", "", '5'}, {"l", "", '2'}})), Expected({{"d/", ""}, {"l", ""}}));
  // A global extended header is an entry of its own; its records are not its data.
  EXPECT_EQ(HashOf(Bundle({{"pax_global_header", "20 comment=anything\n", 'g'}, {"a", "1"}})),
            Expected({{"a", "1"}, {"pax_global_header", ""}}));
}

TEST(BundleHash, TakesLongNamesFromTheRecordsBefore) {
  const std::string long_name = std::string(120, 'n') + ".js";
  EXPECT_EQ(HashOf(Bundle({{"././@LongLink", long_name + std::string(1, '\0'), 'L'}, {"short", "1"}})),
            Expected({{long_name, "1"}}));
  const std::string record = fmt::format("{} path={}\n", 6 + long_name.size() + 4, long_name);
  EXPECT_EQ(HashOf(Bundle({{"PaxHeaders/x", record, 'x'}, {"short", "1"}})), Expected({{long_name, "1"}}));
}

TEST(BundleHash, FailsOnWhatIsNoBundle) {
  for (const std::string& bundle : {std::string(), std::string("plain text"), Gzip("not a tar archive at all"),
                                    Bundle({{"a", "1"}}).substr(0, 30)}) {
    SCOPED_TRACE(bundle.size());
    EXPECT_THAT(HashOf(bundle), testing::StartsWith("error: "));
  }
  std::string damaged = Tar({{"a", "1"}});
  damaged[0] = 'b';  // The checksum no longer holds.
  EXPECT_THAT(HashOf(Gzip(damaged)), testing::StartsWith("error: "));
  EXPECT_THAT(HashOf(Gzip(Tar({{"a", std::string(2000, 'x')}}).substr(0, 1024))), testing::StartsWith("error: "));
}

}  // namespace
}  // namespace orbisk::scriptlets_provider
