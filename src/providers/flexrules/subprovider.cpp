#include "providers/flexrules/subprovider.h"

#include "providers/flexrules/product.h"

namespace orbisk::flexrules_provider {

Subprovider NewSubprovider() {
  return {
      .plugin = {.resources = {NewPolicyResource(), NewPolicyActivationResource(), NewJovarinResource()},
                 .data_sources = {NewPolicyDataSource(), NewJovarinDataSource()}},
      .framework = {.data_sources = {NewPolicyActivationDataSource()}},
  };
}

}  // namespace orbisk::flexrules_provider
