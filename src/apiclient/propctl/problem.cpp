/*
 * Turns the API's refusals into errors that callers can test against sentinels. Each Is first
 * compares a record with another of its own kind, and only then decides from its fields which
 * sentinels it stands for.
 */
#include "apiclient/propctl/problem.h"

#include "apiclient/propctl/settings.h"

namespace orbisk::propctl {
namespace {

constexpr char kNoDefaultCertificates[] = "/propctl/v0/property-version-hostname/default-cert-provisioning-unavailable";

}  // namespace

Error ResourceNotFound(const Sentinel& operation, std::string_view wanted) {
  std::string text = fmt::format("{}: {}", operation.Text(), ErrResourceNotFound);
  // With "PropertyID: 7" as wanted, the text ends in "resource not found: PropertyID: 7".
  if (!wanted.empty()) text.append(": ").append(wanted);
  return Error(std::move(text), {ErrResourceNotFound, api::ErrNotFound});
}

std::string Problem::Text() const { return api::JsonForm(*this); }

bool Problem::Is(const Error& target) const {
  // First, or any two problems that match the same sentinel would match each other.
  if (target.As<Problem>()) return api::SameProblem(*this, target);
  if (target.Is(ErrAutoshieldNotEnabled))
    return StatusCode == 403 && Type == ProblemTypeBase() + kNoDefaultCertificates;
  if (target.Is(ErrDefaultCertLimitReached)) {
    // Remaining is optional, and an absent value does not equal 0, so only an explicit 0 matches.
    return StatusCode == 429 && LimitKey == "DEFAULT_CERTS_PER_CONTRACT" && Remaining == 0;
  }
  return (target.Is(ErrResourceNotFound) || target.Is(api::ErrNotFound)) && StatusCode == 404;
}

std::string ActivationError::Text() const { return api::JsonForm(*this); }

bool ActivationError::Is(const Error& target) const {
  // Two activation errors are the same when their JSON forms are, so every field counts.
  if (const auto* other = target.As<ActivationError>()) return other->Text() == Text();
  return target.Is(ErrComplianceRecordMissing) && MessageID == "missing_compliance_record";
}

}  // namespace orbisk::propctl
