// orbisk_iam_group: one group of the account's tree, under its parent. The ID is the group's, in decimal.
#include "apiclient/iam/group.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "providers/iam/product.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;
using iam::Group;
using Move = iam::MoveGroupRequest;
// For a create, the parent and the name; for a rename, the group is given by its ID.
using Naming = iam::GroupRequest;

tf::Value SubGroupIDs(const Group& group) {
  std::vector<tf::Value> ids;
  for (const Group& sub_group : group.SubGroups) ids.emplace_back(sub_group.GroupID);
  return tf::Value::Set(std::move(ids));
}

Block Schema() {
  return {
      {"parent_group_id", Int()
                              .Required()
                              .Field(&Group::ParentGroupID, Only::kToState)
                              .Field(&Naming::GroupID, {.way = Only::kToRecord, .present = true})
                              .Field(&Move::DestinationGroupID, {.way = Only::kToRecord, .present = true})
                              .Description("Unique identifier for the parent group")},
      {"name", String()
                   .Required()
                   .Field(&Group::GroupName, Only::kToState)
                   .Field(&Naming::GroupName, {.way = Only::kToRecord, .present = true})
                   .Description("Human readable name for a group")},
      {"sub_groups", SetOf(Int()).Computed().Field(SubGroupIDs).Description("Subgroups IDs")},
  };
}

Status resourceIAMGroupRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const int64_t id = TRY(InForm(ParseInt(d.Id()), "groupID"));
  return d.SetRecord(TRY(Client(meta).GetGroup(ctx, {.GroupID = id})));
}

Status resourceIAMGroupCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating group");
  TRY(GetRecord<Move>(d));  // The parent is checked before the name.
  const Group group = TRY(Client(meta).CreateGroup(ctx, TRY(GetRecord<Naming>(d))));
  d.SetId(std::to_string(group.GroupID));
  return resourceIAMGroupRead(ctx, d, meta);
}

// The rename comes first, and a failed one means no move.
Status resourceIAMGroupUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const int64_t id = TRY(InForm(ParseInt(d.Id()), "groupID"));
  Move move = TRY(GetRecord<Move>(d));
  move.SourceGroupID = id;
  if (d.HasChange("name")) {
    Naming rename = TRY(GetRecord<Naming>(d));
    rename.GroupID = id;
    TRY(Client(meta).UpdateGroupName(ctx, rename));
  }
  if (d.HasChange("parent_group_id")) TRY(Client(meta).MoveGroup(ctx, move));
  return resourceIAMGroupRead(ctx, d, meta);
}

Status resourceIAMGroupDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  const int64_t id = TRY(InForm(ParseInt(d.Id()), "groupID"));
  TRY(Client(meta).RemoveGroup(ctx, {id}));
  d.SetId("");
  return {};
}

// The create's request, or the rename's and the move's, will refuse a parent of 0 and an empty name.
Status warnOfRefusedValues(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfRefusedRecord<Naming>(d);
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
      .customize_diff = warnOfRefusedValues,
      .description = "Manage a group in your account",
      .log = {kLogTag, "resourceIAMGroup"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewGroupResource() { return plugin::Build(resourceIAMGroup); }

}  // namespace orbisk::iam_provider
