// data "orbisk_scriptlets_resource_tier": the ID of a contract's resource tier, found by its name exactly.
#include "apiclient/scriptlets/account.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "core/suppressors.h"
#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

// One call lists the contract's tiers and the search is done here. A failed read of an attribute
// or a failed list ends the read before any ID is set.
Status dataScriptletsResourceTierRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Resource Tier");
  const std::string contract = TRY(GetStringValue("contract_id", d));
  const std::string name = TRY(GetRecord<scriptlets::ResourceTier>(d)).Name;
  // The request takes the contract without its prefix: both "ctr_12" and "12" ask for "12".
  const auto tiers = TRY(Client(meta).ListResourceTiers(ctx, {std::string(TrimPrefix(contract, "ctr_"))}));
  for (const scriptlets::ResourceTier& tier : tiers.ResourceTiers) {
    // The comparison is exact, so "basic" does not find "Basic". The first tier of that name ends
    // the search.
    if (tier.Name != name) continue;
    TRY(d.SetRecord(tier));
    // The ID keeps the contract as it was written: "ctr_12" gives "ctr_12:Basic", where "12" gives
    // "12:Basic" for the same tier.
    d.SetId(fmt::format("{}:{}", contract, name));
    return {};
  }
  // An empty list ends here too, so a contract without tiers gives the same error as a misspelt
  // name.
  return Errorf("Resource tier with name: '{}' was not found", name);
}

DataSource dataSourceScriptletsResourceTier() {
  return {
      .schema =
          {
              {"contract_id", String()
                                  .Required()
                                  .Suppress(FieldPrefixSuppress("ctr_"))
                                  .Description("The contract, with or without the prefix ctr_")},
              {"resource_tier_name",
               String()
                   .Required()
                   .Field(&scriptlets::ResourceTier::Name, {.way = Only::kToRecord, .present = true})
                   .Description("The tier's name, letter case included")},
              {"resource_tier_id", Int().Computed().Field(&scriptlets::ResourceTier::ID).Description("The tier's ID")},
          },
      .read = dataScriptletsResourceTierRead,
      .description = "Find the ID of a resource tier for edge scripts by its name, within a contract",
      .log = {kLogTag, "dataScriptletsResourceTier"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewScriptletsResourceTierDataSource() {
  return plugin::Build(dataSourceScriptletsResourceTier);
}

}  // namespace orbisk::scriptlets_provider
