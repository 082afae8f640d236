#include "providers/dns/mx_merge.h"

#include <algorithm>
#include <span>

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

std::string HostList(const Entries& entries) {
  std::vector<std::string> hosts;
  for (const Entry& entry : entries) hosts.push_back(entry.host);
  return FormatList(hosts);
}

Rdata Texts(const Entries& entries) {
  Rdata texts;
  for (const Entry& entry : entries) texts.push_back(entry.text);
  return texts;
}

Result<Entries> RemoteEntries(const Logger& log, const Rdata& remote) {
  Entries entries;
  for (const std::string& text : remote) {
    const std::vector<std::string> parts = Split(text, " ");
    if (parts.size() < 2) return Error("RData shcould consist of at least 2 parts separated with ' '");
    const Result<int64_t> priority = ParseInt(parts[0]);
    if (!priority.ok()) log.Warn("First part of RData string should be represented as integer: {}", parts[0]);
    entries.push_back({priority.ValueOr(0), WithFinalDot(parts[1])});
  }
  log.Debug("Created rdataTarget {}", HostList(entries));
  return entries;
}

void Withdraw(const Logger& log, const std::string& target, Entries& entries) {
  log.Debug("MX BIND target {} deleted", target);
  const std::vector<std::string> parts = Split(target, " ");
  const std::string host = WithFinalDot(parts[parts.size() > 1 ? 1 : 0]);
  log.Debug("Removing {} from rdataTarget {}", host, HostList(entries));
  if (std::erase_if(entries, [&host](const Entry& entry) { return EqualFold(entry.host, host); }) > 0) {
    log.Debug("Remove: UPDATED rdataTarget {}", HostList(entries));
  }
}

Result<Entries> RemainingEntries(const Logger& log, const std::vector<std::string>& withdrawn, const Rdata& remote) {
  Entries entries = TRY(RemoteEntries(log, remote));
  for (const std::string& target : withdrawn) Withdraw(log, target, entries);
  return entries;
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
    const std::string text = WithFinalDot(target);
    log.Debug("MX BIND Processing Target {}", text);
    entries.push_back(TRY(PlannedEntry(text, priority)));
    if (plan.increment > 0 && __builtin_add_overflow(priority, plan.increment, &priority)) {
      return Error("Invalid MX Record format");
    }
  }
  return entries;
}

// A new entry must not name a host that the set holds, with another priority, for someone else.
Status CheckPriorities(const Logger& log, const Entries& planned, const Entries& remote) {
  for (const Entry& entry : planned) {
    if (std::ranges::count(remote, entry.host, &Entry::host) == 0) continue;
    log.Debug("MX BIND. {} in existing map", entry.text);
    const auto clashes = [&](const Entry& other) { return other.host == entry.host && !Holds(planned, other); };
    if (!Holds(remote, entry) && std::ranges::any_of(remote, clashes)) {
      return Error("MX Record Priority Mismatch. Target order must align with Zonevane");
    }
  }
  return {};
}

Entries Interleave(const Logger& log, const Entries& planned, const Entries& remote) {
  Entries merged;
  const auto add = [&merged](const Entry& entry) {
    if (!Holds(merged, entry)) merged.push_back(entry);
  };
  auto position = remote.begin();
  for (const Entry& entry : planned) {
    if (const auto own = std::find(position, remote.end(), entry); own != remote.end()) {
      if (own != position) log.Debug("Insert new target to records");
      std::for_each(position, own, add);
      position = own + 1;
    }
    add(entry);
  }
  log.Debug("Appended new target to target array LEN {} {}", merged.size(), FormatList(Texts(merged)));
  for (const Entry& entry : std::span(position, remote.end())) {
    log.Debug("Appending target {} pri {}", entry.host, entry.priority);
    add(entry);
  }
  return merged;
}

}  // namespace

Result<Rdata> MergeMx(const Logger& log, const MxPlan& plan, const Rdata& remote) {
  log.Debug("MX record targets to process: {}", FormatList(plan.targets));
  log.Debug("Existing MX records to append to target {}", FormatList(remote));
  const Entries existing = TRY(RemainingEntries(log, plan.withdrawn, remote));
  const Entries planned = TRY(PlannedEntries(log, plan));
  TRY(CheckPriorities(log, planned, existing));
  Rdata merged = Texts(Interleave(log, planned, existing));
  log.Debug("Existing MX records to append to target before schema data LEN {} {}", remote.size(), FormatList(merged));
  return merged;
}

Result<Rdata> WithdrawMx(const Logger& log, const std::vector<std::string>& targets, const Rdata& remote) {
  return Texts(TRY(RemainingEntries(log, targets, remote)));
}

}  // namespace orbisk::dns_provider
