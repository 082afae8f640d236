// Finds, sends and awaits the activations of a property. Nothing outlives a call: what an earlier run sent is found
// again with lookupActivation. Every wait ends with its context.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/client.h"
#include "toolkit/plugin/resource_data.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::property_provider {

// One version of a property on one network.
struct ActivationTarget {
  std::string property_id;  // With its prefix.
  std::string network;      // In its long form.
  int64_t version = 0;

  bool Matches(const propctl::Activation& activation) const {
    return activation.Network == network && activation.PropertyVersion == version;
  }
};

Result<std::string> resolvePropertyID(const plugin::ResourceView& d);
Result<std::string> networkAlias(const plugin::ResourceView& d);

// Without a `version`, the target is the latest that was activated on the network.
Result<ActivationTarget> resolveTarget(const Context& ctx, const plugin::ResourceView& d,
                                       const propctl::Client& client);

Result<std::string> resolveVersionStatus(const Context& ctx, const propctl::Client& client,
                                         const ActivationTarget& target);

// The `errors` and `warnings` rows of the activation resource and data source: a response's findings, one a line.
plugin::Block FindingsRows();

// Writes `errors` and `warnings`.
Status setErrorsAndWarnings(plugin::ResourceData& d, const propctl::Response& response);

// Writes what the platform says of an activation, by the rows of its status, version, ID, note and contacts, and the
// resource's ID.
Status setActivation(plugin::ResourceData& d, const propctl::Activation& activation);

// Of the target's activations of those types that are done or under way, the one submitted last.
Result<std::optional<propctl::Activation>> lookupActivation(const Context& ctx, const propctl::Client& client,
                                                            const ActivationTarget& target,
                                                            std::initializer_list<std::string_view> types);

// The activation that is in force on the network, or ErrActivationNotFound.
Result<propctl::Activation> findLatestActive(const std::vector<propctl::Activation>& activations,
                                             std::string_view network);

// The newest activation on the network, if it is an "ACTIVATE" that has yet to take effect: the version that the
// network is moving to.
std::optional<propctl::Activation> findPendingActivation(const std::vector<propctl::Activation>& activations,
                                                         std::string_view network);

// The newest activation or deactivation on the target's network, of whichever version, if it has yet to end.
Result<std::optional<propctl::Activation>> lookupPendingOnNetwork(const Context& ctx, const propctl::Client& client,
                                                                  const ActivationTarget& target);

// Waits until it has ended, however it ends. Fails naming its version when the context ends first.
Status awaitActivationEnd(const Context& ctx, const propctl::Client& client, const ActivationTarget& target,
                          propctl::Activation pending);

// Whether it has yet to take effect.
bool IsOnItsWay(const propctl::Activation& activation);

// Whether it has ended without effect.
bool HasFailed(const propctl::Activation& activation);

// What a failure to send an activation of that type ("ACTIVATE" or "DEACTIVATE") opens with: "create activation
// failed", and so on. Whatever refuses the request, the client's checks or the platform, the failure reads
// "<this>: <the refusal>".
std::string_view SendingFailed(std::string_view type);

// Sends the request until the platform has it, and gives the activation's ID.
Result<std::string> createActivation(const Context& ctx, const propctl::Client& client,
                                     const propctl::CreateActivationRequest& request);

// Each succeeds once `watched` is "ACTIVE", and leaves in it what was read last.
Status pollActivation(const Context& ctx, const propctl::Client& client, const std::string& property_id,
                      propctl::Activation& watched);
Status pollDeactivation(const Context& ctx, const propctl::Client& client, const std::string& property_id,
                        propctl::Activation& watched);

// The end of the context, as the three functions above report it.
inline constexpr Sentinel ErrActivationInterrupted{"activation context terminated"};

// Puts a failure down to the end of the context, if that has ended.
Error OrInterruption(const Context& ctx, const Error& failure);

}  // namespace orbisk::property_provider
