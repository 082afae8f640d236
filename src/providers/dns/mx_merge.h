// Several resources may share one MX record set, so a resource's targets are merged into what the platform holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/log.h"
#include "providers/dns/rdata.h"

namespace orbisk::dns_provider {

// A target is a host, or a priority and a host.
struct MxPlan {
  std::vector<std::string> targets;
  std::vector<std::string> withdrawn;  // Targets whose hosts leave the set before the merge.
  int64_t priority = 0;                // Of the first target.
  int64_t increment = 0;
};

// The plan's entries in their order. Each remote entry that the plan does not name keeps its priority, and stays before
// the planned entries that it stood before. Fails when the plan would change the priority of a remote host.
Result<Rdata> MergeMx(const Logger& log, const MxPlan& plan, const Rdata& remote);

// The remote entries whose hosts none of the targets names.
Result<Rdata> WithdrawMx(const Logger& log, const std::vector<std::string>& targets, const Rdata& remote);

}  // namespace orbisk::dns_provider
