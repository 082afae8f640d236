// The platform's prefixed IDs (grp_123), the IDs that join an object's numbers and names by ":", and the digests that
// serve as IDs where the platform has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk {

// An empty ID stays empty, and one that has the prefix stays as it is. The prefix alone ("ctr_") names nothing: it is
// an empty ID, and becomes "", so that a check that refuses an empty ID refuses it too.
std::string AddPrefix(std::string_view id, std::string_view prefix);

// The number in an ID, with or without its prefix.
Result<int64_t> GetIntID(std::string_view id, std::string_view prefix);

// An ID that its parser refuses: the parser's words as the summary, and in the detail the form of the type's IDs, as
// in "zone#name#type", so that a user who imports with a malformed one learns what is wanted.
Error MalformedID(const Error& refusal, std::string_view form);

// The parsed value, or else its refusal as MalformedID words it.
template <class T>
Result<T> InForm(Result<T> parsed, std::string_view form) {
  if (!parsed.ok()) return MalformedID(parsed.error(), form);
  return parsed;
}

// How a product words an ID of the wrong number of parts, of the whole ID and the form that it should have.
using IDRefusal = fmt::format_string<std::string_view, std::string_view>;
inline constexpr IDRefusal kIncorrectlyFormatted = "ID '{}' incorrectly formatted: should be of form '{}'";

// Exactly `count` parts, empty ones included and nothing trimmed; `form` names them for the error, as in
// "configID:policyID". The parts are not checked.
Result<std::vector<std::string>> splitID(std::string_view id, size_t count, std::string_view form,
                                         IDRefusal refusal = kIncorrectlyFormatted);

// A whole decimal number that fits 32 bits, an ID or a part of one whose `form` is as in "configID:securityPolicyID".
// A malformed one fails in the parser's words, with the form as the detail.
Result<int> ParseNumber(std::string_view text, std::string_view form);

// SHA-1, in hexadecimal.
std::string GetSHAString(std::string_view text);

// MD5, in hexadecimal, of the text in a length-prefixed frame. Stored IDs depend on that frame.
std::string GetMd5Sum(std::string_view text);

}  // namespace orbisk
