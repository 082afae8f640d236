#include "providers/appsec/subprovider.h"

#include "providers/appsec/product.h"

namespace orbisk::appsec_provider {

Subprovider NewSubprovider() {
  return {
      .plugin =
          {
              .resources =
                  {
                      NewConfigurationResource(),
                      NewConfigurationRenameResource(),
                  },
              .data_sources = {},
          },
  };
}

}  // namespace orbisk::appsec_provider
