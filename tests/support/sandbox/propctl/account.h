// The account in which delivery configurations live: contracts, groups, products and rule formats.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test::delivery {

// The platform takes an ID with or without its prefix, and always answers with it.
std::string Prefixed(std::string_view prefix, const std::string& id);

// The object in which the API wraps every list.
inline json Items(const std::vector<json>& items) { return {{"items", items}}; }

// Where something lives.
struct Scope {
  std::string ContractID = "ctr_1-ABC";
  std::string GroupID = "grp_10";

  std::string Query() const { return "?contractId=" + ContractID + "&groupId=" + GroupID; }
  // The members, with accountId, contractId and groupId.
  json With(json members) const;
  // Refuses with a 404 a request that names another contract or group. It need not name any.
  void Check(const Request& request) const;

  bool operator==(const Scope&) const = default;
};

class Account {
 public:
  struct Group {
    std::string ID;
    std::string Name;
    std::vector<std::string> Contracts;
    std::string Parent;
  };

  explicit Account(Sandbox& sandbox);

  // Adds a route of this API, which also insists on the header that asks for prefixed IDs.
  void Route(std::string_view pattern, Sandbox::Handler handler);

  // The contract and group of the query. Each of these refuses with a 404 what the account does not have.
  Scope ScopeOf(const Request& request) const;
  std::string ProductOf(const std::string& id) const;

  // Refuses with a 400 a format that is not offered.
  std::string RuleFormatOf(const std::string& name) const;

  // "prp_1", "prp_2" and so on, for each prefix.
  std::string NextID(const std::string& prefix) { return prefix + std::to_string(++last_ids_[prefix]); }

  static constexpr char kID[] = "act_1-ACME";
  std::string Name = "Example";
  std::vector<std::string> Contracts = {"ctr_1-ABC", "ctr_2-XYZ"};
  std::vector<Group> Groups = {
      {"grp_10", "Web", {"ctr_1-ABC"}},
      {"grp_20", "Media", {"ctr_2-XYZ"}, "grp_10"},
  };
  std::map<std::string, std::string> Products = {{"prd_Filecast", "Orbisk Filecast"},
                                                 {"prd_Sitecast", "Orbisk Sitecast"}};
  std::vector<std::string> RuleFormats = {"latest",      "v2024-01-09", "v2023-10-30",
                                          "v2023-09-20", "v2023-05-30", "v2023-01-05"};

 private:
  Response ListContracts(const Request& request) const;
  Response ListGroups(const Request& request) const;
  Response ListProducts(const Request& request) const;

  std::string ContractOf(const Request& request) const;

  Sandbox& sandbox_;
  std::map<std::string, int64_t> last_ids_;
};

}  // namespace orbisk::test::delivery
