// How properties and includes both plan their `rules`, and the version numbers that follow from them.
#pragma once

#include <string>
#include <string_view>

#include "apiclient/propctl/rule_tree.h"
#include "core/refusal.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::property_provider {

// A tree is stored as it was written.
std::string rulesStateFunc(std::string_view text);

// Whose top-level comments a changed tree gets.
enum class Comments { kConfigured, kStored };

// Plans the configured tree in compact form, or the stored text if that means the same. `object` names what holds the
// tree ("property") in the way out of a tree that cannot be read, and `destroy` what its destroy does. Then warns of
// each member of the configured tree that the client will refuse, by its path in the JSON ("rules:
// rules.children[0].name"), where the apply sends the tree: at a create or a replacement, or where the update writes
// it, which a tree that differs from the stored one in form alone does not make it do. The tree is then checked as the
// comparison decoded it, and decoded for the check only where the comparison did not and the apply sends it.
Status PlanRuleTree(plugin::ResourceDiff& d, Comments comments, std::string_view object,
                    Destroy destroy = Destroy::kDeletes);

// Refuses a tree that the client would refuse to send, before anything is made for it: "<refused>: " and the client's
// findings, naming each member at `rules` by its path as the plan's warning does ("rules.variables[0].value: ...").
Status RefuseUnsendableRules(const propctl::RulesUpdate& tree, std::string_view refused);

// What the page says that the apply takes of a tree, before any request.
std::string RulesAskedNote();

// `latest_version`, `staging_version` and `production_version`.
Status PlanVersionsUnknown(plugin::ResourceDiff& d);

}  // namespace orbisk::property_provider
