/*
 * Describes a hostname block in two forms, and turns configured blocks into the records to send.
 * HostnameBlock ties each attribute to a field of the Hostname record, or to CertStatus, which
 * derives a value from it. The configured form asks the user for three parts and checks that they
 * are filled; the shown form leaves everything computed. expandHostnames reads blocks through the
 * configured form's rows, then sets or clears the fields that the configuration does not decide.
 */
#include "providers/property/properties/hostnames.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Hostname;
using tf::Value;

// Only the first entry counts, and further ones are ignored. With no entry the result is a default
// Value, since front() on an empty vector would be undefined.
Value FirstStatus(const std::vector<propctl::StatusItem>& statuses) {
  return statuses.empty() ? Value() : Value(statuses.front().Status);
}

// The one object is wrapped in a list because `cert_status` is declared as a list of blocks. Its
// keys must match the rows of certStatusResource.
Value CertStatus(const Hostname& hostname) {
  const propctl::CertStatusItem& status = hostname.CertStatus;
  return Value::List({Value::Object({
      {"hostname", status.ValidationCname.Hostname},
      {"target", status.ValidationCname.Target},
      {"staging_status", FirstStatus(status.Staging)},
      {"production_status", FirstStatus(status.Production)},
  })});
}

const Block& certStatusResource() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid.
  static const Block block = {
      {"target", String().Computed().Description("What the validation record must point to")},
      {"hostname", String().Computed().Description("The name of the record that validates the certificate")},
      {"production_status", String().Computed().Description("The certificate's status on the production network")},
      {"staging_status", String().Computed().Description("The certificate's status on the staging network")},
  };
  return block;
}

// Configured, a hostname must have these.
Attribute HostnamePart(const std::string& name) {
  // The name is captured by value, because the validator is kept in the attribute and runs after
  // this function has returned. Required() alone accepts an attribute that is present but empty,
  // such as `cname_to = ""`; the IsZero test turns that into an error.
  return String().Required().Validate([name](const Value& value, const tf::Path&) -> tf::Diagnostics {
    if (!value.IsZero()) return {};
    return Errorf("'{}' cannot be empty when hostnames block is defined - See new hostnames schema", name);
  });
}

}  // namespace

Block HostnameBlock(Hostnames use) {
  const bool shown = use == Hostnames::kShown;
  const Attribute computed = String().Computed();
  // The three parts that a user must fill in go through this choice: plain computed texts when
  // shown, required and checked ones when configured.
  const auto part = [&](const std::string& name) { return shown ? computed : HostnamePart(name); };
  const Attribute certificate =
      ListOf(certStatusResource())
          .Computed()
          .Description("The status of the certificate that the platform provisions for the hostname, on each network");
  return {
      {"cname_from", part("cname_from")
                         .Description("The hostname that users request, such as \"www.example.com\"")
                         .Field(&Hostname::CnameFrom)},
      {"cname_to", part("cname_to")
                       .Description("The edge hostname that it points to, an `orbisk_edge_hostname`'s `edge_hostname`")
                       .Field(&Hostname::CnameTo)},
      {"cert_provisioning_type", part("cert_provisioning_type")
                                     .Description("How the hostname's certificate is provided, such as \"DEFAULT\"")
                                     .Field(&Hostname::CertProvisioningType)},
      // A property writes "EDGE_HOSTNAME" always; one written elsewhere may hold another.
      {"cname_type", (shown ? computed : computed.Optional())
                         .Description(shown ? "What `cname_to` names, such as \"EDGE_HOSTNAME\""
                                            : "What `cname_to` names; always \"EDGE_HOSTNAME\"")
                         .Field(&Hostname::CnameType)},
      {"edge_hostname_id",
       computed.Description("The ID of the edge hostname that `cname_to` names").Field(&Hostname::EdgeHostnameID)},
      {"cert_status", (shown ? certificate : certificate.Optional()).Field(CertStatus)},
  };
}

std::vector<Hostname> expandHostnames(const Value& blocks) {
  // The same block serves every call, as it depends on nothing but the configured form.
  static const Block block = HostnameBlock(Hostnames::kConfigured);
  std::vector<Hostname> hostnames = RecordsFrom<Hostname>(block, blocks);
  for (Hostname& hostname : hostnames) {
    // Whatever a block holds in `cname_type` is overwritten, so the type sent is the same for each
    // hostname. The ID is computed and not the user's to set; clearing it leaves `cname_to` to
    // name the edge hostname.
    hostname.CnameType = propctl::kCnameTypeEdgeHostname;
    hostname.EdgeHostnameID.clear();
  }
  return hostnames;
}

}  // namespace orbisk::property_provider
