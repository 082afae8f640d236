#include "providers/property/properties/hostnames.h"

#include "toolkit/value/pairing.h"

namespace orbisk::property_provider {
namespace {

using tf::Value;

Value FirstStatus(const std::vector<propctl::StatusItem>& statuses) {
  return statuses.empty() ? Value() : Value(statuses.front().Status);
}

Value CertStatus(const propctl::Hostname& hostname) {
  const propctl::CertStatusItem& status = hostname.CertStatus;
  return Value::List({Value::Object({
      {"hostname", status.ValidationCname.Hostname},
      {"target", status.ValidationCname.Target},
      {"staging_status", FirstStatus(status.Staging)},
      {"production_status", FirstStatus(status.Production)},
  })});
}

const tf::Pairing<propctl::Hostname>& Fields() {
  using R = propctl::Hostname;
  static const tf::Pairing<R> pairing{
      {"cname_from", &R::CnameFrom},
      {"cname_to", &R::CnameTo},
      {"cert_provisioning_type", &R::CertProvisioningType},
      {"edge_hostname_id", &R::EdgeHostnameID},
      {"cname_type", &R::CnameType},
      {"cert_status", CertStatus},
  };
  return pairing;
}

}  // namespace

const plugin::Block& certStatusResource() {
  static const plugin::Block block = {
      {"target", plugin::String().Computed()},
      {"hostname", plugin::String().Computed()},
      {"production_status", plugin::String().Computed()},
      {"staging_status", plugin::String().Computed()},
  };
  return block;
}

Value flattenHostnames(const std::vector<propctl::Hostname>& hostnames) { return Fields().ToList(hostnames); }

std::vector<propctl::Hostname> expandHostnames(const Value& blocks) {
  std::vector<propctl::Hostname> hostnames = Fields().FromList(blocks);
  for (propctl::Hostname& hostname : hostnames) {
    hostname.CnameType = propctl::kCnameTypeEdgeHostname;
    hostname.EdgeHostnameID.clear();
  }
  return hostnames;
}

}  // namespace orbisk::property_provider
