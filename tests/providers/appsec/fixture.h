// The fixture of the application-security tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/appsec/appsec.h"

namespace orbisk::test {

inline constexpr char kConfiguration[] = "orbisk_appsec_configuration.it";
inline constexpr int kFirst = Appsec::kFirstConfigID;

// Each member is a piece of Terraform's language.
struct ConfigurationSettings {
  std::string name = R"("site")";
  std::string hostnames = R"(["www.example.com", "api.example.com"])";
  std::string group = "7";
  std::string more;
};

inline std::string ConfigurationBlock(const ConfigurationSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_appsec_configuration" "it" {{
      name        = {}
      description = "the site's protection"
      contract_id = "C-1"
      group_id    = {}
      host_names  = {}
      {}
    }})",
                     it.name, it.group, it.hostnames, it.more);
}

class AppsecTest : public ProductTest {
 protected:
  // "METHOD /path?query" of each request that was neither GET nor HEAD.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Target);
    return writes;
  }

  Appsec appsec{sandbox};
};

}  // namespace orbisk::test
