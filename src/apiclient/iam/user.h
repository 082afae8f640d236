// Users, their profiles, grants, notifications, two-factor settings, locks and passwords, and the properties blocked
// for a user within a group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/iam/client.h"

namespace orbisk::iam {

// A syntax check only: a local part, an at sign and a domain name. No name is looked up.
extern const Pattern kEmailAddress;

// The editable profile.
struct UserBasicInfo {
  std::string FirstName;
  std::string LastName;
  std::string UserName;
  std::string Email;
  std::string Phone;
  std::string TimeZone;
  std::string JobTitle;
  bool TFAEnabled = false;
  std::string SecondaryEmail;
  std::string MobilePhone;
  std::string Address;
  std::string City;
  std::string State;
  std::string ZipCode;
  std::string Country;
  std::string ContactType;
  std::string PreferredLanguage;
  std::optional<int64_t> SessionTimeOut;  // Seconds.

  FIELDS(FIELD(FirstName, "firstName"), FIELD(LastName, "lastName"), FIELD(UserName, "uiUserName").OmitEmpty(),
         FIELD(Email, "email"), FIELD(Phone, "phone").OmitEmpty(), FIELD(TimeZone, "timeZone").OmitEmpty(),
         FIELD(JobTitle, "jobTitle"), FIELD(TFAEnabled, "tfaEnabled"),
         FIELD(SecondaryEmail, "secondaryEmail").OmitEmpty(), FIELD(MobilePhone, "mobilePhone").OmitEmpty(),
         FIELD(Address, "address").OmitEmpty(), FIELD(City, "city").OmitEmpty(), FIELD(State, "state").OmitEmpty(),
         FIELD(ZipCode, "zipCode").OmitEmpty(), FIELD(Country, "country"),
         FIELD(ContactType, "contactType").OmitEmpty(), FIELD(PreferredLanguage, "preferredLanguage").OmitEmpty(),
         FIELD(SessionTimeOut, "sessionTimeOut").OmitEmpty());
};

// One grant of a role on a group, as the API gives it, with the grants on the group's sub-groups.
struct AuthGrant {
  int64_t GroupID = 0;
  std::string GroupName;
  bool IsBlocked = false;
  std::string RoleDescription;
  std::optional<int64_t> RoleID;
  std::string RoleName;
  std::vector<AuthGrant> Subgroups;

  // No request checks these.
  FIELDS(FIELD(GroupID, "groupId").Required().ReportAs("group_id"), FIELD(GroupName, "groupName"),
         FIELD(IsBlocked, "isBlocked"), FIELD(RoleDescription, "roleDescription"),
         FIELD(RoleID, "roleId").OmitEmpty().Required().ReportAs("role_id"), FIELD(RoleName, "roleName"),
         FIELD(Subgroups, "subGroups").OmitEmpty());
};

// One grant as it is sent.
struct AuthGrantRequest {
  int64_t GroupID = 0;
  bool IsBlocked = false;
  std::optional<int64_t> RoleID;
  std::vector<AuthGrantRequest> Subgroups;

  FIELDS(FIELD(GroupID, "groupId"), FIELD(IsBlocked, "isBlocked"), FIELD(RoleID, "roleId").OmitEmpty(),
         FIELD(Subgroups, "subGroups").OmitEmpty());
};

struct UserNotificationOptions {
  bool NewUser = false;
  bool PasswordExpiry = false;
  std::vector<std::string> Proactive;
  std::vector<std::string> Upgrade;

  FIELDS(FIELD(NewUser, "newUserNotification"), FIELD(PasswordExpiry, "passwordExpiry"), FIELD(Proactive, "proactive"),
         FIELD(Upgrade, "upgrade"));
};

struct UserNotifications {
  bool EnableEmail = false;
  UserNotificationOptions Options;

  FIELDS(FIELD(EnableEmail, "enableEmailNotifications"), FIELD(Options, "options"));
};

struct User {
  UserBasicInfo Info;
  std::string IdentityID;
  bool IsLocked = false;
  std::string LastLoginDate;
  std::string PasswordExpiryDate;
  bool TFAConfigured = false;
  bool EmailUpdatePending = false;
  std::vector<AuthGrant> AuthGrants;
  UserNotifications Notifications;

  FIELDS(EMBED(Info), FIELD(IdentityID, "uiIdentityId"), FIELD(IsLocked, "isLocked"),
         FIELD(LastLoginDate, "lastLoginDate").OmitEmpty(), FIELD(PasswordExpiryDate, "passwordExpiryDate").OmitEmpty(),
         FIELD(TFAConfigured, "tfaConfigured"), FIELD(EmailUpdatePending, "emailUpdatePending"),
         FIELD(AuthGrants, "authGrants").OmitEmpty(), FIELD(Notifications, "notifications"));
};

// What the caller may do with a listed user.
struct UserActions {
  bool APIClient = false;
  bool Delete = false;
  bool Edit = false;
  bool IsCloneable = false;
  bool ResetPassword = false;
  bool ThirdPartyAccess = false;
  bool CanEditTFA = false;
  bool EditProfile = false;

  FIELDS(FIELD(APIClient, "apiClient"), FIELD(Delete, "delete"), FIELD(Edit, "edit"), FIELD(IsCloneable, "isCloneable"),
         FIELD(ResetPassword, "resetPassword"), FIELD(ThirdPartyAccess, "thirdPartyAccess"),
         FIELD(CanEditTFA, "canEditTFA"), FIELD(EditProfile, "editProfile"));
};

struct UserListItem {
  std::string FirstName;
  std::string LastName;
  std::string UserName;
  std::string Email;
  bool TFAEnabled = false;
  std::string IdentityID;
  bool IsLocked = false;
  std::string LastLoginDate;
  bool TFAConfigured = false;
  std::string AccountID;
  std::optional<UserActions> Actions;
  std::vector<AuthGrant> AuthGrants;

  FIELDS(FIELD(FirstName, "firstName"), FIELD(LastName, "lastName"), FIELD(UserName, "uiUserName").OmitEmpty(),
         FIELD(Email, "email"), FIELD(TFAEnabled, "tfaEnabled"), FIELD(IdentityID, "uiIdentityId"),
         FIELD(IsLocked, "isLocked"), FIELD(LastLoginDate, "lastLoginDate").OmitEmpty(),
         FIELD(TFAConfigured, "tfaConfigured"), FIELD(AccountID, "accountId"), FIELD(Actions, "actions").OmitEmpty(),
         FIELD(AuthGrants, "authGrants").OmitEmpty());
};

struct CreateUserRequest {
  UserBasicInfo Info;
  std::vector<AuthGrantRequest> AuthGrants;
  UserNotifications Notifications;
  bool SendEmail = false;  // Only in the query.

  FIELDS(EMBED(Info), FIELD(AuthGrants, "authGrants").OmitEmpty().Required().ReportAs("authGrants"),
         FIELD(Notifications, "notifications"), FIELD(SendEmail), FIELD(Info.Country).Required().ReportAs("country"),
         FIELD(Info.Email)
             .Required()
             .Matches(kEmailAddress)
             .Message("must be a valid email address")
             .Says("of the form of an email address: a local part, an at sign and a domain name")
             .ReportAs("email"),
         FIELD(Info.FirstName).Required().ReportAs("firstName"), FIELD(Info.LastName).Required().ReportAs("lastName"));
};

struct GetUserRequest {
  std::string IdentityID;
  bool Actions = false;
  bool AuthGrants = false;
  bool Notifications = false;

  FIELDS(FIELD(IdentityID).Required().ReportAs("uiIdentity"));
};

struct ListUsersRequest {
  std::optional<int64_t> GroupID;
  bool AuthGrants = false;
  bool Actions = false;
};

struct UpdateUserInfoRequest {
  std::string IdentityID;
  UserBasicInfo User;

  FIELDS(FIELD(IdentityID).Required().ReportAs("uiIdentity"), FIELD(User.FirstName).Required().ReportAs("firstName"),
         FIELD(User.LastName).Required().ReportAs("lastName"), FIELD(User.Country).Required().ReportAs("country"),
         FIELD(User.TimeZone).Required().ReportAs("timeZone"),
         FIELD(User.PreferredLanguage).Required().ReportAs("preferredLanguage"),
         FIELD(User.SessionTimeOut).Required().ReportAs("sessionTimeOut"));
};

struct UpdateUserNotificationsRequest {
  std::string IdentityID;
  UserNotifications Notifications;

  FIELDS(FIELD(IdentityID).Required().ReportAs("uiIdentity"));
};

struct UpdateUserAuthGrantsRequest {
  std::string IdentityID;
  std::vector<AuthGrantRequest> AuthGrants;

  FIELDS(FIELD(IdentityID).Required().ReportAs("uiIdentity"), FIELD(AuthGrants).Required().ReportAs("authGrants"));
};

struct RemoveUserRequest {
  std::string IdentityID;

  FIELDS(FIELD(IdentityID).Required().ReportAs("uiIdentity"));
};

// "enable", "disable" or "reset".
using TFAActionType = std::string;

struct UpdateTFARequest {
  std::string IdentityID;
  TFAActionType Action;

  FIELDS(FIELD(IdentityID).Required(),
         FIELD(Action).Required().OneOf({"enable", "disable", "reset"}).ListChoices(Choices::kOr));
};

// The three that name only the user.
struct UserIdentityRequest {
  std::string IdentityID;

  FIELDS(FIELD(IdentityID).Required());
};

struct LockUserRequest : UserIdentityRequest {};
struct UnlockUserRequest : UserIdentityRequest {};

struct ResetUserPasswordRequest {
  std::string IdentityID;
  bool SendEmail = false;

  FIELDS(FIELD(IdentityID).Required());
};

struct ResetUserPasswordResponse {
  std::string NewPassword;

  FIELDS(FIELD(NewPassword, "newPassword").Secret());
};

struct SetUserPasswordRequest {
  std::string IdentityID;
  std::string NewPassword;

  FIELDS(FIELD(IdentityID).Required(), FIELD(NewPassword, "newPassword").Required().Secret());
};

struct ListBlockedPropertiesRequest {
  std::string IdentityID;
  int64_t GroupID = 0;

  FIELDS(FIELD(IdentityID).Required(), FIELD(GroupID).Required());
};

struct UpdateBlockedPropertiesRequest {
  std::string IdentityID;
  int64_t GroupID = 0;
  std::vector<int64_t> Properties;

  FIELDS(FIELD(IdentityID).Required(), FIELD(GroupID).Required());
};

}  // namespace orbisk::iam
