// The data sources that read one setting or list of the latest version of a configuration, or of one of its
// policies: one routine and a row for each. The routine reads `config_id`, chooses the version and reads
// `security_policy_id` where the row has one; the row's function asks the platform, writes the row's own attributes by
// their rows and says what to show, which the routine writes, `output_text` and `json`, before the ID.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/record.h"
#include "core/meta.h"
#include "providers/appsec/common/template.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

struct SettingReadInputs {
  int config_id = 0;
  int version = 0;     // The latest.
  std::string policy;  // Empty where the row has none, or it is not given.
};

struct Shown {
  std::string output_text;
  std::string json;  // Where the row has `json`.
};

struct SettingRead {
  enum Policy { kNoPolicy, kOptionalPolicy, kRequiredPolicy };

  std::string_view name;
  std::string_view what;  // "The rate policies", for the description.
  std::string_view log;   // The read's logger names it and "Read".
  Policy policy = kNoPolicy;
  bool has_json = true;
  bool id_with_policy = false;  // "configID:policyID", the colon there also without a policy; else the configuration.
  plugin::Block schema;         // Besides `config_id`, `security_policy_id`, `json` and `output_text`.
  Result<Shown> (*read)(const Context&, plugin::ResourceData&, const Meta&, const SettingReadInputs&);
};

// Declares the data source of a row; its family lists it: plugin::kNamedFamily<kNames, Reads, DefineSettingRead>.
plugin::DataSource DefineSettingRead(const SettingRead& row);

// The table of the template under `key`, and the answer as compact JSON.
template <class T>
Result<Shown> Show(std::string_view key, const T& answer) {
  return Shown{.output_text = RenderTemplates(key, answer), .json = TRY(Encode(answer))};
}

}  // namespace orbisk::appsec_provider
