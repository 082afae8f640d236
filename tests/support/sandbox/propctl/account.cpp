/*
 * Answers the reads of contracts, groups, products and rule formats from the account's public
 * lists, and holds the checks that other handlers of the same API share. A handler turns the query
 * into a Scope with ScopeOf, compares or stores it, and lets With write it back into the answer.
 * The lists are read anew for each request, so a test that changes one sees it in the next answer.
 */
#include "tests/support/sandbox/propctl/account.h"

#include <algorithm>

namespace orbisk::test::delivery {
namespace {

bool Has(const std::vector<std::string>& list, const std::string& item) { return std::ranges::count(list, item) > 0; }

}  // namespace

// "1-ABC" and "ctr_1-ABC" both give "ctr_1-ABC". An empty ID gives the bare prefix, so callers for
// which the ID is optional test for empty first.
std::string Prefixed(std::string_view prefix, const std::string& id) {
  return id.starts_with(prefix) ? id : std::string(prefix) + id;
}

json Scope::With(json members) const {
  // An update replaces members of the same name, so the scope's own IDs win over what the caller
  // passed.
  members.update({{"accountId", Account::kID}, {"contractId", ContractID}, {"groupId", GroupID}});
  return members;
}

void Scope::Check(const Request& request) const {
  const std::string contract = request.QueryOr("contractId"), group = request.QueryOr("groupId");
  if (!contract.empty() && Prefixed("ctr_", contract) != ContractID) Refuse(404, "not in contract " + contract);
  if (!group.empty() && Prefixed("grp_", group) != GroupID) Refuse(404, "not in group " + group);
}

Account::Account(Sandbox& sandbox) : sandbox_(sandbox) {
  // The routes keep this pointer, so the account must stay at its address for as long as the
  // sandbox serves.
  Route("GET /propctl/v1/contracts", std::bind_front(&Account::ListContracts, this));
  Route("GET /propctl/v1/groups", std::bind_front(&Account::ListGroups, this));
  Route("GET /propctl/v1/products?contractId", std::bind_front(&Account::ListProducts, this));
  Route("GET /propctl/v1/rule-formats",
        [this](const Request&) { return Ok({{"ruleFormats", {{"items", RuleFormats}}}}); });
}

void Account::Route(std::string_view pattern, Sandbox::Handler handler) {
  sandbox_.Route(pattern, [handler = std::move(handler)](const Request& request) {
    // A complaint does not stop the request. The handler still answers.
    if (request.Header("propctl-use-prefixes") != "true") Complain("the request does not ask for prefixed IDs");
    return handler(request);
  });
}

Scope Account::ScopeOf(const Request& request) const {
  const Scope scope{ContractOf(request), Prefixed("grp_", request.Query("groupId"))};
  const auto group = std::ranges::find(Groups, scope.GroupID, &Group::ID);
  // Both IDs can exist and still not belong together: contract 2-XYZ with group 10 is refused,
  // because grp_10 lists only ctr_1-ABC. The group's parent is not consulted.
  if (group == Groups.end() || !Has(group->Contracts, scope.ContractID)) {
    Refuse(404, "contract " + scope.ContractID + " has no group " + scope.GroupID);
  }
  return scope;
}

std::string Account::ProductOf(const std::string& id) const {
  // Called only for its refusal of an unknown product, so the result is dropped.
  Find(Products, Prefixed("prd_", id), "product");
  return Prefixed("prd_", id);
}

std::string Account::RuleFormatOf(const std::string& name) const {
  if (!Has(RuleFormats, name)) Refuse(400, "there is no rule format " + name);
  return name;
}

std::string Account::ContractOf(const Request& request) const {
  const std::string id = Prefixed("ctr_", request.Query("contractId"));
  if (!Has(Contracts, id)) Refuse(404, "contract " + id + " does not exist");
  return id;
}

Response Account::ListContracts(const Request&) const {
  std::vector<json> items;
  for (const std::string& id : Contracts)
    items.push_back({{"contractId", id}, {"contractTypeName", "DIRECT_CUSTOMER"}});
  return Ok({{"accountId", kID}, {"contracts", Items(items)}});
}

Response Account::ListGroups(const Request&) const {
  std::vector<json> items;
  for (const Group& group : Groups) {
    items.push_back({{"groupId", group.ID}, {"groupName", group.Name}});
    // A group without contracts or without a parent leaves the member out instead of sending it
    // empty: grp_10 has no parentGroupId, while grp_20 names grp_10.
    if (!group.Contracts.empty()) items.back()["contractIds"] = group.Contracts;
    if (!group.Parent.empty()) items.back()["parentGroupId"] = group.Parent;
  }
  return Ok({{"accountId", kID}, {"accountName", Name}, {"groups", Items(items)}});
}

Response Account::ListProducts(const Request& request) const {
  // The contract is checked and echoed, but does not filter: each contract has the same products.
  const std::string contract = ContractOf(request);
  std::vector<json> items;
  for (const auto& [id, name] : Products) items.push_back({{"productId", id}, {"productName", name}});
  return Ok({{"accountId", kID}, {"contractId", contract}, {"products", Items(items)}});
}

}  // namespace orbisk::test::delivery
