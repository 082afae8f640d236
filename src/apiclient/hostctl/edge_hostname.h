// Edge hostnames as the edge-hostname API knows them, and the requests through which they change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::hostctl {

// One member carries the struct's own name, which C++ allows only while the struct declares no
// constructor; adding one would stop the code compiling.
struct UseCase {
  std::string Type;
  std::string Option;
  std::string UseCase;

  // Type alone is left out of the JSON when empty; option and useCase keep their keys even with
  // empty text.
  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Option, "option"), FIELD(UseCase, "useCase"));
};

// Regional delivery settings.
struct Tessaline {
  bool IsTessaline = false;
  std::string CustomTessalineMap;

  FIELDS(FIELD(IsTessaline, "isTessaline").OmitEmpty(), FIELD(CustomTessalineMap, "customTessalineMap").OmitEmpty());
};

struct EdgeHostname {
  int64_t EdgeHostnameID = 0;
  std::string RecordName;
  std::string DNSZone;
  std::string SecurityType;
  bool UseDefaultTTL = false;
  bool UseDefaultMap = false;
  int64_t TTL = 0;
  std::string Map;
  int64_t SlotNumber = 0;
  std::string IPVersionBehavior;
  std::string Comments;
  // The type is qualified because the member takes the same name, which would otherwise change
  // meaning inside the class.
  hostctl::Tessaline Tessaline;
  std::string CustomTarget;
  bool IsEdgeIPBindingEnabled = false;
  std::string MapAlias;
  std::string ProductId;
  int64_t SerialNumber = 0;
  std::vector<UseCase> UseCases;

  // The two default flags and the TTL are written even when false or 0, while a SlotNumber or
  // SerialNumber of 0 is left out, so there 0 also stands for "not given".
  FIELDS(FIELD(EdgeHostnameID, "edgeHostnameId").OmitEmpty(), FIELD(RecordName, "recordName"),
         FIELD(DNSZone, "dnsZone"), FIELD(SecurityType, "securityType"), FIELD(UseDefaultTTL, "useDefaultTtl"),
         FIELD(UseDefaultMap, "useDefaultMap"), FIELD(TTL, "ttl"), FIELD(Map, "map").OmitEmpty(),
         FIELD(SlotNumber, "slotNumber").OmitEmpty(), FIELD(IPVersionBehavior, "ipVersionBehavior").OmitEmpty(),
         FIELD(Comments, "comments").OmitEmpty(), FIELD(Tessaline, "tessaline"),
         FIELD(CustomTarget, "customTarget").OmitEmpty(),
         FIELD(IsEdgeIPBindingEnabled, "isEdgeIPBindingEnabled").OmitEmpty(), FIELD(MapAlias, "mapAlias").OmitEmpty(),
         FIELD(ProductId, "productId").OmitEmpty(), FIELD(SerialNumber, "serialNumber").OmitEmpty(),
         FIELD(UseCases, "useCases").OmitEmpty());
};

using GetEdgeHostnameResponse = EdgeHostname;

// One entry of a JSON patch.
struct UpdateEdgeHostnameRequestBody {
  std::string Op;
  std::string Path;
  // Text even where the setting is a number: a new TTL of 300 is given as "300" with the path
  // "/ttl".
  std::string Value;

  // An Op of "add" fails the check, as does a Path other than the two listed; an empty Value fails
  // too, so an entry cannot be used to clear a setting.
  FIELDS(FIELD(Op, "op").Required().OneOf({"replace"}).Message("value '{}' is invalid. Must use 'replace'"),
         FIELD(Path, "path").Required().OneOf({"/ttl", "/ipVersionBehavior"}).ListChoices(Choices::kOr),
         FIELD(Value, "value").Required());
};

struct UpdateEdgeHostnameRequest {
  std::string DNSZone;
  std::string RecordName;
  std::vector<std::string> StatusUpdateEmail;
  std::string Comments;
  std::vector<UpdateEdgeHostnameRequestBody> Body;

  // Nested carries the checks into the entries of Body by their own rules. Body is not itself
  // Required, so an empty list passes here. StatusUpdateEmail and Comments are not listed, and so
  // are not checked.
  FIELDS(FIELD(DNSZone).Required(), FIELD(RecordName).Required(), FIELD(Body).Nested());
};

struct DeleteEdgeHostnameRequest {
  std::string DNSZone;
  std::string RecordName;
  std::vector<std::string> StatusUpdateEmail;
  std::string Comments;

  FIELDS(FIELD(DNSZone).Required(), FIELD(RecordName).Required());
};

// ChangeRequest sets no choices for Status, so code that compares it with these two must also cope
// with other text.
inline constexpr char kChangePending[] = "PENDING";
inline constexpr char kChangeSucceeded[] = "SUCCEEDED";

// The answer to an update, a delete and GetChangeRequest alike, through the aliases below. The
// ChangeID from the first two is what GetChangeRequest takes to read the later Status.
struct ChangeRequest {
  std::string Action;
  int64_t ChangeID = 0;
  std::string Comments;
  std::vector<EdgeHostname> EdgeHostnames;
  std::string Status;
  std::string StatusMessage;
  // One string here, where the update and delete requests hold a list.
  std::string StatusUpdateEmail;
  std::string StatusUpdateDate;
  std::string SubmitDate;
  std::string Submitter;
  std::string SubmitterEmail;

  FIELDS(FIELD(Action, "action"), FIELD(ChangeID, "changeId"), FIELD(Comments, "comments"),
         FIELD(EdgeHostnames, "edgeHostnames"), FIELD(Status, "status"), FIELD(StatusMessage, "statusMessage"),
         FIELD(StatusUpdateEmail, "statusUpdateEmail"), FIELD(StatusUpdateDate, "statusUpdateDate"),
         FIELD(SubmitDate, "submitDate"), FIELD(Submitter, "submitter"), FIELD(SubmitterEmail, "submitterEmail"));
};

using UpdateEdgeHostnameResponse = ChangeRequest;
using DeleteEdgeHostnameResponse = ChangeRequest;

}  // namespace orbisk::hostctl
