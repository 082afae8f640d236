/*
 * Compares the full text of what validation finds in a load balancer version, so the wording, the
 * order of findings and the index of the data centre are all pinned. The data centre cases start
 * from one valid centre and change a single member, so a finding can come from that change alone.
 * The liveness cases build their settings from nothing, since the members required depend on the
 * protocol. Dates, warnings and the encoded form are checked at the end.
 */
#include "apiclient/flexrules/load_balancers.h"

#include <gtest/gtest.h>

#include "base/validation.h"

namespace orbisk::flexrules {
namespace {

std::string Findings(const LoadBalancerVersion& version) {
  const FieldErrors errors = Validate(version);
  return errors.empty() ? "valid" : errors.Text();
}

// Latitude 100 passes because the limit pinned below is 180, not 90. Longitude -180 and Percent
// 100 are likewise accepted.
DataCenter Center() {
  return {.Continent = "NA", .Country = "us", .Latitude = 100, .Longitude = -180, .OriginID = "o", .Percent = 100};
}

TEST(LoadBalancerVersion, ChecksItsDataCentresAndLiveness) {
  // The centre is built anew on each call, so no change carries over into the next case.
  const auto with = [](auto change) {
    DataCenter center = Center();
    change(center);
    return Findings({.DataCenters = {center}});
  };
  EXPECT_EQ(with([](DataCenter&) {}), "valid");
  EXPECT_EQ(with([](DataCenter& c) { c.Latitude.reset(); }), "DataCenters: (0: (Latitude: is required.).).");
  EXPECT_EQ(with([](DataCenter& c) { c.Latitude = 180.5; }),
            "DataCenters: (0: (Latitude: must be no greater than 180.).).");
  EXPECT_EQ(with([](DataCenter& c) { c.Percent = 100.01; }),
            "DataCenters: (0: (Percent: must be no greater than 100.).).");
  // A percent of zero is a value that was given, unlike the latitude reset above, which counts as
  // missing.
  EXPECT_EQ(with([](DataCenter& c) { c.Percent = 0; }), "valid");
  EXPECT_EQ(with([](DataCenter& c) { c.Country = "USA"; }),
            "DataCenters: (0: (Country: the length must be exactly 2.).).");
  EXPECT_EQ(with([](DataCenter& c) { c.Continent = "as"; }),
            "DataCenters: (0: (Continent: value 'as' is invalid. Must be one of: 'AF', 'AS', 'EU', 'NA', 'OC', 'OT' "
            "or 'SA'.).).");
  // One centre past the limit gives a finding on the length alone; 199 is the last count to pass.
  EXPECT_EQ(Findings({.DataCenters = std::vector<DataCenter>(200, Center())}),
            "DataCenters: the length must be between 1 and 199.");
  EXPECT_EQ(Findings({.DataCenters = std::vector<DataCenter>(199, Center())}), "valid");

  const auto liveness = [](LivenessSettings settings) { return Findings({.LivenessSettings = settings}); };
  // HTTP asks for a path, while TCP asks for a request and a response string instead.
  EXPECT_EQ(liveness({.Port = 80, .Protocol = "HTTP"}), "LivenessSettings: (Path: cannot be blank.).");
  EXPECT_EQ(liveness({.Port = 80, .Protocol = "TCP"}),
            "LivenessSettings: (RequestString: cannot be blank; ResponseString: cannot be blank.).");
  EXPECT_EQ(liveness({.Port = 80, .Protocol = "http"}),
            "LivenessSettings: (Protocol: value 'http' is invalid. Must be one of: 'HTTP', 'HTTPS', 'TCP' or "
            "'TCPS'.).");
  // Each of the three numbers lies just outside its range, and the findings come in the order of
  // the member names.
  EXPECT_EQ(liveness({.Interval = 9,
                      .Port = 65536,
                      .Protocol = "TCPS",
                      .RequestString = "a",
                      .ResponseString = "b",
                      .Timeout = 0.0009}),
            "LivenessSettings: (Interval: must be no less than 10; Port: must be no greater than 65535; Timeout: must "
            "be no less than 0.001.).");
  // The limit of 256 holds for the HOST value, where 257 is refused, while 300 characters pass
  // under X-Forwarded-Host.
  EXPECT_EQ(
      liveness({.AdditionalHeaders = {{"HOST", std::string(257, 'h')}, {"X-Forwarded-Host", std::string(300, 'x')}},
                .Path = "/",
                .Port = 443,
                .Protocol = "HTTPS"}),
      "LivenessSettings: (AdditionalHeaders: (HOST: the length must be between 1 and 256.).).");

  // A date without a time is refused; with one, both a fraction with Z and a numeric offset pass.
  EXPECT_EQ(Findings({.CreatedDate = "2024-01-02"}), "CreatedDate: must be a valid date.");
  EXPECT_EQ(Findings({.CreatedDate = "2024-01-02T03:04:05.123Z", .LastModifiedDate = "2024-01-02T03:04:05+02:00"}),
            "valid");
  EXPECT_EQ(Findings({.Warnings = std::vector<Warning>{{.Detail = "d", .Type = "t"}}}),
            "Warnings: (0: (Title: cannot be blank.).).");
  // An empty list of warnings is left out of the text, but the two booleans are written even when
  // false.
  EXPECT_EQ(*Encode(LoadBalancerVersion{.OriginID = "lb", .Warnings = std::vector<Warning>{}}),
            R"({"deleted":false,"immutable":false,"originID":"lb"})");
}

}  // namespace
}  // namespace orbisk::flexrules
