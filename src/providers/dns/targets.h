// The forms that the elements of `target` take, by kind of record, and when a difference between them is no change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "providers/dns/record_types.h"

namespace orbisk::dns_provider {

extern const TargetForm kPlainTargets;
extern const TargetForm kAddressTargets;
extern const TargetForm kHostTargets;
extern const TargetForm kMailTargets;
extern const TargetForm kLocationTargets;
extern const TargetForm kSpfTargets;
extern const TargetForm kTxtTargets;
extern const TargetForm kCaaTargets;

std::string WithFinalDot(std::string_view name);
std::string WithoutFinalDots(std::string_view name);

// In double quotes, unless it begins with one.
std::string InQuotes(std::string_view text);

bool SameTarget(const Logger& log, const TargetForm& form, std::string_view stored, std::string_view configured);

// Whether the two lists mean the same records: in any order, unless the form is ordered.
bool SameTargets(const TargetForm& form, const std::vector<std::string>& stored,
                 const std::vector<std::string>& configured);

}  // namespace orbisk::dns_provider
