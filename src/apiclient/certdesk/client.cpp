/*
 * Turns calls on the client into HTTP requests to the certificate service by pairing a
 * compile-time row with arguments built per call. A row fixes the method, path template and media
 * types, and in some cases the accepted status codes and failure wording. The arguments carry the
 * request to check, the path values, the query and the body. Both go to the inherited Call, which
 * is given the type to read the answer into, or none where only a Status comes back. Creating and
 * updating an enrollment add a step that derives its number from the answer's location.
 */
#include "apiclient/certdesk/client.h"

#include <array>
#include <map>

#include "base/text.h"

namespace orbisk::certdesk {
namespace {

using api::Query;
using api::Values;

// "application/vnd.orbisk.certdesk.<kind>.v<version>+json", and the same as the type of a body.
#define MEDIA(kind, version) "application/vnd.orbisk.certdesk." kind ".v" #version "+json"
// The pieces are joined as adjacent string literals, so kind has to be a literal, and version a
// plain number because MEDIA turns its spelling into text. SENT("enrollment", 11) becomes
// "application/vnd.orbisk.certdesk.enrollment.v11+json; charset=utf-8". The charset belongs to
// bodies that are sent; an Accept uses MEDIA alone.
#define SENT(kind, version) MEDIA(kind, version) "; charset=utf-8"

// These are macros rather than constants so that a row can append a suffix by literal
// concatenation. CHANGE expands to "/certdesk/v2/enrollments/{}/changes/{}", whose first
// placeholder is the enrollment and second the change. InEnrollment and InChange supply their
// values in that order, so a placeholder added or moved here must be matched there.
#define ENROLLMENTS "/certdesk/v2/enrollments"
#define ENROLLMENT ENROLLMENTS "/{}"
#define CHANGE ENROLLMENT "/changes/{}"

// Two wordings for a path that cannot be built. They reach error texts separately: the enrollment
// writes and the awaited acknowledgements use the first, while some of the change and history rows
// use the second. Merging them would change the messages of one group.
constexpr std::string_view kParsingURL = "parsing URL";
constexpr std::string_view kParseFailure = "failed to parse url";

// A read, whose Accept names the representation.
constexpr api::Op Reading(const OperationSentinel& sentinel, std::string_view path, std::string_view media,
                          std::string_view build_failure = {}) {
  // The row keeps a pointer to the sentinel, not a copy. Since the rows are constexpr, the
  // sentinel must have static storage, as the namespace-scope ones in the header do; a local one
  // would not compile. No status codes are set, so a read built here keeps the default of Op.
  return {.sentinel = &sentinel,
          .method = "GET",
          .path = path,
          .header = {"Accept", media},
          .build_failure = build_failure};
}

// A write to a change, which answers with the change's location.
constexpr api::Op Changing(const OperationSentinel& sentinel, std::string_view method, std::string_view path,
                           std::string_view sent = {}, std::string_view build_failure = {}) {
  // The Accept is the same for writes built here, whatever they send. An empty sent leaves the row
  // without a Content-Type, which suits CancelChange, as it has no body, and UpdateChange, which
  // sets the header per call.
  return {.sentinel = &sentinel,
          .method = method,
          .path = path,
          .header = {"Accept", MEDIA("change-id", 1)},
          .content_type = sent,
          .build_failure = build_failure};
}

// The acknowledgement of a change's input, which the path's last word names. Those that a change may wait on also
// accept an answer that carries nothing, and word a path that cannot be built as the enrollments' writes do.
constexpr api::Op Acknowledging(const OperationSentinel& sentinel, std::string_view path, bool awaited) {
  // Starts from an ordinary change write and adjusts a copy, so the awaited and the other
  // acknowledgements share method, Accept and body type and cannot drift apart in those.
  api::Op row = Changing(sentinel, "POST", path, SENT("acknowledgement", 1));
  if (awaited) {
    // 204 has to be listed because it is the answer without a body. The acknowledging methods
    // return only a Status, so they need nothing from the answer and can treat the three codes
    // alike.
    row.accept = {200, 202, 204};
    row.build_failure = kParsingURL;
  }
  return row;
}

// An operation on enrollments checks its request before it logs its name, and one that writes words a path that
// cannot be built otherwise than the reads.
constexpr api::Op Enrolling(const OperationSentinel& sentinel, std::string_view method, std::string_view path,
                            std::string_view media, std::string_view sent, std::array<int, 3> accept) {
  // The accept array has three places, and those not given are zero: {200, 202} arrives as 200,
  // 202, 0. A fourth code would need a larger array in the parameter. The method is compared by
  // its text, so "GET" leaves build_failure empty and the three writes get kParsingURL.
  return {.sentinel = &sentinel,
          .method = method,
          .path = path,
          .header = {"Accept", media},
          .content_type = sent,
          .accept = accept,
          .build_failure = method == "GET" ? std::string_view() : kParsingURL,
          .check_first = true};
}

// Enrollments.
constexpr api::Op kListEnrollments =
    Enrolling(ErrListEnrollments, "GET", ENROLLMENTS, MEDIA("enrollments", 11), {}, {200});
// Version 11 is also what the create and update rows send, so an enrollment that is read and one
// that is written use the same representation. Raising the version in one row alone would split
// them.
constexpr api::Op kGetEnrollment = Enrolling(ErrGetEnrollment, "GET", ENROLLMENT, MEDIA("enrollment", 11), {}, {200});
constexpr api::Op kCreateEnrollment =
    Enrolling(ErrCreateEnrollment, "POST", ENROLLMENTS, MEDIA("enrollment-status", 1), SENT("enrollment", 11), {202});
// Unlike creation, which lists only 202, an update may also be answered with 200. The Accept asks
// for the enrollment's status, not the enrollment, so the answer does not echo the body that was
// sent.
constexpr api::Op kUpdateEnrollment = Enrolling(ErrUpdateEnrollment, "PUT", ENROLLMENT, MEDIA("enrollment-status", 1),
                                                SENT("enrollment", 11), {200, 202});
// Carries no body, hence the empty sent type, but still expects an enrollment status in return.
constexpr api::Op kRemoveEnrollment =
    Enrolling(ErrRemoveEnrollment, "DELETE", ENROLLMENT, MEDIA("enrollment-status", 1), {}, {200, 202});

// Changes. Each logs its name before its request is checked.
constexpr api::Op kGetChangeStatus = Reading(ErrGetChangeStatus, CHANGE, MEDIA("change", 2), kParseFailure);
// Uses the same path as the status read; only the method tells cancelling a change from looking at
// it.
constexpr api::Op kCancelChange = Changing(ErrCancelChange, "DELETE", CHANGE, {}, kParseFailure);
// An empty input type leaves the path's last segment empty, as the service has always been asked. The Content-Type
// is the input type's.
constexpr api::Op kUpdateChange = Changing(ErrUpdateChange, "POST", CHANGE "/input/update/[{}]", {}, kParseFailure);
// Names no build_failure, unlike the status read above, so the row itself adds no wording for a
// path that cannot be built.
constexpr api::Op kGetChangeManagementInfo = Reading(
    ErrGetChangeManagementInfo, CHANGE "/input/info/change-management-info", MEDIA("change-management-info", 5));
// The path is the same as that of the row above. The Accept alone decides whether the service
// describes the change management information or the deployment, so the media type must stay in
// step with the type that GetChangeDeploymentInfo reads.
constexpr api::Op kGetChangeDeploymentInfo =
    Reading(ErrGetChangeDeploymentInfo, CHANGE "/input/info/change-management-info", MEDIA("deployment", 7));
// INTENDED: the plain acknowledgement type, although UpdateChange sends this input with its hash's type.
constexpr api::Op kAcknowledgeChangeManagement =
    Acknowledging(ErrAcknowledgeChangeManagement, CHANGE "/input/update/change-management-ack", false);
constexpr api::Op kGetChangeLetsEncryptChallenges =
    Reading(ErrGetChangeLetsEncryptChallenges, CHANGE "/input/info/lets-encrypt-challenges", MEDIA("dv-challenges", 2),
            kParseFailure);
// Passing true widens the accepted codes to 200, 202 and 204 and sets the kParsingURL wording. The
// pre-verification acknowledgement does the same; the change management and post-verification ones
// pass false and keep the defaults.
constexpr api::Op kAcknowledgeDVChallenges =
    Acknowledging(ErrAcknowledgeDVChallenges, CHANGE "/input/update/lets-encrypt-challenges-completed", true);
constexpr api::Op kGetChangePostVerificationWarnings = Reading(
    ErrGetChangePostVerificationWarnings, CHANGE "/input/info/post-verification-warnings", MEDIA("warnings", 1));
constexpr api::Op kAcknowledgePostVerificationWarnings =
    Acknowledging(ErrAcknowledgePostVerificationWarnings, CHANGE "/input/update/post-verification-warnings-ack", false);
// Shares the warnings representation, version 1, with the post-verification read. The two differ
// in path and in the wording of a path that cannot be built.
constexpr api::Op kGetChangePreVerificationWarnings =
    Reading(ErrGetChangePreVerificationWarnings, CHANGE "/input/info/pre-verification-warnings", MEDIA("warnings", 1),
            kParseFailure);
constexpr api::Op kAcknowledgePreVerificationWarnings =
    Acknowledging(ErrAcknowledgePreVerificationWarnings, CHANGE "/input/update/pre-verification-warnings-ack", true);
constexpr api::Op kGetChangeThirdPartyCSR =
    Reading(ErrGetChangeThirdPartyCSR, CHANGE "/input/info/third-party-csr", MEDIA("csr", 2));
// Changing has no parameter for findings, so a lambda called on the spot sets the field on a copy
// before the row becomes constant. It runs at compile time, and this is the one row here that sets
// findings.
constexpr api::Op kUploadThirdPartyCertAndTrustChain = [] {
  api::Op row =
      Changing(ErrUploadThirdPartyCertAndTrustChain, "POST", CHANGE "/input/update/third-party-cert-and-trust-chain",
               SENT("certificate-and-trust-chain", 2));
  row.findings = api::Findings::kListed;
  return row;
}();

// Deployments and histories.
constexpr api::Op kGetDeploymentSchedule =
    Reading(ErrGetDeploymentSchedule, CHANGE "/deployment-schedule", MEDIA("deployment-schedule", 1));
// Writes to the path that GetDeploymentSchedule reads and sends the same version 1 representation.
// The Accept differs: the read asks for the schedule, while this write asks for a change-id.
constexpr api::Op kUpdateDeploymentSchedule =
    Changing(ErrUpdateDeploymentSchedule, "PUT", CHANGE "/deployment-schedule", SENT("deployment-schedule", 1));
constexpr api::Op kListDeployments = Reading(ErrListDeployments, ENROLLMENT "/deployments", MEDIA("deployments", 7));
// The single deployment is version 7 here, in the staging row and in kGetChangeDeploymentInfo,
// while the list of deployments is a kind of its own that happens to share the number.
constexpr api::Op kGetProductionDeployment =
    Reading(ErrGetProductionDeployment, ENROLLMENT "/deployments/production", MEDIA("deployment", 7));
constexpr api::Op kGetStagingDeployment =
    Reading(ErrGetStagingDeployment, ENROLLMENT "/deployments/staging", MEDIA("deployment", 7));
// The three history rows hang off the enrollment rather than a change, so they need only one path
// value, and all three carry the kParseFailure wording.
constexpr api::Op kGetDVHistory =
    Reading(ErrGetDVHistory, ENROLLMENT "/dv-history", MEDIA("dv-history", 1), kParseFailure);
constexpr api::Op kGetCertificateHistory = Reading(ErrGetCertificateHistory, ENROLLMENT "/history/certificates",
                                                   MEDIA("certificate-history", 2), kParseFailure);
constexpr api::Op kGetChangeHistory =
    Reading(ErrGetChangeHistory, ENROLLMENT "/history/changes", MEDIA("change-history", 5), kParseFailure);

#undef CHANGE
#undef ENROLLMENT
#undef ENROLLMENTS
#undef SENT
#undef MEDIA

// The call's values for a request that names an enrollment, or a change of one.
api::Args InEnrollment(const auto& request) { return {.checked = request, .path = Values(request.EnrollmentID)}; }

// The enrollment comes first and the change second, matching CHANGE. A call that leaves out body
// passes an empty optional, which is how the reads and CancelChange use it. UpdateChange relies on
// this order too, since it appends a third value after these two.
api::Args InChange(const auto& request, std::optional<record::Ref> body = {}) {
  return {.checked = request, .path = Values(request.EnrollmentID, request.ChangeID), .body = body};
}

// An enrollment that was written answers with its location, which ends in its number.
Result<EnrollmentWritten> WithID(Result<EnrollmentWritten> written, const OperationSentinel& sentinel) {
  // A failed call passes through untouched, so its error is not worded a second time with the
  // sentinel.
  if (!written.ok()) return written;
  const Result<int64_t> id = GetIDFromLocation(written->Enrollment);
  // This failure comes after the service has accepted the write, so an error here does not mean
  // that the enrollment was left unwritten. The message joins the operation's text, the location
  // error and the parser's own reason, in that order.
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
  // The query and fragment go before the last slash is looked for, because they may hold slashes
  // themselves. When neither is there, find_first_of gives npos and substr keeps the whole path.
  path = path.substr(0, path.find_first_of("?#"));
  const size_t last = path.rfind('/');
  // A path that ends in a slash leaves an empty text to parse: "/enrollments/10002/" does not fall
  // back to the segment before it.
  return ParseInt(last == std::string_view::npos ? path : path.substr(last + 1));
}

// The returned view points at a string literal, so it stays valid for the life of the program. An
// unknown type is reported by an empty view rather than an error, which leaves the decision to the
// caller.
std::string_view AllowedInputMediaType(std::string_view allowed_input_type) {
  // Built on the first call, under the language's thread-safe initialization of local statics, and
  // never destroyed, so a lookup during program exit still finds the map. The keys are views, so
  // the text behind them has to last as long.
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

// These settings apply to the client as a whole, while a row adds what is particular to its
// operation. Problem is the type that a refusal by the service is read into.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "CERTDESK",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to create request",
                            .send_failure = "request failed",
                            .keep_unreadable_body = true}) {}

Result<ListEnrollmentsResponse> Client::ListEnrollments(const Context& ctx,
                                                        const ListEnrollmentsRequest& request) const {
  // The collection's path has no placeholder, so no path values are given; the contract narrows
  // the list through the query.
  return Call<ListEnrollmentsResponse>(ctx, kListEnrollments,
                                       {.checked = request, .query = Query().Add("contractId", request.ContractID)});
}

Result<Enrollment> Client::GetEnrollment(const Context& ctx, const GetEnrollmentRequest& request) const {
  return Call<Enrollment>(ctx, kGetEnrollment, InEnrollment(request));
}

Result<CreateEnrollmentResponse> Client::CreateEnrollment(const Context& ctx,
                                                          const CreateEnrollmentRequest& request) const {
  // The contract goes in through Add, as in ListEnrollments, while the three options use AddIfSet.
  // An update has no contractId, as its path already names the enrollment.
  const Query query = Query()
                          .Add("contractId", request.ContractID)
                          .AddIfSet("allow-duplicate-cn", request.AllowDuplicateCN)
                          .AddIfSet("deploy-not-after", request.DeployNotAfter)
                          .AddIfSet("deploy-not-before", request.DeployNotBefore);
  // The sentinel given to WithID must be the one in the row, so that a bad location is reported
  // under the same operation as a failed call.
  return WithID(Call<CreateEnrollmentResponse>(ctx, kCreateEnrollment,
                                               {.checked = request, .query = query, .body = request.Enrollment}),
                ErrCreateEnrollment);
}

Result<UpdateEnrollmentResponse> Client::UpdateEnrollment(const Context& ctx,
                                                          const UpdateEnrollmentRequest& request) const {
  // Takes the checked request and path value from the shared helper, then adds the query and body.
  // Both must be in place before Call, which gets the finished arguments.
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
  // The result is returned as it was read, without WithID: no number is taken from a location
  // after a removal.
  return Call<RemoveEnrollmentResponse>(ctx, kRemoveEnrollment, args);
}

Result<Change> Client::GetChangeStatus(const Context& ctx, const GetChangeStatusRequest& request) const {
  return Call<Change>(ctx, kGetChangeStatus, InChange(request));
}

Result<CancelChangeResponse> Client::CancelChange(const Context& ctx, const CancelChangeRequest& request) const {
  return Call<CancelChangeResponse>(ctx, kCancelChange, InChange(request));
}

Result<UpdateChangeResponse> Client::UpdateChange(const Context& ctx, const UpdateChangeRequest& request) const {
  // InChange fills the enrollment and the change, and the push_back below supplies the third
  // placeholder of kUpdateChange. With enrollment 10002 and change 5 the values are 10002, 5 and
  // the input type; appending earlier would put them out of order.
  api::Args args = InChange(request, request.Certificate);
  args.path.push_back(request.AllowedInputTypeParam);
  // The row has no Content-Type because it depends on the input type, so it is set here. An input
  // type missing from the table gives an empty header value, and this method does not refuse it.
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
  // Naming no answer type makes this the Call that returns a Status; the change-id that the row's
  // Accept asks for is not handed to the caller.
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
  // The body is sent as version 2 of its kind, fixed in the row, so the caller does not choose a
  // media type as with UpdateChange.
  return Call(ctx, kUploadThirdPartyCertAndTrustChain, InChange(request, request.Certificates));
}

Result<DeploymentSchedule> Client::GetDeploymentSchedule(const Context& ctx,
                                                         const GetDeploymentScheduleRequest& request) const {
  return Call<DeploymentSchedule>(ctx, kGetDeploymentSchedule, InChange(request));
}

Result<UpdateDeploymentScheduleResponse> Client::UpdateDeploymentSchedule(
    const Context& ctx, const UpdateDeploymentScheduleRequest& request) const {
  // Unlike the acknowledgements, this write hands its answer back to the caller.
  return Call<UpdateDeploymentScheduleResponse>(ctx, kUpdateDeploymentSchedule, InChange(request, request.Schedule));
}

Result<ListDeploymentsResponse> Client::ListDeployments(const Context& ctx,
                                                        const ListDeploymentsRequest& request) const {
  return Call<ListDeploymentsResponse>(ctx, kListDeployments, InEnrollment(request));
}

Result<GetProductionDeploymentResponse> Client::GetProductionDeployment(const Context& ctx,
                                                                        const GetDeploymentRequest& request) const {
  // The environment is fixed by the row's path and not by the request: GetStagingDeployment takes
  // the same request type and differs only in its row and result type.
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
  // Covers the enrollment's changes as a whole, so the request supplies an enrollment but no
  // change number to the path.
  return Call<GetChangeHistoryResponse>(ctx, kGetChangeHistory, InEnrollment(request));
}

}  // namespace orbisk::certdesk
