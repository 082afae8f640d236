#include "toolkit/plugin/refused.h"

#include <fmt/format.h>

#include <algorithm>

#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/timeouts.h"

namespace orbisk::plugin {

RefusedValueWarning WarningOfRefusedValue(std::string_view attribute, std::string_view message, bool after_a_read) {
  return {.summary = attribute.empty() ? fmt::format("The apply will refuse this value: {}", message)
                                       : fmt::format("The apply will refuse this value: {}: {}", attribute, message),
          .detail = fmt::format("The apply checks this value before it {}, and stops there, changing nothing. The "
                                "attribute's page says which values it takes.",
                                after_a_read ? "writes anything" : "sends any request")};
}

BlankWords BlankWordsOf(bool number) {
  if (number) return {.taken = "not zero", .blank = "zero"};
  return {.taken = "not empty", .blank = "empty"};
}

std::string BlankAsWritten(const ResourceView& d, std::string_view key, std::string_view doer) {
  // The prefix alone, as in "ctr_", is what a row with a prefix reads as an empty ID.
  const tf::Value& written = d.GetRawConfig().At(key);
  if (written.kind() == tf::Value::Kind::kString && written.String().ends_with('_')) {
    return fmt::format(
        "is \"{}\" here, an ID's prefix alone, which names nothing: it counts as an empty ID, and the {} takes only a "
        "value that is {}",
        written.String(), doer, BlankWordsOf(false).taken);
  }
  const auto blank = [&](std::string_view what, bool number) {
    return fmt::format("is {} here, and the {} takes only a value that is {}", what, doer, BlankWordsOf(number).taken);
  };
  // A value left out of the configuration is not set, though it may read as zero, as a computed one does.
  const bool left_out = written.IsNull() && !d.GetRawConfig().IsNull();
  switch (left_out ? tf::Value::Kind::kNull : d.Get(key).kind()) {
    case tf::Value::Kind::kNumber:
      return blank("0", true);
    case tf::Value::Kind::kString:
      return blank("an empty text", false);
    case tf::Value::Kind::kList:
    case tf::Value::Kind::kSet:
    case tf::Value::Kind::kObject:
      return blank("empty", false);
    default:
      return fmt::format("is not set here, and the {} needs a value", doer);
  }
}

namespace {

// As the getters read resource data: a zero value is none, but false is a value.
bool HoldsNone(const ResourceView& d, std::string_view key) {
  return !d.GetOk(key) && d.Get(key).kind() != tf::Value::Kind::kBool;
}

bool WarnedAt(const tf::Diagnostics& reported, std::string_view key) {
  const tf::Path at = tf::Path::Configured(key);
  return std::ranges::any_of(reported.all(), [&at](const tf::Diagnostic& diagnostic) { return diagnostic.path == at; });
}

}  // namespace

std::string BlankAsWarned(const ResourceView& d, std::string_view key) {
  return "it " + BlankAsWritten(d, key, RefuserOf(d, key));
}

std::string_view RefuserOf(const ResourceView& d, std::string_view key) {
  if (d.IsDataSource()) return "read";
  const Block::Member* row = d.Declared().definition().Find(key);
  const auto refusal = row ? BlankRefusalOf(row->second.definition()) : std::nullopt;
  return refusal && refusal->by == Attribute::BlankRefusedBy::kCreate ? "create" : "apply";
}

void WarnOfBlankRows(ResourceDiff& d, const tf::Diagnostics& reported) {
  // Whether the plan is sure to update the object: a value not yet known may turn out as stored.
  const auto updates = [&] {
    return std::ranges::any_of(d.Declared().definition().members, [&](const Block::Member& member) {
      return member.first != kTimeoutsName && d.IsKnown(member.first) && d.PlansChange(member.first);
    });
  };
  const auto sends = [&](std::string_view key, Attribute::BlankRefusedBy by) {
    if (MakesObject(d)) return true;
    switch (by) {
      case Attribute::BlankRefusedBy::kCreate:
        return false;
      case Attribute::BlankRefusedBy::kApply:
        return d.PlansChange(key);
      case Attribute::BlankRefusedBy::kEveryUpdate:
        // Where a suppressor hides its difference, the update sends the stored value in its place.
        return (!d.HasChange(key) || d.PlansChange(key)) && updates();
    }
    return false;
  };
  for (const auto& [key, refusal] : BlankRefusedRows(d.Declared())) {
    if (!d.IsKnown(key) || !HoldsNone(d, key) || !sends(key, refusal.by) || WarnedAt(reported, key)) continue;
    const RefusedValueWarning warning = WarningOfRefusedValue(key, BlankAsWarned(d, key), refusal.after_a_read);
    d.Warn(warning.summary, warning.detail, std::string(key));
  }
}

}  // namespace orbisk::plugin
