#include "providers/property/common/scope.h"

#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "toolkit/plugin/refused.h"

namespace orbisk::property_provider {
namespace {

Scope Prefixed(std::string_view contract, std::string_view group) {
  return {AddPrefix(contract, "ctr_"), AddPrefix(group, "grp_")};
}

// The ID with its prefix. The prefix alone, which an update reads as written, names nothing: it is refused as an empty
// ID is.
Result<std::string> PrefixedID(const plugin::ResourceView& d, std::string_view key, std::string_view prefix) {
  std::string id = AddPrefix(TRY(AsWritten(GetStringValue(key, d), key, d)), prefix);
  if (id.empty()) return AbsentAsWritten(Errorf("{}: {}", ErrAttributeAbsent, key), key, d);
  return id;
}

}  // namespace

Result<Scope> GetScope(const plugin::ResourceView& d) {
  const std::string group = TRY(PrefixedID(d, "group_id", "grp_"));
  return Scope{TRY(PrefixedID(d, "contract_id", "ctr_")), group};
}

Result<std::string> GetProductForCreation(const plugin::ResourceView& d) {
  std::string product = AddPrefix(d.String("product_id"), "prd_");
  if (!product.empty()) return product;
  return Failure(fmt::format("`product_id` {}", kProductNeeded),
                 fmt::format("`product_id` {}. It stopped there, changing nothing.",
                             plugin::BlankAsWritten(d, "product_id", "create")))
      .At("product_id");
}

void WarnOfMissingProduct(plugin::ResourceDiff& d) {
  if (d.GetRawConfig()["product_id"].IsUnknown() || GetProductForCreation(d).ok()) return;
  WarnOfRefusedValue(d, "product_id", kProductNeeded);
}

Result<ScopedID> ParseScopedID(const std::string& import_id, std::string_view parts) {
  const std::vector<std::string> given = Split(import_id, ",");
  if (given.size() < 3) return Errorf("comma-separated list of {} has to be supplied in import: {}", parts, import_id);
  return ScopedID{given[0], Prefixed(given[1], given[2])};
}

}  // namespace orbisk::property_provider
