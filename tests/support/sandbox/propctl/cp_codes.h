// CP codes, as the delivery-configuration API lists them and as the billing API describes and renames them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/sandbox/propctl/account.h"

namespace orbisk::test::delivery {

struct CPCode {
  std::string Name;
  Scope Where;
  std::vector<std::string> Products = {"prd_Sitecast"};
  bool Purgeable = true;
  std::string TimeZone;  // The ID of the one that overrides the account's, if any.
  std::string FormerName;
  int StaleReads = 0;  // How many more reads of this code give its former name.
};

class CPCodes {
 public:
  CPCodes(Sandbox& sandbox, Account& account);

  // The first is "cpc_1".
  CPCode& Add(const std::string& name, Scope where = {});
  CPCode& At(const std::string& id) { return Find(All, Prefixed("cpc_", id), "CP code"); }

  std::map<std::string, CPCode> All;
  int RenameLag = 1;  // The reads that a rename takes to show.

 private:
  Response List(const Request& request);
  Response Get(const Request& request);
  Response Create(const Request& request);
  Response GetDetail(const Request& request);
  Response PutDetail(const Request& request);

  Account& account_;
};

}  // namespace orbisk::test::delivery
