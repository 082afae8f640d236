/*
 * Carries the steps that enrollments share once they exist at the service: finding and polling
 * their pending change, updating, deleting and importing them, and reporting refused fields. A
 * change is found through the first pending entry of its enrollment, and its ID then keys the
 * calls for status, warnings and challenges. After a write, WaitForVerification polls until the
 * change is complete or needs the user, and SettleWrite turns the outcome into a read, a failure
 * or a mark in the state. PlanPendingVerification turns that mark into a planned change, so that
 * the next apply takes up the wait again. Nothing is remembered here between calls: what must
 * outlast an apply is in the resource data.
 */
#include "providers/certdesk/lifecycle.h"

#include "base/text.h"
#include "base/validation.h"
#include "base/wait.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/certdesk/blocks.h"
#include "providers/certdesk/product.h"
#include "providers/certdesk/warnings.h"
#include "toolkit/value/interruption.h"

namespace orbisk::certdesk_provider {
namespace {

using certdesk::Change;

// What the wait after a write makes of a change: waiting for the user, or for the service.
constexpr char kAwaitsInput[] = "awaits input";

// Folds two statuses into the one target that means the user has to act. The status alone is not
// enough: while the change lists no allowed input yet, its plain status is returned, which is not
// a target, and the wait goes on.
std::string Judged(const Change& change) {
  const std::string status = StatusOf(change);
  if ((status == kDomainValidation || status == kWaitUploadThirdParty) && !change.AllowedInput.empty()) {
    return kAwaitsInput;
  }
  return status;
}

// Looks at the first allowed input only. The test for an empty list has to stay ahead of front(),
// which must not be called on an empty one.
bool HoldsPreVerificationWarnings(const Change& change) {
  return StatusOf(change) == "wait-review-pre-verification-safety-checks" && !change.AllowedInput.empty() &&
         change.AllowedInput.front().Type == "pre-verification-warnings-acknowledgement";
}

// Acknowledges in two cases: when the flag is set, whatever the warnings are, or when the
// auto-approve list covers them as CanApproveWarnings judges. With neither, it fails with the text
// of the warnings, so that the user can decide.
Status AcknowledgePreVerificationWarnings(const Context& ctx, const certdesk::Client& client,
                                          const certdesk::GetChangeRequest& ids, bool acknowledge_warnings,
                                          std::span<const std::string> auto_approve) {
  // Fetched even when the flag already settles the matter, so that the log shows what was
  // acknowledged.
  const auto warnings = TRY(client.GetChangePreVerificationWarnings(ctx, ids));
  ctx.Log().Debug("Pre-verification warnings: {}", warnings.Warnings);
  if (!acknowledge_warnings && auto_approve.empty()) {
    return Errorf(
        "{} and the enrollment cannot be validated. Please fix the issues or set acknowledge_pre_verification_warnings "
        "flag to true then run 'terraform apply' again: {}",
        ErrPreVerificationWarnings, warnings.Warnings);
  }
  if (!acknowledge_warnings) {
    if (const Status approved = CanApproveWarnings(auto_approve, warnings.Warnings); !approved.ok()) {
      // Keeps the text of the refusal but names ErrPreVerificationWarnings as a cause too, because
      // CreatedEnrollment recognizes this failure by it.
      return Error(approved.error().Text(), {approved.error(), ErrPreVerificationWarnings});
    }
  }
  return client.AcknowledgePreVerificationWarnings(ctx, {{certdesk::kAcknowledge}, ids.EnrollmentID, ids.ChangeID});
}

}  // namespace

// Takes the first entry and ignores the rest. The empty case has its own error, so callers can
// treat it as nothing to do while still failing on a location that does not parse.
Result<int64_t> GetChangeIDFromPendingChanges(std::span<const certdesk::PendingChange> changes) {
  if (changes.empty()) return Error(ErrNoPendingChanges);
  return certdesk::GetIDFromLocation(changes.front().Location);
}

// Spares the callers a test for a missing StatusInfo before they compare.
std::string StatusOf(const Change& change) { return change.StatusInfo ? change.StatusInfo->Status : ""; }

// Keeps what the user still has to publish: pending challenges of domains that are not yet
// validated. A domain with a pending http-01 and a pending dns-01 challenge gives one element to
// each list, and other challenge types are dropped.
Challenges SplitChallenges(const certdesk::DVArray& domains) {
  Challenges split;
  for (const certdesk::DV& domain : domains.DV) {
    if (domain.ValidationStatus == "VALIDATED") continue;
    for (const certdesk::Challenge& challenge : domain.Challenges) {
      if (challenge.Status != "pending") continue;
      const tf::Value element = tf::Value::Object(
          {{"domain", domain.Domain}, {"full_path", challenge.FullPath}, {"response_body", challenge.ResponseBody}});
      if (challenge.Type == "http-01") split.http.push_back(element);
      if (challenge.Type == "dns-01") split.dns.push_back(element);
    }
  }
  return split;
}

// Tells two cases apart: no value means that the change asks for no challenges, or that there is
// no change; a value with empty lists means that it asks but none is left to publish.
Result<std::optional<Challenges>> PendingChallenges(const Context& ctx, const certdesk::Client& client,
                                                    int64_t enrollment_id,
                                                    std::span<const certdesk::PendingChange> changes) {
  const Result<int64_t> change_id = GetChangeIDFromPendingChanges(changes);
  if (!change_id.ok() && change_id.Is(ErrNoPendingChanges)) {
    ctx.Log().Debug("No pending changes found on the enrollment");
    return std::optional<Challenges>();
  }
  // The missing change was handled above, so a failure that TRY passes on here is a location
  // without a usable ID.
  const certdesk::GetChangeRequest ids{enrollment_id, TRY(change_id)};
  const Change change = TRY(client.GetChangeStatus(ctx, ids));
  if (change.AllowedInput.empty() || change.AllowedInput.front().Type != "lets-encrypt-challenges") {
    return std::optional<Challenges>();
  }
  return std::optional<Challenges>(SplitChallenges(TRY(client.GetChangeLetsEncryptChallenges(ctx, ids))));
}

// A status that the service leaves out is waited on, as any other that is neither reached nor failed.
Status WaitForVerification(const Context& ctx, const certdesk::Client& client, int64_t enrollment_id,
                           bool acknowledge_warnings, std::span<const std::string> auto_approve) {
  // The enrollment is read afresh, since its pending changes are what tell which change to wait
  // for. None pending counts as success.
  const certdesk::Enrollment enrollment = TRY(client.GetEnrollment(ctx, {enrollment_id}));
  const Result<int64_t> change_id = GetChangeIDFromPendingChanges(enrollment.PendingChanges);
  if (!change_id.ok() && change_id.Is(ErrNoPendingChanges)) {
    ctx.Log().Debug("No pending changes found on the enrollment");
    return {};
  }
  const certdesk::GetChangeRequest ids{enrollment_id, TRY(change_id)};
  const Change first = TRY(client.GetChangeStatus(ctx, ids));
  // Warnings are acknowledged once: a status read before the service has moved on does not send it again.
  bool acknowledged = false;
  const auto reached = WaitFor(
      ctx, {.target = {kComplete, kAwaitsInput},
            .interval = kChangePollInterval,
            .wait_first = true,
            .known = Judged(first),
            .refresh = [&]() -> Result<std::string> {
              // A TRY in here returns from the lambda, not from the function, so a failed poll
              // comes out through the result of the wait.
              const Change change = TRY(client.GetChangeStatus(ctx, ids));
              if (HoldsPreVerificationWarnings(change) && !acknowledged) {
                TRY(AcknowledgePreVerificationWarnings(ctx, client, ids, acknowledge_warnings, auto_approve));
                // Set only after the service has accepted the acknowledgement. The status judged
                // below is still the one read before it, which is no target, so at least one more
                // poll follows.
                acknowledged = true;
              }
              // An error without a description does not end the wait; the status then decides
              // alone.
              if (change.StatusInfo && change.StatusInfo->Error && !change.StatusInfo->Error->Description.empty()) {
                return Error(change.StatusInfo->Error->Description);
              }
              return Judged(change);
            }});
  if (reached.ok()) return {};
  // Null when the wait failed for a reason of its own, such as a failed poll or a refused
  // acknowledgement; that status is returned unchanged.
  const WaitEnded* why = reached.As<WaitEnded>();
  if (why && why->Interrupted()) return Errorf("change status context terminated: {}", ctx.Err().error());
  return reached.status();
}

plugin::Attribute VerificationPendingAttribute() {
  return plugin::Bool().Computed().Description(
      "Whether the last apply stopped waiting for the enrollment's change while the service was still working on it; "
      "the next apply then waits for that change");
}

// Decides what a write reports after its wait. A finished wait leads to the normal read, and a
// wait that failed while the context was still alive is a real failure. If the context has ended,
// the write itself still stands, so the result is success with a warning and a mark in the state.
Status SettleWrite(const Context& ctx, plugin::ResourceData& d, const Meta& meta, const Status& waited,
                   const plugin::Callback& read) {
  if (waited.ok()) return read(ctx, d, meta);
  if (ctx.Err().ok()) return waited;
  // Marked before the read, which may fail, so that the mark does not depend on it.
  TRY(d.Set(kVerificationPending, true));
  // The context has ended by now, so the closing read gets a detached one to be able to run.
  const Status reread = read(ctx.Detached(tf::kClosingRead), d, meta);
  d.Warn(fmt::format("the change of enrollment {} is still pending", d.Id()),
         fmt::format("{}. The enrollment is kept, and the next apply waits for its change.", waited.error()));
  // Only a warning: the enrollment exists, and Terraform would taint a newly created resource
  // whose create returned an error.
  if (!reread.ok()) d.Warn("the enrollment could not be read back", reread.error().Text());
  return {};
}

// Makes the marked attribute unknown in the plan, which is a difference even when the
// configuration is unchanged, so an update runs. A resource without an ID, or one without the
// mark, is left alone.
Status PlanPendingVerification(const Context&, plugin::ResourceDiff& diff, const Meta&) {
  if (diff.Id().empty() || !diff.Bool(kVerificationPending)) return {};
  return diff.SetNewComputed(kVerificationPending);
}

namespace {

// The check of the trust chain is the enrollment's own, which no row carries, and files its finding beside those of
// the CSR: filed again among them, under the trust chain's own field, it is named at the attribute that it is about.
void FileTrustChainInTheCSR(FieldErrors& enrollment) {
  // Nothing is moved when the trust chain has no finding, and no empty CSR entry is created
  // either.
  const auto chain = enrollment.nested.find(std::string(certdesk::kTrustChainFinding));
  if (chain == enrollment.nested.end()) return;
  // The finding is moved out before the erase, which invalidates the iterator that points to it.
  FieldErrors finding = std::move(chain->second);
  enrollment.nested.erase(chain);
  // The index operator creates the CSR entry if the CSR had no findings of its own, and otherwise
  // adds to the ones there.
  FieldErrors& csr = enrollment.nested[std::string(FiledUnder(&certdesk::Enrollment::CSR))];
  csr.nested[std::string(FiledUnder(&certdesk::CSR::PreferredTrustChain))] = std::move(finding);
}

// The same in the findings of a request that carries the enrollment.
template <class Request>
Error TrustChainFiledIn(const Error& failure, const RefusedFields& refused) {
  // Worked on as a copy, since the findings belong to the failure that was passed in and may have
  // to be returned as it is.
  FieldErrors findings = refused.findings;
  const auto enrollment = findings.nested.find(std::string(FiledUnder(&Request::Enrollment)));
  if (enrollment == findings.nested.end()) return failure;
  FileTrustChainInTheCSR(enrollment->second);
  // The new error keeps the original failure and the request's type and replaces only the
  // findings.
  return CarryingFindings(failure, record::TypeOf<Request>(), std::move(findings));
}

}  // namespace

// Warns at plan time and never stops the plan. The findings are refiled first, so that the warning
// points at the trust chain attribute.
void WarnOfRefusedEnrollment(plugin::ResourceDiff& diff, const certdesk::Enrollment& enrollment) {
  if (!SendsRecord<certdesk::Enrollment>(diff)) return;
  FieldErrors findings = Validate(enrollment);
  FileTrustChainInTheCSR(findings);
  WarnOfFindings(diff, typeid(certdesk::Enrollment), findings);
}

// Does for an error from a request what WarnOfRefusedEnrollment does for the plan. The record type
// is known only at run time, so it selects the matching template; failures of other kinds or of
// other records come back unchanged.
Error TrustChainFiled(const Error& failure) {
  const auto* refused = failure.As<RefusedFields>();
  if (!refused) return failure;
  if (*refused->record == typeid(certdesk::CreateEnrollmentRequest)) {
    return TrustChainFiledIn<certdesk::CreateEnrollmentRequest>(failure, *refused);
  }
  if (*refused->record == typeid(certdesk::UpdateEnrollmentRequest)) {
    return TrustChainFiledIn<certdesk::UpdateEnrollmentRequest>(failure, *refused);
  }
  return failure;
}

void WarnOfRefusedCreation(plugin::ResourceDiff& diff) {
  if (MakesObject(diff)) WarnOfRefusedValues(diff, CreationRecord(diff));
}

// Rewrites a failure only if pre-verification warnings caused it and the enrollment already has an
// ID, that is, when something was made that the next apply would replace. The acknowledge text is
// set in the middle of a sentence, after "Then", so it must be an instruction such as "set the
// flag to true".
Status CreatedEnrollment(const plugin::ResourceData& d, Status written, std::string_view acknowledge) {
  if (written.ok() || !written.Is(ErrPreVerificationWarnings) || d.Id().empty()) return written;
  return Failure(written.error().Text(),
                 fmt::format("Enrollment {} was made, and its change waits at the pre-verification checks. Terraform "
                             "marks the enrollment tainted, so the next apply would remove it, cancelling that change, "
                             "and order another: run `terraform untaint <its address>` first. Then {} and run "
                             "`terraform apply`, which acknowledges the warnings of this same change.",
                             d.Id(), acknowledge));
}

// Allows pending changes to be cancelled, so an enrollment can be removed while one is still open.
// An ID that is not a number fails before the service is called.
Status EnrollmentDelete(const Context& ctx, plugin::ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting enrollment");
  const int64_t id = TRY(EnrollmentID(d));
  TRY(Client(meta).RemoveEnrollment(ctx, {.EnrollmentID = id, .AllowCancelPendingChanges = true}));
  return {};
}

// Does as little as the difference asks for: nothing if only the timeouts differ, a wait and a
// read if nothing that is sent differs, and otherwise a full update followed by the same wait and
// read.
Status UpdateEnrollment(const Context& ctx, plugin::ResourceData& d, const Meta& meta, const EnrollmentUpdate& update) {
  ctx.Log().Debug("Updating enrollment");
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  const int64_t id = TRY(EnrollmentID(d));
  // The way on for an apply that only takes up an interrupted wait: the pending mark counts as a
  // change above, but as long as it is not listed in update.sent, the enrollment is not sent
  // again.
  if (!d.HasChanges({update.sent.begin(), update.sent.end()})) {
    ctx.Log().Debug("Enrollment does not have to be updated. Verifying status.");
    return update.wait_and_read(ctx, d, meta, id);
  }
  // Built from the whole configuration and not from the changed attributes alone.
  const certdesk::Enrollment enrollment = TRY(update.configured(d));
  TRY(Sent(Client(meta).UpdateEnrollment(
      ctx, {.Enrollment = enrollment, .EnrollmentID = id, .AllowCancelPendingChanges = true})));
  return update.wait_and_read(ctx, d, meta, id);
}

// Takes an ID such as "123,ctr_4" apart, checks that the enrollment exists and is of the
// resource's validation type, and seeds the state. The form is checked before the service is
// called, and nothing is written until every check has passed.
Status ImportEnrollment(const Context& ctx, plugin::ResourceData& d, const Meta& meta,
                        std::string_view validation_type) {
  ctx.Log().Debug("Importing enrollment");
  constexpr std::string_view kForm = "enrollmentID,contractID";
  const std::vector<std::string> parts = Split(d.Id(), ",");
  if (parts.size() != 2) {
    return MalformedID(Error("import id has to be a comma separated list of enrollment id and contract id"), kForm);
  }
  if (parts[0].empty() || parts[1].empty()) {
    return MalformedID(Error("enrollment and contract IDs must have non empty values"), kForm);
  }
  const Result<int64_t> id = ParseInt(parts[0]);
  if (!id.ok()) return MalformedID(Errorf("enrollment ID must be a number: {}", id.error()), kForm);
  const Result<certdesk::Enrollment> enrollment = Client(meta).GetEnrollment(ctx, {*id});
  if (!enrollment.ok()) return Errorf("unable to fetch enrollment: {}", enrollment.error());
  // Keeps an enrollment from being imported into the resource for the other kind of validation.
  if (enrollment->ValidationType != validation_type) {
    return Errorf("unable to import: wrong validation type: expected '{}', got '{}'", validation_type,
                  enrollment->ValidationType);
  }
  // These values cannot be read back from the enrollment, so they are seeded here: the contract
  // from the import ID, and both flags as false.
  const Status set = SetAttrs(d, {{"allow_duplicate_common_name", false},
                                  {"acknowledge_pre_verification_warnings", false},
                                  {"contract_id", parts[1]}});
  if (!set.ok()) return Errorf("{}: {}", ErrValueSet, set.error());
  // From here on the ID is the enrollment number alone; EnrollmentID parses it whole and would not
  // get a number out of the comma form.
  d.SetId(parts[0]);
  return {};
}

Result<int64_t> EnrollmentID(const plugin::ResourceView& d) { return ParseInt(d.Id()); }

}  // namespace orbisk::certdesk_provider
