/*
 * Signs requests with a fixed time and nonce, so that the whole header can be compared, and then
 * with nonces of its own. Signing also changes the request, by adding the account key to its
 * query.
 */
#include "apiclient/halvoris/signing.h"

#include <gtest/gtest.h>

namespace orbisk::halvoris {
namespace {

// The milliseconds are there to be dropped: the timestamp ends in 09:05:07.
constexpr Time kTime = std::chrono::sys_days(2024y / 1 / 31) + 9h + 5min + 7s + 999ms;

// The signature was worked out apart from this code.
TEST(Signing, GivesTheKnownSignature) {
  // The header list has a repeated name and one the request lacks, and the body limit of 4 is
  // shorter than the body.
  const Config config{"api.example:8443", "ct", "cs", "at", "1-A:B c", {"X-B", "X-A", "X-B", "x-c", "X-Absent"}, 4};
  Request request{.method = "POST",
                  .path = "/a%20b",
                  .query = EncodeQuery({{"b", "2"}, {"accountSwitchKey", "old"}, {"a", "1"}}),
                  .body = "0123456789"};
  request.headers.Set("x-a", "  One   Two\tThree ");
  request.headers.Set("X-B", "b");
  request.headers.Set("x-c", "c");
  SignRequest(config, request, kTime, "n");

  EXPECT_EQ(request.headers.Get("Authorization"),
            "HV1-HMAC-SHA256 client_token=ct;access_token=at;timestamp=20240131T09:05:07+0000;nonce=n;"
            "signature=Fyw8J37uYJ4yHwtWJcCsdJoiRAlFNN3D9RBsq3yCCio=");
  // The account key joins the one already present rather than replacing it, and the body stays
  // whole despite the limit.
  EXPECT_EQ(request.Target(), "/a%20b?a=1&accountSwitchKey=old&accountSwitchKey=1-A%3AB+c&b=2");
  EXPECT_EQ(request.body, "0123456789");
}

TEST(Signing, UsesANewNonceEachTime) {
  Request first, second;
  // Configuration, request and time are equal, so the nonce alone can make the headers differ.
  SignRequest({}, first, kTime);
  SignRequest({}, second, kTime);
  EXPECT_NE(first.headers.Get("Authorization"), second.headers.Get("Authorization"));
}

}  // namespace
}  // namespace orbisk::halvoris
