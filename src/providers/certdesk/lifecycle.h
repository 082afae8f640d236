// What the enrollment resources and data sources share: the pending change, the challenges it shows, the wait after a
// write, and the removal. A change's status is read every 10 seconds; the waits end with their callback's context.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "apiclient/certdesk/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::certdesk_provider {

inline constexpr Sentinel ErrNoPendingChanges{"no pending changes were found on enrollment"};
// The wait after a write stopped at warnings of the pre-verification checks that it may not acknowledge.
inline constexpr Sentinel ErrPreVerificationWarnings{"enrollment pre-verification returned warnings"};

// How often every wait of the product reads a change's status.
inline constexpr Duration kChangePollInterval = std::chrono::seconds(10);

inline constexpr char kComplete[] = "complete";
// INTENDED: the service's own spelling.
inline constexpr char kDomainValidation[] = "coodinate-domain-validation";
inline constexpr char kWaitUploadThirdParty[] = "wait-upload-third-party";

// The number that ends the location of the first pending change.
Result<int64_t> GetChangeIDFromPendingChanges(std::span<const certdesk::PendingChange> changes);

// The status of a change; empty while the service gives none.
std::string StatusOf(const certdesk::Change& change);

// The challenges still to publish, for domains not yet validated.
struct Challenges {
  std::vector<tf::Value> http;
  std::vector<tf::Value> dns;
};
Challenges SplitChallenges(const certdesk::DVArray& domains);

// Those of the enrollment's pending change, if it waits for them.
Result<std::optional<Challenges>> PendingChallenges(const Context& ctx, const certdesk::Client& client,
                                                    int64_t enrollment_id,
                                                    std::span<const certdesk::PendingChange> changes);

// Waits until the enrollment's change is complete or awaits the user's input, acknowledging pre-verification warnings
// when every one of them may be: all with the flag, else those that `auto_approve` names.
Status WaitForVerification(const Context& ctx, const certdesk::Client& client, int64_t enrollment_id,
                           bool acknowledge_warnings, std::span<const std::string> auto_approve);

// Whether the last write stopped waiting for its change while the service was still at work on it. The next plan then
// updates the enrollment, and the update waits for the same change.
inline constexpr char kVerificationPending[] = "verification_pending";
plugin::Attribute VerificationPendingAttribute();

// The end of a write that has sent its enrollment, from how what followed the sending went (the update that a create
// may send after it, and the wait): the read's answer, or the failure, unless a stop or the deadline cut the write
// short. Then the enrollment is kept: stored as a failure, a created one would be tainted, and the next apply would
// remove it, cancelling its change, and order another. It is marked instead, read back if that can still be done, and
// the write ends with a warning that its change is still pending.
Status SettleWrite(const Context& ctx, plugin::ResourceData& d, const Meta& meta, const Status& waited,
                   const plugin::Callback& read);

// Plans an update of an enrollment whose last write was cut short, so that the apply waits for its change.
Status PlanPendingVerification(const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta);

// Warns of each value of the enrollment that a write will send and the client's checks will refuse, the trust chain
// of choice that only a domain-validated enrollment takes among them.
void WarnOfRefusedEnrollment(plugin::ResourceDiff& diff, const certdesk::Enrollment& enrollment);
// The same of the request that a create sends besides the enrollment: its contract.
void WarnOfRefusedCreation(plugin::ResourceDiff& diff);

// The client's refusal of a request that carries the enrollment, its finding of the trust chain filed where the apply
// names it at the attribute, as the plan's warning does; any other failure as it is.
Error TrustChainFiled(const Error& failure);

template <class T>
Result<T> Sent(Result<T> answer) {
  if (answer.ok()) return answer;
  return TrustChainFiled(answer.error());
}

// The end of a create whose enrollment was made: a wait that stopped at the pre-verification warnings leaves the
// enrollment made but tainted, which the next apply would remove, cancelling its change, so its refusal names
// `terraform untaint` first and then `acknowledge`, what lets the next apply acknowledge the same change. Anything else
// as it is.
Status CreatedEnrollment(const plugin::ResourceData& d, Status written, std::string_view acknowledge);

// Removes the enrollment, cancelling its pending changes.
Status EnrollmentDelete(const Context& ctx, plugin::ResourceData& d, const Meta& meta);

// What an enrollment resource's update sends and how it waits: the attributes whose change is sent, the enrollment
// that the configuration gives, and the wait for the change that ends in a read.
struct EnrollmentUpdate {
  std::span<const std::string_view> sent;
  Result<certdesk::Enrollment> (*configured)(const plugin::ResourceView& d);
  Status (*wait_and_read)(const Context& ctx, plugin::ResourceData& d, const Meta& meta, int64_t id);
};

// Sends the configured enrollment when an attribute that is sent has changed, then waits and reads; a change of the
// timeouts alone does neither.
Status UpdateEnrollment(const Context& ctx, plugin::ResourceData& d, const Meta& meta, const EnrollmentUpdate& update);

// Takes "<enrollment>,<contract>" of an enrollment of that validation type.
Status ImportEnrollment(const Context& ctx, plugin::ResourceData& d, const Meta& meta,
                        std::string_view validation_type);

// The enrollment ID that is the resource's ID.
Result<int64_t> EnrollmentID(const plugin::ResourceView& d);

}  // namespace orbisk::certdesk_provider
