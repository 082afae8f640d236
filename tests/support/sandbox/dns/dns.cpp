#include "tests/support/sandbox/dns/dns.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace orbisk::test {
namespace {

using RecordKey = std::pair<std::string, std::string>;

bool Within(const std::string& name, const std::string& zone) { return name == zone || name.ends_with("." + zone); }

bool IsPrimary(const Dns::Zone& zone) { return Lower(zone.Settings["type"].get<std::string>()) == "primary"; }

// Each type of zone has its own members, and all of them must be there.
json ZoneSettings(const Request& request) {
  const std::string type = Lower(request.Json().at("type").get<std::string>());
  if (type == "alias") return request.Json({"zone", "type", "comment", "contractId", "endCustomerId", "target"});
  if (type == "primary") {
    return request.Json(
        {"zone", "type", "comment", "contractId", "endCustomerId", "signAndServe", "signAndServeAlgorithm"});
  }
  if (type != "secondary") Complain("there are no zones of type " + type);
  json settings = request.Json({"zone", "type", "comment", "contractId", "endCustomerId", "signAndServe",
                                "signAndServeAlgorithm", "masters", "tsigKey"});
  if (!settings["tsigKey"].is_null()) CheckKeys(settings["tsigKey"], {"name", "algorithm", "secret"});
  if (settings["masters"].empty()) Refuse(400, "a secondary zone needs masters");
  return settings;
}

RecordKey KeyOf(const Request& request) { return {request.Param("name"), request.Param("type")}; }

json RecordBody(const Request& request) {
  json body = request.Json({"name", "type", "ttl", "rdata"});
  if (RecordKey(body["name"], body["type"]) != KeyOf(request)) Complain("the body is of another record set");
  return body;
}

json Describe(const RecordKey& key, const Dns::RecordSet& set) {
  return {{"name", key.first}, {"type", key.second}, {"ttl", set.Ttl}, {"rdata", set.Rdata}};
}

int64_t SerialOf(const Dns::RecordSet& soa) {
  std::string server, mailbox;
  int64_t serial = 0;
  std::istringstream(soa.Rdata.at(0)) >> server >> mailbox >> serial;
  return serial;
}

void Store(Dns::Zone& zone, const json& body) {
  const RecordKey key(body["name"], body["type"]);
  const Dns::RecordSet set{body["ttl"], body["rdata"]};
  if (!IsPrimary(zone)) Refuse(400, "only a primary zone has records of its own");
  if (!Within(key.first, zone.Settings["zone"])) Refuse(400, key.first + " is outside the zone");
  if (key.second == "ORBISKTLC") Complain("ORBISKTLC records cannot be written");
  if (set.Rdata.empty() || std::ranges::count(set.Rdata, "") > 0) Complain("a record has no data");
  if (std::set(set.Rdata.begin(), set.Rdata.end()).size() < set.Rdata.size()) Complain("a record is there twice");
  if (key.second == "SOA" && zone.Records.contains(key) && SerialOf(set) <= SerialOf(zone.Records[key])) {
    Refuse(400, "SOA serial number must be incremented");
  }
  zone.Records[key] = set;
  ++zone.Version;
}

void StoreNew(Dns::Zone& zone, const json& body) {
  if (zone.Records.contains({body["name"], body["type"]})) Refuse(409, "the record set exists");
  Store(zone, body);
}

}  // namespace

Dns::Dns(Sandbox& sandbox) {
  const std::pair<std::string_view, Response (Dns::*)(const Request&)> routes[] = {
      {"GET /config-dns/v2/data/authorities?contractIds", &Dns::GetAuthorities},
      {"GET /config-dns/v2/data/groups/", &Dns::ListGroups},
      {"POST /config-dns/v2/zones/?contractId&gid", &Dns::CreateZone},
      {"GET /config-dns/v2/zones/{zone}", &Dns::GetZone},
      {"PUT /config-dns/v2/zones/{zone}", &Dns::UpdateZone},
      {"POST /config-dns/v2/changelists/?zone", &Dns::SaveChangeList},
      {"POST /config-dns/v2/changelists/{zone}/submit", &Dns::SubmitChangeList},
      {"GET /config-dns/v2/zones/{zone}/recordsets?types&showAll", &Dns::ListRecordSets},
      {"POST /config-dns/v2/zones/{zone}/recordsets", &Dns::CreateRecordSets},
      {"GET /config-dns/v2/zones/{zone}/names/{name}/types/{type}", &Dns::GetRecord},
      {"POST /config-dns/v2/zones/{zone}/names/{name}/types/{type}", &Dns::CreateRecord},
      {"PUT /config-dns/v2/zones/{zone}/names/{name}/types/{type}", &Dns::UpdateRecord},
      {"DELETE /config-dns/v2/zones/{zone}/names/{name}/types/{type}", &Dns::DeleteRecord},
  };
  for (const auto& [pattern, handler] : routes) sandbox.Route(pattern, std::bind_front(handler, this));
}

Dns::Zone& Dns::AddZone(const std::string& name) {
  Zone& zone = Zones[name] = {.Settings = {{"zone", name}, {"type", "primary"}, {"signAndServe", false}}};
  Activate(zone);
  return zone;
}

void Dns::AddWhatTheExamplesName() {
  Groups.push_back(12345);
  AddZone("example.com").Group = "12345";
  Put("www.example.com", "A", {"192.0.2.10"});
}

void Dns::Put(const std::string& name, const std::string& type, std::vector<std::string> rdata, int64_t ttl) {
  ZoneOf(name).Records[{name, type}] = {ttl, std::move(rdata)};
}

std::vector<std::string> Dns::Rdata(const std::string& name, const std::string& type) {
  const auto& records = ZoneOf(name).Records;
  const auto set = records.find({name, type});
  return set == records.end() ? std::vector<std::string>() : set->second.Rdata;
}

Dns::Zone& Dns::ZoneOf(const std::string& owner_name) {
  for (auto& [name, zone] : Zones) {
    if (Within(owner_name, name)) return zone;
  }
  throw std::invalid_argument("no zone holds " + owner_name);
}

void Dns::Activate(Zone& zone) {
  const std::string name = zone.Settings["zone"];
  const std::vector<std::string>& servers = NameServers.at(zone.Contract);
  zone.Records[{name, "SOA"}] = {86400, {servers.at(0) + " hostmaster." + name + ". 1 3600 600 604800 300"}};
  zone.Records[{name, "NS"}] = {86400, servers};
  zone.State = "ACTIVE";
  ++zone.Version;
}

json Dns::Describe(const Zone& zone) const {
  json answer = zone.Settings;
  answer["contractId"] = zone.Contract;
  answer["activationState"] = zone.State;
  answer["versionId"] = "v" + std::to_string(zone.Version);
  answer["aliasCount"] = std::ranges::count_if(
      Zones, [&](const auto& other) { return other.second.Settings.value("target", "") == zone.Settings["zone"]; });
  return answer;
}

Response Dns::GetAuthorities(const Request& request) {
  const std::string contract = request.Query("contractIds");
  const json entry = {{"contractId", contract}, {"authorities", Find(NameServers, contract, "contract")}};
  return Ok({{"contracts", json::array({entry})}});
}

Response Dns::ListGroups(const Request&) {
  json groups = json::array();
  for (const int64_t id : Groups) groups.push_back({{"groupId", id}, {"groupName", "Group " + std::to_string(id)}});
  return Ok({{"groups", groups}});
}

Response Dns::CreateZone(const Request& request) {
  Zone zone{.Settings = ZoneSettings(request), .Contract = request.Query("contractId"), .Group = request.Query("gid")};
  const std::string name = zone.Settings["zone"];
  if (!NameServers.contains(zone.Contract)) Refuse(403, "no access to contract " + zone.Contract);
  if (Zones.contains(name)) Refuse(409, "the zone exists");
  if (!IsPrimary(zone)) zone.State = "ACTIVE";
  return Created(Describe(Zones[name] = zone));
}

Response Dns::GetZone(const Request& request) { return Ok(Describe(ZoneOf(request))); }

Response Dns::UpdateZone(const Request& request) {
  Zone& zone = ZoneOf(request);
  const json settings = ZoneSettings(request);
  if (settings["zone"] != zone.Settings["zone"] || settings["contractId"] != zone.Contract) {
    Complain("an update cannot move a zone");
  }
  zone.Settings = settings;
  ++zone.Version;
  return Ok(Describe(zone));
}

Response Dns::SaveChangeList(const Request& request) {
  Zone& zone = Find(Zones, request.Query("zone"), "zone");
  if (!IsPrimary(zone)) Complain("only a primary zone has change lists");
  zone.HasChangeList = true;
  return Created({{"zone", zone.Settings["zone"]}});
}

Response Dns::SubmitChangeList(const Request& request) {
  Zone& zone = ZoneOf(request);
  if (!std::exchange(zone.HasChangeList, false)) Refuse(404, "the zone has no change list");
  Activate(zone);
  return NoContent();
}

Response Dns::ListRecordSets(const Request& request) {
  const std::string types = "," + request.Query("types") + ",";
  json sets = json::array();
  for (const auto& [key, set] : ZoneOf(request).Records) {
    if (types.contains("," + key.second + ",")) sets.push_back(test::Describe(key, set));
  }
  return Ok({{"metadata", {{"totalElements", sets.size()}}}, {"recordsets", sets}});
}

Response Dns::CreateRecordSets(const Request& request) {
  Zone zone = ZoneOf(request);  // A copy: all of the sets are stored, or none.
  const json body = request.Json({"recordsets"});
  for (const json& set : body["recordsets"]) StoreNew(zone, CheckKeys(set, {"name", "type", "ttl", "rdata"}));
  zone.State = "ACTIVE";
  ZoneOf(request) = zone;
  return NoContent();
}

Response Dns::GetRecord(const Request& request) {
  return Ok(test::Describe(KeyOf(request), Find(ZoneOf(request).Records, KeyOf(request), "record set")));
}

Response Dns::CreateRecord(const Request& request) {
  StoreNew(ZoneOf(request), RecordBody(request));
  return Created(request.Json());
}

Response Dns::UpdateRecord(const Request& request) {
  Find(ZoneOf(request).Records, KeyOf(request), "record set");
  Store(ZoneOf(request), RecordBody(request));
  return Ok(request.Json());
}

Response Dns::DeleteRecord(const Request& request) {
  Zone& zone = ZoneOf(request);
  if (zone.Records.erase(KeyOf(request)) == 0) Refuse(404, "the record set does not exist");
  ++zone.Version;
  return NoContent();
}

}  // namespace orbisk::test
