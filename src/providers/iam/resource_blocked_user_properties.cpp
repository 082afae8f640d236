// orbisk_iam_blocked_user_properties: the properties blocked for a user within a group. The platform can list and
// replace such a list but not delete it, so a create replaces an empty list, and a delete only forgets. The ID is
// "identityID:groupID".
#include "apiclient/iam/user.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "providers/iam/product.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;

using Place = iam::ListBlockedPropertiesRequest;
using Blocked = iam::UpdateBlockedPropertiesRequest;

// A change of either names another list, so it replaces the resource.
Block Schema() {
  return {
      {"identity_id", String()
                          .Required()
                          .ForceNew()
                          .Field(&Place::IdentityID, {.way = Only::kToRecord, .present = true})
                          .Field(&Blocked::IdentityID, {.present = true})
                          .Description("A unique identifier for a user's profile, which corresponds to a user's "
                                       "actual profile or client ID")},
      {"group_id", Int()
                       .Required()
                       .ForceNew()
                       .Field(&Place::GroupID, {.way = Only::kToRecord, .present = true})
                       .Field(&Blocked::GroupID, {.present = true})
                       .Description("A unique identifier for a group")},
      {"blocked_properties", ListOf(Int())
                                 .Required()
                                 .MinItems(1)
                                 .Field(&Blocked::Properties, {.present = true})
                                 .Description("List of properties to block for a user")},
  };
}

// The identity is checked before the group.
template <class R>
Result<R> Wanted(const ResourceData& d) {
  TRY(AsWritten(GetStringValue("identity_id", d), "identity_id", d));
  return GetRecord<R>(d);
}

// This product words an ID of the wrong number of parts in its own way.
constexpr IDRefusal kMalformedID = "id '{}' is incorrectly formatted: should be of form '{}'";

Result<std::vector<int64_t>> Fetch(const Context& ctx, const Meta& meta, const Place& place) {
  auto found = Client(meta).ListBlockedProperties(ctx, place);
  if (!found.ok()) {
    ctx.Log().With("error", found.error()).Error("failed to fetch blocked user properties");
    return Errorf("failed to fetch blocked user properties: {}", found.error());
  }
  return found;
}

Status Replace(const Context& ctx, const ResourceData& d, const Meta& meta, std::string_view failure) {
  const Blocked request = TRY(Wanted<Blocked>(d));
  const Status updated = Client(meta).UpdateBlockedProperties(ctx, request).status();
  if (updated.ok()) return {};
  ctx.Log().With("error", updated.error()).Error("{}", failure);
  return Errorf("{}: {}", failure, updated.error());
}

Status resourceIAMBlockedUserPropertiesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading blocked user properties");
  const std::vector<std::string> parts = TRY(splitID(d.Id(), 2, "identityID:groupID", kMalformedID));
  Blocked blocked{.IdentityID = parts[0], .GroupID = TRY(InForm(ParseInt(parts[1]), "identityID:groupID"))};
  blocked.Properties = TRY(Fetch(ctx, meta, {blocked.IdentityID, blocked.GroupID}));
  return d.SetRecord(blocked);
}

// The list of an identity and group that already holds blocked properties is never overwritten here.
Status resourceIAMBlockedUserPropertiesCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating blocked user properties");
  const Place place = TRY(Wanted<Place>(d));
  if (!TRY(Fetch(ctx, meta, place)).empty()) {
    constexpr std::string_view kExisting =
        "there are already blocked properties on server, please import resource first";
    ctx.Log().Error("{}", kExisting);
    return Error(std::string(kExisting));
  }
  TRY(Replace(ctx, d, meta, "failed to create blocked user properties"));
  d.SetId(fmt::format("{}:{}", place.IdentityID, place.GroupID));
  return resourceIAMBlockedUserPropertiesRead(ctx, d, meta);
}

Status resourceIAMBlockedUserPropertiesUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating blocked user properties");
  TRY(Replace(ctx, d, meta, "failed to update blocked user properties"));
  return resourceIAMBlockedUserPropertiesRead(ctx, d, meta);
}

Status resourceIAMBlockedUserPropertiesDelete(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Deleting blocked user properties");
  d.Warn("IAM API does not support deletion of blocked properties - resource will only be removed from state.");
  return {};
}

Status resourceIAMBlockedUserPropertiesImport(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Importing blocked user properties");
  if (d.Id().empty()) return Error("id cannot be empty");
  return {};
}

// What the write will refuse; the create's look-up checks the same of the identity and the group.
Status warnOfRefusedValues(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfRefusedRecord<Blocked>(d);
  return {};
}

Resource resourceIAMBlockedUserProperties() {
  return {
      .schema = Schema(),
      .create = resourceIAMBlockedUserPropertiesCreate,
      .read = resourceIAMBlockedUserPropertiesRead,
      .update = resourceIAMBlockedUserPropertiesUpdate,
      .remove = resourceIAMBlockedUserPropertiesDelete,
      .import = resourceIAMBlockedUserPropertiesImport,
      .customize_diff = warnOfRefusedValues,
      .description =
          "Manage the properties blocked for one user within one group. The platform cannot delete such "
          "a list: a destroy leaves it as it is and only removes it from the state.",
      .log = {kLogTag, "resourceIAMBlockedUserProperties"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewBlockedUserPropertiesResource() {
  return plugin::Build(resourceIAMBlockedUserProperties);
}

}  // namespace orbisk::iam_provider
