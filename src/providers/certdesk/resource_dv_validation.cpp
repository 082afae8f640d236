// orbisk_certdesk_dv_validation: tells the service that the challenges of a DV enrollment are published, once its
// change asks for them, and follows the change's status. It owns nothing: destroying it only forgets it.
#include "base/json.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "providers/certdesk/descriptions.h"
#include "providers/certdesk/lifecycle.h"
#include "providers/certdesk/product.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;
using std::chrono::minutes;

// How long an acknowledgement that the service refused waits before it is sent again.
constexpr Duration kAcknowledgementRetryInterval = std::chrono::seconds(10);

using Wanted = certdesk::GetEnrollmentRequest;

// No callback in this file reads `sans`. Its ForceNew does the work: a changed set replaces the
// resource, and the create that follows waits for the change and acknowledges its challenges
// again.
Block Schema() {
  return {
      {"enrollment_id", Int()
                            .Required()
                            .ForceNew()
                            .Field(&Wanted::EnrollmentID, {.way = Only::kToRecord, .present = true})
                            .Description(about::kEnrollmentID)},
      {"sans", SetOf(String()).Optional().ForceNew().Description(
                   "The Subject Alternative Names of the enrollment; a change validates them again")},
      {"status",
       String().Computed().Field(&certdesk::StatusInfo::Status, Only::kToState).Description("Status of validation")},
      {"timeouts", ExplicitTimeouts()},
  };
}

// Sent until the service takes it, however often it refuses.
Status Acknowledge(const Context& ctx, const certdesk::Client& client, const certdesk::GetChangeRequest& ids) {
  // A factor of 1 keeps the pause at 10 seconds from one attempt to the next. There is no limit on
  // attempts here, so a refusal that never clears lasts until the context ends.
  const Status sent = Retry(ctx, {.first = kAcknowledgementRetryInterval, .factor = 1}, [&]() -> Status {
    const Status attempt =
        client.AcknowledgeDVChallenges(ctx, {{certdesk::kAcknowledge}, ids.EnrollmentID, ids.ChangeID});
    if (!attempt.ok()) ctx.Log().Debug("error sending acknowledgement request: {}", attempt.error());
    return attempt;
  });
  // When the context ends the retries, the service's last refusal is reported, since that tells
  // the user more than the end of the context would.
  if (const auto* interrupted = sent.As<RetryInterrupted>()) {
    return Errorf("retry timeout reached - error sending acknowledgement request: {}", interrupted->last_failure);
  }
  return sent;
}

// The change once it awaits domain validation, or the error description of one that failed on the way.
Status WaitForDomainValidation(const Context& ctx, const certdesk::Client& client,
                               const certdesk::GetChangeRequest& ids, const certdesk::Change& first) {
  // The caller has already read the change once, so that status is handed in as known and the next
  // read comes an interval later. `kComplete` is a target too: a change that needs no validation
  // would otherwise be polled until the deadline.
  const auto reached = WaitFor(
      ctx, {.target = {kDomainValidation, kComplete},
            .interval = kChangePollInterval,
            .wait_first = true,
            .known = StatusOf(first),
            .refresh = [&]() -> Result<std::string> {
              const certdesk::Change change = TRY(client.GetChangeStatus(ctx, ids));
              ctx.Log().Debug("Change status: {}", TextOf(change, {.indent = "\t"}));
              // An error without a description does not stop the wait; the change is then judged
              // by its status alone.
              if (change.StatusInfo && change.StatusInfo->Error && !change.StatusInfo->Error->Description.empty()) {
                return Error(change.StatusInfo->Error->Description);
              }
              return StatusOf(change);
            }});
  if (!reached.ok()) {
    // A stop or a deadline is reported with the context's own error. Any other failure, such as
    // the service's description of a failed change, passes through unchanged.
    const WaitEnded* why = reached.As<WaitEnded>();
    if (why && why->Interrupted()) return Errorf("change status context terminated: {}", ctx.Err().error());
    return reached.status();
  }
  // A change already complete has nothing left to acknowledge.
  if (*reached == kComplete) return {};
  // Of the two targets, just `kDomainValidation` is left here. This shares the context of the wait
  // above: if the change took 15 of 20 minutes to get here, 5 remain for retries, about 30 at one
  // every 10 seconds.
  return Acknowledge(ctx, client, ids);
}

Status resourceCERTDESKDVValidationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading dv validation");
  const Wanted wanted = TRY(GetRecord<Wanted>(d));
  const int64_t id = wanted.EnrollmentID;
  const certdesk::Client client = Client(meta);
  const certdesk::Enrollment enrollment = TRY(client.GetEnrollment(ctx, wanted));
  const Result<int64_t> change_id = GetChangeIDFromPendingChanges(enrollment.PendingChanges);
  // Only the absence of a pending change is a normal outcome. Any other failure to get the ID is
  // returned by the TRY on `change_id` below.
  if (!change_id.ok() && change_id.Is(ErrNoPendingChanges)) {
    ctx.Log().Debug("No pending changes found on the enrollment");
    // Nothing is written, so the state keeps its ID and the last status stored, as it does once
    // the change has finished.
    return {};
  }
  const certdesk::Change change = TRY(client.GetChangeStatus(ctx, {id, TRY(change_id)}));
  d.SetId(std::to_string(id));
  if (!change.StatusInfo) return {};
  if (const Status set = d.SetRecord(*change.StatusInfo); !set.ok()) {
    return Errorf("{}: {}", ErrValueSet, set.error());
  }
  return {};
}

Status resourceCERTDESKDVValidationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating dv validation");
  const Wanted wanted = TRY(GetRecord<Wanted>(d));
  const int64_t id = wanted.EnrollmentID;
  const certdesk::Client client = Client(meta);
  const certdesk::Enrollment enrollment = TRY(client.GetEnrollment(ctx, wanted));
  const Result<int64_t> change_id = GetChangeIDFromPendingChanges(enrollment.PendingChanges);
  if (!change_id.ok() && change_id.Is(ErrNoPendingChanges)) {
    ctx.Log().Debug("No pending changes found on the enrollment");
    // With no change to validate, the create succeeds without waiting or acknowledging. It still
    // needs an ID, because an empty one means that the resource is gone.
    d.SetId(std::to_string(id));
    return {};
  }
  const certdesk::GetChangeRequest ids{id, TRY(change_id)};
  // No ID is set until the wait and the acknowledgement have succeeded. After a failure the next
  // apply therefore runs the whole create again, which costs nothing, as no object of its own
  // exists at the service.
  TRY(WaitForDomainValidation(ctx, client, ids, TRY(client.GetChangeStatus(ctx, ids))));
  // This has to come before the read: if the change finishes in the meantime, the read finds none
  // pending and returns without setting an ID.
  d.SetId(std::to_string(id));
  return resourceCERTDESKDVValidationRead(ctx, d, meta);
}

Status resourceCERTDESKDVValidationUpdate(const Context& ctx, ResourceData& d, const Meta&) {
  // `enrollment_id` and `sans` force a new resource and `status` is computed, so a change of the
  // timeouts is what can be expected here. The check stops an attribute added later without
  // ForceNew from being silently ignored.
  if (d.HasChangeExcept({"timeouts"})) return Error("Update in this resource is not allowed");
  ctx.Log().Debug("Only timeouts were updated, skipping");
  return {};
}

// The enrollment that the create reads first, which it takes only where one is named.
Status warnOfRefusedEnrollmentID(const Context&, ResourceDiff& diff, const Meta&) {
  WarnOfRefusedValues<Wanted>(diff);
  return {};
}

Resource resourceCERTDESKDVValidation() {
  return {
      .schema = Schema(),
      .create = resourceCERTDESKDVValidationCreate,
      .read = resourceCERTDESKDVValidationRead,
      .update = resourceCERTDESKDVValidationUpdate,
      .customize_diff = warnOfRefusedEnrollmentID,
      .timeouts = {.fallback = minutes(20)},
      .description =
          "The domain validation of a DV enrollment, applied once its challenges are published: it waits until the enrollment's change asks for validation and tells the service that the challenges are in place; a destroy only forgets it.",
      .log = {kLogTag, "resourceCERTDESKDVValidation"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewDVValidationResource() {
  return plugin::Build(resourceCERTDESKDVValidation);
}

}  // namespace orbisk::certdesk_provider
