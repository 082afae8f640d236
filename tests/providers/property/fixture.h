// The fixture of the delivery-configuration tests.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/propctl/propctl.h"

namespace orbisk::test {

// The attributes that place a resource in the seeded account, without their prefixes.
inline constexpr char kScope[] = R"(
  contract_id = "1-ABC"
  group_id    = "10"
)";

class PropertyTest : public ProductTest {
 protected:
  // The writes since the last call, as in "PUT /properties/prp_1/versions/1/rules".
  std::vector<std::string> TakeWrites() {
    constexpr std::string_view kRoot = "/propctl/v1";
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) {
      const std::string path = request.Path();
      writes.push_back(request.Method + " " + path.substr(path.starts_with(kRoot) ? kRoot.size() : 0));
    }
    sandbox.ClearRequests();
    return writes;
  }

  Propctl platform{sandbox};
};

}  // namespace orbisk::test
