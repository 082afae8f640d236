// Edge hostnames, and the change requests through which the edge-hostname API alters them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tests/support/sandbox/propctl/account.h"

namespace orbisk::test::delivery {

struct EdgeHostname {
  std::string Prefix;
  std::string Suffix;
  Scope Where;
  std::string ProductID = "prd_Sitecast";
  std::string IPVersionBehavior = "IPV4";
  json UseCases = json::array();

  std::string Domain() const { return Prefix + "." + Suffix; }
};

class EdgeHostnames {
 public:
  EdgeHostnames(Sandbox& sandbox, Account& account);

  // The first is "ehn_1".
  EdgeHostname& Add(const std::string& prefix, const std::string& suffix = "edge.orbisk.example");

  // By the whole name. Empty when there is none.
  std::string IDOf(const std::string& domain) const;

  std::map<std::string, EdgeHostname> All;

  // A change request is "PENDING" for so many reads, and then has this status.
  int PendingReads = 2;
  std::string ChangeOutcome = "SUCCEEDED";

 private:
  struct Change {
    std::string EdgeHostnameID;
    std::string IPVersionBehavior;
    int PendingReads = 0;
  };

  Response List(const Request& request);
  Response Get(const Request& request);
  Response Create(const Request& request);
  Response Patch(const Request& request);
  Response GetChange(const Request& request);

  Account& account_;
  std::map<int64_t, Change> changes_;
};

}  // namespace orbisk::test::delivery
