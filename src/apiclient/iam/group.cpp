/*
 * Turns each group operation into one HTTP request. A constant Op fixes the sentinel, method, path
 * and any special statuses or failure handling, and the method adds what varies per call: the
 * record to check, the path values, the query and the body. The shared Call does the rest and
 * yields either the decoded type named in its template argument or an error. The methods keep
 * nothing between calls.
 */
#include "apiclient/iam/group.h"

namespace orbisk::iam {
namespace {

using api::Op;
using api::Values;

constexpr std::string_view kGroups = "/identity-management/v2/user-admin/groups";
// The braces are filled from Values, so an Op with this path needs exactly one value from its
// method.
constexpr std::string_view kGroup = "/identity-management/v2/user-admin/groups/{}";

// Posts to the path of a single group because the ID is the parent's: a GroupID of 12 gives POST
// .../groups/12. The fields of an Op must stay in their declared order, as C++ requires of
// designated initializers.
constexpr Op kCreateGroup{.sentinel = &ErrCreateGroup, .method = "POST", .path = kGroup, .accept = {201}};
constexpr Op kGetGroup{.sentinel = &ErrGetGroup, .method = "GET", .path = kGroup};
constexpr Op kListGroups{.sentinel = &ErrListGroups, .method = "GET", .path = kGroups};
constexpr Op kUpdateGroupName{.sentinel = &ErrUpdateGroupName, .method = "PUT", .path = kGroup};
// INTENDED: a refusal wraps the operation's own sentinel, and the platform's record is only told.
constexpr Op kMoveGroup{.sentinel = &ErrMoveGroup,
                        .method = "POST",
                        .path = "/identity-management/v2/user-admin/groups/move",
                        .accept = {204},
                        .build_failure = "failed to parse url",
                        .refusal = api::Refusal::kQuoted};
constexpr Op kRemoveGroup{.sentinel = &ErrRemoveGroup, .method = "DELETE", .path = kGroup, .accept = {204}};
constexpr Op kListAffectedUsers{.sentinel = &ErrListAffectedUsers,
                                .method = "GET",
                                .path = "/identity-management/v2/user-admin/groups/move/{}/{}/affected-users"};

}  // namespace

// One record serves three uses: it is checked, its GroupID goes into the path, and it is the body,
// for which FIELDS gives only GroupName a JSON key.
Result<Group> Client::CreateGroup(const Context& ctx, const GroupRequest& request) const {
  return Call<Group>(ctx, kCreateGroup, {.checked = request, .path = Values(request.GroupID), .body = request});
}

Result<Group> Client::GetGroup(const Context& ctx, const GetGroupRequest& request) const {
  return Call<Group>(
      ctx, kGetGroup,
      {.checked = request, .path = Values(request.GroupID), .query = api::Query().Add("actions", request.Actions)});
}

// No record is passed for checking, as ListGroupsRequest declares no FIELDS.
Result<std::vector<Group>> Client::ListGroups(const Context& ctx, const ListGroupsRequest& request) const {
  return Call<std::vector<Group>>(ctx, kListGroups, {.query = api::Query().Add("actions", request.Actions)});
}

Result<Group> Client::UpdateGroupName(const Context& ctx, const GroupRequest& request) const {
  return Call<Group>(ctx, kUpdateGroupName, {.checked = request, .path = Values(request.GroupID), .body = request});
}

// Both IDs travel in the body; the path is fixed and takes no values.
Status Client::MoveGroup(const Context& ctx, const MoveGroupRequest& request) const {
  return Call(ctx, kMoveGroup, {.checked = request, .body = request});
}

Status Client::RemoveGroup(const Context& ctx, const RemoveGroupRequest& request) const {
  return Call(ctx, kRemoveGroup, {.checked = request, .path = Values(request.GroupID)});
}

Result<std::vector<GroupUser>> Client::ListAffectedUsers(const Context& ctx,
                                                         const ListAffectedUsersRequest& request) const {
  // The values fill the path from left to right, so the source must come first: moving 5 under 9
  // asks for .../move/5/9/affected-users. An empty UserType adds no query parameter.
  return Call<std::vector<GroupUser>>(ctx, kListAffectedUsers,
                                      {.checked = request,
                                       .path = Values(request.SourceGroupID, request.DestinationGroupID),
                                       .query = api::Query().AddIfSet("userType", request.UserType)});
}

}  // namespace orbisk::iam
