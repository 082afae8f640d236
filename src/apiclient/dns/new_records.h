// Records for a caller to fill in. Each holds only what it is given, and nothing is sent.
#pragma once

#include <string>

#include "apiclient/dns/account.h"
#include "apiclient/dns/recordset.h"
#include "apiclient/dns/tsig.h"
#include "apiclient/dns/zone.h"
#include "base/log.h"

namespace orbisk::dns {

AuthorityResponse NewAuthorityResponse(const Logger& log);
ZoneCreate NewZone(const Logger& log, ZoneCreate zone);
ZoneResponse NewZoneResponse(const Logger& log, std::string zone);
ChangeListResponse NewChangeListResponse(const Logger& log, std::string zone);
ZoneQueryString NewZoneQueryString(const Logger& log, std::string contract, std::string group);
RecordBody NewRecordBody(const Logger& log, const RecordBody& record);  // Takes only its name.
RecordSetResponse NewRecordSetResponse();
TSIGKey NewTsigKey(const Logger& log, std::string name);
TSIGQueryString NewTsigQueryString(const Logger& log);

}  // namespace orbisk::dns
