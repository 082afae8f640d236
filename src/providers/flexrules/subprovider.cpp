#include "providers/flexrules/subprovider.h"

#include "providers/flexrules/product.h"

namespace orbisk::flexrules_provider {

Subprovider NewSubprovider() {
  return {.plugin = {.resources = {NewPolicyResource(), NewJovarinResource()},
                     .data_sources = {NewPolicyDataSource(), NewJovarinDataSource()}}};
}

}  // namespace orbisk::flexrules_provider
