// The caching-tier service. As the platform does, it holds contract and property IDs without their prefixes, and
// takes its time over an activation or a deletion.
#pragma once

#include <cstdint>
#include <map>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class TierCache {
 public:
  // Beyond 32 bits, so that a narrowed ID shows.
  static constexpr int64_t kFirstID = 5'000'000'001;

  explicit TierCache(Sandbox& sandbox);

  // Stores a configuration as if someone else had saved it, and gives its ID. `members` replace those of a plain one.
  int64_t Add(const json& members = json::object());

  // What the examples of examples/ name and do not create: the active configuration 12345, "web", which caches the
  // property 13 of the contract C-2 in Europe.
  void AddWhatTheExamplesName();

  // By ID, each as the API gives it.
  std::map<int64_t, json> Configurations;

  json Locations;
  json Capacities;
  json Properties;

  int PendingReads = 2;  // So many reads find an activation or a deletion still under way.
  bool MayDelete = true;
  json NoEmails = json::array();  // How a configuration saved without addresses is given back.

 private:
  void RouteConfigurations(Sandbox& sandbox);
  void RouteCatalogue(Sandbox& sandbox);

  json& Existing(int64_t id);
  Response Create(const Request& request);
  Response Read(int64_t id);
  Response Save(int64_t id, const json& body, const Request& request);
  void Start(int64_t id, std::string_view status);
  std::string MapName(const json& traffic_type_id) const;
  json ListProperties(const Request& request) const;

  int64_t next_id_ = kFirstID;
  std::map<int64_t, int> reads_left_;
};

}  // namespace orbisk::test
