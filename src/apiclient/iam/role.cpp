/*
 * Turns each role operation into one HTTP request through the shared Call. The constant Ops fix
 * the method, path, sentinel and failure text, while the methods supply the checked record, the
 * path values, the query and the body. Reading, updating and deleting address one role by its ID;
 * creating and listing use the collection's path.
 */
#include "apiclient/iam/role.h"

namespace orbisk::iam {
namespace {

using api::Op;
using api::Values;

constexpr std::string_view kRoles = "/identity-management/v2/user-admin/roles";
constexpr std::string_view kRole = "/identity-management/v2/user-admin/roles/{}";
// Replaces the client's general "failed to create request" for the four operations that name it;
// the two listings keep the general text.
constexpr std::string_view kParseFailure = "failed to parse url";

constexpr Op kCreateRole{
    .sentinel = &ErrCreateRole, .method = "POST", .path = kRoles, .accept = {201}, .build_failure = kParseFailure};
constexpr Op kGetRole{.sentinel = &ErrGetRole, .method = "GET", .path = kRole, .build_failure = kParseFailure};
constexpr Op kListRoles{.sentinel = &ErrListRoles, .method = "GET", .path = kRoles};
constexpr Op kUpdateRole{.sentinel = &ErrUpdateRole, .method = "PUT", .path = kRole, .build_failure = kParseFailure};
constexpr Op kDeleteRole{
    .sentinel = &ErrDeleteRole, .method = "DELETE", .path = kRole, .accept = {204}, .build_failure = kParseFailure};
// The fixed last part stands where kRole has the ID, so this path takes no values.
constexpr Op kListGrantableRoles{.sentinel = &ErrListGrantableRoles,
                                 .method = "GET",
                                 .path = "/identity-management/v2/user-admin/roles/grantable-roles"};

}  // namespace

// No path values: a new role has no ID yet, and kRoles has no braces to fill.
Result<Role> Client::CreateRole(const Context& ctx, const CreateRoleRequest& request) const {
  return Call<Role>(ctx, kCreateRole, {.checked = request, .body = request});
}

// The three flags choose which extra parts of the role to ask for; they go into the query, and the
// ID into the path.
Result<Role> Client::GetRole(const Context& ctx, const GetRoleRequest& request) const {
  return Call<Role>(ctx, kGetRole,
                    {.checked = request,
                     .path = Values(request.ID),
                     .query = api::Query()
                                  .Add("actions", request.Actions)
                                  .Add("grantedRoles", request.GrantedRoles)
                                  .Add("users", request.Users)});
}

// Nothing is checked here. GroupID is added only if the caller gave one, so leaving it out asks
// for roles without naming a group.
Result<std::vector<Role>> Client::ListRoles(const Context& ctx, const ListRolesRequest& request) const {
  return Call<std::vector<Role>>(ctx, kListRoles,
                                 {.query = api::Query()
                                               .Add("actions", request.Actions)
                                               .Add("ignoreContext", request.IgnoreContext)
                                               .Add("users", request.Users)
                                               .AddIfPresent("groupId", request.GroupID)});
}

// The whole request is checked, but only its inner Request is sent; passing the outer record as
// the body would mix the ID's wrapper into the role's content.
Result<Role> Client::UpdateRole(const Context& ctx, const UpdateRoleRequest& request) const {
  return Call<Role>(ctx, kUpdateRole, {.checked = request, .path = Values(request.ID), .body = request.Request});
}

// Success is a 204, which has no body, hence the Call without a type to decode.
Status Client::DeleteRole(const Context& ctx, const DeleteRoleRequest& request) const {
  return Call(ctx, kDeleteRole, {.checked = request, .path = Values(request.ID)});
}

Result<std::vector<RoleGrantedRole>> Client::ListGrantableRoles(const Context& ctx) const {
  return Call<std::vector<RoleGrantedRole>>(ctx, kListGrantableRoles, {});
}

}  // namespace orbisk::iam
