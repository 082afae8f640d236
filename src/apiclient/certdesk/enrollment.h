// Enrollments: the service's record of one certificate, its names, the people behind it and how it is deployed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"

namespace orbisk::certdesk {

// Every field is marked OmitEmpty and none has a rule, so this record accepts any mix of blanks.
// Enrollment asks only that the administrative and technical contacts be present.
struct Contact {
  std::string AddressLineOne;
  std::string AddressLineTwo;
  std::string City;
  std::string Country;
  std::string Email;
  std::string FirstName;
  std::string LastName;
  std::string OrganizationName;
  std::string Phone;
  std::string PostalCode;
  std::string Region;
  std::string Title;

  FIELDS(FIELD(AddressLineOne, "addressLineOne").OmitEmpty(), FIELD(AddressLineTwo, "addressLineTwo").OmitEmpty(),
         FIELD(City, "city").OmitEmpty(), FIELD(Country, "country").OmitEmpty(), FIELD(Email, "email").OmitEmpty(),
         FIELD(FirstName, "firstName").OmitEmpty(), FIELD(LastName, "lastName").OmitEmpty(),
         FIELD(OrganizationName, "organizationName").OmitEmpty(), FIELD(Phone, "phone").OmitEmpty(),
         FIELD(PostalCode, "postalCode").OmitEmpty(), FIELD(Region, "region").OmitEmpty(),
         FIELD(Title, "title").OmitEmpty());
};

// Like Contact, it declares no rule of its own; Enrollment demands its presence and nothing more.
struct Org {
  std::string AddressLineOne;
  std::string AddressLineTwo;
  std::string City;
  std::string Country;
  std::string Name;
  std::string Phone;
  std::string PostalCode;
  std::string Region;

  FIELDS(FIELD(AddressLineOne, "addressLineOne").OmitEmpty(), FIELD(AddressLineTwo, "addressLineTwo").OmitEmpty(),
         FIELD(City, "city").OmitEmpty(), FIELD(Country, "country").OmitEmpty(), FIELD(Name, "name").OmitEmpty(),
         FIELD(Phone, "phone").OmitEmpty(), FIELD(PostalCode, "postalCode").OmitEmpty(),
         FIELD(Region, "region").OmitEmpty());
};

// The settings of the signing request.
struct CSR {
  std::string C;
  std::string CN;
  std::string L;
  std::string O;
  std::string OU;
  std::string PreferredTrustChain;
  std::vector<std::string> SANS;
  std::string ST;

  // CN is the one field here with a rule. The limit on PreferredTrustChain is not declared in this
  // list because it depends on the enrollment's ValidationType, which a CSR cannot see.
  FIELDS(FIELD(C, "c").OmitEmpty(), FIELD(CN, "cn").Required().ReportAs("cn"), FIELD(L, "l").OmitEmpty(),
         FIELD(O, "o").OmitEmpty(), FIELD(OU, "ou").OmitEmpty(),
         FIELD(PreferredTrustChain, "preferredTrustChain").OmitEmpty(), FIELD(SANS, "sans").OmitEmpty(),
         FIELD(ST, "st").OmitEmpty());
};

struct OCSP {
  // Three states: unset, false and true. A plain bool would merge the first two, and an explicit
  // "off" could not be told from no choice at all.
  std::optional<bool> Enabled;

  FIELDS(FIELD(Enabled, "enabled").OmitEmpty());
};

// Both settings are optional, so an options object may exist with nothing chosen in it.
struct AuthenticationOptions {
  // The type is qualified because the member takes the same name and hides it in this scope. The
  // same pattern recurs in the records below wherever a member is named after its type.
  std::optional<certdesk::OCSP> OCSP;
  std::optional<bool> SendCAListToClient;

  FIELDS(FIELD(OCSP, "ocsp").OmitEmpty(), FIELD(SendCAListToClient, "sendCaListToClient").OmitEmpty());
};

struct ClientMutualAuthentication {
  std::optional<certdesk::AuthenticationOptions> AuthenticationOptions;
  std::string SetID;

  FIELDS(FIELD(AuthenticationOptions, "authenticationOptions").OmitEmpty(), FIELD(SetID, "setId").OmitEmpty());
};

// CloneDNSNames has no OmitEmpty, so false is a value to be stated, whereas an empty DNSNames list
// is marked to be left out.
struct DNSNameSettings {
  bool CloneDNSNames = false;
  std::vector<std::string> DNSNames;

  FIELDS(FIELD(CloneDNSNames, "cloneDnsNames"), FIELD(DNSNames, "dnsNames").OmitEmpty());
};

// Its field list holds one rule, the allowed values of OCSPStapling. That rule is why Enrollment
// marks this record Nested.
struct NetworkConfiguration {
  std::optional<certdesk::ClientMutualAuthentication> ClientMutualAuthentication;
  std::vector<std::string> DisallowedTLSVersions;
  std::optional<certdesk::DNSNameSettings> DNSNameSettings;
  std::string Geography;
  std::string MustHaveCiphers;
  std::string OCSPStapling;  // "on", "off" or "not-set".
  std::string PreferredCiphers;
  bool QuicEnabled = false;
  std::string SecureNetwork;
  bool SNIOnly = false;

  // QuicEnabled and SNIOnly stand without OmitEmpty, unlike every other entry here. Adding it
  // would make false indistinguishable from a setting that was left out.
  FIELDS(FIELD(ClientMutualAuthentication, "clientMutualAuthentication").OmitEmpty(),
         FIELD(DisallowedTLSVersions, "disallowedTlsVersions").OmitEmpty(),
         FIELD(DNSNameSettings, "dnsNameSettings").OmitEmpty(), FIELD(Geography, "geography").OmitEmpty(),
         FIELD(MustHaveCiphers, "mustHaveCiphers").OmitEmpty(),
         FIELD(OCSPStapling, "ocspStapling").OmitEmpty().OneOf({"on", "off", "not-set"}).ReportAs("ocspStapling"),
         FIELD(PreferredCiphers, "preferredCiphers").OmitEmpty(), FIELD(QuicEnabled, "quicEnabled"),
         FIELD(SecureNetwork, "secureNetwork").OmitEmpty(), FIELD(SNIOnly, "sniOnly"));
};

// Enrollment holds this as an optional, so "no third-party settings" and "settings with
// ExcludeSANS false" stay two different things.
struct ThirdParty {
  bool ExcludeSANS = false;

  FIELDS(FIELD(ExcludeSANS, "excludeSans"));
};

struct PendingChange {
  std::string ChangeType;
  std::string Location;

  FIELDS(FIELD(ChangeType, "changeType").OmitEmpty(), FIELD(Location, "location").OmitEmpty());
};

// A trust chain of choice is for domain-validated certificates only. Its finding is filed under kTrustChainFinding.
Status CheckPreferredTrustChain(const struct Enrollment& enrollment);
// The dotted path is spelled out because the check hangs on the enrollment's ValidationType while
// the finding concerns a field inside the CSR. Being an inline constant, it lets callers match the
// finding without repeating the text.
inline constexpr std::string_view kTrustChainFinding = "csr.preferredTrustChain";

// The check above is declared before this struct, with "const struct Enrollment&" introducing the
// name, because the field list below refers to the function. Its body sits in enrollment.cpp,
// where the struct is complete.
struct Enrollment {
  std::optional<Contact> AdminContact;
  std::string AutoRenewalStartTime;
  std::string CertificateChainType;
  std::string CertificateType;
  bool ChangeManagement = false;
  std::optional<certdesk::CSR> CSR;
  bool EnableMultiStackedCertificates = false;
  std::string Location;
  // This and the wildcard limit below are marked OmitEmpty and start at 0, so 0 stands for "no
  // limit given" and not for a limit of zero names.
  int64_t MaxAllowedSanNames = 0;
  int64_t MaxAllowedWildcardSanNames = 0;
  std::optional<certdesk::NetworkConfiguration> NetworkConfiguration;
  std::optional<certdesk::Org> Org;
  std::vector<PendingChange> PendingChanges;
  std::string RA;
  std::string SignatureAlgorithm;
  std::optional<Contact> TechContact;
  std::optional<certdesk::ThirdParty> ThirdParty;
  std::string ValidationType;

  // Present asks that an optional record exist; Nested is added just for CSR and
  // NetworkConfiguration, whose own lists hold rules. If Contact or Org gains a rule, add Nested
  // to its entry too. ValidationType is listed twice: the first entry names and requires it, the
  // second only attaches the trust chain check under its own key. For example, type "ov" with a
  // chain chosen is reported under "csr.preferredTrustChain", not "validationType", while "dv"
  // with the same chain passes.
  FIELDS(FIELD(AdminContact, "adminContact").Present().Message("cannot be blank").ReportAs("adminContact"),
         FIELD(AutoRenewalStartTime, "autoRenewalStartTime").OmitEmpty(),
         FIELD(CertificateChainType, "certificateChainType").OmitEmpty(),
         FIELD(CertificateType, "certificateType").Required().ReportAs("certificateType"),
         FIELD(ChangeManagement, "changeManagement"),
         FIELD(CSR, "csr").Present().Message("cannot be blank").Nested().ReportAs("csr"),
         FIELD(EnableMultiStackedCertificates, "enableMultiStackedCertificates"),
         FIELD(Location, "location").OmitEmpty(), FIELD(MaxAllowedSanNames, "maxAllowedSanNames").OmitEmpty(),
         FIELD(MaxAllowedWildcardSanNames, "maxAllowedWildcardSanNames").OmitEmpty(),
         FIELD(NetworkConfiguration, "networkConfiguration")
             .Present()
             .Message("cannot be blank")
             .Nested()
             .ReportAs("networkConfiguration"),
         FIELD(Org, "org").Present().Message("cannot be blank").ReportAs("org"),
         FIELD(PendingChanges, "pendingChanges").OmitEmpty(), FIELD(RA, "ra").Required().ReportAs("ra"),
         FIELD(SignatureAlgorithm, "signatureAlgorithm").OmitEmpty(),
         FIELD(TechContact, "techContact").Present().Message("cannot be blank").ReportAs("techContact"),
         FIELD(ThirdParty, "thirdParty").OmitEmpty(),
         FIELD(ValidationType, "validationType").Required().ReportAs("validationType"),
         FIELD(ValidationType)
             .CheckWith(CheckPreferredTrustChain)
             .Says("`dv` where the CSR has a `preferred_trust_chain`")
             .ReportAs(kTrustChainFinding));
};

// ContractID has no wire name in the list, only a name for findings, as it is an input to the call
// and not part of an enrollment.
struct ListEnrollmentsRequest {
  std::string ContractID;

  FIELDS(FIELD(ContractID).Required().ReportAs("contractId"));
};

struct ListEnrollmentsResponse {
  std::vector<certdesk::Enrollment> Enrollments;

  FIELDS(FIELD(Enrollments, "enrollments"));
};

struct GetEnrollmentRequest {
  int64_t EnrollmentID = 0;

  FIELDS(FIELD(EnrollmentID).Required().ReportAs("enrollmentId"));
};

// Nested applies the whole rule list of Enrollment before anything is created. The two deployment
// dates and AllowDuplicateCN are not in the field list, so no rule declared here covers them.
struct CreateEnrollmentRequest {
  certdesk::Enrollment Enrollment;
  std::string ContractID;
  std::string DeployNotAfter;
  std::string DeployNotBefore;
  bool AllowDuplicateCN = false;

  FIELDS(FIELD(Enrollment).Nested().ReportAs("enrollment"), FIELD(ContractID).Required().ReportAs("contractId"));
};

// What a write or a removal answers. After a write, ID is read from the enrollment's location, not from the body; after
// a removal it stays 0.
struct EnrollmentWritten {
  int64_t ID = 0;
  std::string Enrollment;
  std::vector<std::string> Changes;

  // ID is listed without a wire name, unlike its neighbours, which fits its coming from the
  // location and not from the body.
  FIELDS(FIELD(ID), FIELD(Enrollment, "enrollment"), FIELD(Changes, "changes"));
};

using CreateEnrollmentResponse = EnrollmentWritten;
using UpdateEnrollmentResponse = EnrollmentWritten;

// The flags are optional, so a caller can leave one unset, which differs from false;
// AllowDuplicateCN in the create request is a plain bool and has no such third state. The dates
// are plain strings, where unset and empty are the same.
struct UpdateEnrollmentRequest {
  certdesk::Enrollment Enrollment;
  int64_t EnrollmentID = 0;
  std::optional<bool> AllowCancelPendingChanges;
  std::optional<bool> AllowStagingBypass;
  std::string DeployNotAfter;
  std::string DeployNotBefore;
  std::optional<bool> ForceRenewal;
  std::optional<bool> RenewalDateCheckOverride;

  FIELDS(FIELD(Enrollment).Nested().ReportAs("enrollment"), FIELD(EnrollmentID).Required().ReportAs("enrollmentId"));
};

// It takes the id alone, with no enrollment record, so none of Enrollment's rules apply to a
// removal.
struct RemoveEnrollmentRequest {
  int64_t EnrollmentID = 0;
  std::optional<bool> AllowCancelPendingChanges;
  std::string DeployNotAfter;
  std::string DeployNotBefore;

  FIELDS(FIELD(EnrollmentID).Required().ReportAs("enrollmentId"));
};

using RemoveEnrollmentResponse = EnrollmentWritten;

}  // namespace orbisk::certdesk
