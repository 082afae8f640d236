// The field rules of orbisk_iam_user: phone numbers, e-mail addresses and the per-group role assignments, which the
// user writes as one JSON text. Unknown values never reach them. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/iam/user.h"
#include "toolkit/plugin/schema.h"
#include "toolkit/value/diagnostics.h"

namespace orbisk::iam_provider {

// A North American number as "(617) 555-1234", with " x12" for an extension; any other text as it stands.
std::string canonicalPhone(std::string_view text);
tf::Diagnostics validatePhone(const tf::Value& value, const tf::Path& path);
std::string statePhone(std::string_view text);
// The same digits in another layout.
bool suppressPhone(const plugin::Difference& difference);
bool SamePhone(std::string_view old_text, std::string_view new_text);

std::string stateEmail(std::string_view text);
bool suppressEmail(const plugin::Difference& difference);
bool SameEmail(std::string_view old_text, std::string_view new_text);

// Null is absent; an empty text gives an empty list.
Result<std::optional<std::vector<iam::AuthGrantRequest>>> DecodeAuthGrants(std::string_view text);

tf::Diagnostics validateAuthGrantsJS(const tf::Value& value, const tf::Path& path);
// Compact JSON with the keys in their order and only those that matter; a text that does not decode stays as it is.
std::string stateAuthGrantsJS(std::string_view text);
// The same grants in another order.
bool suppressAuthGrantsJS(const plugin::Difference& difference);
bool SameAuthGrants(std::string_view old_text, std::string_view new_text);

// By group ID, then whether blocked, then role ID (absent first), then the sub-groups, each list sorted first: an order
// that agrees with equality, so that equal grants always sort alike.
void sortAuthGrants(std::vector<iam::AuthGrantRequest>& grants);

}  // namespace orbisk::iam_provider
