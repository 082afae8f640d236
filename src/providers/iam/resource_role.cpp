// orbisk_iam_role: a role and the roles that it grants, which compare without regard to their order. The ID is the
// role's, in decimal.
#include <algorithm>

#include "apiclient/iam/role.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "providers/iam/product.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;

// The same IDs, as many times each, in any order. Lists of another length change only where the key itself does.
bool suppressDiffInGrantedRoles(const Difference& difference) {
  std::vector<int64_t> before = difference.data.GetChange("granted_roles").old_value.Ints();
  std::vector<int64_t> after = difference.data.GetChange("granted_roles").new_value.Ints();
  if (before.size() != after.size()) return difference.old_text == difference.new_text;
  std::ranges::sort(before);
  std::ranges::sort(after);
  return before == after;
}

tf::Value GrantedRoleIDs(const iam::Role& role) {
  std::vector<tf::Value> ids;
  for (const iam::RoleGrantedRole& granted : role.GrantedRoles) ids.emplace_back(granted.RoleID);
  return tf::Value::List(std::move(ids));
}

// The create and every update send the name, the description and the granted roles, whatever changed.
constexpr auto kEveryUpdate = Attribute::BlankRefusedBy::kEveryUpdate;

// The platform gives each role its type and keeps it: a configured one is never sent.
constexpr char kTypeKept[] =
    "The platform gives each role its type, and no request sends it: a configured value other than the platform's "
    "leaves the platform's as it is, and every plan plans that change again, with a warning.";

Block Schema() {
  return {
      {"name", String()
                   .Required()
                   .Field(&iam::Role::RoleName, Only::kToState)
                   .RefusesBlank(kEveryUpdate)
                   .Field(&iam::RoleRequest::Name, {.way = Only::kToRecord, .present = true})
                   .Field(&iam::CreateRoleRequest::Name, Only::kToRecord)
                   .Description("The name you supply for a role")},
      {"description", String()
                          .Required()
                          .Field(&iam::Role::RoleDescription, Only::kToState)
                          .RefusesBlank(kEveryUpdate)
                          .Field(&iam::RoleRequest::Description, {.way = Only::kToRecord, .present = true})
                          .Field(&iam::CreateRoleRequest::Description, Only::kToRecord)
                          .Description("The description for a role")},
      {"granted_roles", ListOf(Int())
                            .Required()
                            .Suppress(suppressDiffInGrantedRoles)
                            .RefusesBlank(kEveryUpdate)  // Read as none given when empty.
                            .Field(GrantedRoleIDs)
                            .Description("The list of existing unique identifiers for the granted roles")},
      {"type", String()
                   .Optional()
                   .Computed()
                   .PageNote(kTypeKept)
                   .Field(&iam::Role::Type, Only::kToState)
                   .Description("The role type which indicates whether it's a standard role provided by Orbisk or a "
                                "custom role for the account")},
  };
}

Result<int64_t> RoleID(const ResourceData& d) {
  auto id = ParseInt(d.Id());
  if (!id.ok()) return MalformedID(Errorf("{}: {}", ErrInvalidType, id.error().Text()), "roleID");
  return *id;
}

// The granted roles are IDs in the configuration and records in the request.
Result<iam::RoleRequest> Configured(const ResourceData& d) {
  TRY(AsWritten(GetStringValue("name", d), "name", d));  // Checked before the description.
  iam::RoleRequest role = TRY(GetRecord<iam::RoleRequest>(d));
  const tf::Value granted = TRY(AsWritten(GetListValue("granted_roles", d), "granted_roles", d));
  for (const int64_t id : granted.Ints()) role.GrantedRoles.push_back({id});
  return role;
}

Status resourceIAMRoleRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Role");
  const int64_t id = TRY(RoleID(d));
  return d.SetRecord(TRY(Client(meta).GetRole(ctx, {.ID = id, .GrantedRoles = true})));
}

Status resourceIAMRoleCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating Role");
  const iam::RoleRequest role = TRY(Configured(d));
  const iam::Role created = TRY(Client(meta).CreateRole(ctx, {role.Name, role.Description, role.GrantedRoles}));
  d.SetId(std::to_string(created.RoleID));
  return resourceIAMRoleRead(ctx, d, meta);
}

// Every configured value is sent, whichever changed. Whatever becomes of the update, the state is read afresh, so
// that it shows the role as the platform holds it.
Status resourceIAMRoleUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating Role");
  const int64_t id = TRY(RoleID(d));
  const iam::RoleRequest role = TRY(Configured(d));
  const Status updated = Client(meta).UpdateRole(ctx, {.ID = id, .Request = role}).status();
  const Status read = resourceIAMRoleRead(ctx, d, meta);
  if (updated.ok()) return read;
  if (!read.ok()) d.Report(read.error());
  return updated;
}

Status resourceIAMRoleDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting Role");
  const int64_t id = TRY(RoleID(d));
  return Client(meta).DeleteRole(ctx, {id});
}

// A configured type other than the platform's: the update sends none of it, and the next read stores the platform's
// again. A value not yet known is told of by the plan that Terraform makes again at apply.
Status warnOfTypeKept(const Context&, ResourceDiff& d, const Meta&) {
  if (MakesObject(d) || !d.IsKnown("type") || d.GetRawConfig()["type"].IsNull() || !d.HasChange("type")) return {};
  const std::string held = d.GetChange("type").old_value.String();
  d.Warn(fmt::format("The platform keeps its own type for a role: {}", Quote(held)),
         fmt::format("No request sends `type`: the apply leaves the platform's type as it is, and the next read stores "
                     "it again, so every plan plans this change again. Set `type` to {}, as the platform holds it, or "
                     "leave it out.",
                     Quote(held)),
         "type");
  return {};
}

Resource resourceIAMRole() {
  return {
      .schema = Schema(),
      .create = resourceIAMRoleCreate,
      .read = resourceIAMRoleRead,
      .update = resourceIAMRoleUpdate,
      .remove = resourceIAMRoleDelete,
      .import = ImportStatePassthrough,
      .customize_diff = warnOfTypeKept,
      .description = "Manage a role in your account, with the roles that it grants",
      .log = {kLogTag, "resourceIAMRole"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewRoleResource() { return plugin::Build(resourceIAMRole); }

}  // namespace orbisk::iam_provider
