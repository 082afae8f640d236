// orbisk_property_activation: the activation of one version of a property on one network.
#include <algorithm>

#include "providers/property/activations/activation_engine.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Activation;

// Of several, the platform's first is reported, whatever its type and status.
Status dataSourcePropertyActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // The client lives in this frame for the whole read, since both resolveTarget and the listing
  // below work through it.
  const propctl::Client client = Client(meta);
  // The target has to come first: the listing is requested by its property_id and the search runs
  // on its Matches. A failure here is passed on unwrapped.
  const ActivationTarget target = TRY(resolveTarget(ctx, d, client));
  // The request carries the property ID alone, so what comes back is not narrowed by network or
  // version. That is left to the search below.
  const auto listed = TRY(
      client.GetActivations(ctx, {.PropertyID = target.property_id}).Wrap("failed to get activations for property"));
  // The findings come with the listing as a whole and not with one activation, so they are set
  // before any is picked.
  TRY(setErrorsAndWarnings(d, listed.Response));
  const auto& activations = listed.Activations.Items;
  // The iterator points into `listed`, which must therefore stay alive and unchanged until
  // setActivation has run.
  const auto found = std::ranges::find_if(activations, [&](const auto& one) { return target.Matches(one); });
  // Finding nothing fails the read, where the include data source would give an empty version. For
  // a target on STAGING the text is "there is no active version on STAGING network".
  if (found == activations.end()) return Errorf("there is no active version on {} network", target.network);
  ctx.Log().Debug("Found Existing Activation {} version {}", target.network, target.version);
  return setActivation(d, *found);
}

// The rows with a Field are tied to a member of Activation. `property_id` and `network` have none,
// as they say what to look for and not what was found.
Block activationDataSourceSchema() {
  return Block{
      {"property_id", String()
                          .Required()
                          .StateFunc(addPrefixToState("prp_"))
                          .Description("The property's unique identifier, including optional `prp_` prefix")},
      // Computed too, so that a read during apply is not planned as the configuration's null.
      {"version", Int()
                      .Optional()
                      .Computed()
                      .Field(&Activation::PropertyVersion, Only::kToState)
                      .Description("The activated property version. When not provided, defaults to latest.")},
      {"network", String()
                      .Optional()
                      .Default(propctl::kStaging)
                      .Description("Orbisk network to check the activation, either `STAGING` or `PRODUCTION`. "
                                   "`STAGING` is the default")},
      {"activation_id", String().Computed().Field(&Activation::ActivationID).Description(about::kActivationID)},
      {"contact", SetOf(String())
                      .Computed()
                      .Field(&Activation::NotifyEmails)
                      .Description("Email addresses used to send activation status changes")},
      {"status", String()
                     .Computed()
                     .Field(&Activation::Status)
                     .Description("The property version's activation status on the selected network")},
      {"note",
       String().Computed().Field(&Activation::Note).Description("Log message assigned to the activation request")},
  }
      .With(FindingsRows());
}

DataSource dataSourcePropertyActivation() {
  return {.schema = activationDataSourceSchema(),
          .read = dataSourcePropertyActivationRead,
          .description =
              "The activation of a property version on one network, by default of the latest version "
              "activated there.",
          .log = {kLogTag, "dataSourcePropertyActivation"}};
}

}  // namespace

// Everything else here sits in the unnamed namespace, so this is the only way in from other code.
std::unique_ptr<const tf::DataSourceType> NewPropertyActivationDataSource() {
  return plugin::Build(dataSourcePropertyActivation);
}

}  // namespace orbisk::property_provider
