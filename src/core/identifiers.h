// The platform's prefixed IDs (grp_123), and the digests that serve as IDs where the platform has none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk {

// An empty ID stays empty, and one that has the prefix stays as it is.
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

// SHA-1, in hexadecimal.
std::string GetSHAString(std::string_view text);

// MD5, in hexadecimal, of the text in a length-prefixed frame. Stored IDs depend on that frame.
std::string GetMd5Sum(std::string_view text);

}  // namespace orbisk
