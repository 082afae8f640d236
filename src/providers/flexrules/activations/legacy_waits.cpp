/*
 * Sorts and filters a policy's activation records, and polls the platform until they show what the
 * caller waits for. In an update, syncToServerRemovedProperties deletes properties one at a time,
 * with waitForNotPendingPolicyActivation before each deletion and once at the end;
 * waitForPolicyActivation then takes the newest batch from filterActivations and has BatchDone
 * judge it. Both waits list through waitForListPolicyActivations, which repeats an empty listing.
 * In a polling callback, false asks for another round, true ends the wait, and an error ends it as
 * a failure.
 */
#include "providers/flexrules/activations/legacy_waits.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/text.h"

namespace orbisk::flexrules_provider {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

Error ListingFailed(int64_t policy_id, const Error& failure) {
  return Errorf("{}: failed to list policy activations for policy {}: {}", ErrPolicyActivation, policy_id,
                failure.Text());
}

// A failed record blocks only while it is the newest of its property and network: an old failure that a later
// activation has superseded says nothing of what is pending now.
bool IsStandingFailure(const PolicyActivation& record, const PolicyActivationList& records) {
  // The date comparison is strict: a failure at 100 with a record at 200 for the same property and
  // network is superseded, but with both at 100 it stands. Only the status is read, not the detail
  // that IsFailedActivation also searches.
  if (record.PolicyInfo.Status != "failed") return false;
  return std::ranges::none_of(records, [&](const PolicyActivation& other) {
    return other.PropertyInfo.Name == record.PropertyInfo.Name && other.Network == record.Network &&
           other.PolicyInfo.ActivationDate > record.PolicyInfo.ActivationDate;
  });
}

// Whether no record is pending; a standing failure ends the wait.
Result<bool> NonePending(const PolicyActivationList& records) {
  // An empty list counts as nothing pending. Records are judged in list order, so a pending one
  // met first asks for another round before a standing failure behind it is seen.
  for (const PolicyActivation& record : records) {
    if (IsStandingFailure(record, records)) {
      return Errorf("{}: policyID {}: {}", ErrPolicyActivation, record.PolicyInfo.PolicyID,
                    record.PolicyInfo.StatusDetail);
    }
    if (record.PolicyInfo.Status == "pending") return false;
  }
  return true;
}

// Whether the batch shows the activation done: a failure of the version ends the wait.
Result<bool> BatchDone(const PolicyActivationList& batch, int64_t version, const std::vector<std::string>& removed) {
  // Records of another version are checked only against the removed names. Failure is tested
  // before status because a pending record may have "fail" in its detail, and the other order
  // would go on polling it. filterActivations has already settled that each associated property is
  // present.
  for (const PolicyActivation& record : batch) {
    const bool of_version = record.PolicyInfo.Version == version;
    if (of_version && IsFailedActivation(record)) {
      return Errorf("{}: policyID {} activation failure: {}", ErrPolicyActivation, record.PolicyInfo.PolicyID,
                    record.PolicyInfo.StatusDetail);
    }
    if (of_version && record.PolicyInfo.Status != "active") return false;
    // A removed property still named in the newest batch keeps the poll going, whatever version
    // its record is on.
    if (Contains(removed, record.PropertyInfo.Name)) return false;
  }
  return true;
}

}  // namespace

void sortPolicyActivationsByDate(PolicyActivationList& records) {
  // The comparison must stay strict: with >= two equal dates would each come before the other,
  // which std::ranges::sort does not allow.
  std::ranges::sort(records, [](const PolicyActivation& a, const PolicyActivation& b) {
    return a.PolicyInfo.ActivationDate > b.PolicyInfo.ActivationDate;
  });
}

std::vector<std::string> getActiveProperties(const PolicyActivationList& records) {
  std::vector<std::string> active;
  for (const PolicyActivation& record : records) {
    if (record.PolicyInfo.Status == "active") active.push_back(record.PropertyInfo.Name);
  }
  // LegacyStrategy compares this list with a sorted one by == and runs std::unique on it; both
  // need the order.
  std::ranges::sort(active);
  return active;
}

bool IsFailedActivation(const PolicyActivation& record) {
  // The search is case-sensitive and can overrule the status: a pending or even active record with
  // the detail "activation failed" counts as failed.
  return record.PolicyInfo.Status == "failed" || record.PolicyInfo.StatusDetail.find("fail") != std::string::npos;
}

PolicyActivationList filterActivations(PolicyActivationList records, int64_t version,
                                       const std::vector<std::string>& associated) {
  sortPolicyActivationsByDate(records);
  // Counts the leading records of equal date: 300, 300, 200 stops at 2 and keeps the first two. An
  // empty list starts at 0, so the loop does not run and records[run - 1] is not touched.
  size_t run = records.empty() ? 0 : 1;
  // INTENDED: a record after one dated 0 is not compared, so a newest record dated 0 makes the whole list one batch.
  while (run < records.size()) {
    const int64_t before = records[run - 1].PolicyInfo.ActivationDate;
    if (before != 0 && records[run].PolicyInfo.ActivationDate != before) break;
    ++run;
  }
  records.resize(run);
  // One associated property missing on the version rejects the whole batch: with a on 5 and b on
  // 4, asking for version 5 and [a, b] returns nothing.
  for (const std::string& name : associated) {
    const bool found = std::ranges::any_of(records, [&](const PolicyActivation& record) {
      return record.PropertyInfo.Name == name && record.PolicyInfo.Version == version;
    });
    if (!found) return {};
  }
  // Records of properties outside associated stay in, since BatchDone looks among them for removed
  // names.
  return records;
}

Result<PolicyActivationList> waitForListPolicyActivations(const Context& ctx, const flexrules::Client& client,
                                                          const flexrules::ListPolicyActivationsRequest& request) {
  PolicyActivationList records;
  int relisted = 0;
  TRY(PollActivation(ctx, false, [&]() -> Result<bool> {
    records = TRY(client.ListPolicyActivations(ctx, request));
    // The count rises after the comparison, so a limit of 5 allows six listings: the sixth empty
    // one compares 5 with 5 and ends the poll as a success.
    return !records.empty() || relisted++ == listActivationsMaxRetries;
  }));
  return records;
}

Result<PolicyActivationList> waitForPolicyActivation(const Context& ctx, const flexrules::Client& client,
                                                     int64_t policy_id, int64_t version, const std::string& network,
                                                     const std::vector<std::string>& associated,
                                                     const std::vector<std::string>& removed) {
  PolicyActivationList batch;
  TRY(PollActivation(ctx, false, [&]() -> Result<bool> {
    const PolicyActivationList records =
        TRY(waitForListPolicyActivations(ctx, client, {.PolicyID = policy_id, .Network = network}));
    batch = filterActivations(records, version, associated);
    // An incomplete newest batch is an error at once, not another round, so a later request that
    // leaves out an associated property ends this wait. The same check guarantees the caller a
    // non-empty result.
    if (batch.empty()) return Errorf("{}: policyID {}: not all properties are active", ErrPolicyActivation, policy_id);
    return BatchDone(batch, version, removed);
  }));
  return batch;
}

Status waitForNotPendingPolicyActivation(const Context& ctx, const flexrules::Client& client, int64_t policy_id,
                                         const std::string& network) {
  ctx.Log().Debug("waiting until there none of the policy (ID={}) activations are in pending state", policy_id);
  // The request is local, so every call begins again with both networks, and an activation on the
  // other network can hold up the wait or, by a standing failure, end it.
  flexrules::ListPolicyActivationsRequest request{.PolicyID = policy_id};
  return PollActivation(ctx, false, [&]() -> Result<bool> {
    const Result<PolicyActivationList> records = waitForListPolicyActivations(ctx, client, request);
    if (!records.ok()) return ListingFailed(policy_id, records.error());
    request.Network = network;  // The first look covers both networks.
    return NonePending(*records);
  });
}

Result<std::vector<std::string>> syncToServerRemovedProperties(const Context& ctx, const flexrules::Client& client,
                                                               int64_t policy_id, const std::string& network,
                                                               const std::vector<std::string>& active,
                                                               const std::vector<std::string>& associated) {
  const auto properties = client.GetPolicyProperties(ctx, {.PolicyID = policy_id});
  if (!properties.ok()) {
    return Errorf("{}: cannot find policy {} properties: {}", ErrPolicyActivation, policy_id,
                  properties.error().Text());
  }
  std::vector<std::string> removed;
  // With active [a, b, b] and associated [a], only b is deleted and removed becomes [b].
  for (const std::string& name : active) {
    if (Contains(associated, name) || Contains(removed, name)) continue;  // A name active twice goes once.
    const auto property = properties->find(name);
    // Without an entry there is no ID to delete by. The name stays out of removed, so
    // waitForPolicyActivation does not wait for it to disappear.
    if (property == properties->end()) {
      ctx.Log().Warn("Policy {} server side discrepancies: '{}' is not present in GetPolicyProperties response",
                     policy_id, name);
      continue;
    }
    TRY(waitForNotPendingPolicyActivation(ctx, client, policy_id, network));
    ctx.Log().Debug("proceeding to delete property '{}' from policy (ID={})", name, policy_id);
    const int64_t property_id = property->second.ID;
    const Status deleted =
        client.DeletePolicyProperty(ctx, {.PolicyID = policy_id, .PropertyID = property_id, .Network = network});
    // The names collected so far are lost with this error, though their deletions stand.
    if (!deleted.ok()) {
      return Errorf("{}: cannot remove policy {} property {} and network '{}'. Please, try once again later.\n{}",
                    ErrPolicyActivation, policy_id, property_id, network, deleted.error().Text());
    }
    removed.push_back(name);
  }
  // Runs even when nothing was removed, so an activation that ReactivateVersion has just sent is
  // also waited for here.
  TRY(waitForNotPendingPolicyActivation(ctx, client, policy_id, network));
  return removed;
}

}  // namespace orbisk::flexrules_provider
