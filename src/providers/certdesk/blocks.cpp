/*
 * Describes the attributes of certificate enrollments and carries their values between Terraform
 * and the certdesk records. The block builders take a Shown, so one definition serves both the
 * resource, where users write the values, and the data source, where they are computed. Most rows
 * bind a record member directly; a row bound through a function only reads from the record, and
 * EnrollmentFromConfig fills the same value by hand on the way out. WriteEnrollment goes the other
 * way and settles which SANs are stored. A change to such a row therefore usually needs a matching
 * change in EnrollmentFromConfig.
 */
#include "providers/certdesk/blocks.h"
#include "providers/certdesk/descriptions.h"

#include <algorithm>

#include "base/text.h"
#include "core/getters.h"
#include "core/suppressors.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;
using certdesk::ClientMutualAuthentication;
using certdesk::Contact;
using certdesk::CSR;
using certdesk::Enrollment;
using certdesk::NetworkConfiguration;
using certdesk::Org;

// The required argument counts only for configured attributes. Text(Shown::kComputed, true) is
// still just computed, since Terraform does not let a computed-only value be required.
Attribute Text(Shown shown, bool required) {
  if (shown == Shown::kComputed) return String().Computed();
  return required ? String().Required() : String().Optional();
}

Attribute Flag(Shown shown) { return shown == Shown::kComputed ? Bool().Computed() : Bool().Optional(); }

// One block, exactly one when configured.
Attribute OneBlock(const Block& block, Shown shown) {
  // A computed set gets no item limits, because those check what a user writes. The configured
  // form is still a set, which is why code that reads such a block takes the first of its
  // elements.
  if (shown == Shown::kComputed) return SetOf(block).Computed();
  return SetOf(block).Required().MinItems(1).MaxItems(1);
}

// The two flags are bound by functions that turn a record into a value. MutualAuthenticationFrom
// does the reverse, so a flag added here has to be added there too.
Block MutualAuthenticationBlock(Shown shown) {
  return {
      {"send_ca_list_to_client",
       Flag(shown)
           .Description("Whether the server sends its list of certificate authorities to the client")
           .Field(+[](const ClientMutualAuthentication& it) -> tf::Value {
             // Missing options give an empty value, while options that are there without this flag
             // give false. State can thus tell "no settings" from "switched off".
             if (!it.AuthenticationOptions) return {};
             return it.AuthenticationOptions->SendCAListToClient.value_or(false);
           })},
      {"ocsp_enabled",
       Flag(shown).Description("Whether OCSP is enabled").Field(+[](const ClientMutualAuthentication& it) -> tf::Value {
         // Two optional records lie on the way to this flag, and either may be missing, so both
         // are tested before the second is dereferenced.
         if (!it.AuthenticationOptions || !it.AuthenticationOptions->OCSP) return {};
         return it.AuthenticationOptions->OCSP->Enabled.value_or(false);
       })},
      {"set_id", Text(shown, false)
                     .Description("The ID of the set of trust chains that authenticates clients")
                     .Field(&ClientMutualAuthentication::SetID)},
  };
}

// The flags of mutual authentication lie one and two records down, so they are read by hand.
std::optional<ClientMutualAuthentication> MutualAuthenticationFrom(const tf::Value& network) {
  // EnrollmentFromConfig passes an empty value when there is no network_configuration block. That
  // has to read as no elements here, so that the result is nullopt and no mutual authentication is
  // sent.
  const auto blocks = network["client_mutual_authentication"].Elements();
  if (blocks.empty()) return std::nullopt;
  const tf::Value& block = blocks.front();
  // Once the block is written, both AuthenticationOptions and its OCSP record are made, even if
  // the user gave set_id alone.
  return ClientMutualAuthentication{
      .AuthenticationOptions =
          certdesk::AuthenticationOptions{.OCSP = certdesk::OCSP{block["ocsp_enabled"].Bool()},
                                          .SendCAListToClient = block["send_ca_list_to_client"].Bool()},
      .SetID = block["set_id"].String()};
}

// Serves both directions: the names to send in EnrollmentFromConfig, and the names that
// WriteEnrollment compares the service's answer with.
std::vector<std::string> SANs(const ResourceView& d) { return d.Get("sans").Strings(); }

}  // namespace

// Shared by the admin and the tech contact. Its rows all bind plain members, so
// EnrollmentFromConfig needs no code of its own for contacts.
Block ContactBlock(Shown shown) {
  // The pointer type admits only plain std::string members of Contact; a field of another type
  // needs a row of its own. The required argument has no effect when the block is computed.
  const auto text = [shown](bool required, std::string description, std::string Contact::* field) {
    return Text(shown, required).Description(std::move(description)).Field(field);
  };
  // When configured, only title and address_line_two may be left out.
  return {
      {"first_name", text(true, "First name of the contact", &Contact::FirstName)},
      {"last_name", text(true, "Last name of the contact", &Contact::LastName)},
      {"title", text(false, "Title of the contact", &Contact::Title)},
      {"organization", text(true, "The contact's organization", &Contact::OrganizationName)},
      {"email", text(true, "E-mail address of the contact", &Contact::Email)},
      {"phone", text(true, "Phone number of the contact", &Contact::Phone)},
      {"address_line_one", text(true, about::kContactAddress, &Contact::AddressLineOne)},
      {"address_line_two", text(false, about::kContactAddress, &Contact::AddressLineTwo)},
      {"city", text(true, "The city of the contact's address", &Contact::City)},
      {"region", text(true, "The region of the contact", &Contact::Region)},
      {"postal_code", text(true, "Postal code of the contact", &Contact::PostalCode)},
      {"country_code", text(true, "Country code of the contact", &Contact::Country)},
  };
}

// Follows the pattern of ContactBlock for a different record type, with address_line_two as the
// one optional row.
Block OrganizationBlock(Shown shown) {
  const auto text = [shown](bool required, std::string description, std::string Org::* field) {
    return Text(shown, required).Description(std::move(description)).Field(field);
  };
  return {
      {"name", text(true, "Name of organization", &Org::Name)},
      {"phone", text(true, "Phone number of organization", &Org::Phone)},
      {"address_line_one", text(true, about::kOrganizationAddress, &Org::AddressLineOne)},
      {"address_line_two", text(false, about::kOrganizationAddress, &Org::AddressLineTwo)},
      {"city", text(true, "City of organization", &Org::City)},
      {"region", text(true, "The region of organization", &Org::Region)},
      {"postal_code", text(true, "Postal code of organization", &Org::PostalCode)},
      {"country_code", text(true, "Country code of organization", &Org::Country)},
  };
}

// The common name and the SANs belong to the same record but have no row here. They are attributes
// of the enrollment itself, and EnrollmentFromConfig puts them into the CSR. The domain_validated
// argument changes only the documentation of preferred_trust_chain, which is a row in either case.
Block CSRBlock(Shown shown, bool domain_validated) {
  const auto text = [shown](bool required, std::string description, std::string CSR::* field) {
    return Text(shown, required).Description(std::move(description)).Field(field);
  };
  // Built ahead of the other rows because a note may still have to be added to it.
  Attribute trust_chain =
      text(false, "The trust chain sent with a domain-validated certificate; when empty, the service chooses",
           &CSR::PreferredTrustChain);
  if (!domain_validated) {
    // The client's check of the enrollment (certdesk::CheckPreferredTrustChain), which no row of the chain binds.
    trust_chain = trust_chain.PageNote(record::TakesOnly("apply", "an empty value here") +
                                       " A trust chain of choice is for domain-validated enrollments only.");
  }
  return {
      {"country_code", text(true, "The organization's country code", &CSR::C)},
      {"city", text(true, "The organization's city", &CSR::L)},
      {"organization", text(true, "The organization's name", &CSR::O)},
      {"organizational_unit", text(false, "The organizational unit", &CSR::OU)},
      {"preferred_trust_chain", trust_chain},
      {"state", text(false, "The organization's state or province", &CSR::ST)},
  };
}

// SecureNetwork and SNIOnly are members of the same record but are set at the top level of the
// enrollment, so this block leaves them out. Of its rows only geography is required when
// configured.
Block NetworkBlock(Shown shown) {
  const bool read = shown == Shown::kComputed;  // A data source tells what a switch is set to, not what it does.
  // Unlike the blocks made by OneBlock, this one may be omitted; if written, it must appear
  // exactly once.
  const Attribute mutual = shown == Shown::kComputed
                               ? SetOf(MutualAuthenticationBlock(shown)).Computed()
                               : SetOf(MutualAuthenticationBlock(shown)).Optional().MinItems(1).MaxItems(1);
  // The mutual authentication row is bound to state only, as EnrollmentFromConfig computes that
  // member itself. The function behind clone_dns_names is one-way for the same reason.
  return {
      {"client_mutual_authentication", mutual.Description("The trust chains by which clients are authenticated")
                                           .Field(&NetworkConfiguration::ClientMutualAuthentication, Only::kToState)},
      {"disallowed_tls_versions", (shown == Shown::kComputed ? SetOf(String()).Computed() : SetOf(String()).Optional())
                                      .Description("TLS versions which are disallowed")
                                      .Field(&NetworkConfiguration::DisallowedTLSVersions)},
      {"clone_dns_names", Flag(shown)
                              .Description("Whether traffic is directed using all the SANs of the enrollment")
                              .Field(+[](const NetworkConfiguration& it) -> tf::Value {
                                // EnrollmentFromConfig makes this record only when sni_only is
                                // true, so an enrollment without it gives an empty value here
                                // rather than false.
                                if (!it.DNSNameSettings) return {};
                                return it.DNSNameSettings->CloneDNSNames;
                              })},
      {"geography",
       Text(shown, true).Description("Where the certificate is deployed").Field(&NetworkConfiguration::Geography)},
      {"must_have_ciphers", Text(shown, false)
                                .Description("The ciphers that must be offered")
                                .Field(&NetworkConfiguration::MustHaveCiphers)},
      {"ocsp_stapling",
       Text(shown, false)
           .Description(read ? "The OCSP stapling setting: \"on\", \"off\" or \"not-set\"" : "Enable OCSP stapling")
           .Field(&NetworkConfiguration::OCSPStapling)},
      {"preferred_ciphers",
       Text(shown, false).Description("The ciphers that are preferred").Field(&NetworkConfiguration::PreferredCiphers)},
      {"quic_enabled", Flag(shown)
                           .Description(read ? "Whether the QUIC protocol is enabled" : "Enable QUIC protocol")
                           .Field(&NetworkConfiguration::QuicEnabled)},
  };
}

// Rows that carry ForceNew, namely common_name, secure_network, sni_only and contract_id, make
// Terraform replace the enrollment when they change. Certificate type, validation type and
// registration authority have no row here, and EnrollmentFromConfig does not set them either.
Block EnrollmentRows(bool domain_validated) {
  const Shown shown = Shown::kConfigured;
  // Two rows bind no field. WriteEnrollment stores sans itself, after comparing them with the
  // configured ones, and acknowledge_pre_verification_warnings is no part of either record. The
  // rows for allow_duplicate_common_name and contract_id bind the creation request instead of
  // Enrollment and go only towards the record, so writing an enrollment back leaves them alone.
  return {
      // The CSR's, which the callback fills from it (EnrollmentFromConfig) and whose check refuses it empty; the
      // getter refuses it, and the secure network, empty too.
      {"common_name", String()
                          .Required()
                          .ForceNew()
                          .RefusesBlank()
                          .Description(about::kCommonName)
                          .Field(+[](const Enrollment& it) -> tf::Value { return it.CSR ? it.CSR->CN : ""; })},
      {"allow_duplicate_common_name",
       Bool()
           .Optional()
           .Default(false)
           .Description("Whether the enrollment may be created although another has the same common name")
           .Field(&certdesk::CreateEnrollmentRequest::AllowDuplicateCN, Only::kToRecord)},
      {"sans", SetOf(String()).Optional().Description(about::kSANs)},
      {"secure_network", String()
                             .Required()
                             .ForceNew()
                             .RefusesBlank()
                             .Description(about::kNetworkType)
                             .Field(+[](const Enrollment& it) -> tf::Value {
                               return it.NetworkConfiguration ? it.NetworkConfiguration->SecureNetwork : "";
                             })},
      {"sni_only",
       Bool().Required().ForceNew().Description(about::kSNIOnly).Field(+[](const Enrollment& it) -> tf::Value {
         // A missing network configuration reads as false, since the attribute is a plain boolean.
         return it.NetworkConfiguration && it.NetworkConfiguration->SNIOnly;
       })},
      {"acknowledge_pre_verification_warnings",
       Bool()
           .Optional()
           .Default(false)
           .Description("Whether every pre-verification warning may be acknowledged")
           .PageNote("A create whose change stops at warnings that it may not acknowledge leaves the enrollment made "
                     "and tainted: `terraform untaint <its address>` keeps it, and the next apply that may "
                     "acknowledge them does so for the same change, where a replacement would remove the enrollment, "
                     "cancelling that change, and order another.")},
      {"admin_contact",
       OneBlock(ContactBlock(shown), shown).Description(about::kAdminContact).Field(&Enrollment::AdminContact)},
      {"certificate_chain_type",
       String().Optional().Default("default").Description(about::kChainType).Field(&Enrollment::CertificateChainType)},
      {"csr", OneBlock(CSRBlock(shown, domain_validated), shown).Description(about::kCSR).Field(&Enrollment::CSR)},
      {"network_configuration", OneBlock(NetworkBlock(shown), shown)
                                    .Description(about::kNetworkConfiguration)
                                    .Field(&Enrollment::NetworkConfiguration)},
      {"tech_contact",
       OneBlock(ContactBlock(shown), shown).Description(about::kTechContact).Field(&Enrollment::TechContact)},
      {"organization",
       OneBlock(OrganizationBlock(shown), shown).Description(about::kOrganization).Field(&Enrollment::Org)},
      {"contract_id",
       String()
           .Required()
           .ForceNew()
           .Suppress(FieldPrefixSuppress("ctr_"))
           .Description(about::kContractID)
           .Field(&certdesk::CreateEnrollmentRequest::ContractID, {.way = Only::kToRecord, .present = true})},
  };
}

// The read-only counterpart of EnrollmentRows. It adds what a user cannot set there, such as
// certificate_type, signature_algorithm and pending_changes, and drops the inputs that only steer
// a creation.
Block EnrollmentDataRows() {
  const Shown shown = Shown::kComputed;
  const auto text = [](std::string description, std::string Enrollment::* field) {
    return String().Computed().Description(std::move(description)).Field(field);
  };
  return {
      {"common_name", String().Computed().Description(about::kCommonName).Field(+[](const Enrollment& it) -> tf::Value {
         return it.CSR ? it.CSR->CN : "";
       })},
      {"sans", SetOf(String()).Computed().Description(about::kSANs).Field(+[](const Enrollment& it) -> tf::Value {
         // Here sans is bound to the record, unlike in EnrollmentRows: there is no configured list
         // to compare with, so the names are shown as the CSR holds them, common name included.
         // Without a CSR the result is an empty set.
         return tf::Value::Set(it.CSR ? std::vector<tf::Value>(it.CSR->SANS.begin(), it.CSR->SANS.end())
                                      : std::vector<tf::Value>());
       })},
      {"secure_network",
       String().Computed().Description(about::kNetworkType).Field(+[](const Enrollment& it) -> tf::Value {
         return it.NetworkConfiguration ? it.NetworkConfiguration->SecureNetwork : "";
       })},
      {"sni_only", Bool().Computed().Description(about::kSNIOnly).Field(+[](const Enrollment& it) -> tf::Value {
         return it.NetworkConfiguration && it.NetworkConfiguration->SNIOnly;
       })},
      {"admin_contact",
       OneBlock(ContactBlock(shown), shown).Description(about::kAdminContact).Field(&Enrollment::AdminContact)},
      {"tech_contact",
       OneBlock(ContactBlock(shown), shown).Description(about::kTechContact).Field(&Enrollment::TechContact)},
      {"certificate_chain_type", text(about::kChainType, &Enrollment::CertificateChainType)},
      {"csr", OneBlock(CSRBlock(shown), shown).Description(about::kCSR).Field(&Enrollment::CSR)},
      {"enable_multi_stacked_certificates",
       Bool()
           .Computed()
           .Description("Whether multi-stacked certificates are enabled for the enrollment")
           .Field(&Enrollment::EnableMultiStackedCertificates)},
      {"network_configuration", OneBlock(NetworkBlock(shown), shown)
                                    .Description(about::kNetworkConfiguration)
                                    .Field(&Enrollment::NetworkConfiguration)},
      {"signature_algorithm", text("The SHA function", &Enrollment::SignatureAlgorithm)},
      {"organization",
       OneBlock(OrganizationBlock(shown), shown).Description(about::kOrganization).Field(&Enrollment::Org)},
      {"certificate_type", text(about::kCertificateType, &Enrollment::CertificateType)},
      {"validation_type", text(about::kValidationType, &Enrollment::ValidationType)},
      {"registration_authority", text(about::kRegistrationAuthority, &Enrollment::RA)},
      {"pending_changes",
       Bool().Computed().Description("Whether some changes are pending").Field(+[](const Enrollment& it) -> tf::Value {
         // The list is reduced to a yes or no: two pending changes give true, an empty list false.
         return !it.PendingChanges.empty();
       })},
  };
}

// No row binds a record field, so whoever fills this attribute has to supply elements with exactly
// these three keys.
Attribute ChallengesAttribute() {
  const Block challenge{
      {"domain", String().Computed().Description("The domain that the challenge validates")},
      {"full_path", String().Computed().Description("Where the response body is published: a URL, or for DNS a name")},
      {"response_body", String().Computed().Description("The content to publish at full_path")},
  };
  // An element is hashed by its domain alone, so a new response_body for the same domain leaves
  // the hash as it was.
  return SetOf(challenge).Computed().HashBy([](const tf::Value& it) { return it["domain"].String(); });
}

// Starts from what the rows bind and then fills in by hand what they cannot carry, so the manual
// assignments must come after Record. A blank common name or secure network ends it early with an
// error.
Result<Enrollment> EnrollmentFromConfig(const ResourceView& d) {
  Enrollment enrollment = d.Record<Enrollment>();
  const std::vector<std::string> sans = SANs(d);
  // Keeps what Record already put into the CSR, or starts an empty one if there was none. value_or
  // makes a copy before emplace destroys the old object, so nothing is read after its end, and the
  // reference stays valid because the CSR is not replaced again below.
  CSR& csr = enrollment.CSR.emplace(enrollment.CSR.value_or(CSR{}));
  csr.CN = TRY(AsWritten(GetStringValue("common_name", d), "common_name", d));  // At its line.
  csr.SANS = sans;
  NetworkConfiguration& network =
      enrollment.NetworkConfiguration.emplace(enrollment.NetworkConfiguration.value_or(NetworkConfiguration{}));
  // Has to be set before the test further down, which decides by it whether DNS name settings are
  // sent.
  network.SNIOnly = d.Bool("sni_only");
  network.SecureNetwork = TRY(AsWritten(GetStringValue("secure_network", d), "secure_network", d));
  // An empty value stands in for a missing block, so the reads below need no separate branch.
  const auto blocks = d.Get("network_configuration").Elements();
  const tf::Value block = blocks.empty() ? tf::Value() : blocks.front();
  network.ClientMutualAuthentication = MutualAuthenticationFrom(block);
  // Cleared first, so that settings exist only with sni_only. With sni_only true, clone_dns_names
  // true and SANs a.example and b.example, the record holds true and both names; with sni_only
  // false it stays unset.
  network.DNSNameSettings.reset();
  if (network.SNIOnly) network.DNSNameSettings = certdesk::DNSNameSettings{block["clone_dns_names"].Bool(), sans};
  return enrollment;
}

// The service gets the contract without its prefix: "ctr_C-1" becomes "C-1", and "C-1" stays as it
// is. The Suppress on contract_id matches this by ignoring the prefix when values are compared. No
// presence check happens here; CreationFromConfig adds it.
certdesk::CreateEnrollmentRequest CreationRecord(const ResourceView& d) {
  auto request = d.Record<certdesk::CreateEnrollmentRequest>();
  request.ContractID = std::string(TrimPrefix(request.ContractID, "ctr_"));
  return request;
}

// The check runs before the record is built, so a contract_id that is marked as present but
// missing is reported instead of being sent empty.
Result<certdesk::CreateEnrollmentRequest> CreationFromConfig(const ResourceView& d) {
  TRY(CheckPresentFields(d, typeid(certdesk::CreateEnrollmentRequest)));
  return CreationRecord(d);
}

// The names returned by the service may include the common name even if the user did not list it.
// Storing it then would show a difference on every plan, so it is dropped unless configured. With
// common name a.example, configured SANs b.example and an answer of both, only b.example is
// stored; had a.example been configured too, both would be.
Status WriteEnrollment(ResourceData& d, const Enrollment& enrollment) {
  // Read before anything is written to d, because the last step overwrites this same attribute.
  const std::vector<std::string> configured = SANs(d);
  const std::string cn = enrollment.CSR ? enrollment.CSR->CN : "";
  const bool keeps_cn = std::ranges::find(configured, cn) != configured.end();
  std::vector<std::string> sans;
  // Without a CSR the loop runs over an empty list, and an empty set is stored.
  for (const std::string& san : enrollment.CSR ? enrollment.CSR->SANS : std::vector<std::string>()) {
    if (san != cn || keeps_cn) sans.push_back(san);
  }
  // The filtered names go in last, so they are what remains in state. If SetRecord fails, sans is
  // left untouched.
  TRY(d.SetRecord(enrollment));
  return d.Set("sans", tf::Value::Set(std::vector<tf::Value>(sans.begin(), sans.end())));
}

}  // namespace orbisk::certdesk_provider
