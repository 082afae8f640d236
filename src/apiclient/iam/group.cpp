#include "apiclient/iam/group.h"

namespace orbisk::iam {
namespace {

using api::Operation;
using api::Path;

api::Url GroupPath(int64_t id) { return Path("/identity-management/v2/user-admin/groups/{}", id); }

}  // namespace

Result<Group> Client::CreateGroup(const Context& ctx, const GroupRequest& request) const {
  return Call<Group>(
      ctx, Operation(ErrCreateGroup).Check(request).Post(GroupPath(request.GroupID)).Body(request).Accept({201}));
}

Result<Group> Client::GetGroup(const Context& ctx, const GetGroupRequest& request) const {
  return Call<Group>(
      ctx, Operation(ErrGetGroup).Check(request).Get(GroupPath(request.GroupID).Query("actions", request.Actions)));
}

Result<std::vector<Group>> Client::ListGroups(const Context& ctx, const ListGroupsRequest& request) const {
  return Call<std::vector<Group>>(
      ctx, Operation(ErrListGroups)
               .Get(Path("/identity-management/v2/user-admin/groups").Query("actions", request.Actions)));
}

Result<Group> Client::UpdateGroupName(const Context& ctx, const GroupRequest& request) const {
  return Call<Group>(ctx, Operation(ErrUpdateGroupName).Check(request).Put(GroupPath(request.GroupID)).Body(request));
}

// INTENDED: a refusal wraps the operation's own sentinel, and the platform's record is only told.
Status Client::MoveGroup(const Context& ctx, const MoveGroupRequest& request) const {
  const Status moved = Call(ctx, Operation(ErrMoveGroup)
                                     .Check(request)
                                     .Post(Path("/identity-management/v2/user-admin/groups/move"))
                                     .Body(request)
                                     .Accept({204})
                                     .BuildFailsAs("failed to parse url"));
  if (const Problem* problem = moved.As<Problem>()) return Errorf("{}: {}", ErrMoveGroup, problem->Text());
  return moved;
}

Status Client::RemoveGroup(const Context& ctx, const RemoveGroupRequest& request) const {
  return Call(ctx, Operation(ErrRemoveGroup).Check(request).Delete(GroupPath(request.GroupID)).Accept({204}));
}

Result<std::vector<GroupUser>> Client::ListAffectedUsers(const Context& ctx,
                                                         const ListAffectedUsersRequest& request) const {
  return Call<std::vector<GroupUser>>(
      ctx, Operation(ErrListAffectedUsers)
               .Check(request)
               .Get(Path("/identity-management/v2/user-admin/groups/move/{}/{}/affected-users", request.SourceGroupID,
                         request.DestinationGroupID)
                        .QueryIfSet("userType", request.UserType)));
}

}  // namespace orbisk::iam
