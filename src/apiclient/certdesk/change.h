// Changes: what an enrollment's pending change awaits, what the service attaches to it, and the answers it takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/certdesk/deployment.h"
#include "apiclient/certdesk/enrollment.h"
#include "base/record.h"

namespace orbisk::certdesk {

// The kinds of input that a change takes; each is also the last segment of UpdateChange's path.
inline constexpr char kChangeManagementAck[] = "change-management-ack";
inline constexpr char kLetsEncryptChallengesCompleted[] = "lets-encrypt-challenges-completed";
inline constexpr char kPostVerificationWarningsAck[] = "post-verification-warnings-ack";
inline constexpr char kPreVerificationWarningsAck[] = "pre-verification-warnings-ack";
inline constexpr char kThirdPartyCertAndTrustChain[] = "third-party-cert-and-trust-chain";

inline constexpr char kAcknowledge[] = "acknowledge";
inline constexpr char kDeny[] = "deny";

struct GetChangeRequest {
  int64_t EnrollmentID = 0;
  int64_t ChangeID = 0;

  FIELDS(FIELD(EnrollmentID).Required(), FIELD(ChangeID).Required());
};

using GetChangeStatusRequest = GetChangeRequest;
using CancelChangeRequest = GetChangeRequest;

struct Acknowledgement {
  std::string Value;

  FIELDS(FIELD(Value, "acknowledgement").Required().OneOf({kAcknowledge, kDeny}).ReportAs("Acknowledgement"));
};

struct AcknowledgementRequest {
  certdesk::Acknowledgement Acknowledgement;
  int64_t EnrollmentID = 0;
  int64_t ChangeID = 0;

  FIELDS(FIELD(Acknowledgement).Nested(), FIELD(EnrollmentID).Required(), FIELD(ChangeID).Required());
};

// A certificate as a change's input takes it.
struct Certificate {
  std::string Pem;
  std::string TrustChain;

  FIELDS(FIELD(Pem, "certificate").Required().ReportAs("Certificate"), FIELD(TrustChain, "trustChain").OmitEmpty());
};

struct UpdateChangeRequest {
  certdesk::Certificate Certificate;
  int64_t EnrollmentID = 0;
  int64_t ChangeID = 0;
  std::string AllowedInputTypeParam;

  FIELDS(FIELD(Certificate).Nested(), FIELD(EnrollmentID).Required(), FIELD(ChangeID).Required(),
         FIELD(AllowedInputTypeParam)
             .OneOf({kChangeManagementAck, kLetsEncryptChallengesCompleted, kPostVerificationWarningsAck,
                     kPreVerificationWarningsAck, kThirdPartyCertAndTrustChain}));
};

struct CertificateAndTrustChain {
  std::string Certificate;
  std::string TrustChain;
  std::string KeyAlgorithm;  // "RSA" or "ECDSA".

  FIELDS(FIELD(Certificate, "certificate").Required(), FIELD(TrustChain, "trustChain").OmitEmpty(),
         FIELD(KeyAlgorithm, "keyAlgorithm").Required().OneOf({"RSA", "ECDSA"}).ListChoices());
};

struct ThirdPartyCertificates {
  std::vector<CertificateAndTrustChain> CertificatesAndTrustChains;

  FIELDS(FIELD(CertificatesAndTrustChains, "certificatesAndTrustChains").Nested());
};

struct UploadThirdPartyCertAndTrustChainRequest {
  int64_t EnrollmentID = 0;
  int64_t ChangeID = 0;
  ThirdPartyCertificates Certificates;

  FIELDS(FIELD(EnrollmentID).Required(), FIELD(ChangeID).Required(), FIELD(Certificates).Nested());
};

struct AllowedInput {
  std::string Info;
  bool RequiredToProceed = false;
  std::string Type;
  std::string Update;

  FIELDS(FIELD(Info, "info"), FIELD(RequiredToProceed, "requiredToProceed"), FIELD(Type, "type"),
         FIELD(Update, "update"));
};

struct StatusInfoError {
  std::string Code;
  std::string Description;
  std::string Timestamp;

  FIELDS(FIELD(Code, "code"), FIELD(Description, "description"), FIELD(Timestamp, "timestamp"));
};

struct StatusInfo {
  std::optional<certdesk::DeploymentSchedule> DeploymentSchedule;
  std::string Description;
  std::optional<StatusInfoError> Error;
  std::string State;
  std::string Status;

  FIELDS(FIELD(DeploymentSchedule, "deploymentSchedule"), FIELD(Description, "description"),
         FIELD(Error, "error").OmitEmpty(), FIELD(State, "state"), FIELD(Status, "status"));
};

// A change's status. A service that leaves out statusInfo leaves it absent here.
struct Change {
  std::vector<certdesk::AllowedInput> AllowedInput;
  std::optional<certdesk::StatusInfo> StatusInfo;

  FIELDS(FIELD(AllowedInput, "allowedInput"), FIELD(StatusInfo, "statusInfo"));
};

using CancelChangeResponse = ChangeLocation;
using UpdateChangeResponse = ChangeLocation;

struct PendingCertificate {
  std::string CertificateType;
  std::string FullCertificate;
  std::string OCSPStapled;
  std::vector<std::string> OCSPURIs;
  std::string SignatureAlgorithm;
  std::string KeyAlgorithm;

  FIELDS(FIELD(CertificateType, "certificateType"), FIELD(FullCertificate, "fullCertificate"),
         FIELD(OCSPStapled, "ocspStapled"), FIELD(OCSPURIs, "ocspUris"),
         FIELD(SignatureAlgorithm, "signatureAlgorithm"), FIELD(KeyAlgorithm, "keyAlgorithm"));
};

struct PendingNetworkConfiguration {
  std::optional<certdesk::DNSNameSettings> DNSNameSettings;
  std::string MustHaveCiphers;
  std::string NetworkType;
  std::string OCSPStapling;
  std::string PreferredCiphers;
  std::string QUICEnabled;
  std::string SNIOnly;
  std::vector<std::string> DisallowedTLSVersions;

  FIELDS(FIELD(DNSNameSettings, "dnsNameSettings"), FIELD(MustHaveCiphers, "mustHaveCiphers"),
         FIELD(NetworkType, "networkType"), FIELD(OCSPStapling, "ocspStapling"),
         FIELD(PreferredCiphers, "preferredCiphers"), FIELD(QUICEnabled, "quicEnabled"), FIELD(SNIOnly, "sniOnly"),
         FIELD(DisallowedTLSVersions, "disallowedTlsVersions"));
};

struct PendingState {
  std::vector<PendingCertificate> PendingCertificates;
  certdesk::PendingNetworkConfiguration PendingNetworkConfiguration;

  FIELDS(FIELD(PendingCertificates, "pendingCertificates"),
         FIELD(PendingNetworkConfiguration, "pendingNetworkConfiguration"));
};

struct ValidationMessage {
  std::string Message;
  std::string MessageCode;

  FIELDS(FIELD(Message, "message"), FIELD(MessageCode, "messageCode"));
};

struct ValidationResult {
  std::vector<ValidationMessage> Errors;
  std::vector<ValidationMessage> Warnings;

  FIELDS(FIELD(Errors, "errors"), FIELD(Warnings, "warnings"));
};

struct ChangeManagementInfoResponse {
  std::optional<std::string> AcknowledgementDeadline;
  std::string ValidationResultHash;
  certdesk::PendingState PendingState;
  std::optional<certdesk::ValidationResult> ValidationResult;

  FIELDS(FIELD(AcknowledgementDeadline, "acknowledgementDeadline"), FIELD(ValidationResultHash, "validationResultHash"),
         FIELD(PendingState, "pendingState"), FIELD(ValidationResult, "validationResult"));
};

using ChangeDeploymentInfoResponse = Deployment;

struct DV {
  std::vector<certdesk::Challenge> Challenges;
  std::string Domain;
  std::string Error;
  std::string Expires;
  std::string RequestTimestamp;
  std::string Status;
  std::string ValidatedTimestamp;
  std::string ValidationStatus;

  FIELDS(FIELD(Challenges, "challenges"), FIELD(Domain, "domain"), FIELD(Error, "error"), FIELD(Expires, "expires"),
         FIELD(RequestTimestamp, "requestTimestamp"), FIELD(Status, "status"),
         FIELD(ValidatedTimestamp, "validatedTimestamp"), FIELD(ValidationStatus, "validationStatus"));
};

struct DVArray {
  std::vector<certdesk::DV> DV;

  FIELDS(FIELD(DV, "dv"));
};

// All warnings in one text; empty when there are none.
struct VerificationWarnings {
  std::string Warnings;

  FIELDS(FIELD(Warnings, "warnings"));
};

using PostVerificationWarnings = VerificationWarnings;
using PreVerificationWarnings = VerificationWarnings;

struct CertSigningRequest {
  std::string CSR;
  std::string KeyAlgorithm;

  FIELDS(FIELD(CSR, "csr"), FIELD(KeyAlgorithm, "keyAlgorithm"));
};

struct ThirdPartyCSRResponse {
  std::vector<CertSigningRequest> CSRs;

  FIELDS(FIELD(CSRs, "csrs"));
};

}  // namespace orbisk::certdesk
