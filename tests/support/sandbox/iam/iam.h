// The identity and access service: users with their grants and locks, the properties blocked for them, the group
// tree, roles, and the lists of supported values. As the platform does, it gives a user's phone in its own layout and
// the grants in its own order, with the names of their groups and roles.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Iam {
 public:
  // Beyond 32 bits, so that a narrowed ID shows.
  static constexpr int64_t kRootGroup = 5'000'000'000;
  static constexpr int64_t kFirstRole = 7'000'000'001;

  explicit Iam(Sandbox& sandbox);

  // A chain of groups below the root, so many levels deep, and then so many more groups as leaves under its top.
  void AddGroupTree(int depth, int leaves = 0);
  // So many groups in all, fifty levels deep with the root: a chain, and the rest spread below its levels.
  void AddLargeTree(int groups);
  int64_t AddGroup(int64_t parent, const std::string& name);
  int64_t AddRole(const std::string& name, const json& granted = json::array());
  // What the examples of examples/ name and do not create: the group 12345 below the root, the roles 678 and 679, and
  // the user F-CO-1234567 with a grant in that group.
  void AddWhatTheExamplesName();

  // By identity ID, as the API gives them but without the grants' names and the phone's layout, which reads add.
  std::map<std::string, json> Users;
  // By group ID: the group's own members, without "subGroups".
  std::map<int64_t, json> Groups;
  std::map<int64_t, json> Roles;
  // By identity ID and group ID.
  std::map<std::pair<std::string, int64_t>, json> Blocked;

  json ContactTypes = {"Billing", "Technical"};
  json Countries = {"Canada", "New Zealand", "USA"};
  json States = {{"USA", {"CA", "MA"}}, {"New Zealand", json::array()}};
  json Languages = {"English", "Deutsch"};
  json Products = {"Orbisk Ledger", "Orbisk Config Studio"};
  json TimeoutPolicies = {{{"name", "after 15 minutes"}, {"value", 900}}, {{"name", "after 1 hour"}, {"value", 3600}}};
  json Timezones = {{{"timezone", "GMT"}, {"description", "GMT +00:00"}, {"offset", "0"}, {"posix", "GMT0"}}};

 private:
  void RouteUsers(Sandbox& sandbox);
  void RouteBlocked(Sandbox& sandbox);
  void RouteGroups(Sandbox& sandbox);
  void RouteRoles(Sandbox& sandbox);
  void RouteLists(Sandbox& sandbox);

  json& User(const Request& request);
  json Answer(const json& user) const;
  json Grants(const json& grants) const;
  void SaveProfile(json& user, const json& body);
  json& Group(int64_t id);
  json Tree(int64_t id) const;
  json& Role(int64_t id);
  json RoleAnswer(int64_t id, bool granted) const;
  json Granted(const json& request) const;

  int next_user_ = 1;
  int64_t next_group_ = kRootGroup + 1;
  int64_t next_role_ = kFirstRole;
};

}  // namespace orbisk::test
