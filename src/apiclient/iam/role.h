// The account's roles, and the roles that a role may grant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/iam/group.h"

namespace orbisk::iam {

// What the user may do with a role, as with a group.
using RoleAction = GroupActions;

struct RoleGrantedRole {
  std::string Description;
  int64_t RoleID = 0;
  std::string RoleName;

  FIELDS(FIELD(Description, "grantedRoleDescription").OmitEmpty(), FIELD(RoleID, "grantedRoleId"),
         FIELD(RoleName, "grantedRoleName"));
};

struct RoleUser {
  std::string AccountID;
  std::string Email;
  std::string FirstName;
  std::string LastLoginDate;
  std::string LastName;
  std::string UIIdentityID;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(Email, "email"), FIELD(FirstName, "firstName"),
         FIELD(LastLoginDate, "lastLoginDate"), FIELD(LastName, "lastName"), FIELD(UIIdentityID, "uiIdentityId"));
};

// The role's kind, as the API names it.
using RoleType = std::string;

struct Role {
  std::optional<RoleAction> Actions;
  std::string CreatedBy;
  std::string CreatedDate;
  std::vector<RoleGrantedRole> GrantedRoles;
  std::string ModifiedBy;
  std::string ModifiedDate;
  std::string RoleDescription;
  int64_t RoleID = 0;
  std::string RoleName;
  std::vector<RoleUser> Users;
  RoleType Type;

  FIELDS(FIELD(Actions, "actions").OmitEmpty(), FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"),
         FIELD(GrantedRoles, "grantedRoles").OmitEmpty(), FIELD(ModifiedBy, "modifiedBy"),
         FIELD(ModifiedDate, "modifiedDate"), FIELD(RoleDescription, "roleDescription"), FIELD(RoleID, "roleId"),
         FIELD(RoleName, "roleName"), FIELD(Users, "users").OmitEmpty(), FIELD(Type, "type"));
};

struct GrantedRoleID {
  int64_t ID = 0;

  FIELDS(FIELD(ID, "grantedRoleId"));
};

struct RoleRequest {
  std::string Name;
  std::string Description;
  std::vector<GrantedRoleID> GrantedRoles;

  FIELDS(FIELD(Name, "roleName").OmitEmpty(), FIELD(Description, "roleDescription").OmitEmpty(),
         FIELD(GrantedRoles, "grantedRoles").OmitEmpty());
};

struct CreateRoleRequest {
  std::string Name;
  std::string Description;
  std::vector<GrantedRoleID> GrantedRoles;

  FIELDS(FIELD(Name, "roleName").OmitEmpty().Required(), FIELD(Description, "roleDescription").OmitEmpty().Required(),
         FIELD(GrantedRoles, "grantedRoles").OmitEmpty().Required());
};

// Only the embedded request is sent; empty members are left out of it.
struct UpdateRoleRequest {
  int64_t ID = 0;
  RoleRequest Request;

  FIELDS(FIELD(ID).Required());
};

struct GetRoleRequest {
  int64_t ID = 0;
  bool Actions = false;
  bool GrantedRoles = false;
  bool Users = false;

  FIELDS(FIELD(ID).Required());
};

struct DeleteRoleRequest {
  int64_t ID = 0;

  FIELDS(FIELD(ID).Required());
};

struct ListRolesRequest {
  std::optional<int64_t> GroupID;
  bool Actions = false;
  bool IgnoreContext = false;
  bool Users = false;
};

}  // namespace orbisk::iam
