/*
 * Turns a SettingRead row into a data source. DefineSettingRead assembles the schema, the
 * description and the callback, and Read serves each call: it takes the configuration, finds its
 * latest version, settles the policy and passes all three to the row's own read. What that returns
 * as Shown is written to the state.
 */
#include "providers/appsec/common/setting_reads.h"
#include "providers/appsec/common/place_rows.h"

#include <fmt/format.h>

#include "core/getters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// A row without a policy never asks for the attribute, which its schema lacks. For a required
// policy the getter's error is returned and ends the read.
Result<std::string> Policy(const SettingRead& row, ResourceData& d) {
  if (row.policy == SettingRead::kNoPolicy) return std::string();
  Result<std::string> policy = GetStringValue("security_policy_id", d);
  return row.policy == SettingRead::kOptionalPolicy ? OrZero(std::move(policy)) : policy;
}

Status Read(const SettingRead& row, const Context& ctx, ResourceData& d, const Meta& meta) {
  SettingReadInputs in{.config_id = static_cast<int>(TRY(GetIntValue("config_id", d)))};
  in.version = TRY(getLatestConfigVersion(ctx, in.config_id, meta));
  in.policy = TRY(Policy(row, d));
  const Shown shown = TRY(row.read(ctx, d, meta, in));
  TRY(d.SetRecord(shown));
  // Set last, so a failure in any earlier step leaves the ID untouched. Configuration 43253 with
  // policy "P1" gives "43253:P1", or "43253" where the row keeps the policy out.
  d.SetId(row.id_with_policy ? fmt::format("{}:{}", in.config_id, in.policy) : std::to_string(in.config_id));
  return {};
}

std::string DescriptionOf(const SettingRead& row) {
  // Indexed by `row.policy`, so the entries must stay in the order of the enumerators: none,
  // optional, required.
  constexpr std::string_view kScopes[] = {
      "a security configuration's latest version",
      "a security configuration's latest version, or of one of its security policies where `security_policy_id` is "
      "given",
      "a security policy in a security configuration's latest version",
  };
  return fmt::format("{} of {}, as a table in `output_text`{}.", row.what, kScopes[row.policy],
                     row.has_json ? " and as JSON in `json`" : "");
}

}  // namespace

DataSource DefineSettingRead(const SettingRead& row) {
  Block schema = {{"config_id", ConfigIDRow()}};
  if (row.policy != SettingRead::kNoPolicy) {
    Attribute policy = row.policy == SettingRead::kRequiredPolicy ? String().Required() : String().Optional();
    schema = schema.With({{"security_policy_id", policy.Description(about::kPolicyID)}});
  }
  schema = schema.With(row.schema);
  if (row.has_json) {
    schema = schema.With({{"json", String().Computed().Field(&Shown::json, Only::kToState).Description(about::kJson)}});
  }
  return {
      .schema = schema.With(
          {{"output_text",
            String().Computed().Field(&Shown::output_text, Only::kToState).Description(about::kOutputText)}}),
      .read = [&row](const Context& ctx, ResourceData& d, const Meta& meta) { return Read(row, ctx, d, meta); },
      .description = DescriptionOf(row),
      .log = {kLogTag, row.log},
  };
}

}  // namespace orbisk::appsec_provider
