// Shared policies are activated per network. The platform answers an activation request with a record whose ID is
// then polled; the policy itself tells what is in effect on each network.
#include "apiclient/flexrules/shared_client.h"
#include "base/text.h"
#include "core/network.h"
#include "providers/flexrules/activations/activation_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

using flexrules::v3::PolicyActivation;

// Gives the upper-case word that the requests, the ID and the checks here compare against. The
// name is lower-cased first, so "Staging" and "STAGING" both end as "STAGING". The error quotes
// the name as the caller wrote it.
Result<std::string> parseNetwork(std::string_view network) {
  const std::string normal = StateNetwork(ToLower(network));
  if (normal == "staging") return std::string("STAGING");
  if (normal == "production") return std::string("PRODUCTION");
  return Errorf("'{}' is an invalid network value: should be 'production', 'prod', 'p', 'staging', 'stag' or 's'",
                network);
}

// The spelling that the state holds: "PRODUCTION" becomes "prod". Anything but the exact word
// "STAGING" counts as production, so a lower-case "staging" must not be passed in.
std::string mapNetworkToV2(std::string_view network) { return network == "STAGING" ? "staging" : "prod"; }

// Policy 42 on staging gives "42:STAGING". Callers pass the parsed word, so the ID does not depend
// on how the network was spelled.
std::string getID(int64_t policy_id, std::string_view network) { return fmt::format("{}:{}", policy_id, network); }

// The result refers into the policy, which must outlive it; callers therefore keep the policy in a
// local. A word other than "STAGING" selects production, so names are parsed beforehand.
const flexrules::v3::ActivationInfo& OnNetwork(const flexrules::v3::Policy& policy, std::string_view network) {
  return network == "STAGING" ? policy.CurrentActivations.Staging : policy.CurrentActivations.Production;
}

// A deactivation in effect is no activation.
bool IsActivation(const std::optional<PolicyActivation>& activation) {
  return activation && activation->Operation == "ACTIVATION";
}

// An activation that is pending or has failed does not pass. The presence test inside IsActivation
// runs first, which makes the access to Status valid.
bool IsSuccessfulActivation(const std::optional<PolicyActivation>& activation) {
  return IsActivation(activation) && activation->Status == "SUCCESS";
}

// Holds two values between calls. The network must be set by SetupFlexruleSpecificData or
// DeactivatePolicy before the methods that take no network, and the activation ID by a request or
// by UnderWay before WaitForActivation polls it.
class SharedStrategy final : public ActivationStrategy {
 public:
  explicit SharedStrategy(flexrules::v3::Client client) : client_(std::move(client)) {}

  Status SetupFlexruleSpecificData(const plugin::ResourceData& d, const std::string& network) override {
    if (d.HasChange("associated_properties")) {
      return Errorf("cannot provide 'associated_properties' for shared policy");
    }
    network_ = TRY(parseNetwork(network));
    return {};
  }

  Result<ActivationDecision> IsVersionAlreadyActive(const Context& ctx, int64_t policy_id, int64_t version) override {
    const auto policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
    const auto& effective = OnNetwork(policy, network_).Effective;
    // The version is compared last because the record may be absent. With version 3 in effect and
    // 4 asked for, the answer is no, yet the decision still carries the ID.
    const bool yes = IsSuccessfulActivation(effective) && effective->PolicyVersion == version;
    return ActivationDecision{yes, getID(policy_id, network_)};
  }

  Result<bool> IsActivationUnderWay(const Context& ctx, int64_t policy_id, int64_t version) override {
    // A yes also stores the ID of the running activation, so that a wait can follow without a new
    // request.
    return UnderWay(ctx, policy_id, version, "ACTIVATION");
  }

  Status ActivateVersion(const Context& ctx, int64_t policy_id, int64_t version) override {
    return Keep(client_.ActivatePolicy(ctx, {.PolicyID = policy_id, .Network = network_, .PolicyVersion = version}));
  }

  bool ShouldRetryActivation(const Error& error) const override {
    const auto* problem = error.As<flexrules::v3::Problem>();
    // Status 500 and above is worth another try, 499 and below is not. An error that carries no
    // Problem is not retried either.
    return problem && problem->StatusCode > 499;
  }

  // The version is not needed, since the stored activation ID already names one record. A
  // deactivation is waited for in the same way.
  Result<std::string> WaitForActivation(const Context& ctx, int64_t policy_id, int64_t /*version*/) override {
    TRY(PollActivation(ctx, true, [&]() -> Result<bool> {
      const auto activation =
          TRY(client_.GetPolicyActivation(ctx, {.PolicyID = policy_id, .ActivationID = activation_id_}));
      // A failure ends the wait with an error. A status other than FAILED and SUCCESS yields
      // false, which means not finished yet.
      if (activation.Status == "FAILED") return Errorf("activation failed for policy {}", policy_id);
      return activation.Status == "SUCCESS";
    }));
    return getID(policy_id, network_);
  }

  Result<std::optional<std::vector<tf::Value::Member>>> ReadActivationFromServer(const Context& ctx, int64_t policy_id,
                                                                                 const std::string& network) override {
    const auto policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
    // Works from its own argument and leaves the stored network as it is.
    const auto& effective = OnNetwork(policy, TRY(parseNetwork(network))).Effective;
    // Nothing in effect, or a deactivation, is reported as no activation and not as an error. The
    // status is not tested here but passed on in the result.
    if (!IsActivation(effective)) return std::nullopt;
    return std::vector<tf::Value::Member>{{"policy_id", effective->PolicyID},
                                          {"network", mapNetworkToV2(effective->Network)},
                                          {"version", effective->PolicyVersion},
                                          {"status", effective->Status}};
  }

  Result<ActivationDecision> IsReactivationNotNeeded(const Context& ctx, int64_t policy_id, int64_t version,
                                                     bool /*version_changed*/) override {
    // What is in effect on the platform decides, whether or not the version changed in the
    // configuration.
    auto decision = IsVersionAlreadyActive(ctx, policy_id, version);
    if (!decision.ok()) return Errorf("policy activation update: {}", decision.error());
    return decision;
  }

  Status ReactivateVersion(const Context& ctx, int64_t policy_id, int64_t version, bool send) override {
    // Without sending, the stored activation ID stays as it was, and a later wait polls that one.
    return send ? ActivateVersion(ctx, policy_id, version) : Status();
  }

  Status DeactivatePolicy(const Context& ctx, int64_t policy_id, int64_t version, const std::string& network) override {
    // Sets the network itself, so this needs no earlier SetupFlexruleSpecificData. It must come
    // before UnderWay, which reads it.
    network_ = TRY(parseNetwork(network));
    if (!TRY(UnderWay(ctx, policy_id, version, "DEACTIVATION"))) {
      TRY(Keep(client_.DeactivatePolicy(ctx, {.PolicyID = policy_id, .Network = network_, .PolicyVersion = version})));
    }
    // Only success or failure matters here; the ID that the wait returns is dropped.
    return WaitForActivation(ctx, policy_id, version).status();
  }

  Result<ImportedActivation> FetchValuesForImport(const Context& ctx, int64_t policy_id,
                                                  const std::string& network) override {
    // Parsed before the request, so a wrong name costs no call.
    const std::string word = TRY(parseNetwork(network));
    const auto policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
    const auto& effective = OnNetwork(policy, word).Effective;
    // Stricter than ReadActivationFromServer: an import needs an activation that has succeeded.
    if (!IsSuccessfulActivation(effective)) {
      return Errorf("no active activation has been found for policy_id: '{}' and network: '{}'", policy_id, network);
    }
    return ImportedActivation{{{"network", effective->Network}, {"policy_id", policy.ID}, {"is_shared", true}},
                              getID(policy_id, word)};
  }

  Result<ActivationSummary> GetPolicyActivation(const Context& ctx, int64_t policy_id,
                                                const std::string& network) override {
    const auto policy = client_.GetPolicy(ctx, {.PolicyID = policy_id});
    // Tested by hand instead of with TRY, so that the error gets the prefix of this read.
    if (!policy.ok()) {
      return Errorf("{} read: reading policy failed. {}", ErrPolicyActivation.Text(), policy.error().Text());
    }
    const std::string normal = StateNetwork(network);
    // A name that is neither network ends in the same error as a network without an activation.
    if (normal == "staging" || normal == "production") {
      const auto& effective = OnNetwork(*policy, normal == "staging" ? "STAGING" : "PRODUCTION").Effective;
      if (IsActivation(effective)) return ActivationSummary{effective->PolicyVersion, effective->Status};
    }
    return Errorf("{} read: cannot find any activation for the given policy '{}' and network '{}'",
                  ErrPolicyActivation.Text(), policy_id, network);
  }

 private:
  // Whether the latest request on the network is this one for the version, not yet ended: one that an earlier,
  // interrupted run sent, which is waited for instead of sent again.
  Result<bool> UnderWay(const Context& ctx, int64_t policy_id, int64_t version, std::string_view operation) {
    const auto policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
    // Latest is the last request made, Effective is what is in force; a request still running
    // shows up in the former.
    const auto& latest = OnNetwork(policy, network_).Latest;
    if (!latest || latest->Operation != operation || latest->PolicyVersion != version) return false;
    if (latest->Status == "SUCCESS" || latest->Status == "FAILED") return false;
    ctx.Log().Debug("waiting for {} {}, which an earlier run started", ToLower(operation), latest->ID);
    // Kept only on a yes, so a no leaves the earlier ID untouched.
    activation_id_ = latest->ID;
    return true;
  }

  // The record's ID is what the wait polls.
  Status Keep(const Result<PolicyActivation>& answer) {
    // On an error TRY returns before the assignment, so the earlier ID survives a refused request.
    activation_id_ = TRY(answer).ID;
    return {};
  }

  flexrules::v3::Client client_;
  std::string network_;  // "STAGING" or "PRODUCTION".
  // Zero until a request or UnderWay stores an ID.
  int64_t activation_id_ = 0;
};

}  // namespace

std::unique_ptr<ActivationStrategy> SharedActivationStrategy(const Meta& meta) {
  // A new object for each call, so the stored network and ID are not shared between callers.
  return std::make_unique<SharedStrategy>(ClientV3(meta));
}

}  // namespace orbisk::flexrules_provider
