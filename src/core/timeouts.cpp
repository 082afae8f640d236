/*
 * Checks duration texts, builds the `timeouts` attribute that puts this check on its one
 * operation, and rewrites stored state into the list shape that the attribute has.
 */
#include "core/timeouts.h"

#include "base/time.h"
#include "toolkit/plugin/timeouts.h"

namespace orbisk {

tf::Diagnostics ValidateDurationFormat(const tf::Value& value, const tf::Path&) {
  if (value.kind() != tf::Value::Kind::kString) return Error("incorrect format: expected duration");
  return ParseDuration(value.String()).Wrap("provided incorrect duration").status();
}

plugin::Attribute ExplicitTimeouts(std::string operation) {
  const plugin::Block block{{operation, plugin::String()
                                            .Optional()
                                            .Validate(ValidateDurationFormat)
                                            .Description(plugin::TimeoutDescription(operation))}};
  return plugin::ListOf(block).Optional().MaxItems(1).Description("Enables to set timeout for processing");
}

Status MigrateToExplicit(Json& attributes) {
  Json* timeouts = attributes.Find("timeouts");
  // A block {"default": "1h"} becomes [{"default": "1h"}]. An absent or null entry stays as it is,
  // since wrapping null would make a list with one null block.
  if (timeouts && !timeouts->IsNull()) *timeouts = Json::Array(1, *timeouts);
  return {};
}

}  // namespace orbisk
