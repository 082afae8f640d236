/*
 * Waits for policy activations and picks the strategy that handles a policy, either from the
 * stored is_shared flag or by asking both APIs for the policy.
 */
#include "providers/flexrules/activations/activation_strategy.h"

#include "apiclient/flexrules/policies.h"
#include "base/wait.h"

namespace orbisk::flexrules_provider {
namespace {

// Maps the context's own error to the sentinels that callers can test for; any other cause is
// wrapped with its text.
Error ActivationWaitEnded(const Error& context_end) {
  if (context_end.Is(ErrDeadlineExceeded)) return ErrPolicyActivationTimeout;
  if (context_end.Is(ErrCanceled)) return ErrPolicyActivationCanceled;
  return Errorf("{}: {}", ErrPolicyActivationContextTerminated, context_end);
}

}  // namespace

Status PollActivation(const Context& ctx, bool wait_first, const std::function<Result<bool>()>& done) {
  const Status ended = WaitUntil(ctx, {.interval = kActivationPollPause, .wait_first = wait_first, .reached = done});
  if (ended.ok()) return {};
  const WaitEnded* why = ended.As<WaitEnded>();
  // Only an interrupted wait is explained by the context. A failure of done itself goes back
  // unchanged.
  if (why && why->Interrupted()) return ActivationWaitEnded(ctx.Err().error());
  return ended.error();
}

std::unique_ptr<ActivationStrategy> getActivationStrategy(const plugin::ResourceView& d, const Meta& meta) {
  return d.Bool("is_shared") ? SharedActivationStrategy(meta) : LegacyActivationStrategy(meta);
}

Result<DiscoveredStrategy> discoverActivationStrategy(const Context& ctx, int64_t policy_id, const Meta& meta) {
  // Any failure of the legacy lookup, not just an unknown policy, leads to the second request. The
  // final error therefore carries both messages.
  const auto legacy = Client(meta).GetPolicy(ctx, {.PolicyID = policy_id});
  if (legacy.ok()) return DiscoveredStrategy{LegacyActivationStrategy(meta), false};
  const auto shared = ClientV3(meta).GetPolicy(ctx, {.PolicyID = policy_id});
  if (shared.ok()) return DiscoveredStrategy{SharedActivationStrategy(meta), true};
  return Errorf("could not get policy {}: neither as V2 ({}) nor as V3 ({})", policy_id, legacy.error().Text(),
                shared.error().Text());
}

}  // namespace orbisk::flexrules_provider
