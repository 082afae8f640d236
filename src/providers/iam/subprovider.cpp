#include "providers/iam/subprovider.h"

#include "providers/iam/product.h"

namespace orbisk::iam_provider {

Subprovider NewSubprovider() {
  Subprovider product{
      .plugin = {.resources = {NewBlockedUserPropertiesResource(), NewGroupResource(), NewRoleResource(),
                               NewUserResource()},
                 .data_sources = {NewGrantableRolesDataSource(), NewGroupsDataSource(), NewRolesDataSource()}},
      // Set-password requests send it, and reset-password answers return it.
      .secrets = {{"newPassword"}},
  };
  tf::Append(product.plugin.data_sources, NewReferenceListDataSources());
  return product;
}

}  // namespace orbisk::iam_provider
