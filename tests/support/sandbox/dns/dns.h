// The platform's DNS service, as far as the provider uses it: zones, their first change list, and record sets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Dns {
 public:
  struct RecordSet {
    int64_t Ttl = 0;
    std::vector<std::string> Rdata;
  };

  struct Zone {
    json Settings;  // As they were last written.
    std::string Contract = "1-ABC";
    std::string Group;
    std::string State = "NEW";  // A primary zone is "ACTIVE" once it has its SOA and NS sets.
    int Version = 1;
    bool HasChangeList = false;
    std::map<std::pair<std::string, std::string>, RecordSet> Records;  // By owner name and type.
  };

  explicit Dns(Sandbox& sandbox);

  // A primary zone that is being served.
  Zone& AddZone(const std::string& name);

  // What the examples of examples/ name and do not create: the zone example.com, in the group 12345, whose
  // www.example.com has an A record.
  void AddWhatTheExamplesName();

  // These find the zone by the owner name. There is no data where there is no set.
  void Put(const std::string& name, const std::string& type, std::vector<std::string> rdata, int64_t ttl = 300);
  std::vector<std::string> Rdata(const std::string& name, const std::string& type);

  std::map<std::string, Zone> Zones;
  std::map<std::string, std::vector<std::string>> NameServers = {{"1-ABC", {"ns2.orbisk.test.", "ns1.orbisk.test."}}};
  std::vector<int64_t> Groups = {42};

 private:
  Response GetAuthorities(const Request& request);
  Response ListGroups(const Request& request);
  Response CreateZone(const Request& request);
  Response GetZone(const Request& request);
  Response UpdateZone(const Request& request);
  Response SaveChangeList(const Request& request);
  Response SubmitChangeList(const Request& request);
  Response ListRecordSets(const Request& request);
  Response CreateRecordSets(const Request& request);
  Response GetRecord(const Request& request);
  Response CreateRecord(const Request& request);
  Response UpdateRecord(const Request& request);
  Response DeleteRecord(const Request& request);

  Zone& ZoneOf(const Request& request) { return Find(Zones, request.Param("zone"), "zone"); }
  Zone& ZoneOf(const std::string& owner_name);
  void Activate(Zone& zone);
  json Describe(const Zone& zone) const;
};

}  // namespace orbisk::test
