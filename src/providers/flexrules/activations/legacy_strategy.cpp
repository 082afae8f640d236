// Legacy policies are activated per property. The activation request names the associated properties; properties
// that are active but no longer associated are then removed from the policy one by one.
#include <algorithm>

#include "base/text.h"
#include "core/getters.h"
#include "core/network.h"
#include "providers/flexrules/activations/legacy_waits.h"

namespace orbisk::flexrules_provider {
namespace {

using flexrules::PolicyActivationNetwork;

// The property name that a failed request could not find yet: a property made in the same apply.
constinit const Pattern propertyNotExistRegexp{R"(requested propertyname \\"[A-Za-z0-9.\-_]+\\" does not exist)"};

// StateNetwork normalises the spelling first, so only its two normal forms are matched here. A
// word that normalises to neither yields ErrInvalidNetworkName, and the caller returns before any
// request is sent for it.
Result<std::string> getPolicyActivationNetwork(std::string_view network) {
  const std::string normal = StateNetwork(network);
  if (normal == "staging") return std::string(flexrules::kStaging);
  if (normal == "production") return std::string(flexrules::kProduction);
  return Error(ErrInvalidNetworkName);
}

// Policy 1234 on "prod" gives "1234:prod". The import callback splits an ID on ":" and wants
// exactly two parts, so the separator and the order cannot change here alone.
std::string formatPolicyActivationID(int64_t policy_id, std::string_view network) {
  return fmt::format("{}:{}", policy_id, network);
}

// Any failure of GetPolicyVersion is worded this way, whatever its cause, so the underlying text
// is appended to tell the cases apart.
Error VersionNotFound(int64_t version, const Error& failure) {
  return Errorf("{}: cannot find the given policy version ({}): {}", ErrPolicyActivation.Text(), version,
                failure.Text());
}

// The version that a read stores: that of the newest record that has not failed, so that a failed activation is
// planned again; the newest record's when all have failed.
int64_t StoredVersion(const PolicyActivationList& newest_first) {
  // The list must be sorted and non-empty, since front() of an empty vector is undefined. With
  // version 7 failed and version 6 active behind it, the search stops at 6; with both failed it
  // reaches the end and the answer is 7.
  const auto standing = std::ranges::find_if(newest_first, std::not_fn(IsFailedActivation));
  return (standing == newest_first.end() ? newest_first.front() : *standing).PolicyInfo.Version;
}

// Members carry results from one call to the next, so the order matters. SetupFlexruleSpecificData
// comes first for the methods that compare or send network_ and associated_;
// IsReactivationNotNeeded then fills active_, from which ReactivateVersion works out removed_,
// which WaitForActivation reads. ReadActivationFromServer, DeactivatePolicy, FetchValuesForImport
// and GetPolicyActivation take the network as an argument and need none of this state.
class LegacyStrategy final : public ActivationStrategy {
 public:
  explicit LegacyStrategy(flexrules::Client client) : client_(std::move(client)) {}

  Status SetupFlexruleSpecificData(const plugin::ResourceData& d, const std::string& network) override {
    network_ = TRY(getPolicyActivationNetwork(network));
    // The schema leaves this attribute optional, so its absence has to be refused here; any other
    // error passes on through the TRY that follows.
    const Result<tf::Value> properties = GetSetValue("associated_properties", d);
    if (properties.Is(ErrAttributeAbsent)) return Errorf("'associated_properties' is required for non-shared policies");
    associated_ = TRY(properties).Strings();
    // The lists of active properties are sorted too and compared with this one by ==. Without the
    // sort, a written [b, a] would differ from an active [a, b] and the policy would be activated
    // again.
    std::ranges::sort(associated_);
    return {};
  }

  // Says yes only when the properties active on network_ are exactly the associated ones; one
  // missing or one more gives no. After a yes the create callback skips both the sending and the
  // wait. The records come with the fetched version, so the loop filters by network and status
  // only.
  Result<ActivationDecision> IsVersionAlreadyActive(const Context& ctx, int64_t policy_id, int64_t version) override {
    ctx.Log().Debug("checking if policy version {} is active", version);
    const auto found = client_.GetPolicyVersion(ctx, {.PolicyID = policy_id, .Version = version, .OmitRules = true});
    if (!found.ok()) return VersionNotFound(version, found.error());
    PolicyActivationList records = found->Activations;
    sortPolicyActivationsByDate(records);
    std::vector<std::string> active;
    for (const PolicyActivation& record : records) {
      if (record.Network == network_ && record.PolicyInfo.Status == "active")
        active.push_back(record.PropertyInfo.Name);
    }
    std::ranges::sort(active);
    const bool yes = active == associated_;
    if (yes) {
      ctx.Log().Debug(
          "policy {}, with version {} and properties [{}], is already active in {}. Fetching all details "
          "from server",
          policy_id, version, Join(associated_, ", "), network_);
    }
    // The ID is filled in for a no as well; the create and update callbacks use it only after a
    // yes.
    return ActivationDecision{yes, formatPolicyActivationID(policy_id, network_)};
  }

  // The newest batch names every associated property on the version, none has failed and some are pending.
  Result<bool> IsActivationUnderWay(const Context& ctx, int64_t policy_id, int64_t version) override {
    // Lists once, without repeating an empty listing. An empty batch makes both tests below false,
    // so the answer is no and the caller sends the activation.
    const PolicyActivationList batch = filterActivations(
        TRY(client_.ListPolicyActivations(ctx, {.PolicyID = policy_id, .Network = network_})), version, associated_);
    // filterActivations keeps every record of the newest batch, and some may be on another
    // version; those must not count as this version's failure or pending work.
    const auto of_version = [&](const PolicyActivation& r) { return r.PolicyInfo.Version == version; };
    // A record still marked pending counts as failed if its detail contains "fail"; the activation
    // is then sent anew instead of waited for.
    const bool failed =
        std::ranges::any_of(batch, [&](const auto& r) { return of_version(r) && IsFailedActivation(r); });
    const bool pending =
        std::ranges::any_of(batch, [&](const auto& r) { return of_version(r) && r.PolicyInfo.Status == "pending"; });
    if (pending && !failed)
      ctx.Log().Debug("waiting for the activation of version {} that an earlier run sent", version);
    return pending && !failed;
  }

  // Sends all of associated_ in one asynchronous request. Success says nothing of the outcome,
  // which WaitForActivation finds by polling.
  Status ActivateVersion(const Context& ctx, int64_t policy_id, int64_t version) override {
    ctx.Log().Debug("activating policy {} version {}, network {} and properties [{}]", policy_id, version, network_,
                    Join(associated_, ", "));
    return client_
        .ActivatePolicyVersion(ctx, {.PolicyID = policy_id,
                                     .Async = true,
                                     .Version = version,
                                     .RequestBody = {.Network = network_, .AdditionalPropertyNames = associated_}})
        .status();
  }

  bool ShouldRetryActivation(const Error& error) const override {
    // The pattern spells "propertyname" in lower case, so the text is lowered before the match. It
    // also expects a backslash before each quote, as in JSON text quoted inside another string.
    return propertyNotExistRegexp.Matches(ToLower(error.Text()));
  }

  // The call to front() relies on waitForPolicyActivation returning an error instead of an empty
  // batch. Unless ReactivateVersion has run on this object, removed_ is empty and only the
  // associated properties are judged.
  Result<std::string> WaitForActivation(const Context& ctx, int64_t policy_id, int64_t version) override {
    const PolicyActivationList batch =
        TRY(waitForPolicyActivation(ctx, client_, policy_id, version, network_, associated_, removed_));
    return formatPolicyActivationID(policy_id, batch.front().Network);
  }

  // The optional is filled on every success: a policy without activations gives an error, not the
  // empty answer on which the read callback clears the ID. Status and version may come from
  // different records: with version 5 failed over an active version 4, the status is "failed" and
  // the version 4.
  Result<std::optional<std::vector<tf::Value::Member>>> ReadActivationFromServer(const Context& ctx, int64_t policy_id,
                                                                                 const std::string& network) override {
    const std::string word = TRY(getPolicyActivationNetwork(network));
    auto records = waitForListPolicyActivations(ctx, client_, {.PolicyID = policy_id, .Network = word});
    if (!records.ok()) return Errorf("{} read: {}", ErrPolicyActivation, records.error());
    if (records->empty()) {
      return Errorf("{} read: cannot find any activation for the given policy ({}) and network ('{}')",
                    ErrPolicyActivation, policy_id, word);
    }
    // Both front() and StoredVersion depend on this order, and on the check for an empty list
    // before it.
    sortPolicyActivationsByDate(*records);
    const std::vector<std::string> active = getActiveProperties(*records);
    return std::vector<tf::Value::Member>{
        {"status", records->front().PolicyInfo.Status},
        {"version", StoredVersion(*records)},
        {"associated_properties", tf::Value::Set(std::vector<tf::Value>(active.begin(), active.end()))}};
  }

  // The version is fetched only to prove that it can be found; its content is not used. A changed
  // version attribute gives no even if the platform already matches.
  Result<ActivationDecision> IsReactivationNotNeeded(const Context& ctx, int64_t policy_id, int64_t version,
                                                     bool version_changed) override {
    const auto found = client_.GetPolicyVersion(ctx, {.PolicyID = policy_id, .Version = version, .OmitRules = true});
    if (!found.ok()) return VersionNotFound(version, found.error());
    auto records = waitForListPolicyActivations(ctx, client_, {.PolicyID = policy_id, .Network = network_});
    if (!records.ok()) return Errorf("{} update: {}", ErrPolicyActivation, records.error().Text());
    sortPolicyActivationsByDate(*records);
    // Stored before the decision, because after a no ReactivateVersion derives the removals from
    // it: active [a, b] against associated [a] gives no, and b is then deleted.
    active_ = getActiveProperties(*records);
    // An empty list, even after the re-listings, means nothing is active.
    const bool yes = !records->empty() && active_ == associated_ && !version_changed &&
                     records->front().PolicyInfo.Version == version;
    return ActivationDecision{yes, formatPolicyActivationID(policy_id, network_)};
  }

  // When send is false an earlier activation is already under way, but the removals still have to
  // run. The request goes first, and each removal waits until nothing is pending. If the removals
  // fail, removed_ keeps its former value.
  Status ReactivateVersion(const Context& ctx, int64_t policy_id, int64_t version, bool send) override {
    if (send) TRY(ActivateVersion(ctx, policy_id, version));
    removed_ = TRY(syncToServerRemovedProperties(ctx, client_, policy_id, network_, active_, associated_));
    return {};
  }

  // Works from its own network argument, since the delete callback does not call
  // SetupFlexruleSpecificData. A property is removed if any record on that network names it,
  // whatever the record's status; one without a record is skipped. With no records the call
  // succeeds without deleting.
  Status DeactivatePolicy(const Context& ctx, int64_t policy_id, int64_t /*version*/,
                          const std::string& network) override {
    const std::string word = TRY(getPolicyActivationNetwork(network));
    const auto properties = client_.GetPolicyProperties(ctx, {.PolicyID = policy_id});
    if (!properties.ok()) {
      return Errorf("{}: cannot find policy {} properties: {}", ErrPolicyActivation.Text(), policy_id,
                    properties.error().Text());
    }
    const PolicyActivationList records =
        TRY(waitForListPolicyActivations(ctx, client_, {.PolicyID = policy_id, .Network = word}));
    ctx.Log().Debug("Removing all policy (ID={}) properties", policy_id);
    for (const auto& [name, property] : *properties) {
      const bool activated =
          std::ranges::any_of(records, [&](const PolicyActivation& r) { return r.PropertyInfo.Name == name; });
      // The first failure ends the loop, and the removals made before it stay in effect.
      if (activated) TRY(RemoveProperty(ctx, policy_id, word, name, property.ID));
    }
    return {};
  }

  // The first active record will do, without a sort, because only its network and policy ID are
  // used. Version, status and properties are not among the imported attributes.
  Result<ImportedActivation> FetchValuesForImport(const Context& ctx, int64_t policy_id,
                                                  const std::string& network) override {
    const PolicyActivationList records =
        TRY(client_.ListPolicyActivations(ctx, {.PolicyID = policy_id, .Network = network}));
    for (const PolicyActivation& record : records) {
      if (record.Network != network || record.PolicyInfo.Status != "active") continue;
      return ImportedActivation{
          {{"network", std::string(record.Network)}, {"policy_id", record.PolicyInfo.PolicyID}, {"is_shared", false}},
          formatPolicyActivationID(policy_id, record.Network)};
    }
    return Errorf("no active activation has been found for policy_id: '{}' and network: '{}'", policy_id, network);
  }

  // Changes no member. Unlike ReadActivationFromServer, it passes an unrecognised network on,
  // lists just once, and takes the version of the newest record even if that one failed: 7 failed
  // over 6 active gives 7 here and 6 there.
  Result<ActivationSummary> GetPolicyActivation(const Context& ctx, int64_t policy_id,
                                                const std::string& network) override {
    const std::string normal = StateNetwork(network);
    const std::string word = normal == "staging" ? "staging" : normal == "production" ? "prod" : normal;
    auto records = client_.ListPolicyActivations(ctx, {.PolicyID = policy_id, .Network = word});
    if (!records.ok()) {
      return Errorf("{} read: reading list of policy activations failed. {}", ErrPolicyActivation.Text(),
                    records.error().Text());
    }
    if (records->empty()) {
      return Errorf("{} read: cannot find any activation for the given policy '{}' and network '{}'",
                    ErrPolicyActivation.Text(), policy_id, network);
    }
    sortPolicyActivationsByDate(*records);
    std::vector<std::string> active = getActiveProperties(*records);
    // std::unique drops only neighbouring duplicates, which is enough because getActiveProperties
    // returns a sorted list.
    active.erase(std::unique(active.begin(), active.end()), active.end());
    ActivationSummary summary{.version = records->front().PolicyInfo.Version,
                              .status = records->front().PolicyInfo.Status};
    if (!active.empty()) summary.properties = std::move(active);
    return summary;
  }

 private:
  // The wait comes first so that the deletion does not meet a pending activation, including one
  // from the previous turn of the loop in DeactivatePolicy.
  Status RemoveProperty(const Context& ctx, int64_t policy_id, const std::string& network, const std::string& name,
                        int64_t property_id) const {
    TRY(waitForNotPendingPolicyActivation(ctx, client_, policy_id, network));
    const Status deleted =
        client_.DeletePolicyProperty(ctx, {.PolicyID = policy_id, .PropertyID = property_id, .Network = network});
    if (deleted.ok()) return {};
    return Errorf(
        "{}: cannot delete property '{}' from policy ID {} and network '{}'. Please, try once again later.\n{}",
        ErrPolicyActivation.Text(), name, policy_id, network, deleted.error().Text());
  }

  flexrules::Client client_;
  std::string network_;                  // "staging" or "prod".
  std::vector<std::string> associated_;  // Sorted by byte value.
  std::vector<std::string> active_;      // Found by IsReactivationNotNeeded, for ReactivateVersion.
  std::vector<std::string> removed_;     // Removed by ReactivateVersion, for WaitForActivation.
};

}  // namespace

// Each call builds a new object, so the members filled during one operation are not shared with
// another strategy.
std::unique_ptr<ActivationStrategy> LegacyActivationStrategy(const Meta& meta) {
  return std::make_unique<LegacyStrategy>(Client(meta));
}

}  // namespace orbisk::flexrules_provider
