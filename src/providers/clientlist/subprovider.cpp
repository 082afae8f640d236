#include "providers/clientlist/subprovider.h"

#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {

std::vector<std::string> ListTypes() {
  return {clientlist::kClientListTypes.begin(), clientlist::kClientListTypes.end()};
}

Subprovider NewSubprovider() {
  Subprovider product;
  product.plugin.resources = {
      plugin::Register("orbisk_clientlist_activation", resourceClientListActivation),
      plugin::Register("orbisk_clientlist_list", resourceClientList),
  };
  product.plugin.data_sources = {
      plugin::Register("orbisk_clientlist_lists", dataSourceClientLists),
  };
  return product;
}

}  // namespace orbisk::clientlist_provider
