#include "providers/property/properties/hostnames.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Hostname;
using tf::Value;

Value FirstStatus(const std::vector<propctl::StatusItem>& statuses) {
  return statuses.empty() ? Value() : Value(statuses.front().Status);
}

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
  static const Block block = {
      {"target", String().Computed()},
      {"hostname", String().Computed()},
      {"production_status", String().Computed()},
      {"staging_status", String().Computed()},
  };
  return block;
}

// Configured, a hostname must have these.
Attribute HostnamePart(const std::string& name) {
  return String().Required().Validate([name](const Value& value, const tf::Path&) -> tf::Diagnostics {
    if (!value.IsZero()) return {};
    return Errorf("'{}' cannot be empty when hostnames block is defined - See new hostnames schema", name);
  });
}

}  // namespace

Block HostnameBlock(Hostnames use) {
  const bool shown = use == Hostnames::kShown;
  const Attribute computed = String().Computed();
  const auto part = [&](const std::string& name) { return shown ? computed : HostnamePart(name); };
  const Attribute certificate = ListOf(certStatusResource()).Computed();
  return {
      {"cname_from", part("cname_from").Field(&Hostname::CnameFrom)},
      {"cname_to", part("cname_to").Field(&Hostname::CnameTo)},
      {"cert_provisioning_type", part("cert_provisioning_type").Field(&Hostname::CertProvisioningType)},
      {"cname_type", (shown ? computed : computed.Optional()).Field(&Hostname::CnameType)},
      {"edge_hostname_id", computed.Field(&Hostname::EdgeHostnameID)},
      {"cert_status", (shown ? certificate : certificate.Optional()).Field(CertStatus)},
  };
}

Value flattenHostnames(const std::vector<Hostname>& hostnames) {
  static const Block block = HostnameBlock(Hostnames::kShown);
  return BlocksFrom(block, hostnames);
}

std::vector<Hostname> expandHostnames(const Value& blocks) {
  static const Block block = HostnameBlock(Hostnames::kConfigured);
  std::vector<Hostname> hostnames = RecordsFrom<Hostname>(block, blocks);
  for (Hostname& hostname : hostnames) {
    hostname.CnameType = propctl::kCnameTypeEdgeHostname;
    hostname.EdgeHostnameID.clear();
  }
  return hostnames;
}

}  // namespace orbisk::property_provider
