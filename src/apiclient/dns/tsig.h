// TSIG keys: the shared secrets with which secondary zones authenticate their transfers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::dns {

// All three texts are Required, so Validate refuses a key that has only a name, such as one fresh
// from NewTsigKey.
struct TSIGKey {
  std::string Name;
  std::string Algorithm;
  std::string Secret;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Algorithm, "algorithm").OmitEmpty().Required(),
         FIELD(Secret, "secret").OmitEmpty().Required().Secret());

  // For the log: without the secret.
  std::string Text() const { return fmt::format("{{{} {} ****}}", Name, Algorithm); }
};

struct TSIGKeyResponse {
  TSIGKey Key;
  int64_t ZoneCount = 0;

  // EMBED puts the key's own members beside zonesCount in the same JSON object, not in a nested
  // one.
  FIELDS(EMBED(Key), FIELD(ZoneCount, "zonesCount").OmitEmpty());
};

struct TSIGKeyBulkPost {
  // Optional, so that a key never given differs from one with empty texts.
  std::optional<TSIGKey> Key;
  std::vector<std::string> Zones;

  FIELDS(FIELD(Key, "key").Required(), FIELD(Zones, "zones").Required());
};

// Has no FIELDS because it is never a JSON body: ListTsigKeys turns it into query parameters.
struct TSIGQueryString {
  std::vector<std::string> ContractIds;
  std::string Search;
  std::vector<std::string> SortBy;
  int64_t Gid = 0;
};

struct TSIGReportMeta {
  int64_t TotalElements = 0;
  std::string Search;
  std::vector<std::string> Contracts;
  int64_t Gid = 0;
  std::vector<std::string> SortBy;

  FIELDS(FIELD(TotalElements, "totalElements"), FIELD(Search, "search").OmitEmpty(),
         FIELD(Contracts, "contracts").OmitEmpty(), FIELD(Gid, "gid").OmitEmpty(), FIELD(SortBy, "sortBy").OmitEmpty());
};

struct TSIGReportResponse {
  // Optional, so a reply without metadata can be told from one that reports zero elements.
  std::optional<TSIGReportMeta> Metadata;
  std::vector<TSIGKeyResponse> Keys;

  FIELDS(FIELD(Metadata, "metadata"), FIELD(Keys, "keys").OmitEmpty());
};

}  // namespace orbisk::dns
