#include "providers/dns/mx_merge.h"

#include <algorithm>

#include "base/text.h"
#include "providers/dns/targets.h"

namespace orbisk::dns_provider {
namespace {

struct Entry {
  int64_t priority;
  std::string host;
  std::string text = fmt::format("{} {}", priority, host);

  bool operator==(const Entry& other) const { return priority == other.priority && host == other.host; }
};

using Entries = std::vector<Entry>;

bool Holds(const Entries& entries, const Entry& entry) { return std::ranges::find(entries, entry) != entries.end(); }

Result<Entries> RemoteEntries(const Logger& log, const Rdata& remote) {
  Entries entries;
  for (const std::string& text : remote) {
    const std::vector<std::string> parts = Split(text, " ");
    if (parts.size() < 2) return Error("RData shcould consist of at least 2 parts separated with ' '");
    const Result<int64_t> priority = ParseInt(parts[0]);
    if (!priority.ok()) log.Warn("First part of RData string should be represented as integer: {}", parts[0]);
    entries.push_back({priority.ValueOr(0), WithFinalDot(parts[1])});
  }
  return entries;
}

void Withdraw(const Logger& log, const std::string& target, Entries& entries) {
  log.Debug("MX BIND target {} deleted", target);
  const std::vector<std::string> parts = Split(target, " ");
  const std::string host = WithFinalDot(parts[parts.size() > 1 ? 1 : 0]);
  std::erase_if(entries, [&host](const Entry& entry) { return entry.host == host; });
}

Result<Entry> PlannedEntry(const std::string& text, int64_t running_priority) {
  const std::vector<std::string> parts = Split(text, " ");
  if (parts.size() == 1) return Entry{running_priority, text};
  const Result<int64_t> priority = ParseInt(parts[0]);
  if (parts.size() > 2 || !priority.ok()) return Error("Invalid MX Record format");
  return Entry{*priority, parts[1], text};
}

Result<Entries> PlannedEntries(const Logger& log, const MxPlan& plan) {
  log.Debug("MX BIND Priority: {} ; Increment: {}", plan.priority, plan.increment);
  Entries entries;
  int64_t priority = plan.priority;
  for (const std::string& target : plan.targets) {
    entries.push_back(TRY(PlannedEntry(WithFinalDot(target), priority)));
    if (plan.increment > 0 && __builtin_add_overflow(priority, plan.increment, &priority)) {
      return Error("Invalid MX Record format");
    }
  }
  return entries;
}

// A new entry must not name a host that the set holds, with another priority, for someone else.
Status CheckPriorities(const Entries& planned, const Entries& remote) {
  for (const Entry& entry : planned) {
    const auto clashes = [&](const Entry& other) { return other.host == entry.host && !Holds(planned, other); };
    if (!Holds(remote, entry) && std::ranges::any_of(remote, clashes)) {
      return Error("MX Record Priority Mismatch. Target order must align with Zonevane");
    }
  }
  return {};
}

Entries Interleave(const Entries& planned, const Entries& remote) {
  Entries merged;
  const auto add = [&merged](const Entry& entry) {
    if (!Holds(merged, entry)) merged.push_back(entry);
  };
  auto position = remote.begin();
  for (const Entry& entry : planned) {
    if (const auto own = std::find(position, remote.end(), entry); own != remote.end()) {
      std::for_each(position, own, add);
      position = own + 1;
    }
    add(entry);
  }
  std::for_each(position, remote.end(), add);
  return merged;
}

}  // namespace

Result<Rdata> MergeMx(const Logger& log, const MxPlan& plan, const Rdata& remote) {
  log.Debug("MX record targets to process: {}", FormatList(plan.targets));
  log.Debug("Existing MX records to append to target {}", FormatList(remote));
  Entries existing = TRY(RemoteEntries(log, remote));
  for (const std::string& target : plan.withdrawn) Withdraw(log, target, existing);
  const Entries planned = TRY(PlannedEntries(log, plan));
  TRY(CheckPriorities(planned, existing));
  Rdata merged;
  for (const Entry& entry : Interleave(planned, existing)) merged.push_back(entry.text);
  log.Debug("Existing MX records to append to target before schema data LEN {} {}", remote.size(), FormatList(merged));
  return merged;
}

}  // namespace orbisk::dns_provider
