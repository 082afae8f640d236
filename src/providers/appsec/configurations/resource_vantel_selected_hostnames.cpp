// orbisk_appsec_vantel_selected_hostnames: the hostnames that one security policy protects and those that it only
// evaluates, always written together and whole. The ID is "configID:policyID"; a destroy leaves both lists as they
// are.
#include <algorithm>

#include <fmt/format.h>

#include "apiclient/appsec/hostname.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

using Place = appsec::GetVantelSelectedHostnamesRequest;
using Writing = appsec::UpdateVantelSelectedHostnamesRequest;

// An absent list is sent empty: the platform takes both lists always.
Writing WithBothLists(Writing lists) {
  if (!lists.ProtectedHosts) lists.ProtectedHosts.emplace();
  if (!lists.EvaluatedHosts) lists.EvaluatedHosts.emplace();
  return lists;
}

// The refusal, with the fix as its way out: an error at plan stops every destroy of the configuration too, and a
// replacement, whose new object would be refused as well.
Error Refused(const ResourceDiff& diff, std::string summary, std::string_view fix, std::string attribute) {
  const std::string detail = MakesObject(diff)
                                 ? WayOutOfNewObjectRefusal(fix)
                                 : WayOutOfPlanRefusal(fmt::format("{} to keep this resource", fix), "resource",
                                                       PastRefusal::kDestroyOnly, Destroy::kForgets);
  return Failure(std::move(summary), detail).At(std::move(attribute));
}

// A host is either protected or evaluated, and a policy has at least one of either.
Status verifyHostNotInBothLists(const Context&, ResourceDiff& diff, const Meta&) {
  if (!diff.IsKnown("protected_hosts") || !diff.IsKnown("evaluated_hosts")) return {};
  const Writing lists = WithBothLists(diff.Record<Writing>());
  if (lists.ProtectedHosts->empty() && lists.EvaluatedHosts->empty()) {
    return Refused(diff, "protected_hostnames and evaluated_hostnames cannot both be empty",
                   "Give `protected_hosts` or `evaluated_hosts` a hostname", "protected_hosts");
  }
  for (const std::string& host : *lists.ProtectedHosts) {
    if (std::ranges::find(*lists.EvaluatedHosts, host) != lists.EvaluatedHosts->end()) {
      return Refused(diff, fmt::format("host {} cannot be in both protected_hosts and evaluated_hosts lists", host),
                     fmt::format("Take {} out of `protected_hosts` or out of `evaluated_hosts`", Quote(host)),
                     "evaluated_hosts");
    }
  }
  return {};
}

Status resourceVantelSelectedHostnamesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVantelSelectedHostnamesRead");
  Target t = TRY(ReadTarget(ctx, d, meta, {.text = "configID:policyID"}));
  const Place place{.ConfigID = t.config, .Version = t.version, .SecurityPolicyID = std::move(t.policy)};
  const auto hosts =
      TRY(Logged(ctx, "getVantelSelectedHostnames", Client(meta).GetVantelSelectedHostnames(ctx, place)));
  TRY(d.SetRecord(place));
  return d.SetRecord(hosts);
}

// Writes both configured lists; gives what it wrote.
Result<Writing> Write(const Context& ctx, ResourceData& d, const Meta& meta) {
  Writing request = WithBothLists(TRY(GetRecord<Writing>(d)));
  request.Version = TRY(getModifiableConfigVersion(ctx, request.ConfigID, "vantelSelectedHostnames", meta));
  TRY(Logged(ctx, "UpdateVantelSelectedHostnames", Client(meta).UpdateVantelSelectedHostnames(ctx, request))
          .Wrap("{}", ErrValueSet));
  TRY(d.SetRecord(request));
  return request;
}

Status resourceVantelSelectedHostnamesCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVantelSelectedHostnamesCreate");
  const Writing written = TRY(Write(ctx, d, meta));
  d.SetId(std::to_string(written.ConfigID) + ":" + written.SecurityPolicyID);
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
              {"config_id",
               ConfigIDRow().Field(&Writing::ConfigID, {.present = true}).Field(&Place::ConfigID, Only::kToState)},
              {"security_policy_id", PolicyIDRow()
                                         .Field(&Writing::SecurityPolicyID, {.present = true})
                                         .Field(&Place::SecurityPolicyID, Only::kToState)},
              {"protected_hosts",
               SetOf(String())
                   .Optional()
                   .Field(&Writing::ProtectedHosts)
                   .Field(&appsec::GetVantelSelectedHostnamesResponse::ProtectedHosts, Only::kToState)
                   .Description("List of hostnames to be protected ")},
              {"evaluated_hosts",
               SetOf(String())
                   .Optional()
                   .Field(&Writing::EvaluatedHosts)
                   .Field(&appsec::GetVantelSelectedHostnamesResponse::EvaluatedHosts, Only::kToState)
                   .Description("List of hostnames to be evaluated ")},
          },
      .create = resourceVantelSelectedHostnamesCreate,
      .read = resourceVantelSelectedHostnamesRead,
      .update = resourceVantelSelectedHostnamesUpdate,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All(
          {VerifyIDUnchangedOf(Destroy::kForgets), verifyHostNotInBothLists, WarnOfRefusedWrite<Writing, true>}),
      .description = "The hostnames that a security configuration protects, and those that it only evaluates.",
      .log = {kLogTag, "resourceVantelSelectedHostnames"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewVantelSelectedHostnamesResource() {
  return plugin::Build(resourceVantelSelectedHostnames);
}

}  // namespace orbisk::appsec_provider
