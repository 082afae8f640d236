// What the attributes of enrollments mean, said once for the resources, the data sources and the blocks that share
// them.
#pragma once

namespace orbisk::certdesk_provider::about {

// These are constant arrays, so they need no initialization at run time, and inline lets several
// source files include them while sharing one definition. The texts reach the user through the
// schema.
inline constexpr char kCommonName[] = "Common name used for enrollment";
inline constexpr char kSANs[] = "List of SANs";
inline constexpr char kNetworkType[] = "Type of TLS deployment network";
inline constexpr char kSNIOnly[] = "Whether Server Name Indication is used for enrollment";
inline constexpr char kAdminContact[] = "The certificate's administrator at the user's organization";
// Describes the block of values that go into a request, not the finished requests that
// orbisk_certdesk_csr returns.
inline constexpr char kCSR[] = "What the certificate signing request holds";
inline constexpr char kNetworkConfiguration[] = "How the certificate is deployed on the network";
inline constexpr char kTechContact[] = "An administrator at Orbisk";
inline constexpr char kOrganization[] = "Organization information";
inline constexpr char kContractID[] = "Contract ID for which enrollment is retrieved";
// Serves both as the text of a required input and, in the list of enrollments, of a computed
// value, so the wording has to fit both.
inline constexpr char kEnrollmentID[] = "The unique identifier of enrollment";
// Goes with the challenges of type dns-01, as the next one does with http-01.
inline constexpr char kDNSChallenges[] = "DNS challenge information";
inline constexpr char kHTTPChallenges[] = "HTTP challenge information";
inline constexpr char kChainType[] = "Certificate trust chain type";
inline constexpr char kCertificateType[] = "Certificate type of enrollment";
inline constexpr char kValidationType[] = "How the enrollment is validated";
inline constexpr char kRegistrationAuthority[] = "The authority that issues the certificate";
inline constexpr char kContactAddress[] = "The address of the contact";
inline constexpr char kOrganizationAddress[] = "The address of organization";
inline constexpr char kSignatureAlgorithm[] =
    "The SHA function. Changing this value may require running terraform destroy, terraform apply";

}  // namespace orbisk::certdesk_provider::about
