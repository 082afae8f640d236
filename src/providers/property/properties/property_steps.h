// The steps of which the two property resources are made. Each logs its call to the context's log, and gives the
// client's error as it is unless it says otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/hostname.h"
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"

namespace orbisk::property_provider {

// Names a property. The platform finds it without a contract and a group too.
struct PropertyKey {
  std::string PropertyID;
  std::string ContractID;
  std::string GroupID;
};

inline PropertyKey KeyOf(const propctl::Property& property) {
  return {property.PropertyID, property.ContractID, property.GroupID};
}

struct PropertyAtVersion {
  propctl::Property Property;
  int64_t Version = 0;
};

// A version's rule tree as a read stores it.
struct PropertyRules {
  propctl::GetRuleTreeResponse Answer;  // All but the tree, which only the text holds.
  std::string Text;                     // The tree with its comments, as the JSON of a RulesUpdate.
};

// "5" or "ver_5".
std::optional<int64_t> parseVersionNumber(std::string_view text);

// For one callback. The context must outlive it.
class PropertySteps {
 public:
  PropertySteps(const Context& ctx, propctl::Client client) : ctx_(ctx), client_(std::move(client)) {}

  // Gives the new ID. When the platform answers "not found", the error says which of the three IDs it does not know.
  Result<std::string> createProperty(const propctl::CreatePropertyRequest& request) const;
  Status removeProperty(const PropertyKey& key) const;
  Result<propctl::Property> fetchLatestProperty(const PropertyKey& key) const;

  // The version is a number, or a network on which it is active. Fails with ErrVersionNotFound.
  Result<PropertyAtVersion> fetchProperty(const PropertyKey& key, std::string_view version) const;

  Result<propctl::PropertyVersionGetItem> fetchPropertyVersion(const PropertyKey& key, int64_t version) const;
  Result<std::vector<propctl::Hostname>> fetchPropertyVersionHostnames(const PropertyKey& key, int64_t version) const;
  // The tree is never held whole.
  Result<PropertyRules> fetchPropertyVersionRules(const PropertyKey& key, int64_t version) const;

  // Gives the new number.
  Result<int64_t> createPropertyVersion(const PropertyKey& key, int64_t from_version) const;

  // Explains a refusal that is due to DEFAULT certificates.
  Status updatePropertyHostnames(const PropertyKey& key, int64_t version,
                                 std::vector<propctl::Hostname> hostnames) const;

  // Succeeds even when the platform finds errors in the tree: the next read reports them.
  Status updatePropertyRules(const PropertyKey& key, int64_t version, propctl::RulesUpdate rules,
                             std::string_view rule_format) const;

 private:
  const Context& ctx_;
  propctl::Client client_;
};

}  // namespace orbisk::property_provider
