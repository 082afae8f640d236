#include "toolkit/plugin/refused.h"

#include <fmt/format.h>

#include <algorithm>

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {

RefusedValueWarning WarningOfRefusedValue(std::string_view attribute, std::string_view message, bool after_a_read) {
  return {.summary = attribute.empty() ? fmt::format("The apply will refuse this value: {}", message)
                                       : fmt::format("The apply will refuse this value: {}: {}", attribute, message),
          .detail = fmt::format("The apply checks this value before it {}, and stops there, changing nothing. The "
                                "attribute's page says which values it takes.",
                                after_a_read ? "writes anything" : "sends any request")};
}

std::string WrittenAsNone(const tf::Value& written, std::string_view doer) {
  std::string_view what;
  std::string_view taken;
  switch (written.kind()) {
    case tf::Value::Kind::kNumber:
      what = "0";
      taken = "not zero";
      break;
    case tf::Value::Kind::kString:
      what = "an empty text";
      taken = "not empty";
      break;
    case tf::Value::Kind::kList:
    case tf::Value::Kind::kSet:
    case tf::Value::Kind::kObject:
      what = "empty";
      taken = "not empty";
      break;
    default:
      return "";
  }
  return fmt::format("is {} here, and the {} takes only a value that is {}", what, doer, taken);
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
  const std::string_view refuser = RefuserOf(d, key);
  const std::string wrong = WrittenAsNone(d.Get(key), refuser);
  return wrong.empty() ? fmt::format("it is not set here, and the {} needs a value", refuser) : "it " + wrong;
}

std::string_view RefuserOf(const ResourceView& d, std::string_view key) {
  if (d.IsDataSource()) return "read";
  const Block::Member* row = d.Declared().definition().Find(key);
  const auto refusal = row ? BlankRefusalOf(row->second.definition()) : std::nullopt;
  return refusal && refusal->by == Attribute::BlankRefusedBy::kCreate ? "create" : "apply";
}

void WarnOfBlankRows(ResourceDiff& d, const tf::Diagnostics& reported, const tf::Value& prior,
                     const tf::Value& planned) {
  const bool makes = MakesObject(d);
  for (const auto& [key, refusal] : BlankRefusedRows(d.Declared())) {
    const bool by_create = refusal.by == Attribute::BlankRefusedBy::kCreate;
    const bool sent = d.HasChange(key) && prior[key] != planned[key];
    if (!makes && (by_create || !sent)) continue;
    if (!d.IsKnown(key) || !HoldsNone(d, key) || WarnedAt(reported, key)) continue;
    const RefusedValueWarning warning = WarningOfRefusedValue(key, BlankAsWarned(d, key), refusal.after_a_read);
    d.Warn(warning.summary, warning.detail, std::string(key));
  }
}

}  // namespace orbisk::plugin
