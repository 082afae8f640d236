// Zones and their change lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/dns/list_query.h"
#include "apiclient/dns/tsig.h"
#include "base/log.h"
#include "base/record.h"

namespace orbisk::dns {

// What the owner of a zone decides.
struct ZoneCreate {
  std::string Zone;
  std::string Type;  // PRIMARY, SECONDARY or ALIAS, in any letter case.
  std::vector<std::string> Masters;
  std::string Comment;
  bool SignAndServe = false;
  std::string SignAndServeAlgorithm;
  std::optional<TSIGKey> TsigKey;
  std::string Target;
  std::string EndCustomerID;
  std::string ContractID;

  FIELDS(FIELD(Zone, "zone"), FIELD(Type, "type"), FIELD(Masters, "masters").OmitEmpty(),
         FIELD(Comment, "comment").OmitEmpty(), FIELD(SignAndServe, "signAndServe"),
         FIELD(SignAndServeAlgorithm, "signAndServeAlgorithm").OmitEmpty(), FIELD(TsigKey, "tsigKey").OmitEmpty(),
         FIELD(Target, "target").OmitEmpty(), FIELD(EndCustomerID, "endCustomerId").OmitEmpty(),
         FIELD(ContractID, "contractId").OmitEmpty());

  bool IsPrimary() const;

  // For the log: without the key's secret.
  std::string Text() const;
};

// Whether the zone carries only what its type allows.
Status ValidateZone(const Logger& log, const ZoneCreate& zone);

// One of its rules, which a plan can tell by itself: an `ALIAS` zone, of any letter case, is not signed, and so has no
// signing algorithm.
Status ValidateSignAndServeAlgorithm(const ZoneCreate& zone);

// What that rule takes of the algorithm, as a page says it after "a value that is": "empty where ...".
record::Asked SignAndServeAlgorithmAsked();

struct ZoneResponse {
  ZoneCreate Settings;
  int64_t AliasCount = 0;
  std::string ActivationState;
  std::string LastActivationDate;
  std::string LastModifiedBy;
  std::string LastModifiedDate;
  std::string VersionId;

  FIELDS(EMBED(Settings), FIELD(AliasCount, "aliasCount").OmitEmpty(),
         FIELD(ActivationState, "activationState").OmitEmpty(),
         FIELD(LastActivationDate, "lastActivationDate").OmitEmpty(),
         FIELD(LastModifiedBy, "lastModifiedBy").OmitEmpty(), FIELD(LastModifiedDate, "lastModifiedDate").OmitEmpty(),
         FIELD(VersionId, "versionId").OmitEmpty());

  // For the log: without the key's secret.
  std::string Text() const;
};

// Where new zones go.
struct ZoneQueryString {
  std::string Contract;
  std::string Group;
};

struct ZoneListQueryArgs {
  ListQuery List;
  std::string ContractIDs;
};

struct ListMetadata {
  std::vector<std::string> ContractIDs;
  int64_t Page = 0;
  int64_t PageSize = 0;
  bool ShowAll = false;
  int64_t TotalElements = 0;

  FIELDS(FIELD(ContractIDs, "contractIds"), FIELD(Page, "page"), FIELD(PageSize, "pageSize"), FIELD(ShowAll, "showAll"),
         FIELD(TotalElements, "totalElements"));
};

struct ZoneListResponse {
  std::optional<ListMetadata> Metadata;
  std::vector<ZoneResponse> Zones;

  FIELDS(FIELD(Metadata, "metadata").OmitEmpty(), FIELD(Zones, "zones").OmitEmpty());
};

struct ChangeListResponse {
  std::string Zone;
  std::string ChangeTag;
  std::string ZoneVersionID;
  std::string LastModifiedDate;
  bool Stale = false;

  FIELDS(FIELD(Zone, "zone").OmitEmpty(), FIELD(ChangeTag, "changeTag").OmitEmpty(),
         FIELD(ZoneVersionID, "zoneVersionId").OmitEmpty(), FIELD(LastModifiedDate, "lastModifiedDate").OmitEmpty(),
         FIELD(Stale, "stale").OmitEmpty());
};

struct ZoneNamesResponse {
  std::vector<std::string> Names;

  FIELDS(FIELD(Names, "names"));
};

struct ZoneNameTypesResponse {
  std::vector<std::string> Types;

  FIELDS(FIELD(Types, "types"));
};

struct ZoneNameListResponse {
  std::vector<std::string> Zones;
  std::vector<std::string> Aliases;

  FIELDS(FIELD(Zones, "zones"), FIELD(Aliases, "aliases").OmitEmpty());
};

}  // namespace orbisk::dns
