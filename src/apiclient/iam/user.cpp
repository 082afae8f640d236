#include "apiclient/iam/user.h"

namespace orbisk::iam {

constinit const Pattern kEmailAddress{
    R"(^[^@\s]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$)"};

namespace {

using api::Op;
using api::Values;

constexpr std::string_view kUsers = "/identity-management/v2/user-admin/ui-identities";
constexpr std::string_view kUser = "/identity-management/v2/user-admin/ui-identities/{}";
constexpr std::string_view kBlocked =
    "/identity-management/v2/user-admin/ui-identities/{}/groups/{}/blocked-properties";
constexpr std::string_view kParseFailure = "failed to parse url";

// The user operations do not log their names.
constexpr Op kCreateUser{
    .sentinel = &ErrCreateUser, .method = "POST", .path = kUsers, .accept = {201}, .logged = false};
constexpr Op kGetUser{.sentinel = &ErrGetUser, .method = "GET", .path = kUser, .logged = false};
// INTENDED: this one puts the cause of a failure before any answer on a line of its own.
constexpr Op kListUsers{.sentinel = &ErrListUsers,
                        .method = "GET",
                        .path = kUsers,
                        .build_failure = "failed to parse the URL",
                        .cause_below = true,
                        .logged = false};
constexpr Op kRemoveUser{
    .sentinel = &ErrRemoveUser, .method = "DELETE", .path = kUser, .accept = {200, 204}, .logged = false};
constexpr Op kUpdateUserInfo{.sentinel = &ErrUpdateUserInfo,
                             .method = "PUT",
                             .path = "/identity-management/v2/user-admin/ui-identities/{}/basic-info",
                             .logged = false};
constexpr Op kUpdateUserNotifications{.sentinel = &ErrUpdateUserNotifications,
                                      .method = "PUT",
                                      .path = "/identity-management/v2/user-admin/ui-identities/{}/notifications",
                                      .logged = false};
constexpr Op kUpdateUserAuthGrants{.sentinel = &ErrUpdateUserAuthGrants,
                                   .method = "PUT",
                                   .path = "/identity-management/v2/user-admin/ui-identities/{}/auth-grants",
                                   .logged = false};
constexpr Op kUpdateTFA{.sentinel = &ErrUpdateTFA,
                        .method = "PUT",
                        .path = "/identity-management/v2/user-admin/ui-identities/{}/tfa",
                        .accept = {204},
                        .logged = false};
constexpr Op kLockUser{.sentinel = &ErrLockUser,
                       .method = "POST",
                       .path = "/identity-management/v2/user-admin/ui-identities/{}/lock",
                       .accept = {200, 204},
                       .logged = false};
constexpr Op kUnlockUser{.sentinel = &ErrUnlockUser,
                         .method = "POST",
                         .path = "/identity-management/v2/user-admin/ui-identities/{}/unlock",
                         .accept = {200, 204},
                         .logged = false};
// With the mail sent, the platform answers 204 and keeps the password to itself.
constexpr Op kResetUserPassword{.sentinel = &ErrResetUserPassword,
                                .method = "POST",
                                .path = "/identity-management/v2/user-admin/ui-identities/{}/reset-password",
                                .logged = false};
constexpr Op kResetUserPasswordByMail{.sentinel = &ErrResetUserPassword,
                                      .method = "POST",
                                      .path = kResetUserPassword.path,
                                      .accept = {204},
                                      .logged = false};
constexpr Op kSetUserPassword{.sentinel = &ErrSetUserPassword,
                              .method = "POST",
                              .path = "/identity-management/v2/user-admin/ui-identities/{}/set-password",
                              .accept = {204},
                              .logged = false};
constexpr Op kListBlockedProperties{.sentinel = &ErrListBlockedProperties,
                                    .method = "GET",
                                    .path = kBlocked,
                                    .build_failure = kParseFailure,
                                    .logged = false};
constexpr Op kUpdateBlockedProperties{.sentinel = &ErrUpdateBlockedProperties,
                                      .method = "PUT",
                                      .path = kBlocked,
                                      .build_failure = kParseFailure,
                                      .logged = false};

}  // namespace

Result<User> Client::CreateUser(const Context& ctx, const CreateUserRequest& request) const {
  return Call<User>(ctx, kCreateUser,
                    {.checked = request, .query = api::Query().Add("sendEmail", request.SendEmail), .body = request});
}

Result<User> Client::GetUser(const Context& ctx, const GetUserRequest& request) const {
  return Call<User>(ctx, kGetUser,
                    {.checked = request,
                     .path = Values(request.IdentityID),
                     .query = api::Query()
                                  .Add("actions", request.Actions)
                                  .Add("authGrants", request.AuthGrants)
                                  .Add("notifications", request.Notifications)});
}

Result<std::vector<UserListItem>> Client::ListUsers(const Context& ctx, const ListUsersRequest& request) const {
  return Call<std::vector<UserListItem>>(ctx, kListUsers,
                                         {.query = api::Query()
                                                       .Add("actions", request.Actions)
                                                       .Add("authGrants", request.AuthGrants)
                                                       .AddIfPresent("groupId", request.GroupID)});
}

Status Client::RemoveUser(const Context& ctx, const RemoveUserRequest& request) const {
  return Call(ctx, kRemoveUser, {.checked = request, .path = Values(request.IdentityID)});
}

Result<UserBasicInfo> Client::UpdateUserInfo(const Context& ctx, const UpdateUserInfoRequest& request) const {
  return Call<UserBasicInfo>(ctx, kUpdateUserInfo,
                             {.checked = request, .path = Values(request.IdentityID), .body = request.User});
}

Result<UserNotifications> Client::UpdateUserNotifications(const Context& ctx,
                                                          const UpdateUserNotificationsRequest& request) const {
  return Call<UserNotifications>(
      ctx, kUpdateUserNotifications,
      {.checked = request, .path = Values(request.IdentityID), .body = request.Notifications});
}

Result<std::vector<AuthGrant>> Client::UpdateUserAuthGrants(const Context& ctx,
                                                            const UpdateUserAuthGrantsRequest& request) const {
  return Call<std::vector<AuthGrant>>(
      ctx, kUpdateUserAuthGrants, {.checked = request, .path = Values(request.IdentityID), .body = request.AuthGrants});
}

Status Client::UpdateTFA(const Context& ctx, const UpdateTFARequest& request) const {
  return Call(ctx, kUpdateTFA,
              {.checked = request,
               .path = Values(request.IdentityID),
               .query = api::Query().Add("action", request.Action),
               .raw_body = "null"});
}

Status Client::LockUser(const Context& ctx, const LockUserRequest& request) const {
  return Call(ctx, kLockUser, {.checked = request, .path = Values(request.IdentityID)});
}

Status Client::UnlockUser(const Context& ctx, const UnlockUserRequest& request) const {
  return Call(ctx, kUnlockUser, {.checked = request, .path = Values(request.IdentityID)});
}

Result<ResetUserPasswordResponse> Client::ResetUserPassword(const Context& ctx,
                                                            const ResetUserPasswordRequest& request) const {
  return Call<ResetUserPasswordResponse>(ctx, request.SendEmail ? kResetUserPasswordByMail : kResetUserPassword,
                                         {.checked = request,
                                          .path = Values(request.IdentityID),
                                          .query = api::Query().Add("sendEmail", request.SendEmail)});
}

Status Client::SetUserPassword(const Context& ctx, const SetUserPasswordRequest& request) const {
  return Call(ctx, kSetUserPassword, {.checked = request, .path = Values(request.IdentityID), .body = request});
}

Result<std::vector<int64_t>> Client::ListBlockedProperties(const Context& ctx,
                                                           const ListBlockedPropertiesRequest& request) const {
  return Call<std::vector<int64_t>>(ctx, kListBlockedProperties,
                                    {.checked = request, .path = Values(request.IdentityID, request.GroupID)});
}

Result<std::vector<int64_t>> Client::UpdateBlockedProperties(const Context& ctx,
                                                             const UpdateBlockedPropertiesRequest& request) const {
  return Call<std::vector<int64_t>>(
      ctx, kUpdateBlockedProperties,
      {.checked = request, .path = Values(request.IdentityID, request.GroupID), .body = request.Properties});
}

}  // namespace orbisk::iam
