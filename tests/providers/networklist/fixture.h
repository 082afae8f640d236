// The fixture of the network-list tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/networklist/networklist.h"

namespace orbisk::test {

inline constexpr char kList[] = "orbisk_networklist_network_list.it";
inline constexpr char kListRoute[] = "* /network-list/v2/network-lists/{id}";

// Each member is a piece of Terraform's language.
struct ListSettings {
  std::string mode = "REPLACE";
  std::string items = R"(["10.0.0.1", "10.0.0.2"])";
  std::string type = "IP";
  std::string more;
};

inline std::string ListConfig(const ListSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_networklist_network_list" "it" {{
      name        = "edge"
      type        = "{}"
      description = "the edge"
      mode        = "{}"
      list        = {}
      {}
    }})",
                     it.type, it.mode, it.items, it.more);
}

class NetworkListTest : public ProductTest {
 protected:
  NetworkLists lists{sandbox};
};

}  // namespace orbisk::test
