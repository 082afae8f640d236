#include "providers/appsec/subprovider.h"

#include "providers/appsec/product.h"

namespace orbisk::appsec_provider {

Subprovider NewSubprovider() {
  return {
      .plugin =
          {
              .resources =
                  {
                      NewActivationsResource(),
                      NewConfigurationResource(),
                      NewConfigurationRenameResource(),
                  },
              .data_sources = {},
          },
  };
}

}  // namespace orbisk::appsec_provider
