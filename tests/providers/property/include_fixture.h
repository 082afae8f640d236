// The configurations that the tests of includes apply.
#pragma once

#include "tests/providers/property/fixture.h"

namespace orbisk::test {

inline constexpr char kInclude[] = "orbisk_property_include.it";
inline constexpr char kIncludeActivation[] = "orbisk_property_include_activation.it";

// Each member is a piece of Terraform's language.
struct IncludeActivationSettings {
  std::string include = R"("1")";
  std::string version = "1";
  std::string network = R"("STAGING")";
  std::string emails = R"(["ops@example.com"])";
  std::string more;
};

inline std::string IncludeActivationConfig(const IncludeActivationSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_property_include_activation" "it" {{
      {}
      include_id    = {}
      version       = {}
      network       = {}
      notify_emails = {}
      {}
    }})",
                     kScope, it.include, it.version, it.network, it.emails, it.more);
}

}  // namespace orbisk::test
