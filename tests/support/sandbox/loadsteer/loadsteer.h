// The platform's traffic-steering service, as far as the provider uses it: domains, their change status, and the
// datacenters inside them.
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Loadsteer {
 public:
  struct Domain {
    json Settings;
    std::map<int, json> Datacenters;
    std::map<std::string, json> Properties;
    std::map<std::string, json> Resources;  // Load-feedback resources.
    // Of each kind ("as-maps", "cidr-maps", "geographic-maps"), by name.
    std::map<std::string, std::map<std::string, json>> Maps;
    int NextDatacenterId = 3131;
    int PendingPolls = 0;  // How many status requests after each change answer "PENDING".
    int PendingLeft = 0;
    std::string Denial;           // When set, every change is refused with this message and not made.
    std::string Contract, Group;  // Where it was made, as the query gave them.
  };

  explicit Loadsteer(Sandbox& sandbox);

  Domain& AddDomain(const std::string& name, const std::string& type = "weighted");

  // A domain laid out whole, for the benchmarks: `datacenters` datacenters, each with its load object, and
  // `properties` properties, each with four targets and two liveness tests.
  Domain& AddLarge(const std::string& name, int properties, int datacenters);

  // What the examples of examples/ name and do not create: the domain shop.example with the datacenters 3131 (east)
  // and 3132 (west), the default datacenters 5400 and 5401, the AS and CIDR maps "map", and the resource "load".
  void AddWhatTheExamplesName();

  // A change denied or pending everywhere, also in domains yet to be made.
  std::string Denial;
  int PendingPolls = 0;

  std::map<std::string, Domain> Domains;
  int StatusRequests = 0;

 private:
  // Deleted domains whose deletion is still being propagated: the status polls left.
  std::map<std::string, int> deleting_;

  Response ListDomains(const Request& request);
  Response CreateDomain(const Request& request);
  Response GetDomain(const Request& request);
  Response UpdateDomain(const Request& request);
  Response DeleteDomain(const Request& request);
  Response GetStatus(const Request& request);
  Response ListDatacenters(const Request& request);
  Response GetDatacenter(const Request& request);
  Response CreateDatacenter(const Request& request);
  Response CreateDefaultDatacenter(const Request& request);
  Response UpdateDatacenter(const Request& request);
  Response DeleteDatacenter(const Request& request);
  Response ListProperties(const Request& request);
  Response GetProperty(const Request& request);
  Response PutProperty(const Request& request);
  Response DeleteProperty(const Request& request);
  Response GetMap(const std::string& kind, const Request& request);
  Response PutMap(const std::string& kind, const Request& request);
  Response DeleteMap(const std::string& kind, const Request& request);
  Response ListResources(const Request& request);
  Response GetResource(const Request& request);
  Response PutResource(const Request& request);
  Response DeleteResource(const Request& request);

  Domain& DomainOf(const Request& request);
  json Describe(const Domain& domain) const;
  // The status of a change just made: pending for as many polls as the domain says, or denied.
  json Change(Domain& domain);
};

}  // namespace orbisk::test
