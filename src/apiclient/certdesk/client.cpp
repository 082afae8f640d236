#include "apiclient/certdesk/client.h"

#include <map>

#include "base/text.h"

namespace orbisk::certdesk {
namespace {

using api::Query;
using api::Values;

// "application/vnd.orbisk.certdesk.<kind>.v<version>+json", and the same as the type of a body.
#define MEDIA(kind, version) "application/vnd.orbisk.certdesk." kind ".v" #version "+json"
#define SENT(kind, version) MEDIA(kind, version) "; charset=utf-8"

#define ENROLLMENTS "/certdesk/v2/enrollments"
#define ENROLLMENT ENROLLMENTS "/{}"
#define CHANGE ENROLLMENT "/changes/{}"

constexpr std::pair<std::string_view, std::string_view> kAcceptChangeID = {"Accept", MEDIA("change-id", 1)};
constexpr std::pair<std::string_view, std::string_view> kAcceptEnrollmentStatus = {"Accept",
                                                                                   MEDIA("enrollment-status", 1)};
constexpr std::pair<std::string_view, std::string_view> kAcceptDeployment = {"Accept", MEDIA("deployment", 7)};
constexpr std::pair<std::string_view, std::string_view> kAcceptWarnings = {"Accept", MEDIA("warnings", 1)};
constexpr std::string_view kParsingURL = "parsing URL";
constexpr std::string_view kParseFailure = "failed to parse url";

// Enrollments. Each is checked before its name is logged.
constexpr api::Op kListEnrollments{.sentinel = &ErrListEnrollments,
                                   .method = "GET",
                                   .path = ENROLLMENTS,
                                   .header = {"Accept", MEDIA("enrollments", 11)},
                                   .check_first = true};
constexpr api::Op kGetEnrollment{.sentinel = &ErrGetEnrollment,
                                 .method = "GET",
                                 .path = ENROLLMENT,
                                 .header = {"Accept", MEDIA("enrollment", 11)},
                                 .check_first = true};
constexpr api::Op kCreateEnrollment{.sentinel = &ErrCreateEnrollment,
                                    .method = "POST",
                                    .path = ENROLLMENTS,
                                    .header = kAcceptEnrollmentStatus,
                                    .content_type = SENT("enrollment", 11),
                                    .accept = {202},
                                    .build_failure = kParsingURL,
                                    .check_first = true};
constexpr api::Op kUpdateEnrollment{.sentinel = &ErrUpdateEnrollment,
                                    .method = "PUT",
                                    .path = ENROLLMENT,
                                    .header = kAcceptEnrollmentStatus,
                                    .content_type = SENT("enrollment", 11),
                                    .accept = {200, 202},
                                    .build_failure = kParsingURL,
                                    .check_first = true};
constexpr api::Op kRemoveEnrollment{.sentinel = &ErrRemoveEnrollment,
                                    .method = "DELETE",
                                    .path = ENROLLMENT,
                                    .header = kAcceptEnrollmentStatus,
                                    .accept = {200, 202},
                                    .build_failure = kParsingURL,
                                    .check_first = true};

// Changes. Each logs its name before its request is checked.
constexpr api::Op kGetChangeStatus{.sentinel = &ErrGetChangeStatus,
                                   .method = "GET",
                                   .path = CHANGE,
                                   .header = {"Accept", MEDIA("change", 2)},
                                   .build_failure = kParseFailure};
constexpr api::Op kCancelChange{.sentinel = &ErrCancelChange,
                                .method = "DELETE",
                                .path = CHANGE,
                                .header = kAcceptChangeID,
                                .build_failure = kParseFailure};
// An empty input type leaves the path's last segment empty, as the service has always been asked.
constexpr api::Op kUpdateChange{.sentinel = &ErrUpdateChange,
                                .method = "POST",
                                .path = CHANGE "/input/update/[{}]",
                                .header = kAcceptChangeID,
                                .build_failure = kParseFailure};
constexpr api::Op kGetChangeManagementInfo{.sentinel = &ErrGetChangeManagementInfo,
                                           .method = "GET",
                                           .path = CHANGE "/input/info/change-management-info",
                                           .header = {"Accept", MEDIA("change-management-info", 5)}};
constexpr api::Op kGetChangeDeploymentInfo{.sentinel = &ErrGetChangeDeploymentInfo,
                                           .method = "GET",
                                           .path = CHANGE "/input/info/change-management-info",
                                           .header = kAcceptDeployment};
// INTENDED: the plain acknowledgement type, although UpdateChange sends this input with its hash's type.
constexpr api::Op kAcknowledgeChangeManagement{.sentinel = &ErrAcknowledgeChangeManagement,
                                               .method = "POST",
                                               .path = CHANGE "/input/update/change-management-ack",
                                               .header = kAcceptChangeID,
                                               .content_type = SENT("acknowledgement", 1)};
constexpr api::Op kGetChangeLetsEncryptChallenges{.sentinel = &ErrGetChangeLetsEncryptChallenges,
                                                  .method = "GET",
                                                  .path = CHANGE "/input/info/lets-encrypt-challenges",
                                                  .header = {"Accept", MEDIA("dv-challenges", 2)},
                                                  .build_failure = kParseFailure};
constexpr api::Op kAcknowledgeDVChallenges{.sentinel = &ErrAcknowledgeDVChallenges,
                                           .method = "POST",
                                           .path = CHANGE "/input/update/lets-encrypt-challenges-completed",
                                           .header = kAcceptChangeID,
                                           .content_type = SENT("acknowledgement", 1),
                                           .accept = {200, 202, 204},
                                           .build_failure = kParsingURL};
constexpr api::Op kGetChangePostVerificationWarnings{.sentinel = &ErrGetChangePostVerificationWarnings,
                                                     .method = "GET",
                                                     .path = CHANGE "/input/info/post-verification-warnings",
                                                     .header = kAcceptWarnings};
constexpr api::Op kAcknowledgePostVerificationWarnings{.sentinel = &ErrAcknowledgePostVerificationWarnings,
                                                       .method = "POST",
                                                       .path = CHANGE "/input/update/post-verification-warnings-ack",
                                                       .header = kAcceptChangeID,
                                                       .content_type = SENT("acknowledgement", 1)};
constexpr api::Op kGetChangePreVerificationWarnings{.sentinel = &ErrGetChangePreVerificationWarnings,
                                                    .method = "GET",
                                                    .path = CHANGE "/input/info/pre-verification-warnings",
                                                    .header = kAcceptWarnings,
                                                    .build_failure = kParseFailure};
constexpr api::Op kAcknowledgePreVerificationWarnings{.sentinel = &ErrAcknowledgePreVerificationWarnings,
                                                      .method = "POST",
                                                      .path = CHANGE "/input/update/pre-verification-warnings-ack",
                                                      .header = kAcceptChangeID,
                                                      .content_type = SENT("acknowledgement", 1),
                                                      .accept = {200, 202, 204},
                                                      .build_failure = kParsingURL};
constexpr api::Op kGetChangeThirdPartyCSR{.sentinel = &ErrGetChangeThirdPartyCSR,
                                          .method = "GET",
                                          .path = CHANGE "/input/info/third-party-csr",
                                          .header = {"Accept", MEDIA("csr", 2)}};
constexpr api::Op kUploadThirdPartyCertAndTrustChain{.sentinel = &ErrUploadThirdPartyCertAndTrustChain,
                                                     .method = "POST",
                                                     .path = CHANGE "/input/update/third-party-cert-and-trust-chain",
                                                     .header = kAcceptChangeID,
                                                     .content_type = SENT("certificate-and-trust-chain", 2),
                                                     .findings = api::Findings::kListed};

// Deployments and histories.
constexpr api::Op kGetDeploymentSchedule{.sentinel = &ErrGetDeploymentSchedule,
                                         .method = "GET",
                                         .path = CHANGE "/deployment-schedule",
                                         .header = {"Accept", MEDIA("deployment-schedule", 1)}};
constexpr api::Op kUpdateDeploymentSchedule{.sentinel = &ErrUpdateDeploymentSchedule,
                                            .method = "PUT",
                                            .path = CHANGE "/deployment-schedule",
                                            .header = kAcceptChangeID,
                                            .content_type = SENT("deployment-schedule", 1)};
constexpr api::Op kListDeployments{.sentinel = &ErrListDeployments,
                                   .method = "GET",
                                   .path = ENROLLMENT "/deployments",
                                   .header = {"Accept", MEDIA("deployments", 7)}};
constexpr api::Op kGetProductionDeployment{.sentinel = &ErrGetProductionDeployment,
                                           .method = "GET",
                                           .path = ENROLLMENT "/deployments/production",
                                           .header = kAcceptDeployment};
constexpr api::Op kGetStagingDeployment{.sentinel = &ErrGetStagingDeployment,
                                        .method = "GET",
                                        .path = ENROLLMENT "/deployments/staging",
                                        .header = kAcceptDeployment};
constexpr api::Op kGetDVHistory{.sentinel = &ErrGetDVHistory,
                                .method = "GET",
                                .path = ENROLLMENT "/dv-history",
                                .header = {"Accept", MEDIA("dv-history", 1)},
                                .build_failure = kParseFailure};
constexpr api::Op kGetCertificateHistory{.sentinel = &ErrGetCertificateHistory,
                                         .method = "GET",
                                         .path = ENROLLMENT "/history/certificates",
                                         .header = {"Accept", MEDIA("certificate-history", 2)},
                                         .build_failure = kParseFailure};
constexpr api::Op kGetChangeHistory{.sentinel = &ErrGetChangeHistory,
                                    .method = "GET",
                                    .path = ENROLLMENT "/history/changes",
                                    .header = {"Accept", MEDIA("change-history", 5)},
                                    .build_failure = kParseFailure};

#undef CHANGE
#undef ENROLLMENT
#undef ENROLLMENTS
#undef SENT
#undef MEDIA

// The call's values for a request that names an enrollment, or a change of one.
api::Args InEnrollment(const auto& request) { return {.checked = request, .path = Values(request.EnrollmentID)}; }

api::Args InChange(const auto& request, std::optional<record::Ref> body = {}) {
  return {.checked = request, .path = Values(request.EnrollmentID, request.ChangeID), .body = body};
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

Result<ListEnrollmentsResponse> Client::ListEnrollments(const Context& ctx,
                                                        const ListEnrollmentsRequest& request) const {
  return Call<ListEnrollmentsResponse>(ctx, kListEnrollments,
                                       {.checked = request, .query = Query().Add("contractId", request.ContractID)});
}

Result<Enrollment> Client::GetEnrollment(const Context& ctx, const GetEnrollmentRequest& request) const {
  return Call<Enrollment>(ctx, kGetEnrollment, InEnrollment(request));
}

Result<CreateEnrollmentResponse> Client::CreateEnrollment(const Context& ctx,
                                                          const CreateEnrollmentRequest& request) const {
  const Query query = Query()
                          .Add("contractId", request.ContractID)
                          .AddIfSet("allow-duplicate-cn", request.AllowDuplicateCN)
                          .AddIfSet("deploy-not-after", request.DeployNotAfter)
                          .AddIfSet("deploy-not-before", request.DeployNotBefore);
  return WithID(Call<CreateEnrollmentResponse>(ctx, kCreateEnrollment,
                                               {.checked = request, .query = query, .body = request.Enrollment}),
                ErrCreateEnrollment);
}

Result<UpdateEnrollmentResponse> Client::UpdateEnrollment(const Context& ctx,
                                                          const UpdateEnrollmentRequest& request) const {
  api::Args args = InEnrollment(request);
  args.query = Query()
                   .AddIfPresent("allow-cancel-pending-changes", request.AllowCancelPendingChanges)
                   .AddIfPresent("allow-staging-bypass", request.AllowStagingBypass)
                   .AddIfSet("deploy-not-after", request.DeployNotAfter)
                   .AddIfSet("deploy-not-before", request.DeployNotBefore)
                   .AddIfPresent("force-renewal", request.ForceRenewal)
                   .AddIfPresent("renewal-date-check-override", request.RenewalDateCheckOverride);
  args.body = request.Enrollment;
  return WithID(Call<UpdateEnrollmentResponse>(ctx, kUpdateEnrollment, args), ErrUpdateEnrollment);
}

Result<RemoveEnrollmentResponse> Client::RemoveEnrollment(const Context& ctx,
                                                          const RemoveEnrollmentRequest& request) const {
  api::Args args = InEnrollment(request);
  args.query = Query()
                   .AddIfPresent("allow-cancel-pending-changes", request.AllowCancelPendingChanges)
                   .AddIfSet("deploy-not-after", request.DeployNotAfter)
                   .AddIfSet("deploy-not-before", request.DeployNotBefore);
  return Call<RemoveEnrollmentResponse>(ctx, kRemoveEnrollment, args);
}

Result<Change> Client::GetChangeStatus(const Context& ctx, const GetChangeStatusRequest& request) const {
  return Call<Change>(ctx, kGetChangeStatus, InChange(request));
}

Result<CancelChangeResponse> Client::CancelChange(const Context& ctx, const CancelChangeRequest& request) const {
  return Call<CancelChangeResponse>(ctx, kCancelChange, InChange(request));
}

Result<UpdateChangeResponse> Client::UpdateChange(const Context& ctx, const UpdateChangeRequest& request) const {
  api::Args args = InChange(request, request.Certificate);
  args.path.push_back(request.AllowedInputTypeParam);
  args.headers = {{"Content-Type", std::string(AllowedInputMediaType(request.AllowedInputTypeParam))}};
  return Call<UpdateChangeResponse>(ctx, kUpdateChange, args);
}

Result<ChangeManagementInfoResponse> Client::GetChangeManagementInfo(const Context& ctx,
                                                                     const GetChangeRequest& request) const {
  return Call<ChangeManagementInfoResponse>(ctx, kGetChangeManagementInfo, InChange(request));
}

Result<ChangeDeploymentInfoResponse> Client::GetChangeDeploymentInfo(const Context& ctx,
                                                                     const GetChangeRequest& request) const {
  return Call<ChangeDeploymentInfoResponse>(ctx, kGetChangeDeploymentInfo, InChange(request));
}

Status Client::AcknowledgeChangeManagement(const Context& ctx, const AcknowledgementRequest& request) const {
  return Call(ctx, kAcknowledgeChangeManagement, InChange(request, request.Acknowledgement));
}

Result<DVArray> Client::GetChangeLetsEncryptChallenges(const Context& ctx, const GetChangeRequest& request) const {
  return Call<DVArray>(ctx, kGetChangeLetsEncryptChallenges, InChange(request));
}

Status Client::AcknowledgeDVChallenges(const Context& ctx, const AcknowledgementRequest& request) const {
  return Call(ctx, kAcknowledgeDVChallenges, InChange(request, request.Acknowledgement));
}

Result<PostVerificationWarnings> Client::GetChangePostVerificationWarnings(const Context& ctx,
                                                                           const GetChangeRequest& request) const {
  return Call<PostVerificationWarnings>(ctx, kGetChangePostVerificationWarnings, InChange(request));
}

Status Client::AcknowledgePostVerificationWarnings(const Context& ctx, const AcknowledgementRequest& request) const {
  return Call(ctx, kAcknowledgePostVerificationWarnings, InChange(request, request.Acknowledgement));
}

Result<PreVerificationWarnings> Client::GetChangePreVerificationWarnings(const Context& ctx,
                                                                         const GetChangeRequest& request) const {
  return Call<PreVerificationWarnings>(ctx, kGetChangePreVerificationWarnings, InChange(request));
}

Status Client::AcknowledgePreVerificationWarnings(const Context& ctx, const AcknowledgementRequest& request) const {
  return Call(ctx, kAcknowledgePreVerificationWarnings, InChange(request, request.Acknowledgement));
}

Result<ThirdPartyCSRResponse> Client::GetChangeThirdPartyCSR(const Context& ctx,
                                                             const GetChangeRequest& request) const {
  return Call<ThirdPartyCSRResponse>(ctx, kGetChangeThirdPartyCSR, InChange(request));
}

Status Client::UploadThirdPartyCertAndTrustChain(const Context& ctx,
                                                 const UploadThirdPartyCertAndTrustChainRequest& request) const {
  return Call(ctx, kUploadThirdPartyCertAndTrustChain, InChange(request, request.Certificates));
}

Result<DeploymentSchedule> Client::GetDeploymentSchedule(const Context& ctx,
                                                         const GetDeploymentScheduleRequest& request) const {
  return Call<DeploymentSchedule>(ctx, kGetDeploymentSchedule, InChange(request));
}

Result<UpdateDeploymentScheduleResponse> Client::UpdateDeploymentSchedule(
    const Context& ctx, const UpdateDeploymentScheduleRequest& request) const {
  return Call<UpdateDeploymentScheduleResponse>(ctx, kUpdateDeploymentSchedule, InChange(request, request.Schedule));
}

Result<ListDeploymentsResponse> Client::ListDeployments(const Context& ctx,
                                                        const ListDeploymentsRequest& request) const {
  return Call<ListDeploymentsResponse>(ctx, kListDeployments, InEnrollment(request));
}

Result<GetProductionDeploymentResponse> Client::GetProductionDeployment(const Context& ctx,
                                                                        const GetDeploymentRequest& request) const {
  return Call<GetProductionDeploymentResponse>(ctx, kGetProductionDeployment, InEnrollment(request));
}

Result<GetStagingDeploymentResponse> Client::GetStagingDeployment(const Context& ctx,
                                                                  const GetDeploymentRequest& request) const {
  return Call<GetStagingDeploymentResponse>(ctx, kGetStagingDeployment, InEnrollment(request));
}

Result<GetDVHistoryResponse> Client::GetDVHistory(const Context& ctx, const GetDVHistoryRequest& request) const {
  return Call<GetDVHistoryResponse>(ctx, kGetDVHistory, InEnrollment(request));
}

Result<GetCertificateHistoryResponse> Client::GetCertificateHistory(const Context& ctx,
                                                                    const GetCertificateHistoryRequest& request) const {
  return Call<GetCertificateHistoryResponse>(ctx, kGetCertificateHistory, InEnrollment(request));
}

Result<GetChangeHistoryResponse> Client::GetChangeHistory(const Context& ctx,
                                                          const GetChangeHistoryRequest& request) const {
  return Call<GetChangeHistoryResponse>(ctx, kGetChangeHistory, InEnrollment(request));
}

}  // namespace orbisk::certdesk
