#include "apiclient/iam/user.h"

namespace orbisk::iam {
namespace {

using api::Operation;
using api::Path;

constexpr std::string_view kParseFailure = "failed to parse url";

api::Url UserPath(std::string_view id) { return Path("/identity-management/v2/user-admin/ui-identities/{}", id); }

api::Url BlockedPath(std::string_view id, int64_t group_id) {
  return Path("/identity-management/v2/user-admin/ui-identities/{}/groups/{}/blocked-properties", id, group_id);
}

// The user operations do not log their names.
Operation UserOperation(const OperationSentinel& sentinel) { return std::move(Operation(sentinel).Unlogged()); }

}  // namespace

Result<User> Client::CreateUser(const Context& ctx, const CreateUserRequest& request) const {
  return Call<User>(
      ctx, UserOperation(ErrCreateUser)
               .Check(request)
               .Post(Path("/identity-management/v2/user-admin/ui-identities").Query("sendEmail", request.SendEmail))
               .Body(request)
               .Accept({201}));
}

Result<User> Client::GetUser(const Context& ctx, const GetUserRequest& request) const {
  return Call<User>(ctx, UserOperation(ErrGetUser)
                             .Check(request)
                             .Get(UserPath(request.IdentityID)
                                      .Query("actions", request.Actions)
                                      .Query("authGrants", request.AuthGrants)
                                      .Query("notifications", request.Notifications)));
}

// INTENDED: this one puts the cause of a failure before any answer on a line of its own.
Result<std::vector<UserListItem>> Client::ListUsers(const Context& ctx, const ListUsersRequest& request) const {
  api::Url url = Path("/identity-management/v2/user-admin/ui-identities")
                     .Query("actions", request.Actions)
                     .Query("authGrants", request.AuthGrants);
  if (request.GroupID) url.Query("groupId", *request.GroupID);
  return Call<std::vector<UserListItem>>(
      ctx, UserOperation(ErrListUsers).Get(std::move(url)).BuildFailsAs("failed to parse the URL").CauseBelow());
}

Status Client::RemoveUser(const Context& ctx, const RemoveUserRequest& request) const {
  return Call(ctx, UserOperation(ErrRemoveUser).Check(request).Delete(UserPath(request.IdentityID)).Accept({200, 204}));
}

Result<UserBasicInfo> Client::UpdateUserInfo(const Context& ctx, const UpdateUserInfoRequest& request) const {
  return Call<UserBasicInfo>(
      ctx, UserOperation(ErrUpdateUserInfo)
               .Check(request)
               .Put(Path("/identity-management/v2/user-admin/ui-identities/{}/basic-info", request.IdentityID))
               .Body(request.User));
}

Result<UserNotifications> Client::UpdateUserNotifications(const Context& ctx,
                                                          const UpdateUserNotificationsRequest& request) const {
  return Call<UserNotifications>(
      ctx, UserOperation(ErrUpdateUserNotifications)
               .Check(request)
               .Put(Path("/identity-management/v2/user-admin/ui-identities/{}/notifications", request.IdentityID))
               .Body(request.Notifications));
}

Result<std::vector<AuthGrant>> Client::UpdateUserAuthGrants(const Context& ctx,
                                                            const UpdateUserAuthGrantsRequest& request) const {
  return Call<std::vector<AuthGrant>>(
      ctx, UserOperation(ErrUpdateUserAuthGrants)
               .Check(request)
               .Put(Path("/identity-management/v2/user-admin/ui-identities/{}/auth-grants", request.IdentityID))
               .Body(request.AuthGrants));
}

Status Client::UpdateTFA(const Context& ctx, const UpdateTFARequest& request) const {
  return Call(ctx, UserOperation(ErrUpdateTFA)
                       .Check(request)
                       .Put(Path("/identity-management/v2/user-admin/ui-identities/{}/tfa", request.IdentityID)
                                .Query("action", request.Action))
                       .RawBody("null")
                       .Accept({204}));
}

Status Client::LockUser(const Context& ctx, const LockUserRequest& request) const {
  return Call(ctx, UserOperation(ErrLockUser)
                       .Check(request)
                       .Post(Path("/identity-management/v2/user-admin/ui-identities/{}/lock", request.IdentityID))
                       .Accept({200, 204}));
}

Status Client::UnlockUser(const Context& ctx, const UnlockUserRequest& request) const {
  return Call(ctx, UserOperation(ErrUnlockUser)
                       .Check(request)
                       .Post(Path("/identity-management/v2/user-admin/ui-identities/{}/unlock", request.IdentityID))
                       .Accept({200, 204}));
}

// With the mail sent, the platform answers 204 and keeps the password to itself.
Result<ResetUserPasswordResponse> Client::ResetUserPassword(const Context& ctx,
                                                            const ResetUserPasswordRequest& request) const {
  return Call<ResetUserPasswordResponse>(
      ctx, UserOperation(ErrResetUserPassword)
               .Check(request)
               .Post(Path("/identity-management/v2/user-admin/ui-identities/{}/reset-password", request.IdentityID)
                         .Query("sendEmail", request.SendEmail))
               .Accept({request.SendEmail ? 204 : 200}));
}

Status Client::SetUserPassword(const Context& ctx, const SetUserPasswordRequest& request) const {
  return Call(ctx,
              UserOperation(ErrSetUserPassword)
                  .Check(request)
                  .Post(Path("/identity-management/v2/user-admin/ui-identities/{}/set-password", request.IdentityID))
                  .Body(request)
                  .Accept({204}));
}

Result<std::vector<int64_t>> Client::ListBlockedProperties(const Context& ctx,
                                                           const ListBlockedPropertiesRequest& request) const {
  return Call<std::vector<int64_t>>(ctx, UserOperation(ErrListBlockedProperties)
                                             .Check(request)
                                             .Get(BlockedPath(request.IdentityID, request.GroupID))
                                             .BuildFailsAs(kParseFailure));
}

Result<std::vector<int64_t>> Client::UpdateBlockedProperties(const Context& ctx,
                                                             const UpdateBlockedPropertiesRequest& request) const {
  return Call<std::vector<int64_t>>(ctx, UserOperation(ErrUpdateBlockedProperties)
                                             .Check(request)
                                             .Put(BlockedPath(request.IdentityID, request.GroupID))
                                             .Body(request.Properties)
                                             .BuildFailsAs(kParseFailure));
}

}  // namespace orbisk::iam
