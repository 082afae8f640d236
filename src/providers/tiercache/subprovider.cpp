#include "providers/tiercache/subprovider.h"

#include "providers/tiercache/product.h"

namespace orbisk::tiercache_provider {

Subprovider NewSubprovider() {
  return {
      .framework =
          {
              .resources = {NewActivationResource(), NewConfigurationResource()},
              .data_sources = {NewCapacitiesDataSource(), NewConfigurationDataSource(), NewConfigurationsDataSource(),
                               NewLocationDataSource(), NewLocationsDataSource(), NewPropertiesDataSource()},
          },
      .secrets = {{"secret"}},
  };
}

}  // namespace orbisk::tiercache_provider
