// orbisk_iam_groups: the account's group tree, fifty levels deep at most. A deeper tree cannot be written, for the
// blocks of the fiftieth level hold no sub-groups.
#include "apiclient/iam/group.h"
#include "providers/iam/product.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;

constexpr int kDepth = 50;

// Each level is built once and holds the next.
Attribute nestedGroupsSchema(int depth) {
  Block block = {
      {"name", String().Computed().Description("The group's name")},
      {"group_id", String().Computed().Description("A unique identifier for each group")},
      {"parent_group_id", String().Computed().Description("Identifies the parent group to which a group belongs")},
      {"time_created",
       String().Computed().Description("ISO 8601 timestamp indicating when the group was originally created")},
      {"time_modified",
       String().Computed().Description("ISO 8601 timestamp indicating when the group was last updated")},
      {"modified_by", String().Computed().Description("The username or email of the last person to edit the group")},
      {"created_by", String().Computed().Description("The user name or email of the person who created the group")},
  };
  if (depth > 1) {
    block = block.With(
        {{"sub_groups", nestedGroupsSchema(depth - 1).Description("The group's direct sub-groups, one level deeper")}});
  }
  // A list, not a set: Terraform's work on nested sets doubles with each level, so that a tree of fifteen levels
  // already takes it seconds. The groups keep the platform's order either way, and no group comes twice.
  return ListOf(block).Computed().AsAttribute();
}

// Terraform's schema shows the members' types and none of their descriptions, so this one tells of the nesting too.
Attribute GroupsAttribute() {
  return nestedGroupsSchema(kDepth).Description(
      "The groups at the top of the account's group tree. Each holds its direct sub-groups in `sub_groups`, to 50 "
      "levels in all; `group_id` and `parent_group_id` are decimal texts, such as \"123\"");
}

// To whatever depth the platform gives. A group without sub-groups has an empty list of them, where its level has one.
tf::Value groupToState(const iam::Group& group, int level) {
  std::vector<tf::Value::Member> members = {
      {"name", group.GroupName},
      {"group_id", std::to_string(group.GroupID)},
      {"parent_group_id", std::to_string(group.ParentGroupID)},
      {"time_created", group.CreatedDate},
      {"time_modified", group.ModifiedDate},
      {"modified_by", group.ModifiedBy},
      {"created_by", group.CreatedBy},
  };
  if (!group.SubGroups.empty() || level < kDepth) {
    std::vector<tf::Value> sub_groups;
    sub_groups.reserve(group.SubGroups.size());
    for (const iam::Group& sub_group : group.SubGroups) sub_groups.push_back(groupToState(sub_group, level + 1));
    members.emplace_back("sub_groups", tf::Value::List(std::move(sub_groups)));
  }
  return tf::Value::Object(std::move(members));
}

Status dataIAMGroupsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching groups");
  const auto groups = Client(meta).ListGroups(ctx, {});
  if (!groups.ok()) {
    ctx.Log().With("error", groups.error()).Error("Could not get groups");
    return groups.error();
  }
  std::vector<tf::Value> blocks;
  blocks.reserve(groups->size());
  for (const iam::Group& group : *groups) blocks.push_back(groupToState(group, 1));
  if (const Status set = d.Set("groups", tf::Value::List(std::move(blocks))); !set.ok()) {
    ctx.Log().With("error", set.error()).Error("Could not set groups in state");
    return set;
  }
  d.SetId("orbisk_iam_groups");
  return {};
}

DataSource dataSourceIAMGroups() {
  return {
      .schema = {{"groups", GroupsAttribute()}},
      .read = dataIAMGroupsRead,
      .description = R"(List all groups in which you have a scope of "admin" for the current account and contract)",
      .log = {kLogTag, "dataIAMGroups"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewGroupsDataSource() { return plugin::Build(dataSourceIAMGroups); }

}  // namespace orbisk::iam_provider
