// orbisk_flexrules_policy_activation, the data source: which version of a legacy or shared policy is active on a
// network, with what status and, for a legacy policy, on which properties.
#include "base/text.h"
#include "providers/flexrules/activations/activation_strategy.h"
#include "providers/flexrules/common/descriptions.h"
#include "toolkit/framework/resource.h"

namespace orbisk::flexrules_provider {
namespace {

using framework::Attr;
using framework::Set;

constexpr char kPolicyActivation[] = "orbisk_flexrules_policy_activation";

// The input and result of one read: policy_id and network come from the configuration, and Read
// fills in the rest.
struct PolicyActivationDataSourceModel {
  Attr<std::string> ID;
  Attr<int64_t> PolicyID;
  Attr<std::string> Network;
  Attr<int64_t> Version;
  Attr<std::string> Status;
  Set<std::string> AssociatedProperties;

  // Binds each member to its attribute name. The validator admits short forms of the network, and
  // Read passes on the spelling it was given.
  ATTRIBUTES(
      ATTRIBUTE(ID, "id")
          .Computed()
          .Deprecated("Required by the terraform plugin testing framework.")
          .Description(about::kDataSourceID),
      ATTRIBUTE(PolicyID, "policy_id").Required().Description("Identifies the policy."),
      ATTRIBUTE(Network, "network")
          .Required()
          .Validate(tf::StringInSlice({"production", "prod", "p", "staging", "stag", "s"}, true))
          .Description("The networks where you can get activated policy version (options are Staging and "
                       "Production)."),
      ATTRIBUTE(Version, "version").Computed().Description("Policy version that is activated on provided network."),
      ATTRIBUTE(Status, "status").Computed().Description("Activation status for this Flexrules policy."),
      ATTRIBUTE(AssociatedProperties, "associated_properties")
          .Optional()
          .Description("List of associated properties for non-shared flexrules activation policy."));
};

// Works for both kinds of policy without asking which it has: discovery yields a strategy, and the
// strategy answers for its own API.
class PolicyActivationDataSource final : public framework::DataSource<PolicyActivationDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "Flexrules Policy Activation";

  // Looks up the policy first, then its activation on the network, and writes to the model only
  // once both have succeeded. For policy 12 and network prod the ID becomes 12:"prod", so another
  // spelling of the same network gives another ID.
  Status Read(const Context& call, PolicyActivationDataSourceModel& data) override {
    const Context ctx = meta().WithLog(call, kLogTag, "Read");
    ctx.Log().Debug("Flexrules Policy Activation DataSource Read");
    // Both attributes are Required, which is why they are dereferenced without a check.
    const int64_t policy_id = *data.PolicyID;
    const std::string network = *data.Network;
    // The result owns the strategy, so it has to outlive the call below.
    const auto discovered = TRY(discoverActivationStrategy(ctx, policy_id, meta()).Titled("Reading Policy Failed"));
    const ActivationSummary found =
        TRY(discovered.strategy->GetPolicyActivation(ctx, policy_id, network).Titled("Reading Policy Failed"));
    data.Version = found.version;
    data.Status = found.status;
    // The properties are absent for a shared policy, or where none is active, and an empty
    // optional must not be dereferenced; a default Set takes their place.
    data.AssociatedProperties = found.properties ? Set<std::string>(*found.properties) : Set<std::string>();
    // INTENDED: the network is quoted in the ID, as the framework prints a text value.
    data.ID = fmt::format("{}:{}", policy_id, Quote(network));
    return {};
  }
};

}  // namespace

// Wraps the class as the generic type that the provider's tables of data sources hold.
std::unique_ptr<const tf::DataSourceType> NewPolicyActivationDataSource() {
  return framework::Build<PolicyActivationDataSource>();
}

}  // namespace orbisk::flexrules_provider
