#include "providers/flexrules/subprovider.h"

#include "providers/flexrules/common/product.h"

namespace orbisk::flexrules_provider {

Subprovider NewSubprovider() {
  Subprovider product{
      .plugin = {.resources = {NewPolicyResource(), NewPolicyActivationResource(), NewJovarinResource(),
                               NewJovarinActivationResource()},
                 .data_sources = {NewPolicyDataSource(), NewJovarinDataSource()}},
      .framework = {.data_sources = {NewPolicyActivationDataSource(), NewSharedPolicyDataSource()}},
  };
  tf::Append(product.plugin.data_sources, NewMatchRuleDataSources());
  return product;
}

}  // namespace orbisk::flexrules_provider
