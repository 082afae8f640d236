#include "providers/scriptlets/subprovider.h"

#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {

Subprovider NewSubprovider() {
  return {
      .plugin = {.resources = {NewKeyStashResource(), NewKeyStashGroupItemsResource(),
                               NewScriptletsActivationResource(), NewScriptletResource()},
                 .data_sources = {NewKeyStashGroupItemsDataSource(), NewKeyStashGroupsDataSource(),
                                  NewScriptletsResourceTierDataSource(), NewScriptletsPropertyRulesDataSource(),
                                  NewScriptletDataSource(), NewScriptletActivationDataSource()}},
      // The key-value store's access tokens and the scripts' secure tokens.
      .secrets = {{"value"}, {"orbiskSqxTrace"}},
  };
}

}  // namespace orbisk::scriptlets_provider
