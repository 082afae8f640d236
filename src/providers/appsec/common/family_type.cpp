#include "providers/appsec/common/family_type.h"

#include <vector>

#include "core/getters.h"
#include "core/refused_values.h"
#include "providers/appsec/common/config_version.h"

namespace orbisk::appsec_provider {

Result<Target> TargetOf(std::string_view id, const IDForm& form) {
  const size_t count = 1 + (form.policy ? 1 : 0) + (form.object != IDForm::kNoObject ? 1 : 0);
  if (count == 1) return Target{.config = TRY(ParseNumber(id, form.text))};
  std::vector<std::string> parts = TRY(splitID(id, count, form.text));
  Target target{.config = TRY(ParseNumber(parts[0], form.text))};
  if (form.policy) target.policy = std::move(parts[1]);
  if (form.object == IDForm::kNumber) target.object = TRY(ParseNumber(parts.back(), form.text));
  if (form.object == IDForm::kText) target.object_text = std::move(parts.back());
  return target;
}

std::string IDOf(const Target& target, const IDForm& form) {
  std::string id = std::to_string(target.config);
  if (form.policy) id += ":" + target.policy;
  if (form.object == IDForm::kNumber) id += ":" + std::to_string(target.object);
  if (form.object == IDForm::kText) id += ":" + target.object_text;
  return id;
}

void LogEntry(const Context& ctx, std::string_view log, std::string_view callback, std::string_view entry) {
  ctx.Log().Debug("{}{}{}", entry, log, callback);
}

Result<Target> ReadTarget(const Context& ctx, const plugin::ResourceData& d, const Meta& meta, const IDForm& form) {
  Target target = TRY(TargetOf(d.Id(), form));
  target.version = TRY(getLatestConfigVersion(ctx, target.config, meta));
  return target;
}

Result<Target> WriteTarget(const Context& ctx, const plugin::ResourceData& d, const Meta& meta, const IDForm& form,
                           std::string_view writer) {
  Target target = TRY(TargetOf(d.Id(), form));
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, writer, meta));
  return target;
}

namespace {

// The tolerant getters give zero for an input that is absent; the others refuse it, saying what is wrong with it.
template <class T>
Result<T> Input(Result<T> value, std::string_view key, const plugin::ResourceData& d, bool tolerant) {
  return tolerant ? OrZero(std::move(value)) : AsWritten(std::move(value), key, d);
}

}  // namespace

Result<Target> CreateTarget(const Context& ctx, const plugin::ResourceData& d, const Meta& meta, const IDForm& form,
                            std::string_view writer, const CreateInputs& inputs) {
  // The plan held `config_id`, and a numbered object, to the 32 bits of an ID (FitsAnID).
  // Every input is read before the version is chosen, which may clone a live one: a refused input writes nothing.
  Target target{.config = static_cast<int>(TRY(Input(GetIntValue("config_id", d), "config_id", d, inputs.tolerant)))};
  if (form.policy)
    target.policy = TRY(Input(GetStringValue("security_policy_id", d), "security_policy_id", d, inputs.tolerant));
  if (!inputs.object.empty() && form.object == IDForm::kNumber) {
    target.object = TRY(Input(GetIntValue(inputs.object, d), inputs.object, d, inputs.tolerant));
  }
  if (!inputs.object.empty() && form.object == IDForm::kText) {
    target.object_text = TRY(Input(GetStringValue(inputs.object, d), inputs.object, d, inputs.tolerant));
  }
  if (inputs.checked) TRY(inputs.checked(target));
  Result<int> version = getModifiableConfigVersion(ctx, target.config, writer, meta);
  // A tolerant create's 0 configuration is refused there, by the client's checks, in its words: at its line.
  if (!version.ok()) return target.config == 0 ? version.error().At("config_id") : version.error();
  target.version = *version;
  return target;
}

namespace {

// A tolerant create still refuses a 0 configuration and an empty policy, before any request: the client's checks
// refuse them, of the configuration's read as it chooses the version, and of the write's record before it (its
// CreateInputs::checked). Only the create reads them from the plan.
plugin::Attribute Needed(plugin::Attribute row, bool tolerant) {
  using By = plugin::Attribute::BlankRefusedBy;
  return row.RefusesBlank(tolerant ? By::kCreate : By::kApply);
}

}  // namespace

plugin::Block InConfiguration(const plugin::Block& own, bool tolerant) {
  const plugin::Block place = {
      {"config_id", Needed(ConfigIDRow(), tolerant).Field(&Target::config, plugin::Only::kToState)}};
  return place.With(own);
}

plugin::Block InPolicy(const plugin::Block& own, bool tolerant) {
  const plugin::Block place = {
      {"config_id", Needed(ConfigIDRow(), tolerant).Field(&Target::config, plugin::Only::kToState)},
      {"security_policy_id", Needed(PolicyIDRow(), tolerant).Field(&Target::policy, plugin::Only::kToState)},
  };
  return place.With(own);
}

}  // namespace orbisk::appsec_provider
