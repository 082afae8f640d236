#include "providers/loadsteer/subprovider.h"

#include "providers/loadsteer/common/product.h"

namespace orbisk::loadsteer_provider {

Subprovider NewSubprovider() {
  Subprovider product = {
      .plugin = {.resources = {NewDomainResource(), NewDatacenterResource(), NewPropertyResource(),
                               NewResourceResource()},
                 .data_sources = {NewDatacenterDataSource(), NewDatacentersDataSource(),
                                  NewDefaultDatacenterDataSource()}},
      .framework = {.data_sources = {NewAsMapDataSource(), NewCidrMapDataSource(), NewDomainDataSource(),
                                     NewDomainsDataSource(), NewResourceDataSource(), NewResourcesDataSource()}},
      .secrets = {{"defaultSslClientPrivateKey"}, {"sslClientPrivateKey"}, {"testObjectPassword"}},
  };
  tf::Append(product.plugin.resources, NewMapResources());
  return product;
}

}  // namespace orbisk::loadsteer_provider
