// What the service has deployed for an enrollment, when a change is deployed, and what it remembers of past ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::certdesk {

// Both bounds are optional and marked OmitEmpty, so a schedule can carry either one, both or
// neither. They are plain text here: the type does not parse them or compare one with the other.
struct DeploymentSchedule {
  std::optional<std::string> NotAfter;
  std::optional<std::string> NotBefore;

  FIELDS(FIELD(NotAfter, "notAfter").OmitEmpty(), FIELD(NotBefore, "notBefore").OmitEmpty());
};

struct GetDeploymentScheduleRequest {
  int64_t ChangeID = 0;
  int64_t EnrollmentID = 0;

  FIELDS(FIELD(ChangeID).Required(), FIELD(EnrollmentID).Required());
};

// The ids name the change to be rescheduled and Schedule holds the new bounds. Only the ids appear
// in the field list, so the rules declared here cover them and say nothing about Schedule.
struct UpdateDeploymentScheduleRequest {
  int64_t ChangeID = 0;
  int64_t EnrollmentID = 0;
  DeploymentSchedule Schedule;

  FIELDS(FIELD(ChangeID).Required(), FIELD(EnrollmentID).Required());
};

// The change's location, which every write to a change answers with.
struct ChangeLocation {
  // This is text that locates the change, not a numeric id like the ChangeID that the schedule
  // requests take.
  std::string Change;

  FIELDS(FIELD(Change, "change"));
};

using UpdateDeploymentScheduleResponse = ChangeLocation;

// The requests that name an enrollment alone.
struct EnrollmentRequest {
  // Five request names below are aliases of this struct, so to the compiler they are one type. A
  // field or rule added here applies to all five, and overloads cannot tell them apart.
  int64_t EnrollmentID = 0;

  FIELDS(FIELD(EnrollmentID).Required());
};

using ListDeploymentsRequest = EnrollmentRequest;
using GetDeploymentRequest = EnrollmentRequest;
using GetDVHistoryRequest = EnrollmentRequest;
using GetCertificateHistoryRequest = EnrollmentRequest;
using GetChangeHistoryRequest = EnrollmentRequest;

// This is the deployed counterpart of NetworkConfiguration in enrollment.h, under another name
// because both live in one namespace. The shapes differ: DNSNames sits directly in this record
// instead of inside DNSNameSettings, there is no client authentication part, and no field carries
// a rule. Code that copies one into the other has to map the fields by hand.
struct DeploymentNetworkConfiguration {
  std::string Geography;
  std::string MustHaveCiphers;
  std::string OCSPStapling;
  std::string PreferredCiphers;
  bool QUICEnabled = false;
  std::string SecureNetwork;
  bool SNIOnly = false;
  std::vector<std::string> DisallowedTLSVersions;
  std::vector<std::string> DNSNames;

  FIELDS(FIELD(Geography, "geography"), FIELD(MustHaveCiphers, "mustHaveCiphers"), FIELD(OCSPStapling, "ocspStapling"),
         FIELD(PreferredCiphers, "preferredCiphers"), FIELD(QUICEnabled, "quicEnabled"),
         FIELD(SecureNetwork, "secureNetwork"), FIELD(SNIOnly, "sniOnly"),
         FIELD(DisallowedTLSVersions, "disallowedTlsVersions"), FIELD(DNSNames, "dnsNames"));
};

// It carries SignatureAlgorithm, which CertificateObject, the certificate record of the history
// further down, does not. The two are separate types and do not convert into each other.
struct DeploymentCertificate {
  std::string Certificate;
  std::string Expiry;
  std::string KeyAlgorithm;
  std::string SignatureAlgorithm;
  std::string TrustChain;

  FIELDS(FIELD(Certificate, "certificate"), FIELD(Expiry, "expiry"), FIELD(KeyAlgorithm, "keyAlgorithm"),
         FIELD(SignatureAlgorithm, "signatureAlgorithm"), FIELD(TrustChain, "trustChain"));
};

// One network's deployment. PrimaryCertificate is held by value, so it can always be read, though
// its strings may be empty; MultiStackedCertificates may be an empty list.
struct Deployment {
  // Optional keeps "not given" apart from false. The plain bools in NetworkConfiguration cannot do
  // that: there, a flag that was never set reads as false.
  std::optional<bool> OCSPStapled;
  std::vector<std::string> OCSPURIs;
  DeploymentNetworkConfiguration NetworkConfiguration;
  DeploymentCertificate PrimaryCertificate;
  std::vector<DeploymentCertificate> MultiStackedCertificates;

  FIELDS(FIELD(OCSPStapled, "ocspStapled"), FIELD(OCSPURIs, "ocspUris"),
         FIELD(NetworkConfiguration, "networkConfiguration"), FIELD(PrimaryCertificate, "primaryCertificate"),
         FIELD(MultiStackedCertificates, "multiStackedCertificates"));
};

using GetProductionDeploymentResponse = Deployment;
using GetStagingDeploymentResponse = Deployment;

// Each network is optional here, so test a side before dereferencing it; reading an empty optional
// is undefined behaviour. The two aliases above are a bare Deployment and have no such empty
// state.
struct ListDeploymentsResponse {
  std::optional<Deployment> Production;
  std::optional<Deployment> Staging;

  FIELDS(FIELD(Production, "production"), FIELD(Staging, "staging"));
};

// The same record serves a single Challenge and a whole DomainHistory, so a change here reaches
// both. Port is text, not a number, and ResolvedIP is a list where TriedIP and UsedIP hold one
// address each.
struct ValidationRecord {
  std::vector<std::string> Authorities;
  std::string Hostname;
  std::string Port;
  std::vector<std::string> ResolvedIP;
  std::string TriedIP;
  std::string URL;
  std::string UsedIP;

  FIELDS(FIELD(Authorities, "authorities"), FIELD(Hostname, "hostname"), FIELD(Port, "port"),
         FIELD(ResolvedIP, "resolvedIp"), FIELD(TriedIP, "triedIp"), FIELD(URL, "url"), FIELD(UsedIP, "usedIp"));
};

struct Challenge {
  std::string Error;
  std::string FullPath;
  std::string RedirectFullPath;
  std::string ResponseBody;
  std::string Status;
  std::string Token;
  std::string Type;  // "http-01", "dns-01", ...
  std::vector<ValidationRecord> ValidationRecords;

  FIELDS(FIELD(Error, "error"), FIELD(FullPath, "fullPath"), FIELD(RedirectFullPath, "redirectFullPath"),
         FIELD(ResponseBody, "responseBody"), FIELD(Status, "status"), FIELD(Token, "token"), FIELD(Type, "type"),
         FIELD(ValidationRecords, "validationRecords"));
};

// Error, FullPath, RedirectFullPath, ResponseBody, Status, Token and ValidationRecords exist both
// here and in each entry of Challenges. Nothing in these types keeps the two levels in step, so
// decide which level you mean when reading one. Status and ValidationStatus are likewise two
// separate fields.
struct DomainHistory {
  std::string Domain;
  std::vector<certdesk::Challenge> Challenges;
  std::string Error;
  std::string Expires;
  std::string FullPath;
  std::string RedirectFullPath;
  std::string RequestTimestamp;
  std::string ResponseBody;
  std::string Status;
  std::string Token;
  std::string ValidatedTimestamp;
  std::vector<ValidationRecord> ValidationRecords;
  std::string ValidationStatus;

  FIELDS(FIELD(Domain, "domain"), FIELD(Challenges, "challenges"), FIELD(Error, "error"), FIELD(Expires, "expires"),
         FIELD(FullPath, "fullPath"), FIELD(RedirectFullPath, "redirectFullPath"),
         FIELD(RequestTimestamp, "requestTimestamp"), FIELD(ResponseBody, "responseBody"), FIELD(Status, "status"),
         FIELD(Token, "token"), FIELD(ValidatedTimestamp, "validatedTimestamp"),
         FIELD(ValidationRecords, "validationRecords"), FIELD(ValidationStatus, "validationStatus"));
};

struct HistoryResult {
  std::string Domain;
  // The member has the same name as its element type and hides it inside this struct, so the type
  // is written with its namespace. Unqualified, the name would change meaning within the class,
  // which the language forbids.
  std::vector<certdesk::DomainHistory> DomainHistory;

  FIELDS(FIELD(Domain, "domain"), FIELD(DomainHistory, "domainHistory"));
};

// The history nests four lists deep: Results, then DomainHistory, then Challenges, then
// ValidationRecords. Any of them may be empty, so check before taking a first element.
struct GetDVHistoryResponse {
  std::vector<HistoryResult> Results;

  FIELDS(FIELD(Results, "results"));
};

struct CertificateObject {
  std::string Certificate;
  std::string Expiry;
  std::string KeyAlgorithm;
  std::string TrustChain;

  FIELDS(FIELD(Certificate, "certificate"), FIELD(Expiry, "expiry"), FIELD(KeyAlgorithm, "keyAlgorithm"),
         FIELD(TrustChain, "trustChain"));
};

// DeploymentStatus and StagingStatus are independent strings. As in Deployment, the primary
// certificate is a value and is present even when its strings are empty, while the stacked ones
// form a list.
struct HistoryCertificate {
  std::string DeploymentStatus;
  std::string Geography;
  std::vector<CertificateObject> MultiStackedCertificates;
  CertificateObject PrimaryCertificate;
  std::string RA;
  std::vector<int64_t> Slots;
  std::string StagingStatus;
  std::string Type;

  FIELDS(FIELD(DeploymentStatus, "deploymentStatus"), FIELD(Geography, "geography"),
         FIELD(MultiStackedCertificates, "multiStackedCertificates"), FIELD(PrimaryCertificate, "primaryCertificate"),
         FIELD(RA, "ra"), FIELD(Slots, "slots"), FIELD(StagingStatus, "stagingStatus"), FIELD(Type, "type"));
};

struct GetCertificateHistoryResponse {
  std::vector<HistoryCertificate> Certificates;

  FIELDS(FIELD(Certificates, "certificates"));
};

// Unlike the other two certificate records in this header, this one carries the CSR beside the
// certificate and has no Expiry.
struct CertificateChangeHistory {
  std::string Certificate;
  std::string TrustChain;
  std::string CSR;
  std::string KeyAlgorithm;

  FIELDS(FIELD(Certificate, "certificate"), FIELD(TrustChain, "trustChain"), FIELD(CSR, "csr"),
         FIELD(KeyAlgorithm, "keyAlgorithm"));
};

// A struct for one string, because the id sits in an object of its own:
// {"primaryCertificateOrderDetails": {"orderId": "..."}}.
struct CertificateOrderDetails {
  std::string OrderID;

  FIELDS(FIELD(OrderID, "orderId"));
};

// CreatedOn and LastUpdated are kept as text, so comparing them as strings is only as good as the
// format the service uses. PrimaryCertificate and its order details are values, so a change
// without a certificate shows up as empty strings and not as an absent object.
struct ChangeHistory {
  std::string Action;
  std::string ActionDescription;
  std::string BusinessCaseID;
  std::string CreatedBy;
  std::string CreatedOn;
  std::string LastUpdated;
  std::vector<CertificateChangeHistory> MultiStackedCertificates;
  CertificateChangeHistory PrimaryCertificate;
  CertificateOrderDetails PrimaryCertificateOrderDetails;
  std::string RA;
  std::string Status;

  FIELDS(FIELD(Action, "action"), FIELD(ActionDescription, "actionDescription"),
         FIELD(BusinessCaseID, "businessCaseId"), FIELD(CreatedBy, "createdBy"), FIELD(CreatedOn, "createdOn"),
         FIELD(LastUpdated, "lastUpdated"), FIELD(MultiStackedCertificates, "multiStackedCertificates"),
         FIELD(PrimaryCertificate, "primaryCertificate"),
         FIELD(PrimaryCertificateOrderDetails, "primaryCertificateOrderDetails"), FIELD(RA, "ra"),
         FIELD(Status, "status"));
};

// In the order the service gives them.
struct GetChangeHistoryResponse {
  std::vector<ChangeHistory> Changes;

  FIELDS(FIELD(Changes, "changes"));
};

}  // namespace orbisk::certdesk
