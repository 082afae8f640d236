/*
 * Compares digests, in hex or Base64, with fixed values for short inputs, and checks the shape and
 * the uniqueness of new UUIDs.
 */
#include "base/digest.h"

#include <gmock/gmock.h>

namespace orbisk {
namespace {

TEST(Digest, GivesThePublishedValues) {
  EXPECT_EQ(Hex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Base64(Sha256("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(Hex(HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Digest, UuidsAreRandomAndOfVersionFour) {
  // The fixed 4 is the version digit; [89ab] holds the variant, whose top two bits are 10.
  EXPECT_THAT(NewUuid(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_NE(NewUuid(), NewUuid());
}

}  // namespace
}  // namespace orbisk
