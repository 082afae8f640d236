// CP codes, under which traffic is reported and billed. Their details and renames belong to another API, which knows a
// code by its bare number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/propctl/property.h"
#include "apiclient/propctl/response.h"

namespace orbisk::propctl {

inline constexpr api::OperationSentinel ErrGetCPCodes{"GetCPCodes", "fetching CP Codes"};
inline constexpr api::OperationSentinel ErrGetCPCode{"GetCPCode", "fetching CP Code"};
inline constexpr api::OperationSentinel ErrGetCPCodeDetail{"GetCPCodeDetail", "fetching CP Code Detail"};
inline constexpr api::OperationSentinel ErrCreateCPCode{"CreateCPCode", "creating CP Code"};
inline constexpr api::OperationSentinel ErrUpdateCPCode{"UpdateCPCode", "updating CP Code"};

// The ID is text here, as the propctl paths use it, whereas CPCodeDetailResponse and
// UpdateCPCodeRequest hold a number. Going from one to the other takes a conversion.
struct CPCode {
  std::string ID;
  std::string Name;
  std::string CreatedDate;
  std::vector<std::string> ProductIDs;

  FIELDS(FIELD(ID, "cpcodeId"), FIELD(Name, "cpcodeName"), FIELD(CreatedDate, "createdDate"),
         FIELD(ProductIDs, "productIds"));
};

// These members have no JSON names because none is sent in a body: the first goes into the path,
// the others into the query.
struct GetCPCodeRequest {
  std::string CPCodeID;
  std::string ContractID;
  std::string GroupID;

  FIELDS(FIELD(CPCodeID).Required(), FIELD(ContractID).Required(), FIELD(GroupID).Required());
};

// Shared by the list and the single read. CPCode is outside the FIELDS, so after GetCPCodes it is
// a default record and says nothing about the list.
struct GetCPCodesResponse {
  std::string AccountID;
  std::string ContractID;
  std::string GroupID;
  ItemList<propctl::CPCode> CPCodes;
  propctl::CPCode CPCode;  // After GetCPCode, the first of the list.

  FIELDS(FIELD(AccountID, "accountId"), FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"),
         FIELD(CPCodes, "cpcodes"));
};

// The body of the create call. Client has a method of the same name, so inside its members the
// plain name finds the method and not this struct.
struct CreateCPCode {
  std::string ProductID;
  std::string CPCodeName;

  FIELDS(FIELD(ProductID, "productId").Required(), FIELD(CPCodeName, "cpcodeName").Required());
};

// Nested() brings in the rules of the inner record, so a missing ProductID or CPCodeName fails the
// request just as a missing contract does.
struct CreateCPCodeRequest {
  std::string ContractID;
  std::string GroupID;
  CreateCPCode CPCode;

  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(CPCode).Nested());
};

struct CreateCPCodeResponse {
  std::string CPCodeLink;
  // Not decoded; CreateCPCode sets it once the answer has been read.
  std::string CPCodeID;  // From the link.

  FIELDS(FIELD(CPCodeLink, "cpcodeLink"));
};

// Used both in the detail answer and in the update request, so a list that was read can be sent
// back without conversion. The same holds for CPCodeProduct.
struct CPCodeContract {
  std::string ContractID;
  std::string Status;

  FIELDS(FIELD(ContractID, "contractId").Required(), FIELD(Status, "status").OmitEmpty());
};

struct CPCodeProduct {
  std::string ProductID;
  std::string ProductName;

  FIELDS(FIELD(ProductID, "productId").Required(), FIELD(ProductName, "productName").OmitEmpty());
};

struct CPCodeTimeZone {
  std::string TimeZoneID;
  std::string TimeZoneValue;

  FIELDS(FIELD(TimeZoneID, "timezoneId").Required(), FIELD(TimeZoneValue, "timezoneValue").OmitEmpty());
};

struct CPCodeDetailResponse {
  int64_t ID = 0;
  std::string Name;
  bool Purgeable = false;
  std::string AccountID;
  std::string DefaultTimeZone;
  // A plain member, so an answer without an override leaves both of its strings empty. The update
  // request has an optional instead, which can say that no override is given.
  CPCodeTimeZone OverrideTimeZone;
  std::string Type;
  std::vector<CPCodeContract> Contracts;
  std::vector<CPCodeProduct> Products;

  FIELDS(FIELD(ID, "cpcodeId"), FIELD(Name, "cpcodeName"), FIELD(Purgeable, "purgeable"), FIELD(AccountID, "accountId"),
         FIELD(DefaultTimeZone, "defaultTimezone"), FIELD(OverrideTimeZone, "overrideTimezone"), FIELD(Type, "type"),
         FIELD(Contracts, "contracts"), FIELD(Products, "products"));
};

struct UpdateCPCodeRequest {
  int64_t ID = 0;
  std::string Name;
  // Optional keeps "not given" apart from false, which a plain bool could not do.
  std::optional<bool> Purgeable;
  std::optional<CPCodeTimeZone> OverrideTimeZone;
  // Contracts and products are required even when only the name changes. A caller can take both
  // lists from GetCPCodeDetail, whose answer holds them in the same types, then alter the name and
  // send them back.
  std::vector<CPCodeContract> Contracts;
  std::vector<CPCodeProduct> Products;

  FIELDS(FIELD(ID, "cpcodeId").Required(), FIELD(Name, "cpcodeName").Required(),
         FIELD(Purgeable, "purgeable").OmitEmpty(), FIELD(OverrideTimeZone, "overrideTimezone").OmitEmpty().Nested(),
         FIELD(Contracts, "contracts").Required(), FIELD(Products, "products").Required());
};

}  // namespace orbisk::propctl
