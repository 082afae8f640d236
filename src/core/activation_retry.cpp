/*
 * Sorts status codes for a retry: 503 qualifies, 404 does not.
 */
#include "core/activation_retry.h"

namespace orbisk {

bool IsRetryableActivationStatus(int status) { return status >= 500 || status == 422 || status == 409; }

}  // namespace orbisk
