#include "providers/dns/subprovider.h"

#include "providers/dns/product.h"

namespace orbisk::dns_provider {

Subprovider NewSubprovider() {
  Subprovider product{.secrets = {{"secret"}}};
  product.plugin.resources = {
      plugin::Register("orbisk_dns_record", resourceDNSv2Record),
      plugin::Register("orbisk_dns_zone", resourceDNSv2Zone),
  };
  product.plugin.data_sources = {
      plugin::Register("orbisk_authorities_set", dataSourceAuthoritiesSet),
      plugin::Register("orbisk_dns_record_set", dataSourceDNSRecordSet),
  };
  return product;
}

}  // namespace orbisk::dns_provider
