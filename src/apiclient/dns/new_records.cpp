/*
 * Builds request and response structs from the arguments and returns them by value. Nothing here
 * validates, so an incomplete struct is refused only later, by the calls that check it.
 */
#include "apiclient/dns/new_records.h"

#include <utility>

namespace orbisk::dns {

AuthorityResponse NewAuthorityResponse(const Logger& log) {
  log.Debug("NewAuthorityResponse");
  return {};
}

ZoneCreate NewZone(const Logger& log, ZoneCreate zone) {
  log.Debug("NewZone");
  log.Debug("Created zone: {}", zone);
  return zone;
}

// The name lands in the nested Settings, the part a zone response shares with ZoneCreate.
ZoneResponse NewZoneResponse(const Logger& log, std::string zone) {
  log.Debug("NewZoneResponse");
  return {.Settings = {.Zone = std::move(zone)}};
}

ChangeListResponse NewChangeListResponse(const Logger& log, std::string zone) {
  log.Debug("NewChangeListResponse");
  return {.Zone = std::move(zone)};
}

ZoneQueryString NewZoneQueryString(const Logger& log, std::string contract, std::string group) {
  log.Debug("NewZoneQueryString");
  return {std::move(contract), std::move(group)};
}

// A record with TTL 300 and two targets comes back with TTL 0 and no targets, so Validate refuses
// it until the rest is filled in.
RecordBody NewRecordBody(const Logger& log, const RecordBody& record) {
  log.Debug("NewRecordBody");
  return {.Name = record.Name};
}

RecordSetResponse NewRecordSetResponse() { return {}; }

TSIGKey NewTsigKey(const Logger& log, std::string name) {
  log.Debug("NewTsigKey");
  return {.Name = std::move(name)};
}

TSIGQueryString NewTsigQueryString(const Logger& log) {
  log.Debug("NewTsigQueryString");
  return {};
}

}  // namespace orbisk::dns
