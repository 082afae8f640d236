/*
 * Checks that addresses and measures are written in one full form and that text which cannot be
 * parsed comes back unchanged.
 */
#include "apiclient/dns/rdata.h"

#include <gtest/gtest.h>

namespace orbisk::dns {
namespace {

using namespace std::string_view_literals;

TEST(DnsRdata, AddressesAreWrittenInFull) {
  EXPECT_EQ(FullIPv6("2001:DB8::1"), "2001:0db8:0000:0000:0000:0000:0000:0001");
  EXPECT_EQ(FullIPv6("192.0.2.1"), "0000:0000:0000:0000:0000:ffff:c000:0201");
  for (const auto text : {""sv, "beef"sv, "fe80::1%eth0"sv, "192.0.2"sv, "::1\0x"sv}) EXPECT_EQ(FullIPv6(text), text);
}

TEST(DnsRdata, MeasuresArePaddedInSinglePrecision) {
  // As a float, 1.115 lies slightly above that value and gives 1.12, where a double gives 1.11;
  // 0.125 is an exact tie and goes to the even 0.12.
  EXPECT_EQ(PadCoordinates("52 22 23.000 N 4 53 32.000 E -2m 1.115m 10000 0.125m dropped"),
            "52 22 23.000 N 4 53 32.000 E -2.00m 1.12m 10000.00m 0.12m");
  for (const auto text : {"52 N 4 E 10m", "52 22 23 N 4 53 32 E 1m abcm 1m 1m", "52 22 23 N 4 53 32 E 1m 1m 1m 1e40m",
                          "52 22 23 N 4 53 32 E NaN 1m 1m 1m"}) {
    EXPECT_EQ(PadCoordinates(text), text);
  }
}

}  // namespace
}  // namespace orbisk::dns
