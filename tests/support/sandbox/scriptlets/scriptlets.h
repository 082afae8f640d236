// The scripts service. A script's versions hold the bundles as they were uploaded. An activation or a deactivation is
// "PENDING" for as many reads of its own as PendingPolls says when it is made, and then ends as FinalStatus says.
// Every record is created one second after the one before, so that the newest is the latest made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Scriptlets {
 public:
  explicit Scriptlets(Sandbox& sandbox);

  struct Version {
    json Record;
    std::string Bundle;
  };
  struct Script {
    json Record;
    std::vector<Version> Versions;
  };
  std::map<int, Script> Scripts;

  struct Change {
    json Record;  // As a read gives it.
    int PollsLeft = 0;
  };
  // Of every script, in the order made.
  std::vector<Change> Activations;
  std::vector<Change> Deactivations;
  int PendingPolls = 2;
  std::string FinalStatus = "COMPLETE";

  // What the validation of every bundle finds.
  json ValidationErrors = json::array();
  json ValidationWarnings = json::array();

  // Each tier by contract.
  std::map<std::string, json> Tiers;

  // Stores a script as if someone else had made it, with versions of these bundles, and gives its ID.
  int Add(const std::string& name, const std::vector<std::string>& bundles = {});
  // What the examples of examples/ name and do not create: the script 42, hello-world, of the group 12345, whose two
  // versions hold the bundle of the examples and whose version 2 is live on production, and the resource tiers of the
  // contract 1-ABC.
  void AddWhatTheExamplesName();
  // The bundle of the examples: main.js, which lets every request through, and bundle.json.
  static std::string HelloWorldBundle();

  // Makes the version live on the network at once.
  void Activate(int id, const std::string& version, const std::string& network);

  // A time after every earlier one.
  std::string NextTime();

 private:
  void RouteScripts(Sandbox& sandbox);
  void RouteVersions(Sandbox& sandbox);
  void RouteActivations(Sandbox& sandbox);

  Script& Existing(const Request& request);
  json& Poll(std::vector<Change>& changes, const std::string& key, int64_t id, int scriptlet_id);
  json& Start(std::vector<Change>& changes, const std::string& key, json record);

  int next_script_ = 42;
  int next_change_ = 7;
  int clock_ = 0;
};

}  // namespace orbisk::test
