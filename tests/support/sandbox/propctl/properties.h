// Properties, with their versions, rule trees and hostnames, and the search among them.
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/propctl/account.h"
#include "tests/support/sandbox/propctl/edge_hostnames.h"
#include "tests/support/sandbox/propctl/version.h"

namespace orbisk::test::delivery {

struct Property {
  std::string ID;
  std::string Name;
  Scope Where;
  std::string ProductID = "prd_Sitecast";
  History Versions;
};

class Properties {
 public:
  Properties(Account& account, const EdgeHostnames& edge_hostnames);

  // With an empty version 1. The first is "prp_1".
  Property& Add(const std::string& name, Scope where = {});

  // Each refuses with a 404 what is not there. A request names it by the path parameter {property}.
  Property& At(const std::string& id) { return Find(All, Prefixed("prp_", id), "property"); }
  Property& Of(const Request& request);

  std::map<std::string, Property> All;

 private:
  Response List(const Request& request);
  Response Create(const Request& request);
  Response Get(const Request& request);
  Response Remove(const Request& request);
  Response ListVersions(const Request& request);
  Response CreateVersion(const Request& request);
  Response GetVersion(const Request& request);
  Response GetLatestVersion(const Request& request);
  Response GetHostnames(const Request& request);
  Response PutHostnames(const Request& request);
  Response GetRules(const Request& request);
  Response PutRules(const Request& request);
  Response Search(const Request& request);

  Version& VersionOf(const Request& request) { return Of(request).Versions.At(request.IntParam("version")); }
  Response AboutVersion(const Request& request, json members);

  Account& account_;
  const EdgeHostnames& edge_hostnames_;
};

}  // namespace orbisk::test::delivery
