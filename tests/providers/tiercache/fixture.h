// The fixture of the caching tier's tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/tiercache/tiercache.h"

namespace orbisk::test {

// Must match the labels in Configuration() and Activation(), because State(), Import() and the
// expected actions find the resources by these addresses.
inline constexpr char kConfiguration[] = "orbisk_tiercache_configuration.it";
inline constexpr char kActivation[] = "orbisk_tiercache_activation.it";
inline constexpr char kGetOne[] = "GET /tier-cache/v1/configurations/{id}";

// Each member is a piece of Terraform's language.
struct Settings {
  // Strings carry their own quotes, so that a test can put a reference, a null or a list there
  // instead.
  std::string name = R"("edge")";
  std::string contract = R"("ctr_C-1")";
  std::string properties = R"(["prp_11", "prp_12"])";
  std::string traffic_type = "1";
  std::string capacity = "10";
  // Further lines for the inside of the resource block, such as a timeouts block or a second
  // location.
  std::string more;
};

inline std::string Configuration(const Settings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_tiercache_configuration" "it" {{
      config_name  = {}
      contract_id  = {}
      property_ids = {}
      comments     = "first"
      location {{
        comments        = "east"
        traffic_type_id = {}
        capacity {{
          value = {}
          unit  = "GB"
        }}
      }}
      {}
    }})",
                     it.name, it.contract, it.properties, it.traffic_type, it.capacity, it.more);
}

// The two references make Terraform save the configuration first, and they pass each new revision
// on, which updates the activation.
inline std::string Activation(const std::string& more = "") {
  return R"(
    resource "orbisk_tiercache_activation" "it" {
      config_id = orbisk_tiercache_configuration.it.id
      revision  = orbisk_tiercache_configuration.it.revision
      )" +
         more + "\n}";
}

class TierCacheTest : public ProductTest {
 protected:
  // Gives a reference, so a test can change what the platform holds. Throws when nothing is stored
  // under the first ID.
  json& Stored() { return tier_cache.Configurations.at(TierCache::kFirstID); }

  TierCache tier_cache{sandbox};
  const std::string first_id = std::to_string(TierCache::kFirstID);
};

}  // namespace orbisk::test
