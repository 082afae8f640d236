// The data source orbisk_property_include_activation: the version that is active, or about to be, on one network.
#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/include_activation.h"
#include "core/getters.h"
#include "core/setters.h"
#include "core/validators.h"
#include "providers/property/activations/include_activation_engine.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/errors.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::IncludeActivation;

// Stops at the first key that cannot be read, and the error names it: "could not get `group_id`
// attribute", for instance. Contract, group and include go into the listing request, while the
// network only filters what comes back.
Result<propertyIncludeActivationID> getIncludeActivationAttrs(const ResourceData& d) {
  const auto get = [&](std::string_view key) {
    return GetStringValue(key, d).Wrap("could not get `{}` attribute", key);
  };
  propertyIncludeActivationID id;
  id.contractID = TRY(get("contract_id"));
  id.groupID = TRY(get("group_id"));
  id.includeID = TRY(get("include_id"));
  id.network = TRY(get("network"));
  return id;
}

// The order of the input decides the result, so it must be newest first. With a FAILED activation
// of version 5 before an ACTIVE one of version 4, the result is 4. With an ACTIVE or PENDING
// deactivation before that activation, there is none. An empty list also gives
// ErrNoLatestIncludeActivation.
Result<IncludeActivation> findLatestIncludeActivation(const std::vector<IncludeActivation>& newest_first) {
  for (const IncludeActivation& activation : newest_first) {
    // Entries in other states are passed over whatever their type, so a deactivation that failed
    // does not hide the activation before it.
    if (activation.Status != "ACTIVE" && activation.Status != "PENDING") continue;
    if (activation.ActivationType == propctl::kActivate) return activation;
    // A deactivation in force or under way overrides all that is older, so the search must end
    // here and not go on to an earlier activation.
    if (activation.ActivationType == propctl::kDeactivate) break;
  }
  return ErrNoLatestIncludeActivation;
}

// Without an activation, the version is empty and the rest zero.
Status SetIncludeActivation(ResourceData& d, const Result<IncludeActivation>& found) {
  // Any failure is taken as "none found". That holds because findLatestIncludeActivation, the
  // source of `found`, has no other way to fail.
  const IncludeActivation activation = found.ValueOr(IncludeActivation());
  // The version is a string attribute without a Field, so it is set by hand: version 3 becomes
  // "3", and no activation becomes "" and not a number.
  TRY(SetAttrs(d, {{"version", found.ok() ? std::to_string(activation.IncludeVersion) : ""}}));
  return d.SetRecord(activation);
}

Status dataPropertyIncludeActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Logger& log = ctx.Log();
  log.Debug("Reading Property Include Activation");
  const auto id = TRY(getIncludeActivationAttrs(d).Wrap("getIncludeActivationAttrs error"));
  // ListActivationsInNetwork returns the entries of this network only, newest first, which is the
  // order that the search below depends on.
  const auto activations =
      TRY(ListActivationsInNetwork(ctx, Client(meta), id).Wrap("could not list include activations"));
  const auto latest = findLatestIncludeActivation(activations);
  // Having no activation is a normal answer, so it is logged and the read still succeeds.
  if (!latest.ok()) log.Info("{}: there is no active version on {} network", latest.error(), id.network);
  // The ID is built from the configuration alone, such as "inc_1:STAGING", so it is the same
  // whether or not an activation was found.
  d.SetId(id.includeID + ":" + id.network);
  return SetIncludeActivation(d, latest).Wrap("could not set attributes");
}

// The network is held to the two constants because the listing is filtered by exact comparison:
// another spelling would match no entry and look like an include that was never activated.
Block Schema() {
  return {
      {"contract_id", String().Required().Description("Identifies the contract under which the include is activated")},
      {"group_id", String().Required().Description("Identifies the group under which the include is activated")},
      {"include_id", String().Required().Description("Identifies include targeted with activation")},
      {"network", String()
                      .Required()
                      .Validate(ValidateStringInSlice({propctl::kProduction, propctl::kStaging}))
                      .Description("The network for which the activation is to be found")},
      {"version", String().Computed().Description(about::kIncludeActivationVersion)},
      {"name", String()
                   .Computed()
                   .Field(&IncludeActivation::IncludeName)
                   .Description("The name of the include targeted with activation")},
      {"note",
       String().Computed().Field(&IncludeActivation::Note).Description("Log message assigned to the activation")},
      {"notify_emails", ListOf(String())
                            .Computed()
                            .Field(&IncludeActivation::NotifyEmails)
                            .Description("A list of email addresses to notify when the activation status changes")},
  };
}

DataSource dataSourcePropertyIncludeActivation() {
  return {.schema = Schema(),
          .read = dataPropertyIncludeActivationRead,
          .description = "The include version that is active, or being activated, on one network.",
          .log = {kLogTag, "dataPropertyIncludeActivation"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertyIncludeActivationDataSource() {
  return plugin::Build(dataSourcePropertyIncludeActivation);
}

}  // namespace orbisk::property_provider
