// orbisk_iam_group: one group of the account's tree, under its parent. The ID is the group's, in decimal.
#include "apiclient/iam/group.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/iam/product.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;

Block Schema() {
  return {
      {"parent_group_id", Int().Required().Description("Unique identifier for the parent group")},
      {"name", String().Required().Description("Human readable name for a group")},
      {"sub_groups", SetOf(Int()).Computed().Description("Subgroups IDs")},
  };
}

Status resourceIAMGroupRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const int64_t id = TRY(ParseInt(d.Id()));
  const iam::Group group = TRY(Client(meta).GetGroup(ctx, {.GroupID = id}));
  std::vector<int64_t> sub_groups;
  for (const iam::Group& sub_group : group.SubGroups) sub_groups.push_back(sub_group.GroupID);
  return SetAttrs(d, {{"parent_group_id", group.ParentGroupID}, {"name", group.GroupName}, {"sub_groups", sub_groups}});
}

Status resourceIAMGroupCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating group");
  const int64_t parent = TRY(GetIntValue("parent_group_id", d));
  const std::string name = TRY(GetStringValue("name", d));
  const iam::Group group = TRY(Client(meta).CreateGroup(ctx, {.GroupID = parent, .GroupName = name}));
  d.SetId(std::to_string(group.GroupID));
  return resourceIAMGroupRead(ctx, d, meta);
}

// The rename comes first, and a failed one means no move.
Status resourceIAMGroupUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const int64_t id = TRY(ParseInt(d.Id()));
  const int64_t parent = TRY(GetIntValue("parent_group_id", d));
  if (d.HasChange("name")) {
    const std::string name = TRY(GetStringValue("name", d));
    TRY(Client(meta).UpdateGroupName(ctx, {.GroupID = id, .GroupName = name}));
  }
  if (d.HasChange("parent_group_id")) {
    TRY(Client(meta).MoveGroup(ctx, {.SourceGroupID = id, .DestinationGroupID = parent}));
  }
  return resourceIAMGroupRead(ctx, d, meta);
}

Status resourceIAMGroupDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  const int64_t id = TRY(ParseInt(d.Id()));
  TRY(Client(meta).RemoveGroup(ctx, {id}));
  d.SetId("");
  return {};
}

Resource resourceIAMGroup() {
  return {
      .schema = Schema(),
      .create = resourceIAMGroupCreate,
      .read = resourceIAMGroupRead,
      .update = resourceIAMGroupUpdate,
      .remove = resourceIAMGroupDelete,
      .import = ImportStatePassthrough,
      .description = "Manage a group in your account",
      .log = {kLogTag, "resourceIAMGroup"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewGroupResource() { return plugin::Build(resourceIAMGroup); }

}  // namespace orbisk::iam_provider
