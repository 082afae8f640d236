// The client of the certificate service: enrollments, their changes, deployments and histories. Every representation
// is named by a versioned media type. A refusal by the service is a Problem; an operation's own sentinel is wrapped
// only around failures that come before an answer. Thread-safe.
#pragma once

#include <cstdint>
#include <string_view>

#include "apiclient/certdesk/change.h"
#include "apiclient/certdesk/deployment.h"
#include "apiclient/certdesk/enrollment.h"
#include "apiclient/certdesk/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::certdesk {

using api::ErrStructValidation;
using api::OperationSentinel;

// Each sentinel pairs the name an operation is logged under with the phrase used in its errors.
// Being inline, it is one object with one address across the program, which matters because the
// operation rows point at it.
inline constexpr OperationSentinel ErrAcknowledgeChangeManagement{"AcknowledgeChangeManagement",
                                                                  "acknowledging change management"};
// INTENDED: the service's logs know this operation by this slip.
inline constexpr OperationSentinel ErrAcknowledgeDVChallenges{"AcknowledgeDVVhallenges",
                                                              "acknowledging lets-encrypt-challenges"};
inline constexpr OperationSentinel ErrAcknowledgePostVerificationWarnings{"AcknowledgePostVerificationWarnings",
                                                                          "acknowledging post-verification-warnings"};
inline constexpr OperationSentinel ErrAcknowledgePreVerificationWarnings{"AcknowledgePreVerificationWarnings",
                                                                         "acknowledging pre-verification-warnings"};
inline constexpr OperationSentinel ErrCancelChange{"CancelChange", "canceling change"};
// Used twice: by the operation's row, and again when the location in the answer yields no number.
// ErrUpdateEnrollment is used in the same two places.
inline constexpr OperationSentinel ErrCreateEnrollment{"CreateEnrollment", "create enrollment"};
inline constexpr OperationSentinel ErrGetCertificateHistory{"GetCertificateHistory", "get certificate history"};
inline constexpr OperationSentinel ErrGetChangeDeploymentInfo{"GetChangeDeploymentInfo", "get change deployment info"};
inline constexpr OperationSentinel ErrGetChangeHistory{"GetChangeHistory", "get change history"};
inline constexpr OperationSentinel ErrGetChangeLetsEncryptChallenges{"GetChangeLetsEncryptChallenges",
                                                                     "fetching change for lets-encrypt-challenges"};
inline constexpr OperationSentinel ErrGetChangeManagementInfo{"GetChangeManagementInfo", "get change management info"};
inline constexpr OperationSentinel ErrGetChangePostVerificationWarnings{"GetChangePostVerificationWarnings",
                                                                        "get post-verification-warnings"};
inline constexpr OperationSentinel ErrGetChangePreVerificationWarnings{"GetChangePreVerificationWarnings",
                                                                       "fetching pre-verification-warnings"};
// This phrase also begins the one for the lets-encrypt challenges, "fetching change for
// lets-encrypt-challenges", so a search of error texts for it finds both operations.
inline constexpr OperationSentinel ErrGetChangeStatus{"GetChangeStatus", "fetching change"};
inline constexpr OperationSentinel ErrGetChangeThirdPartyCSR{"GetChangeThirdPartyCSR", "get change third-party csr"};
inline constexpr OperationSentinel ErrGetDVHistory{"GetDVHistory", "get dv history"};
inline constexpr OperationSentinel ErrGetDeploymentSchedule{"GetDeploymentSchedule", "get deployment schedule"};
// Differs by one letter from the phrase of ErrListEnrollments, "fetching enrollments". The logged
// names tell the two apart more clearly.
inline constexpr OperationSentinel ErrGetEnrollment{"GetEnrollment", "fetching enrollment"};
inline constexpr OperationSentinel ErrGetProductionDeployment{"GetProductionDeployment", "get production deployment"};
inline constexpr OperationSentinel ErrGetStagingDeployment{"GetStagingDeployment", "get staging deployment"};
inline constexpr OperationSentinel ErrListDeployments{"ListDeployments", "list deployments"};
inline constexpr OperationSentinel ErrListEnrollments{"ListEnrollments", "fetching enrollments"};
inline constexpr OperationSentinel ErrRemoveEnrollment{"RemoveEnrollment", "remove enrollment"};
// INTENDED: logged under the name of the one input it was first written for.
inline constexpr OperationSentinel ErrUpdateChange{"UpdateChangeLetsEncryptChallenges", "updating change"};
inline constexpr OperationSentinel ErrUpdateDeploymentSchedule{"UpdateDeploymentSchedule",
                                                               "update deployment schedule"};
inline constexpr OperationSentinel ErrUpdateEnrollment{"UpdateEnrollment", "update enrollment"};
inline constexpr OperationSentinel ErrUploadThirdPartyCertAndTrustChain{"UploadThirdPartyCertAndTrustChain",
                                                                        "upload third-party cert and trust chain"};

// Wrapped when a written enrollment's location does not end in its number.
inline constexpr Sentinel ErrLocationInvalid{"location URL is invalid"};

// The number that ends a location's path: "/certdesk/v2/enrollments/10002" gives 10002.
Result<int64_t> GetIDFromLocation(std::string_view location);

// The Content-Type of UpdateChange's body for an input type; empty for one it does not know.
std::string_view AllowedInputMediaType(std::string_view allowed_input_type);

// Adds no fields to its base, and its methods are const. They build their arguments afresh per
// call and read only constant tables, so calls on one client do not disturb each other through
// this class. A field added here would have to keep that true.
class Client : public api::Client {
 public:
  // Explicit, so a session is not turned into a client by accident where a Client is expected.
  explicit Client(const session::Session& session);

  // Like the other acknowledgements and the certificate upload, returns only a Status. A caller
  // that needs the answer of a change write has to use an operation with a Result, such as
  // UpdateChange.
  Status AcknowledgeChangeManagement(const Context& ctx, const AcknowledgementRequest& request) const;
  // Answers of 200, 202 and 204 are all listed as accepted, so success does not tell whether the
  // service is done or has only taken the input. The same holds for
  // AcknowledgePreVerificationWarnings.
  Status AcknowledgeDVChallenges(const Context& ctx, const AcknowledgementRequest& request) const;
  Status AcknowledgePostVerificationWarnings(const Context& ctx, const AcknowledgementRequest& request) const;
  Status AcknowledgePreVerificationWarnings(const Context& ctx, const AcknowledgementRequest& request) const;
  Result<CancelChangeResponse> CancelChange(const Context& ctx, const CancelChangeRequest& request) const;
  // On success the result's ID holds the number that ends the returned location. If that number
  // cannot be read the call fails, although the service has already accepted the enrollment, so
  // repeating the call on such an error may ask for a second one.
  Result<CreateEnrollmentResponse> CreateEnrollment(const Context& ctx, const CreateEnrollmentRequest& request) const;
  Result<GetCertificateHistoryResponse> GetCertificateHistory(const Context& ctx,
                                                              const GetCertificateHistoryRequest& request) const;
  // Asks at the same address as GetChangeManagementInfo but for the deployment representation, so
  // the two calls give different views of one resource.
  Result<ChangeDeploymentInfoResponse> GetChangeDeploymentInfo(const Context& ctx,
                                                               const GetChangeRequest& request) const;
  Result<GetChangeHistoryResponse> GetChangeHistory(const Context& ctx, const GetChangeHistoryRequest& request) const;
  Result<DVArray> GetChangeLetsEncryptChallenges(const Context& ctx, const GetChangeRequest& request) const;
  Result<ChangeManagementInfoResponse> GetChangeManagementInfo(const Context& ctx,
                                                               const GetChangeRequest& request) const;
  // Reads the same kind of representation as GetChangePreVerificationWarnings, but from its own
  // path and into its own type; the two are acknowledged separately as well.
  Result<PostVerificationWarnings> GetChangePostVerificationWarnings(const Context& ctx,
                                                                     const GetChangeRequest& request) const;
  Result<PreVerificationWarnings> GetChangePreVerificationWarnings(const Context& ctx,
                                                                   const GetChangeRequest& request) const;
  // Needs both the enrollment and the change number, since a change is addressed beneath its
  // enrollment.
  Result<Change> GetChangeStatus(const Context& ctx, const GetChangeStatusRequest& request) const;
  Result<ThirdPartyCSRResponse> GetChangeThirdPartyCSR(const Context& ctx, const GetChangeRequest& request) const;
  Result<GetDVHistoryResponse> GetDVHistory(const Context& ctx, const GetDVHistoryRequest& request) const;
  // Its counterpart is UpdateDeploymentSchedule, which writes the same representation to the same
  // path.
  Result<DeploymentSchedule> GetDeploymentSchedule(const Context& ctx,
                                                   const GetDeploymentScheduleRequest& request) const;
  Result<Enrollment> GetEnrollment(const Context& ctx, const GetEnrollmentRequest& request) const;
  // Takes the same request as GetStagingDeployment, so which environment is read depends on the
  // method called and not on a field.
  Result<GetProductionDeploymentResponse> GetProductionDeployment(const Context& ctx,
                                                                  const GetDeploymentRequest& request) const;
  Result<GetStagingDeploymentResponse> GetStagingDeployment(const Context& ctx,
                                                            const GetDeploymentRequest& request) const;
  Result<ListDeploymentsResponse> ListDeployments(const Context& ctx, const ListDeploymentsRequest& request) const;
  Result<ListEnrollmentsResponse> ListEnrollments(const Context& ctx, const ListEnrollmentsRequest& request) const;
  // Accepts 200 as well as 202. Unlike the create and update calls, it does not derive a number
  // from the answer.
  Result<RemoveEnrollmentResponse> RemoveEnrollment(const Context& ctx, const RemoveEnrollmentRequest& request) const;
  // The input type chooses both the end of the path and the Content-Type, so the certificate body
  // has to be in the form that type calls for. AllowedInputMediaType shows which types are known;
  // for others the Content-Type is empty.
  Result<UpdateChangeResponse> UpdateChange(const Context& ctx, const UpdateChangeRequest& request) const;
  Result<UpdateDeploymentScheduleResponse> UpdateDeploymentSchedule(
      const Context& ctx, const UpdateDeploymentScheduleRequest& request) const;
  // Fills the ID from the location as CreateEnrollment does, and can likewise fail after the
  // service has accepted the update.
  Result<UpdateEnrollmentResponse> UpdateEnrollment(const Context& ctx, const UpdateEnrollmentRequest& request) const;
  Status UploadThirdPartyCertAndTrustChain(const Context& ctx,
                                           const UploadThirdPartyCertAndTrustChainRequest& request) const;
};

}  // namespace orbisk::certdesk
