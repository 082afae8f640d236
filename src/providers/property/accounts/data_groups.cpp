// orbisk_group: one group, by its name and contract.
#include <algorithm>
#include <set>

#include "apiclient/propctl/account.h"
#include "base/text.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Group;

// Without a contract the default is simply the first group listed. With one, the ID looked for is
// built from the account's name and the contract without its prefix: "Example" and "ctr_1-ABC"
// give "Example-1-ABC".
Result<Group> FindDefaultGroup(const std::string& contract, const propctl::GetGroupsResponse& account) {
  const std::vector<Group>& groups = account.Groups.Items;
  if (contract.empty()) return groups.empty() ? Result<Group>(ErrNoGroupsFound) : groups.front();
  const std::string id = fmt::format("{}-{}", account.AccountName, TrimPrefix(contract, "ctr_"));
  const auto group = std::ranges::find(groups, id, &Group::GroupID);
  if (group == groups.end()) return Errorf("group with id {} not found: {}", Quote(id), ErrLookingUpGroupByName);
  return *group;
}

// Compares whole contract lists, so two groups clash only if theirs hold the same IDs in the same
// order. `insert` reports false for a list seen before, which ends the search; no groups or a
// single one always pass.
bool HaveDistinctContracts(const std::vector<Group>& groups) {
  std::set<std::vector<std::string>> seen;
  return std::ranges::all_of(groups, [&](const Group& group) { return seen.insert(group.ContractIDs).second; });
}

// Takes the groups by value because it erases those with another name.
Result<Group> findGroupByName(const std::string& name, const std::string& contract, std::vector<Group> groups) {
  if (contract.empty()) return Errorf("{}: {}", ErrContractIDRequired, name);
  std::erase_if(groups, [&](const Group& group) { return group.GroupName != name; });
  if (!HaveDistinctContracts(groups)) {
    return Error(
        "there is more than 1 group with the same name and contract combination. Based on provided data, it is impossible to determine which one should be returned");
  }
  // Lets the contract be given with or without its prefix: "ctr_1" and "1" both match a listed
  // "ctr_1".
  const auto is_wanted = [&](const std::string& id) { return id == contract || id == "ctr_" + contract; };
  for (const Group& group : groups) {
    if (std::ranges::any_of(group.ContractIDs, is_wanted)) return group;
  }
  // Also reached when no group has the name at all, since an empty list passes the check for
  // distinct contracts.
  return Errorf("{}: {}", ErrGroupNotInContract, contract);
}

Status dataPropertyGroupRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // An empty name asks for the default group. Only that path accepts an empty contract; the search
  // by name refuses it.
  const std::string asked = d.Record<Group>().GroupName;
  const bool is_default = asked.empty();
  const std::string name = is_default ? "default" : asked;
  const std::string contract = d.String("contract_id");
  ctx.Log().Debug("[Orbisk Property Group] Start Searching for property group records {} ", name);
  const auto account = TRY(Client(meta).GetGroups(ctx));
  auto found = is_default ? FindDefaultGroup(contract, account) : findGroupByName(name, contract, account.Groups.Items);
  const Group group = TRY(std::move(found).Wrap("{}: {}", ErrLookingUpGroupByName, name));
  d.SetId(group.GroupID);
  TRY(d.SetRecord(group));
  // The group's record has no row for the contract, so it is written separately, just as it was
  // given and with no prefix added.
  return SetAttrs(d, {{"contract_id", contract}});
}

DataSource dataSourcePropertyGroup() {
  return {.schema = {{"group_name", String().Required().Field(&Group::GroupName).Description(about::kGroupName)},
                     {"contract_id", String().Required().Description(
                                         "The contract that the group belongs to, such as \"ctr_1-ABC\"")}},
          .read = dataPropertyGroupRead,
          .description = "A group of a contract, found by its name; the ID is the group's.",
          .log = {kLogTag, "dataPropertyGroup"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewGroupDataSource() { return plugin::Build(dataSourcePropertyGroup); }

}  // namespace orbisk::property_provider
