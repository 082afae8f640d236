// The client of the identity and access management API: users and the properties blocked for them, groups, roles and
// the lists of values that the API supports. It holds no state, never retries, and may be used from several threads.
//
// A request that fails its checks wraps api::ErrStructValidation and is not sent; a failure before an answer wraps the
// operation's sentinel; a refusal wraps the Problem, with the sentinel's text before it (MoveGroup alone wraps its
// sentinel there and only tells the Problem). The records are defined in the header of their area (user.h, group.h,
// role.h, reference.h), which a caller includes for the operations that it uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/iam/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::iam {

using api::ErrStructValidation;
using api::OperationSentinel;

// Each sentinel pairs an operation's name with the text that error messages show. The Ops in the
// .cpp files keep pointers to these objects, as kGetGroup does with &ErrGetGroup. Being inline,
// each is one object with one address in the whole program, however many files include this
// header; without inline, every file would get its own copy.
inline constexpr OperationSentinel ErrCreateUser{"CreateUser", "create user"};
inline constexpr OperationSentinel ErrGetUser{"GetUser", "get user"};
inline constexpr OperationSentinel ErrListUsers{"ListUsers", "list users"};
inline constexpr OperationSentinel ErrRemoveUser{"RemoveUser", "remove user"};
inline constexpr OperationSentinel ErrUpdateUserAuthGrants{"UpdateUserAuthGrants", "update user auth grants"};
inline constexpr OperationSentinel ErrUpdateUserInfo{"UpdateUserInfo", "update user info"};
inline constexpr OperationSentinel ErrUpdateUserNotifications{"UpdateUserNotifications", "update user notifications"};
inline constexpr OperationSentinel ErrUpdateTFA{"UpdateTFA", "update user's two-factor authentication"};
inline constexpr OperationSentinel ErrLockUser{"LockUser", "lock user"};
inline constexpr OperationSentinel ErrUnlockUser{"UnlockUser", "unlock user"};
inline constexpr OperationSentinel ErrResetUserPassword{"ResetUserPassword", "reset user password"};
inline constexpr OperationSentinel ErrSetUserPassword{"SetUserPassword", "set user password"};
inline constexpr OperationSentinel ErrListBlockedProperties{"ListBlockedProperties", "list blocked properties"};
inline constexpr OperationSentinel ErrUpdateBlockedProperties{"UpdateBlockedProperties", "update blocked properties"};

// CreateGroup and UpdateGroupName take the same request type, so the sentinel is what tells their
// failures apart.
inline constexpr OperationSentinel ErrCreateGroup{"CreateGroup", "create group"};
inline constexpr OperationSentinel ErrGetGroup{"GetGroup", "get group"};
inline constexpr OperationSentinel ErrListGroups{"ListGroups", "list groups"};
inline constexpr OperationSentinel ErrUpdateGroupName{"UpdateGroupName", "update group name"};
inline constexpr OperationSentinel ErrMoveGroup{"MoveGroup", "move group"};
inline constexpr OperationSentinel ErrRemoveGroup{"RemoveGroup", "remove group"};
inline constexpr OperationSentinel ErrListAffectedUsers{"ListAffectedUsers", "list affected users"};

// The text goes in front of a refusal's own, so rewording one changes the messages that callers
// see.
inline constexpr OperationSentinel ErrCreateRole{"CreateRole", "create a role"};
inline constexpr OperationSentinel ErrGetRole{"GetRole", "get a role"};
inline constexpr OperationSentinel ErrListRoles{"ListRoles", "list roles"};
inline constexpr OperationSentinel ErrUpdateRole{"UpdateRole", "update a role"};
inline constexpr OperationSentinel ErrDeleteRole{"DeleteRole", "delete a role"};
inline constexpr OperationSentinel ErrListGrantableRoles{"ListGrantableRoles", "list grantable roles"};

// Of these seven operations ListStates alone takes a request, so it alone can fail a check before
// sending.
inline constexpr OperationSentinel ErrListProducts{"ListProducts", "list products"};
inline constexpr OperationSentinel ErrListStates{"ListStates", "list states"};
inline constexpr OperationSentinel ErrListTimeoutPolicies{"ListTimeoutPolicies", "list timeout policies"};
inline constexpr OperationSentinel ErrSupportedContactTypes{"SupportedContactTypes", "supported contact types"};
inline constexpr OperationSentinel ErrSupportedCountries{"SupportedCountries", "supported countries"};
inline constexpr OperationSentinel ErrSupportedLanguages{"SupportedLanguages", "supported languages"};
inline constexpr OperationSentinel ErrSupportedTimezones{"SupportedTimezones", "supported timezones"};

// user.h
struct AuthGrant;
// A declaration may return Result<User> or take a request by reference without the full type, so
// names are enough here. group.h and reference.h include this header, so including them back would
// form a circle in which one side sees types not yet declared. Calling an operation does need the
// full types.
struct AuthGrantRequest;
struct CreateUserRequest;
struct GetUserRequest;
struct ListUsersRequest;
struct UpdateUserInfoRequest;
struct UpdateUserNotificationsRequest;
struct UpdateUserAuthGrantsRequest;
struct RemoveUserRequest;
struct UpdateTFARequest;
struct LockUserRequest;
struct UnlockUserRequest;
struct ResetUserPasswordRequest;
struct ResetUserPasswordResponse;
struct SetUserPasswordRequest;
struct ListBlockedPropertiesRequest;
struct UpdateBlockedPropertiesRequest;
struct User;
struct UserBasicInfo;
struct UserListItem;
struct UserNotifications;
// group.h
struct Group;
struct GroupRequest;
struct GetGroupRequest;
struct ListGroupsRequest;
struct MoveGroupRequest;
struct RemoveGroupRequest;
struct ListAffectedUsersRequest;
struct GroupUser;
// role.h
struct Role;
struct RoleGrantedRole;
struct CreateRoleRequest;
struct GetRoleRequest;
struct ListRolesRequest;
struct UpdateRoleRequest;
struct DeleteRoleRequest;
// reference.h
struct ListStatesRequest;
struct TimeoutPolicy;
struct Timezone;

// The base is private, as no access is named: callers cannot use this client as an api::Client or
// reach the base's members through it, and the operations below are its whole surface. The hostctl
// client derives publicly, so code that takes an api::Client accepts that one but not this one.
class Client : api::Client {
 public:
  // Explicit, so that a Session is not turned into a client unnoticed where a function expects
  // one.
  explicit Client(const session::Session& session);

  Result<User> CreateUser(const Context& ctx, const CreateUserRequest& request) const;
  Result<User> GetUser(const Context& ctx, const GetUserRequest& request) const;
  Result<std::vector<UserListItem>> ListUsers(const Context& ctx, const ListUsersRequest& request) const;
  // A plain Status means that success brings no record back; a caller who wants the resulting
  // state has to ask for it separately.
  Status RemoveUser(const Context& ctx, const RemoveUserRequest& request) const;
  // Gives back UserBasicInfo and not a User; the full record comes from GetUser.
  Result<UserBasicInfo> UpdateUserInfo(const Context& ctx, const UpdateUserInfoRequest& request) const;
  Result<UserNotifications> UpdateUserNotifications(const Context& ctx,
                                                    const UpdateUserNotificationsRequest& request) const;
  // On success the result is a list of grants, not the user that holds them.
  Result<std::vector<AuthGrant>> UpdateUserAuthGrants(const Context& ctx,
                                                      const UpdateUserAuthGrantsRequest& request) const;
  Status UpdateTFA(const Context& ctx, const UpdateTFARequest& request) const;
  Status LockUser(const Context& ctx, const LockUserRequest& request) const;
  Status UnlockUser(const Context& ctx, const UnlockUserRequest& request) const;
  // Success brings a response that the caller must read, whereas SetUserPassword, where the
  // request supplies the password, reports only a Status.
  Result<ResetUserPasswordResponse> ResetUserPassword(const Context& ctx,
                                                      const ResetUserPasswordRequest& request) const;
  Status SetUserPassword(const Context& ctx, const SetUserPasswordRequest& request) const;

  // Properties are known here by number alone. An empty list is a success and differs from a
  // failure, which the Result carries.
  Result<std::vector<int64_t>> ListBlockedProperties(const Context& ctx,
                                                     const ListBlockedPropertiesRequest& request) const;
  Result<std::vector<int64_t>> UpdateBlockedProperties(const Context& ctx,
                                                       const UpdateBlockedPropertiesRequest& request) const;

  // The request type is shared with UpdateGroupName, so mixing up the two calls still compiles.
  // With GroupID 12 and the name "Ops", this one makes a new group "Ops" under group 12, while
  // UpdateGroupName renames group 12 itself.
  Result<Group> CreateGroup(const Context& ctx, const GroupRequest& request) const;
  Result<Group> GetGroup(const Context& ctx, const GetGroupRequest& request) const;
  // The one group operation whose request is not checked: its single flag has no wrong value.
  Result<std::vector<Group>> ListGroups(const Context& ctx, const ListGroupsRequest& request) const;
  Result<Group> UpdateGroupName(const Context& ctx, const GroupRequest& request) const;
  // Moves at once when accepted. ListAffectedUsers takes the same two IDs and can be called first
  // to see whose access would change.
  Status MoveGroup(const Context& ctx, const MoveGroupRequest& request) const;
  Status RemoveGroup(const Context& ctx, const RemoveGroupRequest& request) const;
  Result<std::vector<GroupUser>> ListAffectedUsers(const Context& ctx, const ListAffectedUsersRequest& request) const;

  Result<Role> CreateRole(const Context& ctx, const CreateRoleRequest& request) const;
  Result<Role> GetRole(const Context& ctx, const GetRoleRequest& request) const;
  // Sent without checks, since its request only narrows or widens the listing.
  Result<std::vector<Role>> ListRoles(const Context& ctx, const ListRolesRequest& request) const;
  // The role's ID and its new content are separate parts of the request; only the content is sent
  // as the body.
  Result<Role> UpdateRole(const Context& ctx, const UpdateRoleRequest& request) const;
  Status DeleteRole(const Context& ctx, const DeleteRoleRequest& request) const;
  // Takes no request, so it can fail only on the way to the API, by a refusal or in reading the
  // answer.
  Result<std::vector<RoleGrantedRole>> ListGrantableRoles(const Context& ctx) const;

  Result<std::vector<std::string>> ListProducts(const Context& ctx) const;
  // An empty country is refused by the check before anything is sent.
  Result<std::vector<std::string>> ListStates(const Context& ctx, const ListStatesRequest& request) const;
  Result<std::vector<TimeoutPolicy>> ListTimeoutPolicies(const Context& ctx) const;
  Result<std::vector<std::string>> SupportedContactTypes(const Context& ctx) const;
  Result<std::vector<std::string>> SupportedCountries(const Context& ctx) const;
  Result<std::vector<std::string>> SupportedLanguages(const Context& ctx) const;
  // Returns records and not strings, as a zone has an ID, an offset and a description to show.
  Result<std::vector<Timezone>> SupportedTimezones(const Context& ctx) const;
};

}  // namespace orbisk::iam
