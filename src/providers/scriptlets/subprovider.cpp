#include "providers/scriptlets/subprovider.h"

#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {

Subprovider NewSubprovider() {
  return {
      .plugin = {.resources = {NewScriptletsActivationResource(), NewScriptletResource()}, .data_sources = {}},
      // The key-value store's access tokens and the scripts' secure tokens.
      .secrets = {{"value"}, {"orbiskSqxTrace"}},
  };
}

}  // namespace orbisk::scriptlets_provider
