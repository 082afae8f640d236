// The contract and group in which something lives, and the product for which it is made, as its attributes give them.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/plugin/resource_data.h"

namespace orbisk::property_provider {

// Both with their prefixes.
struct Scope {
  std::string ContractID;
  std::string GroupID;
};

// Fails when either is missing. A type's `contract_id` and `group_id` rows write a Scope to the state.
Result<Scope> GetScope(const plugin::ResourceView& d);

// What a create refuses of a `product_id` left out or empty, after "`product_id` ".
inline constexpr std::string_view kProductNeeded = "must be specified for creation";

// The prefixed `product_id`, which an imported resource can do without and a new one cannot: one left out, empty or
// its prefix alone is refused before any request, even where the create adopts an object.
Result<std::string> GetProductForCreation(const plugin::ResourceView& d);

// Warns at plan of the product that GetProductForCreation will refuse, at `product_id`, for a plan that makes the
// object. A value not yet known is checked once it is; one left out reads as none, as the create reads it.
void WarnOfMissingProduct(plugin::ResourceDiff& d);

// An import ID that reads "id,contract,group". Further parts are ignored.
struct ScopedID {
  std::string ID;  // As it was given.
  Scope Where;
};

// `parts` names the three in the error.
Result<ScopedID> ParseScopedID(const std::string& import_id, std::string_view parts);

}  // namespace orbisk::property_provider
