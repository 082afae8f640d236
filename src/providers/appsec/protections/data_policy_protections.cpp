// orbisk_appsec_security_policy_protections: the eight protection flags of a policy in the latest version of a
// configuration, as attributes, JSON and a table. The ID is the configuration's number alone.
#include "apiclient/appsec/security_policy.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// Fetches a policy's protection flags with one request and shows that single answer three ways: as
// a text table, as JSON and as separate attributes. The version is looked up on each read, so the
// flags follow the configuration as new versions appear.
Status dataSourcePolicyProtectionsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto config_id = static_cast<int>(TRY(GetIntValue("config_id", d)));
  const int version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  const std::string policy = TRY(GetStringValue("security_policy_id", d));
  const auto flags = TRY(
      Logged(ctx, "getPolicyProtections",
             Client(meta).GetPolicyProtections(ctx, {.ConfigID = config_id, .Version = version, .PolicyID = policy})));
  // Both texts come from the same answer as the flags below, so the three views cannot disagree. A
  // failed encoding returns before any attribute is set.
  TRY(SetAttrs(d, {{"output_text", RenderTemplates("protections", flags)}, {"json", TRY(Encode(flags))}}));
  // Copies the flags into their attributes through the bindings that Flag makes in the schema; no
  // attribute is named here.
  TRY(d.SetRecord(flags));
  // Set last, so that a read that fails on the way gives no ID.
  d.SetId(std::to_string(config_id));
  return {};
}

using Flags = appsec::PolicyProtectionsResponse;

// Ties an attribute to a member of the response, in the direction of state only. A flag added to
// the schema through this helper is filled by SetRecord without a change to the read.
Attribute Flag(bool Flags::* flag, std::string description) {
  return Bool().Computed().Field(flag, Only::kToState).Description(std::move(description));
}

// Each flag's attribute name is paired with its member by hand, and all members have the same
// type, so the compiler does not notice a pair that is mixed up.
DataSource dataSourcePolicyProtections() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()},
              {"security_policy_id", PolicyIDRow()},
              {"apply_api_constraints", Flag(&Flags::ApplyAPIConstraints, "Whether to enable API constraints")},
              {"apply_application_layer_controls",
               Flag(&Flags::ApplyApplicationLayerControls, "Whether to enable application layer controls")},
              {"apply_crawlgate_controls",
               Flag(&Flags::ApplyCrawlgateControls, "Whether to enable crawlgate controls")},
              {"apply_malware_controls", Flag(&Flags::ApplyMalwareControls, "Whether to enable malware controls")},
              {"apply_network_layer_controls",
               Flag(&Flags::ApplyNetworkLayerControls, "Whether to enable network layer controls")},
              {"apply_rate_controls", Flag(&Flags::ApplyRateControls, "Whether to enable rate controls")},
              {"apply_reputation_controls",
               Flag(&Flags::ApplyReputationControls, "Whether to enable reputation controls")},
              {"apply_slow_post_controls", Flag(&Flags::ApplySlowPostControls, "Whether to enable slow post controls")},
              {"json", String().Computed().Description(about::kJson)},
              {"output_text", String().Computed().Description(about::kOutputText)},
          },
      .read = dataSourcePolicyProtectionsRead,
      .description = "Which protections a security policy in a security configuration's latest version applies.",
      .log = {kLogTag, "dataSourcePolicyProtections"},
  };
}

}  // namespace

// The one function here with external linkage; the schema and the read stay private in the unnamed
// namespace.
std::unique_ptr<const tf::DataSourceType> NewPolicyProtectionsDataSource() {
  return plugin::Build(dataSourcePolicyProtections);
}

}  // namespace orbisk::appsec_provider
