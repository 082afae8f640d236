// What many answers have in common.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/propctl/problem.h"
#include "base/record.h"

namespace orbisk::propctl {

// The API wraps every list in an object.
template <class Item>
struct ItemList {
  std::vector<Item> Items;

  FIELDS(FIELD(Items, "items"));
};

// The Etag stays empty in an answer that has one of its own.
struct Response {
  std::string AccountID;
  std::string ContractID;
  std::string GroupID;
  std::string Etag;
  std::vector<Problem> Errors;
  std::vector<Problem> Warnings;

  FIELDS(FIELD(AccountID, "accountId").OmitEmpty(), FIELD(ContractID, "contractId").OmitEmpty(),
         FIELD(GroupID, "groupId").OmitEmpty(), FIELD(Etag, "etag").OmitEmpty(), FIELD(Errors, "errors").OmitEmpty(),
         FIELD(Warnings, "warnings").OmitEmpty());
};

struct MessageResponse {
  std::string Message;

  FIELDS(FIELD(Message, "message"));
};

// The last segment of the link's path, which is never empty.
Result<std::string> ResponseLinkParse(std::string_view link);

// The ID that a create's link names, or the operation's failure.
Result<std::string> CreatedID(const Sentinel& operation, std::string_view link);
Error InvalidLink(const Sentinel& operation, std::string_view why);

// The API answers the read of one thing with a list. `wanted` names the thing in the operation's failure.
template <class Item>
Result<Item> FirstItem(const Sentinel& operation, const ItemList<Item>& list, std::string_view wanted) {
  if (list.Items.empty()) return ResourceNotFound(operation, wanted);
  return list.Items.front();
}

}  // namespace orbisk::propctl
