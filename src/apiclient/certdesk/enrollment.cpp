/*
 * Holds the one enrollment rule that spans two records, the validation type and the CSR's trust
 * chain.
 */
#include "apiclient/certdesk/enrollment.h"

namespace orbisk::certdesk {

// Three cases pass: no CSR, type "dv", or no chain chosen. The CSR test comes first because the
// last one dereferences it.
Status CheckPreferredTrustChain(const Enrollment& enrollment) {
  if (!enrollment.CSR || enrollment.ValidationType == "dv" || enrollment.CSR->PreferredTrustChain.empty()) return {};
  return Error("must be blank when 'validationType' is not 'dv'");
}

}  // namespace orbisk::certdesk
