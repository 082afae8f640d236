/*
 * Runs MergeMx over a table of plans and remote record sets and compares one string for each case:
 * the merged entries joined by commas, or the error text if the merge failed.
 */
#include "providers/dns/mx_merge.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace orbisk::dns_provider {
namespace {

struct Merge {
  MxPlan plan;
  Rdata remote;
  std::string result;
};

// In the first case the priority steps by position, 10, 20, 30: "a" gets 10, "5 b" keeps its own
// 5, and "c." still gets 30. An increment of -1 leaves both targets at 10.
TEST(MxMerge, PutsThePlanIntoTheRemoteSet) {
  // A remote priority that is no number is read as 0, so "junk y." comes back as "0 y.", whereas a
  // planned "first a" is refused.
  const Merge cases[] = {
      {{.targets = {"a", "5 b", "c."}, .priority = 10, .increment = 10}, {}, "10 a., 5 b., 30 c."},
      {{.targets = {"a", "b"}, .priority = 10, .increment = -1}, {}, "10 a., 10 b."},

      // The entries of others keep their priorities and their places.
      {{.targets = {"10 a", "20 b"}}, {"1 x", "10 a.", "2 x.", "20 b.", "junk y."}, "1 x., 10 a., 2 x., 20 b., 0 y."},
      {{.targets = {"10 new"}}, {"1 x."}, "10 new., 1 x."},

      // Nothing is there twice.
      {{.targets = {"20 b", "10 a", "10 a"}}, {"10 a.", "20 b."}, "10 a., 20 b."},
      {{.targets = {"10 a", "20 a"}}, {"10 a."}, "10 a., 20 a."},

      // A priority changes only once its host has been withdrawn.
      {{.targets = {"10 b", "20 a"}, .withdrawn = {"a.", "20 b", "c"}},
       {"10 a.", "20 b.", "30 c.", "1 x."},
       "10 b., 20 a., 1 x."},
      {{.targets = {"20 b", "30 a"}},
       {"10 a.", "20 b."},
       "MX Record Priority Mismatch. Target order must align with Zonevane"},

      {{.targets = {"1 a b"}}, {}, "Invalid MX Record format"},
      {{.targets = {"first a"}}, {}, "Invalid MX Record format"},
      {{.targets = {"a"}}, {"10"}, "RData shcould consist of at least 2 parts separated with ' '"},
  };
  for (const auto& [plan, remote, result] : cases) {
    const auto merged = MergeMx(Logger(), plan, remote);
    EXPECT_EQ(merged.ok() ? Join(*merged, ", ") : merged.error().Text(), result);
  }
}

}  // namespace
}  // namespace orbisk::dns_provider
