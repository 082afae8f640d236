// The traffic-steering property that the tests apply, with the body that each gives it.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace orbisk::test {

// Must match the type and the label of the block that Property() writes.
inline constexpr char kWww[] = "orbisk_loadsteer_property.www";

// A body for Property() with two targets whose weights add up to 100. Its braces are single
// because it is passed as an argument and never parsed as a format string.
inline constexpr char kTargets[] = R"(
      traffic_target {
        datacenter_id = 3131
        enabled       = true
        weight        = 60
        servers       = ["192.0.2.1", "192.0.2.2"]
      }
      traffic_target {
        datacenter_id = 3132
        enabled       = true
        weight        = 40
        servers       = ["192.0.2.9"]
      })";

// `body` goes last in the block, so it can hold attributes as well as nested blocks.
inline std::string Property(std::string_view body, std::string_view type = "weighted",
                            std::string_view domain = "shop.example") {
  return fmt::format(R"(
    resource "orbisk_loadsteer_property" "www" {{
      domain                 = "{0}"
      name                   = "www"
      type                   = "{1}"
      score_aggregation_type = "median"
      handout_limit          = 8
      handout_mode           = "normal"
      {2}
    }})",
                     domain, type, body);
}

}  // namespace orbisk::test
