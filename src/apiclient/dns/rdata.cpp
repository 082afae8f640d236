/*
 * Rewrites record data text by text, with ProcessRdata choosing the rewrite by record type and
 * handing other types back untouched. No function here reports an error to that caller: what can't
 * be parsed passes through unchanged.
 */
#include "apiclient/dns/rdata.h"

#include <cmath>
#include <limits>

#include "base/digest.h"
#include "base/os.h"
#include "base/text.h"

namespace orbisk::dns {

std::string FullIPv6(std::string_view address) {
  const auto bytes = os::ParseIP(address);
  if (!bytes) return std::string(address);
  std::vector<std::string> groups;
  // Two bytes make one group, so "::1" becomes seven groups of 0000 and then 0001.
  for (size_t i = 0; i < bytes->size(); i += 2) groups.push_back(Hex(bytes->substr(i, 2)));
  return Join(groups, ":");
}

std::optional<std::string> padvalue(std::string_view measure) {
  const auto number = ParseFloat(ReplaceAll(measure, "m", ""));
  // The comparison is negated so that NaN, which compares false with everything, is refused along
  // with values beyond the range of float.
  if (!number.ok() || !(std::abs(*number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return fmt::format("{:.2f}m", static_cast<float>(*number));  // Stored hashes rest on this rounding.
}

std::string PadCoordinates(std::string_view location) {
  std::vector<std::string> parts = Split(location, " ");
  if (parts.size() < kLocationParts) return std::string(location);
  parts.resize(kLocationParts);
  for (std::string& measure : std::span(parts).subspan(kPositionParts)) {
    const auto padded = padvalue(measure);
    // One unreadable measure drops the padding already done, so a location is never half padded.
    if (!padded) return std::string(location);
    measure = *padded;
  }
  return Join(parts, " ");
}

std::vector<std::string> ProcessRdata(const Logger& log, std::vector<std::string> rdata, std::string_view type) {
  log.Debug("ProcessRdata");
  for (std::string& text : rdata) {
    if (type == "AAAA") {
      log.Debug("FullIPv6");
      text = FullIPv6(text);
    } else if (type == "LOC") {
      log.Debug("PadCoordinates");
      text = PadCoordinates(text);
    }
  }
  return rdata;
}

}  // namespace orbisk::dns
