/*
 * Compares the planned configuration and policy with those in state and turns a forbidden move
 * into a plan failure that tells the user the way out. ChangedID finds and words the change,
 * SetBack phrases the remedy, and VerifyID logs the reason and returns the failure. The
 * configuration is checked first, so a plan that changes both is refused for `config_id` alone.
 */
#include "providers/appsec/common/resource_id.h"

#include <fmt/format.h>

#include "base/text.h"
#include "core/refusal.h"
#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {
namespace {

// `held` goes into the reason as it is, while `shown` is the form a configuration would write,
// quoted for a policy, which SetBack repeats.
IDChange Change(std::string_view attribute, std::string_view wanted, std::string_view held, std::string shown) {
  return {.attribute = std::string(attribute),
          .reason = fmt::format("{} value {} specified in configuration differs from resource ID's value {}", attribute,
                                wanted, held),
          .held = std::move(shown)};
}

}  // namespace

std::optional<IDChange> ChangedID(const plugin::ResourceView& d) {
  if (d.HasChange("config_id") && d.IsKnown("config_id")) {
    const auto [old_value, new_value] = d.GetChange("config_id");
    // Zero means that the state holds no configuration yet, as on a create, so there is nothing to
    // move away from.
    if (old_value.Int() > 0) {
      const std::string held = std::to_string(old_value.Int());
      return Change("config_id", std::to_string(new_value.Int()), held, held);
    }
  }
  if (!d.Id().empty() && d.GetOk("security_policy_id") && d.HasChange("security_policy_id") &&
      d.IsKnown("security_policy_id")) {
    const auto [old_value, new_value] = d.GetChange("security_policy_id");
    if (!old_value.String().empty()) {
      return Change("security_policy_id", new_value.String(), old_value.String(), Quote(old_value.String()));
    }
  }
  return std::nullopt;
}

std::optional<IDChange> ChangedLevel(const plugin::ResourceView& d) {
  if (d.Id().empty() || !d.HasChange("security_policy_id") || !d.IsKnown("security_policy_id")) return std::nullopt;
  const auto [old_value, new_value] = d.GetChange("security_policy_id");
  const std::string &held = old_value.String(), &wanted = new_value.String();
  // Only a step between none and some is a change of level; a move from one policy to another is
  // left to ChangedID.
  if (held.empty() == wanted.empty()) return std::nullopt;
  // An empty `held` stays unquoted because SetBack tests it for emptiness to choose "Leave ...
  // out".
  return Change("security_policy_id", wanted, held, held.empty() ? "" : Quote(held));
}

std::string SetBack(const IDChange& change) {
  if (change.held.empty()) return fmt::format("Leave `{}` out", change.attribute);
  return fmt::format("Set `{}` back to {}", change.attribute, change.held);
}

namespace {

// A replacement is made where the configuration says, and its destroy works where the ID says.
Status VerifyID(const Context& call, plugin::ResourceDiff& diff, const Meta& meta, Destroy destroy,
                std::string_view replacement_leaves = {}) {
  const std::optional<IDChange> change = ChangedID(diff);
  if (!change) return {};
  // The reason is passed as an argument, not as the format, so braces in a policy value are
  // printed as they are.
  meta.WithLog(call, kLogTag, "VerifyIDUnchanged").Log().Error("{}", change->reason);
  std::string way_out =
      WayOutOfPlanRefusal(SetBack(*change) + " to keep this resource", "resource", PastRefusal::kReplace, destroy);
  if (!replacement_leaves.empty()) way_out += fmt::format(" {}", replacement_leaves);
  return Failure(change->reason, std::move(way_out)).At(change->attribute);  // Terraform points at its line.
}

}  // namespace

Status VerifyIDUnchanged(const Context& call, plugin::ResourceDiff& diff, const Meta& meta) {
  return VerifyID(call, diff, meta, Destroy::kDeletes);
}

plugin::CustomizeDiff VerifyIDUnchangedOf(Destroy destroy, std::string replacement_leaves) {
  // Captured by value, as the callback runs long after this function has returned.
  return [destroy, replacement_leaves = std::move(replacement_leaves)](const Context& call, plugin::ResourceDiff& diff,
                                                                       const Meta& meta) {
    return VerifyID(call, diff, meta, destroy, replacement_leaves);
  };
}

}  // namespace orbisk::appsec_provider
