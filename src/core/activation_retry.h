// When a refused request to start an activation is worth sending again: the products that activate what they hold
// share the rule, each with its client's refusal record.
#pragma once

#include "base/error.h"

namespace orbisk {

// 500 or more, 422 or 409: the platform's own trouble, or a change of the object under way, both of which may pass.
bool IsRetryableActivationStatus(int status);

// Whether the error is, or wraps, the client's refusal `Problem` with such a status. Any other failure (the transport,
// a request that failed its checks, a refusal of another client) is not.
template <class Problem>
bool isCreateActivationErrorRetryable(const Error& error) {
  const Problem* problem = error.As<Problem>();
  return problem && IsRetryableActivationStatus(problem->StatusCode);
}

}  // namespace orbisk
