// The verification warnings that the service is known to give, keyed by their identifiers, and the matching that tells
// which of them a received text holds. The table is built on first use and only read afterwards. Thread-safe.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk::certdesk_provider {

inline constexpr Sentinel ErrWarningsCannotBeApproved{"warnings cannot be approved"};

struct KnownWarning {
  std::string id;
  std::string text;  // The service's message, each variable part a "<placeholder>".
};

// In the order in which they are tried: by identifier.
std::span<const KnownWarning> KnownWarnings();

// The identifier of each warning of the text, in its order and with repeats. A part of the text that is no known
// warning fails, quoted.
Result<std::vector<std::string>> ConvertWarnings(std::string_view text);

// Whether each warning of the text is among the accepted identifiers; those that are not fail, wrapping
// ErrWarningsCannotBeApproved. An empty text passes.
Status CanApproveWarnings(std::span<const std::string> accepted, std::string_view text);

}  // namespace orbisk::certdesk_provider
