#include "providers/dns/subprovider.h"

#include "providers/dns/product.h"

namespace orbisk::dns_provider {

Subprovider NewSubprovider() {
  return {
      .plugin = {.resources = {NewRecordResource(), NewZoneResource()},
                 .data_sources = {NewAuthoritiesSetDataSource(), NewRecordSetDataSource()}},
      .secrets = {{"secret"}},
  };
}

}  // namespace orbisk::dns_provider
