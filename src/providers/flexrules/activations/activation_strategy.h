// How a policy version is activated on a network. Legacy policies (version 2 of the API) are activated per property:
// each activation record names one property and one network. Shared policies (version 3) are activated per network.
// The activation resource and data source do every request through one of the two strategies, made anew for each
// callback and used by that callback alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "providers/flexrules/common/product.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::flexrules_provider {

using namespace std::chrono_literals;

inline constexpr Sentinel ErrPolicyActivation{"policy activation"};
inline constexpr Sentinel ErrPolicyActivationTimeout{"policy activation timeout"};
inline constexpr Sentinel ErrPolicyActivationCanceled{"operation canceled while waiting for policy activation status"};
inline constexpr Sentinel ErrPolicyActivationContextTerminated{"policy activation context terminated"};

inline constexpr Duration activationPollInterval = 1min;
inline constexpr Duration activationPollMinimum = 1min;
// Every poll loop pauses this long.
inline constexpr Duration kActivationPollPause = std::max(activationPollInterval, activationPollMinimum);
inline constexpr Duration activationRetryInitialDelay = 15s;
inline constexpr Duration activationRetryMaxDelay = 10min;
inline constexpr int listActivationsMaxRetries = 5;

// Asks `done` a poll pause apart, at once unless `wait_first`, until it says yes or fails. The end of the context fails
// with ErrPolicyActivationTimeout (deadline), ErrPolicyActivationCanceled, or else wraps the context's error.
Status PollActivation(const Context& ctx, bool wait_first, const std::function<Result<bool>()>& done);

// A decision and the resource ID that goes with it.
struct ActivationDecision {
  bool yes = false;
  std::string id;
};

// What an import sets before the read that follows it.
struct ImportedActivation {
  std::vector<tf::Value::Member> attributes;
  std::string id;
};

// What the data source shows. `properties` is absent where none is active, and always for shared policies.
struct ActivationSummary {
  int64_t version = 0;
  std::string status;
  std::optional<std::vector<std::string>> properties;
};

class ActivationStrategy {
 public:
  virtual ~ActivationStrategy() = default;

  // Checks and keeps the input that the kind needs: the network's form, and the associated properties. Runs before
  // the operations below that use them.
  virtual Status SetupFlexruleSpecificData(const plugin::ResourceData& d, const std::string& network) = 0;
  // Whether a create can take the version as it is.
  virtual Result<ActivationDecision> IsVersionAlreadyActive(const Context& ctx, int64_t policy_id, int64_t version) = 0;
  // Whether an activation of the version that an earlier, interrupted apply sent is still under way, so that it is
  // waited for instead of sent again.
  virtual Result<bool> IsActivationUnderWay(const Context& ctx, int64_t policy_id, int64_t version) = 0;
  virtual Status ActivateVersion(const Context& ctx, int64_t policy_id, int64_t version) = 0;
  // Whether create may send the activation again after this failure.
  virtual bool ShouldRetryActivation(const Error& error) const = 0;
  // Until the activation sent or found has finished; gives the resource ID.
  virtual Result<std::string> WaitForActivation(const Context& ctx, int64_t policy_id, int64_t version) = 0;
  // The values to store; nothing when the activation is gone.
  virtual Result<std::optional<std::vector<tf::Value::Member>>> ReadActivationFromServer(
      const Context& ctx, int64_t policy_id, const std::string& network) = 0;
  virtual Result<ActivationDecision> IsReactivationNotNeeded(const Context& ctx, int64_t policy_id, int64_t version,
                                                             bool version_changed) = 0;
  // Activates again during an update, with the kind's follow-up work. `send` is false where the activation is under
  // way already.
  virtual Status ReactivateVersion(const Context& ctx, int64_t policy_id, int64_t version, bool send) = 0;
  // Takes the policy off the network and waits until that is done.
  virtual Status DeactivatePolicy(const Context& ctx, int64_t policy_id, int64_t version,
                                  const std::string& network) = 0;
  // The network as the import ID gives it.
  virtual Result<ImportedActivation> FetchValuesForImport(const Context& ctx, int64_t policy_id,
                                                          const std::string& network) = 0;
  // The network as configured.
  virtual Result<ActivationSummary> GetPolicyActivation(const Context& ctx, int64_t policy_id,
                                                        const std::string& network) = 0;
};

std::unique_ptr<ActivationStrategy> LegacyActivationStrategy(const Meta& meta);
std::unique_ptr<ActivationStrategy> SharedActivationStrategy(const Meta& meta);

// The stored kind chooses.
std::unique_ptr<ActivationStrategy> getActivationStrategy(const plugin::ResourceView& d, const Meta& meta);

struct DiscoveredStrategy {
  std::unique_ptr<ActivationStrategy> strategy;
  bool is_shared = false;
};

// The API that knows the policy chooses, the legacy one first.
Result<DiscoveredStrategy> discoverActivationStrategy(const Context& ctx, int64_t policy_id, const Meta& meta);

}  // namespace orbisk::flexrules_provider
