#include "providers/appsec/subprovider.h"

#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {

Subprovider NewSubprovider() {
  Subprovider product = {
      .plugin =
          {
              .resources =
                  {
                      NewActivationsResource(),
                      NewConfigurationResource(),
                      NewConfigurationRenameResource(),
                      NewSelectedHostnamesResource(),
                      NewVantelSelectedHostnamesResource(),
                      NewVersionNotesResource(),
                      NewBypassNetworkListsResource(),
                  },
              .data_sources = {},
          },
  };
  tf::Append(product.plugin.resources, NewSecurityPolicyResources());
  tf::Append(product.plugin.resources, NewMatchTargetResources());
  tf::Append(product.plugin.data_sources, NewConfigurationDataSources());
  tf::Append(product.plugin.data_sources, NewHostnameDataSources());
  return product;
}

}  // namespace orbisk::appsec_provider
