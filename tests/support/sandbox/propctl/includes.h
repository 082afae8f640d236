// Includes, with their versions and rule trees, and which properties use them. A property version uses an include when
// one of its rules has the behaviour "include" with that ID as its option "id".
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/propctl/properties.h"

namespace orbisk::test::delivery {

struct Include {
  std::string ID;
  std::string Name;
  std::string Type;
  Scope Where;
  std::string ProductID = "prd_Sitecast";
  History Versions;

  // The members, with the include's ID, name and type.
  json Identify(json members) const;
};

class Includes {
 public:
  Includes(Account& account, Properties& properties);

  // With an empty version 1 in the format v2024-01-09. The first is "inc_1".
  Include& Add(const std::string& name, const std::string& type = "MICROSERVICES", Scope where = {});

  // Each refuses with a 404 what is not there. A request names it by the path parameter {include}.
  Include& At(const std::string& id) { return Find(All, Prefixed("inc_", id), "include"); }
  Include& Of(const Request& request);

  std::map<std::string, Include> All;

 private:
  Response List(const Request& request);
  Response Create(const Request& request);
  Response Get(const Request& request);
  Response Remove(const Request& request);
  Response CreateVersion(const Request& request);
  Response GetVersion(const Request& request);
  Response GetRules(const Request& request);
  Response PutRules(const Request& request);
  Response ListParents(const Request& request);
  Response ListAvailable(const Request& request);
  Response ListReferenced(const Request& request);

  Version& VersionOf(const Request& request) { return Of(request).Versions.At(request.IntParam("version")); }

  Account& account_;
  Properties& properties_;
};

}  // namespace orbisk::test::delivery
