#include "apiclient/certdesk/client.h"

#include <fmt/format.h>

#include <map>

#include "base/text.h"

namespace orbisk::certdesk {
namespace {

using api::Operation;
using api::Path;

constexpr std::string_view kCharset = "; charset=utf-8";

// "application/vnd.orbisk.certdesk.<kind>.v<version>+json".
std::string Media(std::string_view kind, int version) {
  return fmt::format("application/vnd.orbisk.certdesk.{}.v{}+json", kind, version);
}

// The same as the type of a body.
std::string Sent(std::string_view kind, int version) { return Media(kind, version) + std::string(kCharset); }

api::Url EnrollmentUrl(int64_t enrollment_id) { return Path("/certdesk/v2/enrollments/{}", enrollment_id); }

// The change's own path, or one below it.
#define CHANGE_URL(request, below) \
  Path("/certdesk/v2/enrollments/{}/changes/{}" below, (request).EnrollmentID, (request).ChangeID)

// Nothing is sent when the query's flag is unset.
void QueryFlag(api::Url& url, std::string_view name, const std::optional<bool>& flag) {
  if (flag) url.Query(name, *flag ? "true" : "false");
}

Operation Acknowledging(const OperationSentinel& sentinel, const AcknowledgementRequest& request,
                        std::string_view input) {
  Operation operation(sentinel);
  operation.Check(request)
      .Post(
          Path("/certdesk/v2/enrollments/{}/changes/{}/input/update/{}", request.EnrollmentID, request.ChangeID, input))
      .Header("Accept", Media("change-id", 1))
      .Header("Content-Type", Sent("acknowledgement", 1))
      .Body(request.Acknowledgement);
  return operation;
}

Operation Reading(const OperationSentinel& sentinel, const auto& request, api::Url url, std::string accept) {
  Operation operation(sentinel);
  operation.Check(request).Get(std::move(url)).Header("Accept", std::move(accept));
  return operation;
}

// An enrollment that was written answers with its location, which ends in its number.
Result<EnrollmentWritten> WithID(Result<EnrollmentWritten> written, const OperationSentinel& sentinel) {
  if (!written.ok()) return written;
  const Result<int64_t> id = GetIDFromLocation(written->Enrollment);
  if (!id.ok()) return Errorf("{}: {}: {}", sentinel.Text(), ErrLocationInvalid, id.error().Text());
  written->ID = *id;
  return written;
}

}  // namespace

Result<int64_t> GetIDFromLocation(std::string_view location) {
  std::string_view path = location;
  if (const size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    const size_t slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  path = path.substr(0, path.find_first_of("?#"));
  const size_t last = path.rfind('/');
  return ParseInt(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string_view AllowedInputMediaType(std::string_view allowed_input_type) {
  static const auto* const kTypes = new std::map<std::string_view, std::string_view>{
      {kChangeManagementAck, "application/vnd.orbisk.certdesk.acknowledgement-with-hash.v1+json"},
      {kLetsEncryptChallengesCompleted, "application/vnd.orbisk.certdesk.acknowledgement.v1+json"},
      {kPostVerificationWarningsAck, "application/vnd.orbisk.certdesk.acknowledgement.v1+json"},
      {kPreVerificationWarningsAck, "application/vnd.orbisk.certdesk.acknowledgement.v1+json"},
      {kThirdPartyCertAndTrustChain, "application/vnd.orbisk.certdesk.certificate-and-trust-chain.v1+json"},
  };
  const auto found = kTypes->find(allowed_input_type);
  return found == kTypes->end() ? std::string_view() : found->second;
}

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "CERTDESK",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to create request",
                            .send_failure = "request failed",
                            .keep_unreadable_body = true}) {}

// Enrollments. Each is checked before its name is logged.

Result<ListEnrollmentsResponse> Client::ListEnrollments(const Context& ctx,
                                                        const ListEnrollmentsRequest& request) const {
  return Call<ListEnrollmentsResponse>(
      ctx, Operation(ErrListEnrollments)
               .CheckFirst(request)
               .Get(Path("/certdesk/v2/enrollments").Query("contractId", request.ContractID))
               .Header("Accept", Media("enrollments", 11)));
}

Result<Enrollment> Client::GetEnrollment(const Context& ctx, const GetEnrollmentRequest& request) const {
  return Call<Enrollment>(ctx, Operation(ErrGetEnrollment)
                                   .CheckFirst(request)
                                   .Get(EnrollmentUrl(request.EnrollmentID))
                                   .Header("Accept", Media("enrollment", 11)));
}

Result<CreateEnrollmentResponse> Client::CreateEnrollment(const Context& ctx,
                                                          const CreateEnrollmentRequest& request) const {
  api::Url url = Path("/certdesk/v2/enrollments").Query("contractId", request.ContractID);
  url.QueryIfSet("allow-duplicate-cn", request.AllowDuplicateCN ? std::string("true") : std::string())
      .QueryIfSet("deploy-not-after", request.DeployNotAfter)
      .QueryIfSet("deploy-not-before", request.DeployNotBefore);
  return WithID(Call<CreateEnrollmentResponse>(ctx, Operation(ErrCreateEnrollment)
                                                        .CheckFirst(request)
                                                        .Post(std::move(url))
                                                        .Header("Accept", Media("enrollment-status", 1))
                                                        .Header("Content-Type", Sent("enrollment", 11))
                                                        .Body(request.Enrollment)
                                                        .Accept({202})
                                                        .BuildFailsAs("parsing URL")),
                ErrCreateEnrollment);
}

Result<UpdateEnrollmentResponse> Client::UpdateEnrollment(const Context& ctx,
                                                          const UpdateEnrollmentRequest& request) const {
  api::Url url = EnrollmentUrl(request.EnrollmentID);
  QueryFlag(url, "allow-cancel-pending-changes", request.AllowCancelPendingChanges);
  QueryFlag(url, "allow-staging-bypass", request.AllowStagingBypass);
  url.QueryIfSet("deploy-not-after", request.DeployNotAfter).QueryIfSet("deploy-not-before", request.DeployNotBefore);
  QueryFlag(url, "force-renewal", request.ForceRenewal);
  QueryFlag(url, "renewal-date-check-override", request.RenewalDateCheckOverride);
  return WithID(Call<UpdateEnrollmentResponse>(ctx, Operation(ErrUpdateEnrollment)
                                                        .CheckFirst(request)
                                                        .Put(std::move(url))
                                                        .Header("Accept", Media("enrollment-status", 1))
                                                        .Header("Content-Type", Sent("enrollment", 11))
                                                        .Body(request.Enrollment)
                                                        .Accept({200, 202})
                                                        .BuildFailsAs("parsing URL")),
                ErrUpdateEnrollment);
}

Result<RemoveEnrollmentResponse> Client::RemoveEnrollment(const Context& ctx,
                                                          const RemoveEnrollmentRequest& request) const {
  api::Url url = EnrollmentUrl(request.EnrollmentID);
  QueryFlag(url, "allow-cancel-pending-changes", request.AllowCancelPendingChanges);
  url.QueryIfSet("deploy-not-after", request.DeployNotAfter).QueryIfSet("deploy-not-before", request.DeployNotBefore);
  return Call<RemoveEnrollmentResponse>(ctx, Operation(ErrRemoveEnrollment)
                                                 .CheckFirst(request)
                                                 .Delete(std::move(url))
                                                 .Header("Accept", Media("enrollment-status", 1))
                                                 .Accept({200, 202})
                                                 .BuildFailsAs("parsing URL"));
}

// Changes. Each logs its name before its request is checked.

Result<Change> Client::GetChangeStatus(const Context& ctx, const GetChangeStatusRequest& request) const {
  return Call<Change>(ctx, Reading(ErrGetChangeStatus, request, CHANGE_URL(request, ""), Media("change", 2))
                               .BuildFailsAs("failed to parse url"));
}

Result<CancelChangeResponse> Client::CancelChange(const Context& ctx, const CancelChangeRequest& request) const {
  return Call<CancelChangeResponse>(ctx, Operation(ErrCancelChange)
                                             .Check(request)
                                             .Delete(CHANGE_URL(request, ""))
                                             .Header("Accept", Media("change-id", 1))
                                             .BuildFailsAs("failed to parse url"));
}

Result<UpdateChangeResponse> Client::UpdateChange(const Context& ctx, const UpdateChangeRequest& request) const {
  // An empty input type leaves the path's last segment empty, as the service has always been asked.
  api::Url url =
      request.AllowedInputTypeParam.empty()
          ? Path("/certdesk/v2/enrollments/{}/changes/{}/input/update/", request.EnrollmentID, request.ChangeID)
          : Path("/certdesk/v2/enrollments/{}/changes/{}/input/update/{}", request.EnrollmentID, request.ChangeID,
                 request.AllowedInputTypeParam);
  return Call<UpdateChangeResponse>(
      ctx, Operation(ErrUpdateChange)
               .Check(request)
               .Post(std::move(url))
               .Header("Accept", Media("change-id", 1))
               .HeaderIfSet("Content-Type", std::string(AllowedInputMediaType(request.AllowedInputTypeParam)))
               .Body(request.Certificate)
               .BuildFailsAs("failed to parse url"));
}

Result<ChangeManagementInfoResponse> Client::GetChangeManagementInfo(const Context& ctx,
                                                                     const GetChangeRequest& request) const {
  return Call<ChangeManagementInfoResponse>(
      ctx, Reading(ErrGetChangeManagementInfo, request, CHANGE_URL(request, "/input/info/change-management-info"),
                   Media("change-management-info", 5)));
}

Result<ChangeDeploymentInfoResponse> Client::GetChangeDeploymentInfo(const Context& ctx,
                                                                     const GetChangeRequest& request) const {
  return Call<ChangeDeploymentInfoResponse>(
      ctx, Reading(ErrGetChangeDeploymentInfo, request, CHANGE_URL(request, "/input/info/change-management-info"),
                   Media("deployment", 7)));
}

Status Client::AcknowledgeChangeManagement(const Context& ctx, const AcknowledgementRequest& request) const {
  // INTENDED: the plain acknowledgement type, although UpdateChange sends this input with its hash's type.
  return Call(ctx, Acknowledging(ErrAcknowledgeChangeManagement, request, kChangeManagementAck));
}

Result<DVArray> Client::GetChangeLetsEncryptChallenges(const Context& ctx, const GetChangeRequest& request) const {
  return Call<DVArray>(ctx,
                       Reading(ErrGetChangeLetsEncryptChallenges, request,
                               CHANGE_URL(request, "/input/info/lets-encrypt-challenges"), Media("dv-challenges", 2))
                           .BuildFailsAs("failed to parse url"));
}

Status Client::AcknowledgeDVChallenges(const Context& ctx, const AcknowledgementRequest& request) const {
  return Call(ctx, Acknowledging(ErrAcknowledgeDVChallenges, request, kLetsEncryptChallengesCompleted)
                       .Accept({200, 202, 204})
                       .BuildFailsAs("parsing URL"));
}

Result<PostVerificationWarnings> Client::GetChangePostVerificationWarnings(const Context& ctx,
                                                                           const GetChangeRequest& request) const {
  return Call<PostVerificationWarnings>(
      ctx, Reading(ErrGetChangePostVerificationWarnings, request,
                   CHANGE_URL(request, "/input/info/post-verification-warnings"), Media("warnings", 1)));
}

Status Client::AcknowledgePostVerificationWarnings(const Context& ctx, const AcknowledgementRequest& request) const {
  return Call(ctx, Acknowledging(ErrAcknowledgePostVerificationWarnings, request, kPostVerificationWarningsAck));
}

Result<PreVerificationWarnings> Client::GetChangePreVerificationWarnings(const Context& ctx,
                                                                         const GetChangeRequest& request) const {
  return Call<PreVerificationWarnings>(
      ctx, Reading(ErrGetChangePreVerificationWarnings, request,
                   CHANGE_URL(request, "/input/info/pre-verification-warnings"), Media("warnings", 1))
               .BuildFailsAs("failed to parse url"));
}

Status Client::AcknowledgePreVerificationWarnings(const Context& ctx, const AcknowledgementRequest& request) const {
  return Call(ctx, Acknowledging(ErrAcknowledgePreVerificationWarnings, request, kPreVerificationWarningsAck)
                       .Accept({200, 202, 204})
                       .BuildFailsAs("parsing URL"));
}

Result<ThirdPartyCSRResponse> Client::GetChangeThirdPartyCSR(const Context& ctx,
                                                             const GetChangeRequest& request) const {
  return Call<ThirdPartyCSRResponse>(ctx, Reading(ErrGetChangeThirdPartyCSR, request,
                                                  CHANGE_URL(request, "/input/info/third-party-csr"), Media("csr", 2)));
}

Status Client::UploadThirdPartyCertAndTrustChain(const Context& ctx,
                                                 const UploadThirdPartyCertAndTrustChainRequest& request) const {
  return Call(ctx, Operation(ErrUploadThirdPartyCertAndTrustChain)
                       .Check(request, api::Findings::kListed)
                       .Post(CHANGE_URL(request, "/input/update/third-party-cert-and-trust-chain"))
                       .Header("Accept", Media("change-id", 1))
                       .Header("Content-Type", Sent("certificate-and-trust-chain", 2))
                       .Body(request.Certificates));
}

// Deployments and histories.

Result<DeploymentSchedule> Client::GetDeploymentSchedule(const Context& ctx,
                                                         const GetDeploymentScheduleRequest& request) const {
  return Call<DeploymentSchedule>(
      ctx, Reading(ErrGetDeploymentSchedule, request, CHANGE_URL(request, "/deployment-schedule"),
                   Media("deployment-schedule", 1)));
}

Result<UpdateDeploymentScheduleResponse> Client::UpdateDeploymentSchedule(
    const Context& ctx, const UpdateDeploymentScheduleRequest& request) const {
  return Call<UpdateDeploymentScheduleResponse>(ctx, Operation(ErrUpdateDeploymentSchedule)
                                                         .Check(request)
                                                         .Put(CHANGE_URL(request, "/deployment-schedule"))
                                                         .Header("Accept", Media("change-id", 1))
                                                         .Header("Content-Type", Sent("deployment-schedule", 1))
                                                         .Body(request.Schedule));
}

Result<ListDeploymentsResponse> Client::ListDeployments(const Context& ctx,
                                                        const ListDeploymentsRequest& request) const {
  return Call<ListDeploymentsResponse>(
      ctx, Reading(ErrListDeployments, request, Path("/certdesk/v2/enrollments/{}/deployments", request.EnrollmentID),
                   Media("deployments", 7)));
}

Result<GetProductionDeploymentResponse> Client::GetProductionDeployment(const Context& ctx,
                                                                        const GetDeploymentRequest& request) const {
  return Call<GetProductionDeploymentResponse>(
      ctx, Reading(ErrGetProductionDeployment, request,
                   Path("/certdesk/v2/enrollments/{}/deployments/production", request.EnrollmentID),
                   Media("deployment", 7)));
}

Result<GetStagingDeploymentResponse> Client::GetStagingDeployment(const Context& ctx,
                                                                  const GetDeploymentRequest& request) const {
  return Call<GetStagingDeploymentResponse>(
      ctx,
      Reading(ErrGetStagingDeployment, request,
              Path("/certdesk/v2/enrollments/{}/deployments/staging", request.EnrollmentID), Media("deployment", 7)));
}

Result<GetDVHistoryResponse> Client::GetDVHistory(const Context& ctx, const GetDVHistoryRequest& request) const {
  return Call<GetDVHistoryResponse>(
      ctx, Reading(ErrGetDVHistory, request, Path("/certdesk/v2/enrollments/{}/dv-history", request.EnrollmentID),
                   Media("dv-history", 1))
               .BuildFailsAs("failed to parse url"));
}

Result<GetCertificateHistoryResponse> Client::GetCertificateHistory(const Context& ctx,
                                                                    const GetCertificateHistoryRequest& request) const {
  return Call<GetCertificateHistoryResponse>(
      ctx, Reading(ErrGetCertificateHistory, request,
                   Path("/certdesk/v2/enrollments/{}/history/certificates", request.EnrollmentID),
                   Media("certificate-history", 2))
               .BuildFailsAs("failed to parse url"));
}

Result<GetChangeHistoryResponse> Client::GetChangeHistory(const Context& ctx,
                                                          const GetChangeHistoryRequest& request) const {
  return Call<GetChangeHistoryResponse>(
      ctx,
      Reading(ErrGetChangeHistory, request, Path("/certdesk/v2/enrollments/{}/history/changes", request.EnrollmentID),
              Media("change-history", 5))
          .BuildFailsAs("failed to parse url"));
}

}  // namespace orbisk::certdesk
