// The application-security service: security configurations and their versions, the hostnames each version
// selects, and activations, which take their time. As the platform does, it refuses writes to a version that is
// active on staging or production, so that a write must go to a clone.
//
// A version is an object that other routes may add members to; `Writable` gives it for a write.
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Appsec {
 public:
  static constexpr int kFirstConfigID = 12345;
  static constexpr int kFirstActivationID = 500;

  struct Configuration {
    std::string name;
    std::string description;
    std::string contract;
    int group = 0;
    std::string product;  // The platform's product that the configuration belongs to, when it names one.
    int staging = 0;      // The active versions; zero where none is.
    int production = 0;
    std::map<int, json> versions;  // Each has "hostnames", "staging" and "production" (statuses), "basedOn".
  };

  explicit Appsec(Sandbox& sandbox);

  // A configuration with one version that selects these hostnames, as if someone else had made it. Gives its ID.
  int Add(const std::string& name, const json& hostnames = json::array());

  // A new version, a copy of that one, as the platform makes it. Gives its number.
  int Clone(int config_id, int from);

  // The version, or a refusal with a 404.
  json& Version(int config_id, int version);
  // The same, or a refusal while the version is active on either network.
  json& Writable(int config_id, int version);

  // As it would be after an activation on "STAGING" or "PRODUCTION" that has finished.
  void MakeActive(int config_id, int version, const std::string& network);

  // The hostnames that a version selects, in order.
  std::vector<std::string> Hostnames(int config_id, int version);

  std::map<int, Configuration> Configurations;
  std::map<int, json> Activations;  // By ID, as the API gives them.

  int NextConfigID = kFirstConfigID;
  int PendingReads = 2;  // So many reads find an activation still under way; the next finds it done.
  std::string Outcome;   // When set, how the next activations end, in place of "ACTIVATED" or "DEACTIVATED".

 private:
  void RouteConfigurations(Sandbox& sandbox);
  void RouteVersions(Sandbox& sandbox);
  void RouteActivations(Sandbox& sandbox);

  Configuration& Existing(int config_id);
  json Describe(int config_id);
  json DescribeVersion(int config_id, int version);
  Response Create(const Request& request, bool clone);
  Response Activate(const Request& request);
  Response ReadActivation(int activation_id);
  void Finish(json& activation);

  int next_activation_id_ = kFirstActivationID;
  std::map<int, int> reads_left_;
};

}  // namespace orbisk::test
