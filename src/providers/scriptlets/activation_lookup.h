// Which version of a script is live on a network, and the waits for an activation or a deactivation to end.
// Shared by the script, its activation and the activation data source. Nothing here keeps state; the script's delete
// runs two deactivation waits at once.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "apiclient/scriptlets/activation.h"
#include "apiclient/scriptlets/client.h"

namespace orbisk::scriptlets_provider {

inline constexpr Sentinel ErrScriptletActivation{"scriptlet activation"};
inline constexpr Sentinel ErrScriptletActivationFailure{"scriptlet activation failure"};
inline constexpr Sentinel ErrScriptletActivationTimeout{"scriptlet activation timeout"};
inline constexpr Sentinel ErrScriptletActivationContextTerminated{"scriptlet activation context terminated"};
inline constexpr Sentinel ErrActivationCancelled{"operation cancelled while waiting for scriptlet activation status"};
inline constexpr Sentinel ErrScriptletDeactivation{"scriptlet deactivation"};
inline constexpr Sentinel ErrScriptletDeactivationFailure{"scriptlet deactivation failure"};
inline constexpr Sentinel ErrScriptletDeactivationTimeout{"scriptlet deactivation timeout"};
inline constexpr Sentinel ErrScriptletDeactivationContextTerminated{"scriptlet deactivation context terminated"};
inline constexpr Sentinel ErrDeactivationCancelled{
    "operation cancelled while waiting for scriptlet deactivation status"};

// "STAGING", then "PRODUCTION".
std::span<const std::string_view> Networks();

// The newest activation on the network decides alone: one under way is awaited; a complete one is live unless a
// completed deactivation of its version came strictly later. Nothing when none is live.
Result<std::optional<scriptlets::Activation>> getCurrentActivation(const Context& ctx, const scriptlets::Client& client,
                                                                   int scriptlet_id, std::string_view network,
                                                                   bool wait_for_deactivations);

// Newest first.
Result<std::vector<scriptlets::Deactivation>> getDeactivationsByVersionAndNetwork(const Context& ctx,
                                                                                  const scriptlets::Client& client,
                                                                                  int scriptlet_id,
                                                                                  std::string_view version,
                                                                                  std::string_view network);

// Each reads at once, then once a minute, until the record is complete; another status than those under way fails.
Result<scriptlets::Activation> waitForScriptletActivation(const Context& ctx, const scriptlets::Client& client,
                                                          int scriptlet_id, int activation_id);
Result<scriptlets::Deactivation> waitForScriptletDeactivation(const Context& ctx, const scriptlets::Client& client,
                                                              int scriptlet_id, int deactivation_id);

}  // namespace orbisk::scriptlets_provider
