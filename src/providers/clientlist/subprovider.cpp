#include "providers/clientlist/subprovider.h"

#include "apiclient/clientlist/lists.h"
#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {

std::vector<std::string> ListTypes() {
  return {clientlist::kClientListTypes.begin(), clientlist::kClientListTypes.end()};
}

Subprovider NewSubprovider() {
  return {
      .plugin = {.resources = {NewActivationResource(), NewListResource()}, .data_sources = {NewListsDataSource()}}};
}

}  // namespace orbisk::clientlist_provider
