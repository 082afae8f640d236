#include "providers/appsec/common/resource_id.h"

#include <fmt/format.h>

#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {

Status VerifyIDUnchanged(const Context& call, plugin::ResourceDiff& diff, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "VerifyIDUnchanged");
  if (diff.HasChange("config_id") && diff.IsKnown("config_id")) {
    const auto [old_value, new_value] = diff.GetChange("config_id");
    if (old_value.Int() > 0) {
      const std::string refusal =
          fmt::format("{} value {} specified in configuration differs from resource ID's value {}", "config_id",
                      new_value.Int(), old_value.Int());
      ctx.Log().Error("{}", refusal);
      return Error(refusal);
    }
  }
  if (!diff.Id().empty() && diff.GetOk("security_policy_id") && diff.HasChange("security_policy_id") &&
      diff.IsKnown("security_policy_id")) {
    const auto [old_value, new_value] = diff.GetChange("security_policy_id");
    if (!old_value.String().empty()) {
      const std::string refusal =
          fmt::format("{} value {} specified in configuration differs from resource ID's value {}",
                      "security_policy_id", new_value.String(), old_value.String());
      ctx.Log().Error("{}", refusal);
      return Error(refusal);
    }
  }
  return {};
}

Status VerifyLevelUnchanged(const Context& call, plugin::ResourceDiff& diff, const Meta& meta) {
  if (diff.Id().empty() || !diff.HasChange("security_policy_id") || !diff.IsKnown("security_policy_id")) return {};
  const auto [old_value, new_value] = diff.GetChange("security_policy_id");
  if (old_value.String().empty() == new_value.String().empty()) return {};
  const std::string refusal = fmt::format("{} value {} specified in configuration differs from resource ID's value {}",
                                          "security_policy_id", new_value.String(), old_value.String());
  meta.WithLog(call, kLogTag, "VerifyLevelUnchanged").Log().Error("{}", refusal);
  return Error(refusal);
}

}  // namespace orbisk::appsec_provider
