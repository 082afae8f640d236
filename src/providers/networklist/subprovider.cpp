#include "providers/networklist/subprovider.h"

#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {

Subprovider NewSubprovider() {
  return {.plugin = {.resources = {NewActivationsResource(), NewDescriptionResource(), NewNetworkListResource(),
                                   NewSubscriptionResource()},
                     .data_sources = {NewNetworkListsDataSource()}}};
}

}  // namespace orbisk::networklist_provider
