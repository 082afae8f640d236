// What every kind of traffic-steering object shares: links, and the change status that writes answer with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::loadsteer {

struct Link {
  std::string Rel;
  std::string Href;

  FIELDS(FIELD(Rel, "rel"), FIELD(Href, "href"));
};

// How far a change has got: the wait acts on "PENDING", "COMPLETE" and "DENIED".
struct ResponseStatus {
  std::string ChangeId;
  std::optional<std::vector<Link>> Links;
  std::string Message;
  bool PassingValidation = false;
  std::string PropagationStatus;
  std::string PropagationStatusDate;

  FIELDS(FIELD(ChangeId, "changeId").OmitEmpty(), FIELD(Links, "links").OmitEmpty(),
         FIELD(Message, "message").OmitEmpty(), FIELD(PassingValidation, "passingValidation").OmitEmpty(),
         FIELD(PropagationStatus, "propagationStatus").OmitEmpty(),
         FIELD(PropagationStatusDate, "propagationStatusDate").OmitEmpty());
};

// The answer to writing a domain, datacenter, property, resource or map: the object as the platform keeps it, and
// how far the change has got.
template <class Object>
struct Written {
  std::optional<Object> Resource;
  std::optional<ResponseStatus> Status;

  FIELDS(FIELD(Resource, "resource"), FIELD(Status, "status"));
};

// The answer to deleting one; only its status is used.
using ResponseBody = Written<Json>;

// The answer to listing them.
template <class Item>
struct ItemList {
  std::vector<Item> Items;

  FIELDS(FIELD(Items, "items"));
};

}  // namespace orbisk::loadsteer
