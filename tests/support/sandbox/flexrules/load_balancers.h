// The load balancers of the edge-logic policy service: origins, the numbered versions of their setup, and the
// activations of those versions on the two networks. An activation starts "pending" and is "active" once the origin's
// activations have been listed PendingPolls times; every activation is kept, each dated later than the one before.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class FlexrulesLoadBalancers {
 public:
  explicit FlexrulesLoadBalancers(Sandbox& sandbox);

  struct Activation {
    json Record;  // As listed.
    int PollsLeft = 0;
  };
  struct Origin {
    std::string ID;
    json Description;  // Null when none was sent.
    std::string Type = "JOVARIN";
    std::string Hostname;
    bool Orbiskized = false;
    std::map<int64_t, json> Versions;  // As answered, without warnings.
    json Warnings;                     // What a validated read adds, when not null.
    std::vector<Activation> Activations;
  };
  // By origin ID, with the data centres' own origins among them.
  std::map<std::string, Origin> Origins;
  int PendingPolls = 1;

  // A data centre's origin, which the load balancers name and do not manage.
  Origin& AddDataCenterOrigin(const std::string& id, const std::string& hostname, bool orbiskized);

  // What the examples of examples/ name and do not create: the load balancer shop_lb, with three versions that split
  // the traffic between the data centres shop_eu and shop_us, none of them active yet.
  void AddWhatTheExamplesName();

  // An activation record as the platform keeps it.
  void AddActivation(Origin& origin, const std::string& network, int64_t version, const std::string& status);

 private:
  void RouteOrigins(Sandbox& sandbox);
  void RouteVersions(Sandbox& sandbox);
  void RouteActivations(Sandbox& sandbox);

  json OriginRecord(const Origin& origin) const;
  json Validated(const Origin& origin, json version, const Request& request) const;

  int next_date_ = 0;
};

}  // namespace orbisk::test
