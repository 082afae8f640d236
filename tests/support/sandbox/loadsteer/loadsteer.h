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
    int NextDatacenterId = 3131;
    int PendingPolls = 0;  // How many status requests after each change answer "PENDING".
    int PendingLeft = 0;
    std::string Denial;  // When set, every change is refused with this message and not made.
  };

  explicit Loadsteer(Sandbox& sandbox);

  Domain& AddDomain(const std::string& name, const std::string& type = "weighted");

  std::map<std::string, Domain> Domains;
  int StatusRequests = 0;

 private:
  Response GetStatus(const Request& request);
  Response ListDatacenters(const Request& request);
  Response GetDatacenter(const Request& request);
  Response CreateDatacenter(const Request& request);
  Response CreateDefaultDatacenter(const Request& request);
  Response UpdateDatacenter(const Request& request);
  Response DeleteDatacenter(const Request& request);

  Domain& DomainOf(const Request& request);
  // The status of a change just made: pending for as many polls as the domain says, or denied.
  json Change(Domain& domain);
};

}  // namespace orbisk::test
