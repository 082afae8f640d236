#include "apiclient/iam/role.h"

namespace orbisk::iam {
namespace {

using api::Operation;
using api::Path;

constexpr std::string_view kParseFailure = "failed to parse url";

api::Url RolePath(int64_t id) { return Path("/identity-management/v2/user-admin/roles/{}", id); }

}  // namespace

Result<Role> Client::CreateRole(const Context& ctx, const CreateRoleRequest& request) const {
  return Call<Role>(ctx, Operation(ErrCreateRole)
                             .Check(request)
                             .Post(Path("/identity-management/v2/user-admin/roles"))
                             .Body(request)
                             .Accept({201})
                             .BuildFailsAs(kParseFailure));
}

Result<Role> Client::GetRole(const Context& ctx, const GetRoleRequest& request) const {
  return Call<Role>(ctx, Operation(ErrGetRole)
                             .Check(request)
                             .Get(RolePath(request.ID)
                                      .Query("actions", request.Actions)
                                      .Query("grantedRoles", request.GrantedRoles)
                                      .Query("users", request.Users))
                             .BuildFailsAs(kParseFailure));
}

Result<std::vector<Role>> Client::ListRoles(const Context& ctx, const ListRolesRequest& request) const {
  api::Url url = Path("/identity-management/v2/user-admin/roles")
                     .Query("actions", request.Actions)
                     .Query("ignoreContext", request.IgnoreContext)
                     .Query("users", request.Users);
  if (request.GroupID) url.Query("groupId", *request.GroupID);
  return Call<std::vector<Role>>(ctx, Operation(ErrListRoles).Get(std::move(url)));
}

Result<Role> Client::UpdateRole(const Context& ctx, const UpdateRoleRequest& request) const {
  return Call<Role>(ctx, Operation(ErrUpdateRole)
                             .Check(request)
                             .Put(RolePath(request.ID))
                             .Body(request.Request)
                             .BuildFailsAs(kParseFailure));
}

Status Client::DeleteRole(const Context& ctx, const DeleteRoleRequest& request) const {
  return Call(
      ctx,
      Operation(ErrDeleteRole).Check(request).Delete(RolePath(request.ID)).Accept({204}).BuildFailsAs(kParseFailure));
}

Result<std::vector<RoleGrantedRole>> Client::ListGrantableRoles(const Context& ctx) const {
  return Call<std::vector<RoleGrantedRole>>(
      ctx, Operation(ErrListGrantableRoles).Get(Path("/identity-management/v2/user-admin/roles/grantable-roles")));
}

}  // namespace orbisk::iam
