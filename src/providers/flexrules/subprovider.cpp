#include "providers/flexrules/subprovider.h"

#include "providers/flexrules/product.h"

namespace orbisk::flexrules_provider {

Subprovider NewSubprovider() {
  Subprovider product{.plugin = {.resources = {NewPolicyResource()}, .data_sources = {NewPolicyDataSource()}}};
  tf::Append(product.plugin.data_sources, NewMatchRuleDataSources());
  return product;
}

}  // namespace orbisk::flexrules_provider
