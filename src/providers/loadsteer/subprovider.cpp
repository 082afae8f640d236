#include "providers/loadsteer/subprovider.h"

#include "providers/loadsteer/product.h"

namespace orbisk::loadsteer_provider {

Subprovider NewSubprovider() {
  return {
      .plugin = {.resources = {NewDomainResource(), NewDatacenterResource()}},
      .secrets = {{"defaultSslClientPrivateKey"}, {"sslClientPrivateKey"}, {"testObjectPassword"}},
  };
}

}  // namespace orbisk::loadsteer_provider
