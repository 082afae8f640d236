// The name servers and groups of an account.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::dns {

struct Contract {
  std::string ContractID;
  std::vector<std::string> Authorities;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(Authorities, "authorities"));
};

struct AuthorityResponse {
  std::vector<Contract> Contracts;

  FIELDS(FIELD(Contracts, "contracts"));
};

struct ListGroupRequest {
  std::string GroupId;
};

struct Group {
  int64_t GroupID = 0;
  std::string GroupName;
  std::vector<std::string> ContractIDs;
  std::vector<std::string> Permissions;

  FIELDS(FIELD(GroupID, "groupId"), FIELD(GroupName, "groupName"), FIELD(ContractIDs, "contractIds"),
         FIELD(Permissions, "permissions"));
};

struct ListGroupResponse {
  std::vector<Group> Groups;

  FIELDS(FIELD(Groups, "groups"));
};

}  // namespace orbisk::dns
