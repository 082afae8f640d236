#include "providers/networklist/subprovider.h"

#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {

Subprovider NewSubprovider() {
  Subprovider product;
  product.plugin.resources = {
      plugin::Register("orbisk_networklist_activations", resourceActivations),
      plugin::Register("orbisk_networklist_description", resourceNetworkListDescription),
      plugin::Register("orbisk_networklist_network_list", resourceNetworkList),
      plugin::Register("orbisk_networklist_subscription", resourceNetworkListSubscription),
  };
  product.plugin.data_sources = {
      plugin::Register("orbisk_networklist_network_lists", dataSourceNetworkList),
  };
  return product;
}

}  // namespace orbisk::networklist_provider
