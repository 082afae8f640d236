// The account's group tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/iam/client.h"

namespace orbisk::iam {

struct GroupActions {
  bool Delete = false;
  bool Edit = false;

  FIELDS(FIELD(Delete, "delete"), FIELD(Edit, "edit"));
};

// One node of the tree, holding the whole tree below it.
struct Group {
  // Empty when the answer holds no actions, which differs from actions that are present but both
  // false. The requests' Actions flag asks for them.
  std::optional<GroupActions> Actions;
  std::string CreatedBy;
  std::string CreatedDate;
  int64_t GroupID = 0;
  std::string GroupName;
  std::string ModifiedBy;
  std::string ModifiedDate;
  int64_t ParentGroupID = 0;
  // A vector of the type still being defined is allowed since C++17; a std::optional<Group> here
  // would not compile.
  std::vector<Group> SubGroups;

  FIELDS(FIELD(Actions, "actions").OmitEmpty(), FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"),
         FIELD(GroupID, "groupId"), FIELD(GroupName, "groupName"), FIELD(ModifiedBy, "modifiedBy"),
         FIELD(ModifiedDate, "modifiedDate"), FIELD(ParentGroupID, "parentGroupId"),
         FIELD(SubGroups, "subGroups").OmitEmpty());
};

// For CreateGroup, the parent under which the group is made; for UpdateGroupName, the group itself.
struct GroupRequest {
  int64_t GroupID = 0;
  std::string GroupName;

  // GroupID has no JSON key because it travels in the path. ReportAs sets the name that a finding
  // uses.
  FIELDS(FIELD(GroupID).Required().ReportAs("groupID"), FIELD(GroupName, "groupName").Required().ReportAs("groupName"));
};

struct GetGroupRequest {
  int64_t GroupID = 0;
  bool Actions = false;

  // Actions is absent here because it needs no check and goes only into the query.
  FIELDS(FIELD(GroupID).Required().ReportAs("groupID"));
};

struct ListGroupsRequest {
  bool Actions = false;
};

struct RemoveGroupRequest {
  int64_t GroupID = 0;

  FIELDS(FIELD(GroupID).Required().ReportAs("groupID"));
};

struct MoveGroupRequest {
  int64_t SourceGroupID = 0;
  int64_t DestinationGroupID = 0;

  // The JSON keys end in "Id" and the reported names in "ID"; the two serve different readers and
  // must not be merged.
  FIELDS(FIELD(SourceGroupID, "sourceGroupId").Required().ReportAs("sourceGroupID"),
         FIELD(DestinationGroupID, "destinationGroupId").Required().ReportAs("destinationGroupID"));
};

struct ListAffectedUsersRequest {
  // Declared before the source, the reverse of MoveGroupRequest, so set these by name: {5, 9}
  // would mean destination 5 and source 9.
  int64_t DestinationGroupID = 0;
  int64_t SourceGroupID = 0;
  std::string UserType;  // "lostAccess", "gainAccess" or empty.

  // UserType is not Required, so OneOf judges only a value that was given.
  FIELDS(FIELD(DestinationGroupID).Required().ReportAs("destinationGroupID"),
         FIELD(SourceGroupID).Required().ReportAs("sourceGroupID"),
         FIELD(UserType).OneOf({"lostAccess", "gainAccess"}).ReportAs("userType"));
};

struct GroupUser {
  std::string AccountID;
  std::string Email;
  std::string FirstName;
  // The JSON keys of this member and of UserName begin with "ui", unlike the member names.
  std::string IdentityID;
  std::string LastLoginDate;
  std::string LastName;
  std::string UserName;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(Email, "email"), FIELD(FirstName, "firstName"),
         FIELD(IdentityID, "uiIdentityId"), FIELD(LastLoginDate, "lastLoginDate"), FIELD(LastName, "lastName"),
         FIELD(UserName, "uiUserName"));
};

}  // namespace orbisk::iam
