// data "orbisk_scriptlet_activation": the version live on a network, if any. None is no failure: the two attributes
// stay empty.
#include "core/getters.h"
#include "providers/scriptlets/activation_lookup.h"
#include "providers/scriptlets/descriptions.h"
#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

// Looks up the live activation and copies it to the attributes.
Status dataScriptletActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Scriptlet Activations");
  const int id = static_cast<int>(TRY(GetIntValue("scriptlet_id", d).Wrap("could not get scriptlet_id")));
  const std::string network = TRY(GetStringValue("network", d).Wrap("could not get network"));
  // With false, the lookup does not wait for deactivations. An activation still under way is
  // awaited all the same, with a minute between polls, so this read can take several minutes.
  const auto current =
      TRY(getCurrentActivation(ctx, Client(meta), id, network, false).Wrap("could not get current activation"));
  // Fills "activation_id" and "version", the two attributes bound to fields of the activation.
  if (current) TRY(d.SetRecord(*current));
  // Set whether or not a version is live, so an empty answer still counts as a result. Script 42
  // on staging gets "42:STAGING".
  d.SetId(fmt::format("{}:{}", id, network));
  return {};
}

DataSource dataSourceScriptletActivation() {
  // The accepted names come from the shared list, so the check stays in step with it; they are
  // copied into strings for the validator.
  const std::vector<std::string> networks(Networks().begin(), Networks().end());
  return {
      .schema =
          {
              {"scriptlet_id", Int().Required().Description(about::kScriptletID)},
              {"network", String()
                              .Required()
                              .Validate(tf::StringInSlice(networks))
                              .Description("The network: STAGING or PRODUCTION")},
              {"activation_id",
               Int().Computed().Field(&scriptlets::Activation::ActivationID).Description(about::kActivationID)},
              {"version", String()
                              .Computed()
                              .Field(&scriptlets::Activation::Version)
                              .Description("The version live on the network")},
          },
      .read = dataScriptletActivationRead,
      .description = "Read the version of an edge script that is active on one network",
      // INTENDED: the log names the activations in the plural.
      .log = {kLogTag, "dataScriptletActivations"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewScriptletActivationDataSource() {
  return plugin::Build(dataSourceScriptletActivation);
}

}  // namespace orbisk::scriptlets_provider
