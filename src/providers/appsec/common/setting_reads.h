// The data sources that read one setting or one list of a configuration version, in its latest version: a row for
// each, whose function asks the platform and writes `output_text`, `json` and what else the row shows. The routine
// reads `config_id`, the version and `security_policy_id` before it, and sets the ID to the configuration's number
// after it, whatever the policy or the entry asked for.
#pragma once

#include <string>
#include <string_view>

#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

struct SettingInputs {
  int config_id = 0;
  int version = 0;     // The latest.
  std::string policy;  // Empty where the row has none, or it was left out.
};

struct SettingRead {
  enum Policy { kNoPolicy, kPolicyRequired, kPolicyOptional };

  std::string_view name;
  std::string_view log_name;
  Policy policy = kPolicyRequired;
  plugin::Block schema;  // Besides `config_id`, `security_policy_id`, `json` and `output_text`.
  bool json = true;      // Whether the row has a `json` attribute.
  Status (*read)(const Context&, plugin::ResourceData&, const Meta&, const SettingInputs&);
};

plugin::DataSource DefineSettingRead(const SettingRead& row);

}  // namespace orbisk::appsec_provider
