// The canonical forms of AAAA and LOC data, in which texts that mean the same are equal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"

namespace orbisk::dns {

// A location in full: eight parts for its position, then four measures.
inline constexpr size_t kPositionParts = 8;
inline constexpr size_t kLocationParts = 12;

// Eight groups of four digits; an IPv4 address in its mapped form. A text that is no address stays as it is.
std::string FullIPv6(std::string_view address);

// One measure of a location with two decimals and its unit: "10m" gives "10.00m". Nothing if it is no number.
std::optional<std::string> padvalue(std::string_view measure);

// A location with its four measures padded. One that is short or unreadable stays as it is.
std::string PadCoordinates(std::string_view location);

// The data of a record set in the canonical form of its type, where that has one.
std::vector<std::string> ProcessRdata(const Logger& log, std::vector<std::string> rdata, std::string_view type);

}  // namespace orbisk::dns
