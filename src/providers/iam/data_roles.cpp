// orbisk_iam_roles and orbisk_iam_grantable_roles: the account's roles, and those that a role may grant.
#include "apiclient/iam/role.h"
#include "providers/iam/product.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;
using iam::Role;
using iam::RoleGrantedRole;

// Both data sources here fetch a list of role records and store it as one computed attribute. The
// blocks in the schemas bind each attribute to a record's member or to a function such as RoleId,
// so the reads hand over whole records and name no fields. Each read fetches, writes the list and
// sets a fixed ID, in that order, and a failure is logged and returned before the ID is set.
tf::Value RoleId(const Role& role) { return std::to_string(role.RoleID); }

// The role_id attribute is a string while the record's RoleID is a number, so it is bound to the
// function RoleId: 12345 is stored as "12345". The other attributes bind straight to members.
Block RoleBlock() {
  return {
      {"role_id", String().Computed().Description("A unique identifier for each role").Field(RoleId)},
      {"name", String().Computed().Description("The role's name").Field(&Role::RoleName)},
      {"description", String().Computed().Description("The role's description").Field(&Role::RoleDescription)},
      {"type",
       String().Computed().Description("Whether the role is a standard role or a custom role").Field(&Role::Type)},
      {"time_created", String()
                           .Computed()
                           .Description("ISO 8601 timestamp indicating when the role was originally created")
                           .Field(&Role::CreatedDate)},
      {"time_modified", String()
                            .Computed()
                            .Description("ISO 8601 timestamp indicating when the role was last updated")
                            .Field(&Role::ModifiedDate)},
      {"modified_by", String()
                          .Computed()
                          .Description("The username or email of the last person to edit the role")
                          .Field(&Role::ModifiedBy)},
      {"created_by", String()
                         .Computed()
                         .Description("The user name or email of the person who created the role")
                         .Field(&Role::CreatedBy)},
  };
}

Status dataIAMRolesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching roles");
  // The empty braces leave the request at its defaults; the schema has no inputs that could fill
  // it.
  const auto roles = Client(meta).ListRoles(ctx, {});
  if (!roles.ok()) {
    ctx.Log().With("error", roles.error()).Error("Could not get roles");
    return roles.error();
  }
  // The key has to match the attribute name in dataSourceIAMRoles, whose block holds the bindings
  // for these records.
  if (const Status set = d.SetRecords("roles", *roles); !set.ok()) {
    ctx.Log().With("error", set.error()).Error("Could not set roles in state");
    return set;
  }
  // A constant is enough, as no input tells one read of this data source from another.
  d.SetId("orbisk_iam_roles");
  return {};
}

// As a set, the roles compare without regard to the order in which the platform returns them. The
// grantable roles are a list, where a changed order counts as a change.
DataSource dataSourceIAMRoles() {
  return {
      .schema = {{"roles",
                  SetOf(RoleBlock())
                      .Computed()
                      .Description(
                          "The account's roles, standard and custom; `role_id` is a decimal text, such as \"12345\"")}},
      .read = dataIAMRolesRead,
      .description = "Get roles for the current account and contract",
      .log = {kLogTag, "dataIAMRoles"},
  };
}

Status dataIAMGrantableRolesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching grantable roles");
  // These records are of type RoleGrantedRole and not Role, hence the separate block in
  // dataSourceIAMGrantableRoles.
  const auto roles = Client(meta).ListGrantableRoles(ctx);
  if (!roles.ok()) {
    ctx.Log().With("error", roles.error()).Error("could not get grantable roles");
    return roles.error();
  }
  if (const Status set = d.SetRecords("grantable_roles", *roles); !set.ok()) {
    ctx.Log().With("error", set.error()).Error("could not set grantable roles");
    return set;
  }
  d.SetId("orbisk_iam_grantable_roles");
  return {};
}

DataSource dataSourceIAMGrantableRoles() {
  // The ID stays a number here, unlike role_id above, and so has the element type of granted_roles
  // in orbisk_iam_role. Changing it to text would change the type that configurations see.
  const Block granted = {
      {"granted_role_id", Int().Computed().Description("Granted role ID").Field(&RoleGrantedRole::RoleID)},
      {"name", String().Computed().Description("Granted role name").Field(&RoleGrantedRole::RoleName)},
      {"description", String().Computed().Description("Granted role description").Field(&RoleGrantedRole::Description)},
  };
  return {
      .schema = {{"grantable_roles", ListOf(granted).Computed().Description("List of grantable roles")}},
      .read = dataIAMGrantableRolesRead,
      // INTENDED: the roles data source's description.
      .description = "Get roles for the current account and contract",
      .log = {kLogTag, "dataIAMGrantableRoles"},
  };
}

}  // namespace

// Build receives the defining function itself and not a finished DataSource. The definitions are
// local to this file, so these two functions are the way to reach them from outside.
std::unique_ptr<const tf::DataSourceType> NewRolesDataSource() { return plugin::Build(dataSourceIAMRoles); }

std::unique_ptr<const tf::DataSourceType> NewGrantableRolesDataSource() {
  return plugin::Build(dataSourceIAMGrantableRoles);
}

}  // namespace orbisk::iam_provider
