#include "providers/appsec/common/setting_reads.h"

#include "core/getters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/inputs.h"
#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {

using namespace plugin;

namespace {

Attribute Computed(std::string description) { return String().Computed().Description(std::move(description)); }

Block Schema(const SettingRead& row) {
  Block schema = {{"config_id", Int().Required().Description("Unique identifier of the security configuration")}};
  if (row.policy != SettingRead::kNoPolicy) {
    Attribute policy = String().Description("Unique identifier of the security policy");
    policy = row.policy == SettingRead::kPolicyRequired ? policy.Required() : policy.Optional();
    schema = schema.With({{"security_policy_id", policy}});
  }
  schema = schema.With(row.schema);
  if (row.json) schema = schema.With({{"json", Computed("JSON representation")}});
  return schema.With({{"output_text", Computed("Text representation")}});
}

Result<std::string> Policy(const SettingRead& row, const ResourceData& d) {
  switch (row.policy) {
    case SettingRead::kNoPolicy:
      return std::string();
    case SettingRead::kPolicyRequired:
      return GetStringValue("security_policy_id", d);
    case SettingRead::kPolicyOptional:
      return OptionalString("security_policy_id", d);
  }
  return std::string();
}

}  // namespace

DataSource DefineSettingRead(const SettingRead& row) {
  return {.schema = Schema(row),
          .read = [&row](const Context& ctx, ResourceData& d, const Meta& meta) -> Status {
            SettingInputs in{.config_id = static_cast<int>(TRY(GetIntValue("config_id", d)))};
            in.version = TRY(getLatestConfigVersion(ctx, in.config_id, meta));
            in.policy = TRY(Policy(row, d));
            TRY(row.read(ctx, d, meta, in));
            d.SetId(std::to_string(in.config_id));
            return {};
          },
          .log = {kLogTag, row.log_name}};
}

}  // namespace orbisk::appsec_provider
