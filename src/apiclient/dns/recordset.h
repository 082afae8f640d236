// Record sets: all the records of one owner name and type. Each record's data is one text in presentation form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/dns/list_query.h"
#include "base/log.h"
#include "base/record.h"

namespace orbisk::dns {

// A record set that travels alone.
struct RecordBody {
  std::string Name;
  std::string RecordType;
  int64_t TTL = 0;
  bool Active = false;
  std::vector<std::string> Target;

  FIELDS(FIELD(Name, "name").OmitEmpty(), FIELD(RecordType, "type").OmitEmpty(), FIELD(TTL, "ttl").OmitEmpty(),
         FIELD(Active, "active").OmitEmpty(), FIELD(Target, "rdata").OmitEmpty());

  // Whether it is complete enough to be written.
  Status Validate() const;

  // For the log.
  std::string Text() const;
};

// An object with the members name, ttl, recordtype, active and target. Fails for an incomplete record.
Result<Json> RecordToMap(const Logger& log, const RecordBody& record);

// A record set within a list.
struct Recordset {
  std::string Name;
  std::string Type;
  int64_t TTL = 0;
  std::vector<std::string> Rdata;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Type, "type").Required(), FIELD(TTL, "ttl").Required(),
         FIELD(Rdata, "rdata").Required());
};

struct MetadataH {
  int64_t LastPage = 0;
  int64_t Page = 0;
  int64_t PageSize = 0;
  bool ShowAll = false;
  int64_t TotalElements = 0;

  FIELDS(FIELD(LastPage, "lastPage"), FIELD(Page, "page"), FIELD(PageSize, "pageSize"), FIELD(ShowAll, "showAll"),
         FIELD(TotalElements, "totalElements"));
};

struct RecordSetResponse {
  MetadataH Metadata;
  std::vector<Recordset> Recordsets;

  FIELDS(FIELD(Metadata, "metadata"), FIELD(Recordsets, "recordsets"));
};

}  // namespace orbisk::dns
