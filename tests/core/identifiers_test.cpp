#include "core/identifiers.h"

#include <gtest/gtest.h>

namespace orbisk {
namespace {

TEST(Identifiers, APrefixIsAddedOnceAndTakenOffOnce) {
  EXPECT_EQ(AddPrefix("", "ctr_"), "");
  EXPECT_EQ(AddPrefix("1-AB", "ctr_"), "ctr_1-AB");
  EXPECT_EQ(AddPrefix("ctr_1-AB", "ctr_"), "ctr_1-AB");
  EXPECT_EQ(AddPrefix("ctr_", "ctr_"), "") << "the prefix alone names nothing";

  EXPECT_EQ(*GetIntID("grp_123", "grp_"), 123);
  EXPECT_EQ(*GetIntID("123", "grp_"), 123);
  for (const char* id : {"grp_x", "grp_grp_1", "grp_"}) EXPECT_FALSE(GetIntID(id, "grp_").ok()) << id;
}

// These end up in users' state, so they may never change.
TEST(Identifiers, DigestsAreStable) {
  EXPECT_EQ(GetSHAString(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(GetMd5Sum("abc"), "38c056d41ab00015b3c358ee3584592c");  // 06 0C 00 03 61 62 63

  const std::pair<size_t, std::string_view> by_length[] = {
      {0, "e4b434577ce1f1ea8145f22a04058585"},    // 03 0C 00 00
      {124, "bf6dc965872fe8982fef68432210f5fa"},  // 7F 0C 00 7C ...
      {125, "790b18c6cd4128a8da5b6b9326a6b1ea"},  // FF 80 0C 00 7D ...
      {128, "e6e6c7fbe310e2f7f76e3a4cac082701"},  // FF 84 0C 00 FF 80 ...
      {300, "9f8aaf7959cddc86734d46c2b496e80c"},  // FE 01 31 0C 00 FE 01 2C ...
  };
  for (const auto& [length, digest] : by_length) EXPECT_EQ(GetMd5Sum(std::string(length, 'x')), digest) << length;
}

}  // namespace
}  // namespace orbisk
