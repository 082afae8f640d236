// orbisk_appsec_vantel_selected_hostnames: the hostnames that one security policy protects and those that it only
// evaluates, always written together and whole. The ID is "configID:policyID"; a destroy leaves both lists as they
// are.
#include <algorithm>

#include "apiclient/appsec/hostname.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

tf::Value SetOfTexts(const std::vector<std::string>& texts) {
  return tf::Value::Set(std::vector<tf::Value>(texts.begin(), texts.end()));
}

// An absent or empty set is an empty list.
Result<std::vector<std::string>> Hosts(std::string_view key, ResourceDataFetcher d) {
  return TRY(OrZero(GetSetValue(key, d))).Strings();
}

// A host is either protected or evaluated, and a policy has at least one of either.
Status verifyHostNotInBothLists(const Context&, ResourceDiff& diff, const Meta&) {
  if (!diff.IsKnown("protected_hosts") || !diff.IsKnown("evaluated_hosts")) return {};
  const std::vector<std::string> protected_hosts = TRY(Hosts("protected_hosts", diff));
  const std::vector<std::string> evaluated_hosts = TRY(Hosts("evaluated_hosts", diff));
  if (protected_hosts.empty() && evaluated_hosts.empty()) {
    return Error("protected_hostnames and evaluated_hostnames cannot both be empty");
  }
  for (const std::string& host : protected_hosts) {
    if (std::ranges::find(evaluated_hosts, host) != evaluated_hosts.end()) {
      return Errorf("host {} cannot be in both protected_hosts and evaluated_hosts lists", host);
    }
  }
  return {};
}

Status resourceVantelSelectedHostnamesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVantelSelectedHostnamesRead");
  const std::vector<std::string> parts = TRY(splitID(d.Id(), 2, "configID:policyID"));
  const int config_id = TRY(ParseNumber(parts[0]));
  const int version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  const auto hosts = TRY(Logged(ctx, "getVantelSelectedHostnames",
                                Client(meta).GetVantelSelectedHostnames(
                                    ctx, {.ConfigID = config_id, .Version = version, .SecurityPolicyID = parts[1]})));
  return SetAttrs(d, {{"config_id", config_id},
                      {"security_policy_id", parts[1]},
                      {"protected_hosts", SetOfTexts(hosts.ProtectedHosts)},
                      {"evaluated_hosts", SetOfTexts(hosts.EvaluatedHosts)}});
}

// Writes both configured lists; gives the configuration and the policy.
Result<std::pair<int, std::string>> Write(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto config_id = static_cast<int>(TRY(GetIntValue("config_id", d)));
  const std::string policy_id = TRY(GetStringValue("security_policy_id", d));
  const std::vector<std::string> protected_hosts = TRY(Hosts("protected_hosts", d));
  const std::vector<std::string> evaluated_hosts = TRY(Hosts("evaluated_hosts", d));
  const int version = TRY(getModifiableConfigVersion(ctx, config_id, "vantelSelectedHostnames", meta));
  TRY(Logged(ctx, "UpdateVantelSelectedHostnames",
             Client(meta).UpdateVantelSelectedHostnames(ctx, {.ConfigID = config_id,
                                                              .Version = version,
                                                              .SecurityPolicyID = policy_id,
                                                              .ProtectedHosts = protected_hosts,
                                                              .EvaluatedHosts = evaluated_hosts}))
          .Wrap("{}", ErrValueSet));
  TRY(SetAttrs(d, {{"config_id", config_id},
                   {"security_policy_id", policy_id},
                   {"protected_hosts", SetOfTexts(protected_hosts)},
                   {"evaluated_hosts", SetOfTexts(evaluated_hosts)}}));
  return std::pair(config_id, policy_id);
}

Status resourceVantelSelectedHostnamesCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVantelSelectedHostnamesCreate");
  const auto [config_id, policy_id] = TRY(Write(ctx, d, meta));
  d.SetId(std::to_string(config_id) + ":" + policy_id);
  return resourceVantelSelectedHostnamesRead(ctx, d, meta);
}

Status resourceVantelSelectedHostnamesUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVantelSelectedHostnamesUpdate");
  TRY(Write(ctx, d, meta));
  return resourceVantelSelectedHostnamesRead(ctx, d, meta);
}

// Both lists stay as they are on the platform.
Resource resourceVantelSelectedHostnames() {
  return {
      .schema =
          {
              {"config_id", Int().Required().Description("Unique identifier of the security configuration")},
              {"security_policy_id", String().Required().Description("Unique identifier of the security policy")},
              {"protected_hosts", SetOf(String()).Optional().Description("List of hostnames to be protected ")},
              {"evaluated_hosts", SetOf(String()).Optional().Description("List of hostnames to be evaluated ")},
          },
      .create = resourceVantelSelectedHostnamesCreate,
      .read = resourceVantelSelectedHostnamesRead,
      .update = resourceVantelSelectedHostnamesUpdate,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged, verifyHostNotInBothLists}),
      .description = "The hostnames that a security configuration protects, and those that it only evaluates.",
      .log = {kLogTag, "resourceVantelSelectedHostnames"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewVantelSelectedHostnamesResource() {
  return plugin::Build(resourceVantelSelectedHostnames);
}

}  // namespace orbisk::appsec_provider
