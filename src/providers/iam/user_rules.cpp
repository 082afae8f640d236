/*
 * Decides how a user's phone numbers, e-mail addresses and role grants are written in the state,
 * and which differences in them count as no change. For each kind of field a state function makes
 * the normal form, and a suppressor hands the old and new text to a Same function that compares
 * digits, folded case or sorted grants. Grants are decoded first and sorted in local copies, so
 * the stored text keeps its own order.
 */
#include "providers/iam/user_rules.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk::iam_provider {
namespace {

using iam::AuthGrantRequest;

// canonicalPhone reads groups 3, 5, 7 and 9: area code, exchange, line and extension. Another
// capturing group before any of them would shift these numbers.
constinit const Pattern kNorthAmerican{
    R"(^(\s*\+\s*1\s*|\s*1\s*|\s*)(|-|\.|\\|\()([1-9][0-9]{2})(|-|\.|\\|\))\s*([0-9]{3})(|-|\.|\\|\s)([0-9]{4})(|-|\.|\\|\sx?)([0-9]{1,30})?$)"};
// A leading +1 is left out, so such a number must fit the pattern above: +1 617 555 matches
// neither.
constinit const Pattern kInternational{R"(^\+[02-9][\d\s\-]{0,40}$)"};
constinit const Pattern kNonDigits{R"(\D+)"};

std::string Digits(std::string_view text) { return kNonDigits.ReplaceAll(text, ""); }

// Lexicographic by the order that sortAuthGrants gives; the lists compared are sorted already.
int Compare(const AuthGrantRequest& a, const AuthGrantRequest& b);

// A list that is the start of a longer one comes first: groups 1, 2 sort before groups 1, 2, 3.
int CompareLists(const std::vector<AuthGrantRequest>& a, const std::vector<AuthGrantRequest>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (const int order = Compare(a[i], b[i]); order != 0) return order;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int Compare(const AuthGrantRequest& a, const AuthGrantRequest& b) {
  if (a.GroupID != b.GroupID) return a.GroupID < b.GroupID ? -1 : 1;
  if (a.IsBlocked != b.IsBlocked) return a.IsBlocked ? 1 : -1;
  if (a.RoleID != b.RoleID) return a.RoleID < b.RoleID ? -1 : 1;  // An absent one comes first.
  return CompareLists(a.Subgroups, b.Subgroups);
}

std::string EncodeAuthGrants(const std::optional<std::vector<AuthGrantRequest>>& grants) {
  if (!grants) return "null";
  return Encode(*grants).ValueOr("");
}

}  // namespace

// The country code is dropped: +1 617-555-1234 x12 becomes (617) 555-1234 x12, which matches the
// pattern again and comes out unchanged.
std::string canonicalPhone(std::string_view text) {
  const auto match = kNorthAmerican.Find(text);
  if (!match) return std::string(text);
  const auto& groups = *match;
  if (!groups[9].empty()) return fmt::format("({}) {}-{} x{}", groups[3], groups[5], groups[7], groups[9]);
  return fmt::format("({}) {}-{}", groups[3], groups[5], groups[7]);
}

tf::Diagnostics validatePhone(const tf::Value& value, const tf::Path& path) {
  const std::string key(path.AttributeName());
  if (value.kind() != tf::Value::Kind::kString) {
    return Errorf("expected type of {} to be a string, but got {}", key,
                  value.kind() == tf::Value::Kind::kBool ? "bool" : "number");
  }
  const std::string text = value.String();
  if (text.empty() || kNorthAmerican.Matches(text) || kInternational.Matches(text)) return {};
  return Errorf("{} contains invalid phone number: {}", Quote(key), Quote(text));
}

std::string statePhone(std::string_view text) { return canonicalPhone(text); }

bool suppressPhone(const plugin::Difference& difference) { return SamePhone(difference.old_text, difference.new_text); }

// A country code counts as a difference: +1 617-555-1234 has eleven digits, 617-555-1234 has ten.
bool SamePhone(std::string_view old_text, std::string_view new_text) { return Digits(old_text) == Digits(new_text); }

std::string stateEmail(std::string_view text) { return ToLower(text); }

bool suppressEmail(const plugin::Difference& difference) { return SameEmail(difference.old_text, difference.new_text); }

bool SameEmail(std::string_view old_text, std::string_view new_text) { return EqualFold(old_text, new_text); }

Result<std::optional<std::vector<AuthGrantRequest>>> DecodeAuthGrants(std::string_view text) {
  // Empty text is not valid JSON, so it is answered before the decoder sees it.
  if (text.empty()) return std::optional(std::vector<AuthGrantRequest>());
  return Decode<std::optional<std::vector<AuthGrantRequest>>>(text);
}

tf::Diagnostics validateAuthGrantsJS(const tf::Value& value, const tf::Path&) {
  const std::string text = value.String();
  if (text.empty()) return {};
  const auto grants = DecodeAuthGrants(text);
  if (!grants.ok()) return Errorf("auth_grants_json is not valid: {}", grants.error().Text());
  // Null and [] both decode, so they are refused here, while empty text has already passed.
  if (!*grants || (*grants)->empty()) return Error("auth_grants_json must contain at least one entry");
  return {};
}

// Keeps the grants in the order written; a mere reordering is left to the suppressor.
std::string stateAuthGrantsJS(std::string_view text) {
  if (text.empty()) return "";
  const auto grants = DecodeAuthGrants(text);
  return grants.ok() ? EncodeAuthGrants(*grants) : std::string(text);
}

bool suppressAuthGrantsJS(const plugin::Difference& difference) {
  return SameAuthGrants(difference.old_text, difference.new_text);
}

bool SameAuthGrants(std::string_view old_text, std::string_view new_text) {
  auto old_grants = DecodeAuthGrants(old_text);
  auto new_grants = DecodeAuthGrants(new_text);
  // Text that does not decode equals nothing, not even itself, so its difference is not
  // suppressed.
  if (!old_grants.ok() || !new_grants.ok()) return false;
  // Null, empty text and [] all become an empty list here and so compare equal.
  std::vector<AuthGrantRequest> before = std::move(*old_grants).value_or(std::vector<AuthGrantRequest>());
  std::vector<AuthGrantRequest> after = std::move(*new_grants).value_or(std::vector<AuthGrantRequest>());
  sortAuthGrants(before);
  sortAuthGrants(after);
  return DeepEqual(before, after);
}

void sortAuthGrants(std::vector<AuthGrantRequest>& grants) {
  // Sub-groups go first, because Compare looks into them when group, block and role tie.
  for (AuthGrantRequest& grant : grants) sortAuthGrants(grant.Subgroups);
  std::ranges::sort(grants, [](const AuthGrantRequest& a, const AuthGrantRequest& b) { return Compare(a, b) < 0; });
}

}  // namespace orbisk::iam_provider
