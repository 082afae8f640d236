// orbisk_contract: the contract of a group.
#include "apiclient/propctl/account.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

// Used when neither a group ID nor a group name is given: it succeeds only if the account has
// exactly one contract. An empty listing gives ErrNoContractsFound, and two or more fail, since
// nothing in the request says which one is meant.
Result<std::string> OnlyContractOfAccount(const Context& ctx, const Meta& meta) {
  const auto contracts =
      TRY(Client(meta).GetContracts(ctx).Wrap("error looking up Contracts for group ")).Contracts.Items;
  if (contracts.empty()) return ErrNoContractsFound;
  if (contracts.size() == 1) return contracts.front().ContractID;
  return Failure(
      "multiple contracts found",
      "Resource cannot unambiguously identify the contract. Please provide either a 'group_id' or 'group_name' for accurate identification.");
}

// Keeps the groups whose ID is the text as given or with "grp_" in front, or whose name is the
// text. So "12345" finds the group "grp_12345", and also a group that is named "12345"; if both
// exist, that makes two matches and the lookup fails.
Result<propctl::Group> FindGroup(const Context& ctx, const Meta& meta, const std::string& id_or_name) {
  auto groups = TRY(Client(meta).GetGroups(ctx)).Groups.Items;
  std::erase_if(groups, [&](const propctl::Group& group) {
    return group.GroupID != id_or_name && group.GroupID != AddPrefix(id_or_name, "grp_") &&
           group.GroupName != id_or_name;
  });
  if (groups.empty()) return Errorf("{}; groupID: {}", ErrNoContractsFound, id_or_name);
  if (groups.size() == 1) return groups.front();
  return Error(
      "there is more than 1 group with the same name. Based on provided data, it is impossible to determine which one should be returned. Please use group_id attribute");
}

// Works on the contract IDs that came with the group, so no further request is sent. `id_or_name`
// serves only the failure's text.
Result<std::string> OnlyContractOf(const propctl::Group& group, const std::string& id_or_name) {
  if (group.ContractIDs.empty()) return Errorf("{}: {}", ErrLookingUpContract, id_or_name);
  if (group.ContractIDs.size() == 1) return group.ContractIDs.front();
  return Failure(
      "multiple contracts found for given group",
      "Resource doesn't support groups with multiple contracts. Make sure your group has only one contract assigned before proceeding.");
}

Status dataPropertyContractRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // ValueOr turns a failed lookup of both attributes into empty text, which the test below sends
  // to the account-wide lookup.
  const std::string id_or_name = ResolveKeyStringState(d, "group_id", "group_name").ValueOr("");
  if (id_or_name.empty()) {
    d.SetId(TRY(OnlyContractOfAccount(ctx, meta)));
    return {};
  }
  ctx.Log().Debug("[Orbisk Property Contract] Start Searching for property contract by group");
  const propctl::Group group = TRY(FindGroup(ctx, meta, id_or_name));
  // The ID set is the contract's and not the group's. The record written next fills both group
  // attributes, so a lookup by name also yields the group's ID.
  d.SetId(TRY(OnlyContractOf(group, id_or_name)));
  return d.SetRecord(group);
}

DataSource dataSourcePropertyContract() {
  // Both attributes share this definition. Computed beside Optional is what lets the read fill in
  // the one that the configuration leaves out.
  const Attribute either = String().Optional().Computed().ExactlyOneOf({"group_id", "group_name"});
  return {.schema = {{"group_id", either.Field(&propctl::Group::GroupID, {.way = Only::kToState, .prefix = "grp_"})
                                      .Description("The group's ID, such as \"grp_12345\"; give it or `group_name`")},
                     {"group_name", either.Field(&propctl::Group::GroupName, Only::kToState)
                                        .Description("The group's name; give it or `group_id`")}},
          .read = dataPropertyContractRead,
          .description = "The one contract of a group, found by the group's ID or name; the ID is the contract's.",
          .log = {kLogTag, "dataPropertyContract"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewContractDataSource() { return plugin::Build(dataSourcePropertyContract); }

}  // namespace orbisk::property_provider
