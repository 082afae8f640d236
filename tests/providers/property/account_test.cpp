/*
 * Checks the data sources that look up contracts and groups of an account. Each test adds to or
 * replaces the account held by the sandbox's platform, builds data blocks with `Contract` and
 * `Group`, and runs them together in one plan or apply. Successful look-ups are read from the
 * state by label; ambiguous or missing ones must fail with an error of their own instead of
 * picking a candidate.
 */
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

using PropertyAccount = PropertyTest;

std::string Contract(std::string_view label, std::string_view key, std::string_view value) {
  return fmt::format("data \"orbisk_contract\" \"{}\" {{ {} = \"{}\" }}\n", label, key, value);
}

std::string Group(std::string_view label, std::string_view name, std::string_view contract) {
  return fmt::format("data \"orbisk_group\" \"{}\" {{\ngroup_name = \"{}\"\ncontract_id = \"{}\"\n}}\n", label, name,
                     contract);
}

TEST_F(PropertyAccount, FindsContractsAndGroups) {
  platform.account.Groups.push_back({"grp_30", "Media", {"ctr_1-ABC"}});
  platform.account.Groups.push_back({"Example-2-XYZ", "Top", {"ctr_2-XYZ"}});
  // The data source `only` gives an empty group and so gets the account's single contract, while
  // `by_name` finds `ctr_1-ABC` through its group.
  platform.account.Contracts = {"ctr_2-XYZ"};
  ApplyOnly(Contract("by_name", "group_name", "Web") + Contract("by_id", "group_id", "20") +
            Contract("only", "group_id", "") + Group("bare", "Media", "1-ABC") +
            Group("prefixed", "Media", "ctr_2-XYZ") + Group("first", "", "") + Group("top", "", "ctr_2-XYZ"));
  EXPECT_THAT(State("data.orbisk_contract.by_name"), HasMembers(R"({"id": "ctr_1-ABC", "group_id": "grp_10"})"));
  EXPECT_THAT(State("data.orbisk_contract.by_id"),
              HasMembers(R"({"id": "ctr_2-XYZ", "group_id": "grp_20", "group_name": "Media"})"));
  EXPECT_EQ(State("data.orbisk_contract.only")["id"], "ctr_2-XYZ");
  // A contract id without its prefix is matched with `ctr_1-ABC`, and the state keeps it as it was
  // written.
  EXPECT_THAT(State("data.orbisk_group.bare"), HasMembers(R"({"id": "grp_30", "contract_id": "1-ABC"})"));
  // Two groups are called Media, and the contract tells them apart: `1-ABC` gives `grp_30` and
  // `ctr_2-XYZ` gives `grp_20`.
  EXPECT_EQ(State("data.orbisk_group.prefixed")["id"], "grp_20");
  EXPECT_THAT(State("data.orbisk_group.first"), HasMembers(R"({"id": "grp_10", "group_name": "Web"})"));
  // With a contract but no name, the group is the one whose id is `Example-` followed by the
  // contract without its prefix.
  EXPECT_EQ(State("data.orbisk_group.top")["id"], "Example-2-XYZ");
}

TEST_F(PropertyAccount, NeverGuessesAContract) {
  platform.account.Groups.push_back({"grp_30", "Media", {"ctr_1-ABC", "ctr_2-XYZ"}});
  platform.account.Groups.push_back({"grp_40", "Empty"});
  // One plan has to report all five failures. Media names two groups, `grp_30` has two contracts,
  // Empty has none, Nowhere is no group, and the last block names no group in an account with
  // several contracts.
  EXPECT_THAT(PlanFails(Contract("a", "group_name", "Media") + Contract("b", "group_id", "30") +
                        Contract("c", "group_name", "Empty") + Contract("d", "group_name", "Nowhere") +
                        Contract("e", "group_name", "")),
              AllOf(HasError("there is more than 1 group with the same name. Based"),
                    HasError("multiple contracts found for given group", HasSubstr("doesn't support groups")),
                    HasError("looking up contract for provided group: Empty", ""),
                    HasError("no contracts were found; groupID: Nowhere", ""),
                    HasError("multiple contracts found", HasSubstr("cannot unambiguously identify"))));
}

TEST_F(PropertyAccount, NeverGuessesAGroup) {
  platform.account.Groups.push_back({"grp_30", "Media", {"ctr_1-ABC"}});
  platform.account.Groups.push_back({"grp_40", "Media", {"ctr_2-XYZ"}});
  // The first block asks for Media under `1-ABC`, which just `grp_30` has, and still fails:
  // `grp_20` and `grp_40` share that name under `2-XYZ`, and such a pair stops any look-up of the
  // name.
  EXPECT_THAT(PlanFails(Group("a", "Media", "1-ABC") + Group("b", "Web", "") + Group("c", "Web", "2-XYZ") +
                        Group("d", "", "1-ABC")),
              AllOf(HasError("Media: there is more than 1 group with the same name and contract combination"),
                    HasError("looking up group with name: Web: 'contractId' is required for non-default name: Web", ""),
                    HasError("looking up group with name: Web: group does not belong to contract: 2-XYZ", ""),
                    HasError(R"(default: group with id "Example-1-ABC" not found: looking up group with name)")));
}

TEST_F(PropertyAccount, ListsGroupsUnderTheDigestOfTheirText) {
  platform.account.Groups = {{"grp_1", "R&D", {"ctr_1"}}, {"grp_2", "Old", {}, "grp_1"}};
  // Terraform computes the expected digest itself. Its `jsonencode` writes the ampersand in `R&D`
  // as an escape, so the id agrees only if it is taken over text escaped in the same way.
  ApplyOnly(R"(
    data "orbisk_groups" "it" {}
    output "digest" { value = sha1(jsonencode(data.orbisk_groups.it.groups)) })");
  EXPECT_EQ(State("data.orbisk_groups.it")["groups"], json::parse(R"([
    {"group_id": "grp_1", "group_name": "R&D", "parent_group_id": "", "contract_ids": ["ctr_1"]},
    {"group_id": "grp_2", "group_name": "Old", "parent_group_id": "grp_1", "contract_ids": []}])"));
  EXPECT_EQ(State("data.orbisk_groups.it")["id"], Output("digest"));
}

}  // namespace
}  // namespace orbisk::test
