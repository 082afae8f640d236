#include "providers/imaging/subprovider.h"

#include "providers/imaging/product.h"

namespace orbisk::imaging_provider {

Subprovider NewSubprovider() {
  Subprovider subprovider{.plugin = {.resources = {NewPolicySetResource()}}};
  tf::Append(subprovider.plugin.resources, NewPolicyResources());
  tf::Append(subprovider.plugin.data_sources, NewPolicyDataSources());
  return subprovider;
}

}  // namespace orbisk::imaging_provider
