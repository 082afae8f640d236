// orbisk_iam_user. The ID is the user's identity ID. A read stores what the platform gives, as it gives it; the field
// rules (user_rules.h) keep its letter case, phone layout and grant order from planning a change.
#include <algorithm>
#include <span>
#include <type_traits>

#include "apiclient/iam/user.h"
#include "core/getters.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "providers/iam/product.h"
#include "providers/iam/user_advice.h"
#include "providers/iam/user_rules.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;
using iam::AuthGrantRequest;
using iam::User;
using iam::UserBasicInfo;

using Info = UserBasicInfo;

tf::Value SessionTimeout(const User& user) { return user.Info.SessionTimeOut.value_or(0); }

// What the client's checks of a new user's profile and of an update of one take of the member, in their words: the
// apply's, where both ask the same.
template <class T>
std::string ProfileTaken(T Info::* member) {
  std::string created = TakenBy(&iam::CreateUserRequest::Info, member);
  if (created == TakenBy(&iam::UpdateUserInfoRequest::User, member)) return created;
  return TakenBy(&iam::CreateUserRequest::Info, member, "create") + " " +
         TakenBy(&iam::UpdateUserInfoRequest::User, member, "update of the user's profile");
}

// What an update of the profile alone takes of the member. Left out, the value is the one that the platform holds,
// which the update sends back.
template <class T>
std::string UpdateTaken(T Info::* member) {
  return TakenBy(&iam::UpdateUserInfoRequest::User, member, "update of the user's profile") +
         " Left out, it is the platform's.";
}

Block Schema() {
  return {
      {"first_name", String()
                         .Required()
                         .PageNote(ProfileTaken(&Info::FirstName))
                         .Description("The user's first name")
                         .Field(&Info::FirstName)},
      {"last_name", String()
                        .Required()
                        .PageNote(ProfileTaken(&Info::LastName))
                        .Description("The user's surname")
                        .Field(&Info::LastName)},
      {"email", String()
                    .Required()
                    .StateFunc(stateEmail)
                    .Suppress(suppressEmail)
                    .PageNote(TakenBy(&iam::CreateUserRequest::Info, &Info::Email, "create") +
                              " It is not changed in place: the plan warns of another address, and the apply refuses "
                              "it before it sends anything.")
                    .Description("The user's email address")
                    .Field(&Info::Email)},
      {"country", String()
                      .Required()
                      .PageNote(ProfileTaken(&Info::Country))
                      .Description("As part of the user's location, the value can be any that are available from the "
                                   "view-supported-countries operation")
                      .Field(&Info::Country)},
      {"phone", String()
                    .Optional()
                    .Validate(validatePhone)
                    .StateFunc(statePhone)
                    .Suppress(suppressPhone)
                    .Description("The user's main phone number")
                    .Field(&Info::Phone)},
      {"enable_tfa", Bool()
                         .Required()
                         .Description("Indicates whether two-factor authentication is allowed")
                         .Field(&Info::TFAEnabled)},
      {"auth_grants_json", String()
                               .Required()
                               .Validate(validateAuthGrantsJS)
                               .StateFunc(stateAuthGrantsJS)
                               .Suppress(suppressAuthGrantsJS)
                               .Description("A user's per-group role assignments, in JSON form")},
      {"contact_type", String()
                           .Optional()
                           .Computed()
                           .Description("To help characterize the user, the value can be any that are available from "
                                        "the view-contact-types operation")
                           .Field(&Info::ContactType)},
      {"job_title", String().Optional().Description("The user's position at your company").Field(&Info::JobTitle)},
      {"time_zone", String()
                        .Optional()
                        .Computed()
                        .PageNote(UpdateTaken(&Info::TimeZone))
                        .Description("The user's time zone. The value can be any that are available from the "
                                     "view-time-zones operation")
                        .Field(&Info::TimeZone)},
      {"secondary_email", String()
                              .Optional()
                              .StateFunc(stateEmail)
                              .Suppress(suppressEmail)
                              .Description("The user's secondary email address")
                              .Field(&Info::SecondaryEmail)},
      {"mobile_phone", String()
                           .Optional()
                           .Validate(validatePhone)
                           .StateFunc(statePhone)
                           .Suppress(suppressPhone)
                           .Description("The user's mobile phone number")
                           .Field(&Info::MobilePhone)},
      {"address", String().Optional().Computed().Description("The user's street address").Field(&Info::Address)},
      {"city", String().Optional().Description("The user's city").Field(&Info::City)},
      {"state", String().Optional().Description("The user's state").Field(&Info::State)},
      {"zip_code", String().Optional().Description("The user's five-digit ZIP code").Field(&Info::ZipCode)},
      {"preferred_language",
       String()
           .Optional()
           .Computed()
           .PageNote(UpdateTaken(&Info::PreferredLanguage))
           .Description("The value can be any that are available from the view-languages operation")
           .Field(&Info::PreferredLanguage)},
      {"session_timeout", Int()
                              .Optional()
                              .Computed()
                              .PageNote(UpdateTaken(&Info::SessionTimeOut))
                              .Description("The number of seconds it takes for the user's Helmspire session to time "
                                           "out if there hasn't been any activity")
                              .Field(&Info::SessionTimeOut, Only::kToRecord)
                              .Field(SessionTimeout)},
      {"user_name",
       String().Computed().Description("A user's `loginId`. Typically, a user's email address").Field(&Info::UserName)},
      {"last_login", String()
                         .Computed()
                         .Description("ISO 8601 timestamp indicating when the user last logged in")
                         .Field(&User::LastLoginDate)},
      {"password_expired_after",
       String().Computed().Description("The date a user's password expires").Field(&User::PasswordExpiryDate)},
      {"tfa_configured", Bool()
                             .Computed()
                             .Description("Indicates whether two-factor authentication is configured")
                             .Field(&User::TFAConfigured)},
      {"email_update_pending",
       Bool().Computed().Description("Indicates whether email update is pending").Field(&User::EmailUpdatePending)},
      {"lock", Bool()
                   .Optional()
                   .Default(false)
                   .Description("Flag to block a user account")
                   .Field(&User::IsLocked, Only::kToState)},
  };
}

Status resourceIAMUserRead(const Context& ctx, ResourceData& d, const Meta& meta);

// A changed attribute with a state function reads as configured, so its normal form is made here. The others are as
// planned, which is as stored.
UserBasicInfo BasicInfo(const ResourceData& d) {
  UserBasicInfo info = d.Record<UserBasicInfo>();
  const auto normalise = [&](std::string_view key, std::string& value, std::string (*state)(std::string_view)) {
    if (d.HasChange(key)) value = state(value);
  };
  normalise("email", info.Email, stateEmail);
  normalise("secondary_email", info.SecondaryEmail, stateEmail);
  normalise("phone", info.Phone, statePhone);
  normalise("mobile_phone", info.MobilePhone, statePhone);
  if (info.SessionTimeOut == 0) info.SessionTimeOut.reset();
  return info;
}

Result<std::vector<AuthGrantRequest>> AuthGrants(const Context& ctx, const ResourceData& d) {
  auto grants = DecodeAuthGrants(d.String("auth_grants_json"));
  if (!grants.ok()) {
    ctx.Log().With("error", grants.error()).Error("auth_grants is not valid");
    return Errorf("auth_grants is not valid: {}", grants.error());
  }
  return std::move(*grants).value_or(std::vector<AuthGrantRequest>());
}

// The attributes of the profile's fields that the client checks in a new user or in an update of the profile, each
// with the findings of its field in that request.
struct Checked {
  std::string_view attribute;
  const FieldErrors& (*found)(const FieldErrors& findings);
};
template <auto kHolder, auto kField>
const FieldErrors& Of(const FieldErrors& findings) {
  return FindingsOf(findings, kHolder, kField);
}
template <auto kField>
constexpr auto kCreate = Of<&iam::CreateUserRequest::Info, kField>;
template <auto kField>
constexpr auto kUpdate = Of<&iam::UpdateUserInfoRequest::User, kField>;
constexpr Checked kCreateChecks[] = {{"email", kCreate<&Info::Email>},
                                     {"first_name", kCreate<&Info::FirstName>},
                                     {"last_name", kCreate<&Info::LastName>},
                                     {"country", kCreate<&Info::Country>}};
constexpr Checked kUpdateChecks[] = {{"first_name", kUpdate<&Info::FirstName>},
                                     {"last_name", kUpdate<&Info::LastName>},
                                     {"country", kUpdate<&Info::Country>},
                                     {"time_zone", kUpdate<&Info::TimeZone>},
                                     {"preferred_language", kUpdate<&Info::PreferredLanguage>},
                                     {"session_timeout", kUpdate<&Info::SessionTimeOut>}};

// Each finding of the client's checks of the profile in the request that the create (`create`) or the update sends, at
// its attribute, where the attribute's value is known.
std::vector<std::pair<std::string, std::string>> ProfileFindings(const ResourceView& d, const FieldErrors& findings,
                                                                 bool create) {
  std::vector<std::pair<std::string, std::string>> at;
  for (const auto& [attribute, found] : create ? std::span<const Checked>(kCreateChecks) : kUpdateChecks) {
    if (const FieldErrors& finding = found(findings); !finding.empty() && d.IsKnown(attribute)) {
      at.emplace_back(attribute, finding.message);
    }
  }
  return at;
}

Error Advised(const Context& ctx, std::string_view what, const Error& error) {
  ctx.Log().With("error", error).Error("{}", what);
  return Errorf("{}: {}\n{}", what, error, resourceIAMUserErrorAdvice(error));
}

// The refusal of the create's or the update's profile, advised, and where the client's checks refused it before
// sending it, at the attributes of what they found.
template <class Request>
Error ProfileRefused(const Context& ctx, const ResourceView& d, std::string_view what, const Error& error) {
  const Error advised = Advised(ctx, what, error);
  const auto* refused = error.As<RefusedFields>();
  if (!refused || *refused->record != typeid(Request)) return advised;
  return RefusalNaming(advised, ProfileFindings(d, refused->findings, std::is_same_v<Request, iam::CreateUserRequest>));
}

Status SetLock(const Context& ctx, const Meta& meta, const std::string& id, bool lock) {
  if (lock) return Client(meta).LockUser(ctx, {{id}});
  return Client(meta).UnlockUser(ctx, {{id}});
}

Status resourceIAMUserCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating User");
  iam::CreateUserRequest request{.Info = BasicInfo(d), .AuthGrants = TRY(AuthGrants(ctx, d)), .SendEmail = true};
  const auto created = Client(meta).CreateUser(ctx, request);
  if (!created.ok()) return ProfileRefused<iam::CreateUserRequest>(ctx, d, "failed to create user", created.error());
  // Before the lock, which may fail: the user exists now, and Terraform taints it if the rest fails.
  d.SetId(created->IdentityID);
  if (TRY(GetBoolValue("lock", d))) TRY(SetLock(ctx, meta, d.Id(), true));
  return resourceIAMUserRead(ctx, d, meta);
}

// The platform's grants in canonical form, without the names that it adds; none give the empty text.
Result<std::string> GrantsText(const Context& ctx, const User& user) {
  if (user.AuthGrants.empty()) return std::string();
  const auto encoded = Encode(user.AuthGrants);
  if (!encoded.ok()) {
    ctx.Log().With("error", encoded.error()).Error("could not marshal AuthGrants");
    return Errorf("could not marshal AuthGrants: {}", encoded.error());
  }
  return stateAuthGrantsJS(*encoded);
}

Status SetUser(ResourceData& d, const User& user, const std::string& grants) {
  TRY(d.SetRecord(user.Info));
  TRY(d.SetRecord(user));
  return d.Set("auth_grants_json", grants);
}

// As the platform gives the user: no state function runs on what it stores.
Status resourceIAMUserRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading User");
  const auto found = Client(meta).GetUser(ctx, {.IdentityID = d.Id(), .AuthGrants = true});
  if (!found.ok()) {
    ctx.Log().With("error", found.error()).Error("failed to fetch user");
    return Errorf("failed to fetch user: {}", found.error());
  }
  const Status saved = SetUser(d, *found, TRY(GrantsText(ctx, *found)));
  if (!saved.ok()) {
    ctx.Log().With("error", saved.error()).Error("could not save attributes to state");
    return Errorf("could not save attributes to state: {}", saved.error());
  }
  return {};
}

Status UpdateProfile(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto updated = Client(meta).UpdateUserInfo(ctx, {d.Id(), BasicInfo(d)});
  if (!updated.ok())
    return ProfileRefused<iam::UpdateUserInfoRequest>(ctx, d, "failed to update user", updated.error());
  return {};
}

Status UpdateGrants(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto grants = TRY(AuthGrants(ctx, d));
  const auto updated = Client(meta).UpdateUserAuthGrants(ctx, {d.Id(), grants});
  if (!updated.ok()) {
    ctx.Log().With("error", updated.error()).Error("failed to update user AuthGrants");
    return Errorf("failed to update user AuthGrants: {}", updated.error());
  }
  return {};
}

// An address does not change in place: the plan warns of a change of it, other than in letter case, and the
// update refuses it before any request, in the same words.
constexpr char kEmailKept[] = "cannot change email address";

// Terraform removes the user before it makes the new one, unless the block says otherwise; the new user's address
// differs from this one's, so both may exist at once.
std::string EmailWayOut(const ResourceView& d) {
  return fmt::format(
      "Set `email` back to \"{}\", or replace the user with `terraform apply -replace=<its address>`, which makes a "
      "new user at the new address, with a new identity ID, who gets the invitation mail that every new user is sent. "
      "{} The new user is made from this block as it stands, so each of its values must be one that the platform "
      "takes of a new user, such as a country, state, language, contact type and session time-out from the lists that "
      "the identity data sources give. A replacement removes this user before it makes the new one, so a create that "
      "the platform refuses leaves neither; with `lifecycle {{ create_before_destroy = true }}` in this block, the new user is made first and "
      "this one is removed only once that has succeeded.",
      d.GetChange("email").old_value.String(), kReplacementWarnsToo);
}

// A failure of the profile or the grants keeps the state as it was before the update, even when the profile was
// applied: the next read brings that in. So does a failed lock or unlock, as every failed update does, so that the
// state never shows a lock that was not made and the next plan asks for it again.
Status resourceIAMUserUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating User");
  if (d.HasChange("email")) {
    d.MarkPartial();
    const Error refused(kEmailKept);
    ctx.Log().With("error", refused).Error("failed to update user");
    return Failure(fmt::format("failed to update user: {}", kEmailKept), EmailWayOut(d)).At("email");
  }
  // The e-mail address is refused above, and the user name is the platform's alone.
  const bool profile = !d.ChangedFields<UserBasicInfo>().empty();
  const bool grants = d.HasChange("auth_grants_json");
  if (profile) TRY(UpdateProfile(ctx, d, meta));
  if (grants) TRY(UpdateGrants(ctx, d, meta));
  if (d.HasChange("lock")) TRY(SetLock(ctx, meta, d.Id(), TRY(GetBoolValue("lock", d))));
  if (profile || grants) return resourceIAMUserRead(ctx, d, meta);
  return {};
}

Status resourceIAMUserDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting User");
  const Status removed = Client(meta).RemoveUser(ctx, {d.Id()});
  if (!removed.ok()) {
    ctx.Log().With("error", removed.error()).Error("could not remove user");
    return Errorf("could not remove user: {}", removed.error());
  }
  return {};
}

// Letter case alone is no change. What is not yet known is checked by the plan that Terraform makes again at apply.
Status warnOfEmailKept(const Context&, ResourceDiff& d, const Meta&) {
  if (d.Id().empty() || !d.IsKnown("email")) return {};
  const auto [before, after] = d.GetChange("email");
  if (SameEmail(before.String(), after.String())) return {};
  WarnOfRefusal(d, "email", kEmailKept, EmailWayOut(d));
  return {};
}

// What the client's checks will refuse of the profile, told at plan where the plan makes the user, or changes its
// profile, which an update then sends whole; a change that a suppressor hides sends nothing. What is not yet known is
// checked by the plan that Terraform makes again at apply.
Status warnOfRefusedProfile(const Context&, ResourceDiff& d, const Meta&) {
  const bool create = MakesObject(d);
  const auto planned = [&d](std::string_view key) { return d.PlansChange(key); };
  if (!create && std::ranges::none_of(d.ChangedFields<UserBasicInfo>(), planned)) return {};
  UserBasicInfo info = d.Record<UserBasicInfo>();
  if (info.SessionTimeOut == 0) info.SessionTimeOut.reset();  // As the create and the update send it.
  const FieldErrors findings = create ? Validate(iam::CreateUserRequest{.Info = info})
                                      : Validate(iam::UpdateUserInfoRequest{.IdentityID = d.Id(), .User = info});
  for (const auto& [attribute, message] : ProfileFindings(d, findings, create))
    WarnOfRefusedValue(d, attribute, message);
  return {};
}

Resource resourceIAMUser() {
  return {
      .schema = Schema(),
      .create = resourceIAMUserCreate,
      .read = resourceIAMUserRead,
      .update = resourceIAMUserUpdate,
      .remove = resourceIAMUserDelete,
      .import = ImportStatePassthrough,
      .customize_diff = All({warnOfEmailKept, warnOfRefusedProfile}),
      .description = "Manage a user in your account",
      .log = {kLogTag, "resourceIAMUser"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewUserResource() { return plugin::Build(resourceIAMUser); }

}  // namespace orbisk::iam_provider
