// Shared policies. A policy is made without versions, and a version once activated is immutable. Before a policy is
// deleted, what is active on either network is deactivated and waited out, every ten seconds.
#include "base/text.h"
#include "providers/flexrules/policies/policy_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

using flexrules::v3::ActivationInfo;

constexpr int kPageSize = 1000;

bool InProgress(const ActivationInfo& network) { return network.Latest && network.Latest->Status == "IN_PROGRESS"; }
bool Effective(const ActivationInfo& network) {
  return network.Effective && network.Effective->Operation == "ACTIVATION";
}

class SharedStrategy final : public PolicyStrategy {
 public:
  explicit SharedStrategy(const Meta& meta) : client_(ClientV3(meta)) {}

  bool IsShared() const override { return true; }
  bool IsFirstVersionCreated() const override { return false; }

  Result<int64_t> CreatePolicy(const Context& ctx, const std::string& name, const std::string& code,
                               int64_t group_id) const override {
    return TRY(client_.CreatePolicy(ctx, {.FlexruleType = ToUpper(code), .GroupID = group_id, .Name = name})).ID;
  }

  // A shared policy keeps its name: a rename is refused when it is planned.
  Status UpdatePolicy(const Context& ctx, int64_t policy_id, int64_t group_id, const std::string&) const override {
    return client_.UpdatePolicy(ctx, {.PolicyID = policy_id, .BodyParams = {.GroupID = group_id}}).status();
  }

  Result<bool> NewPolicyVersionIsNeeded(const Context& ctx, int64_t policy_id, int64_t version) const override {
    return TRY(client_.GetPolicyVersion(ctx, {.PolicyID = policy_id, .PolicyVersion = version})).Immutable;
  }

  // All pages, newest first.
  Result<std::optional<int64_t>> FindLatestPolicyVersion(const Context& ctx, int64_t policy_id) const override {
    std::optional<int64_t> latest;
    for (int page = 0;; ++page) {
      const auto listed =
          TRY(client_.ListPolicyVersions(ctx, {.PolicyID = policy_id, .Page = page, .Size = kPageSize}));
      if (!latest && !listed.PolicyVersions.empty()) latest = listed.PolicyVersions.front().PolicyVersion;
      if (listed.PolicyVersions.size() < kPageSize) return latest;
    }
  }

  Result<PolicyValues> ReadPolicy(const Context& ctx, int64_t policy_id,
                                  std::optional<int64_t> version) const override {
    const flexrules::v3::Policy policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
    PolicyValues values{.name = policy.Name,
                        .group_id = std::to_string(policy.GroupID),
                        .flexrule_code = policy.FlexruleType,
                        .is_shared = true,
                        .description = "",
                        .match_rules = ""};
    if (!version) return values;
    const auto found = TRY(client_.GetPolicyVersion(ctx, {.PolicyID = policy_id, .PolicyVersion = *version}));
    values.description = found.Description.value_or("");
    if (found.MatchRules) values.match_rules = TRY(RulesText(*found.MatchRules));
    values.version = found.PolicyVersion;
    return values;
  }

  // A new policy has no version: its first is made.
  Status CheckFirstVersion(const VersionContent& content) const override {
    return client_.CheckCreatePolicyVersion(TRY(BodyOf(content)));
  }

  // Every failure of the API is followed by a read, as the version may have been written all the same.
  VersionOutcome UpdatePolicyVersion(const Context& ctx, int64_t policy_id, int64_t version,
                                     const VersionContent& content, bool create) const override {
    Result<flexrules::v3::CreatePolicyVersion> made = BodyOf(content);
    if (!made.ok()) return {.status = made.error()};
    const flexrules::v3::CreatePolicyVersion& body = *made;
    const auto written =
        create ? client_.CreatePolicyVersion(ctx, {.Body = body, .PolicyID = policy_id})
               : client_.UpdatePolicyVersion(ctx, {.Body = body, .PolicyID = policy_id, .PolicyVersion = version});
    if (!written.ok()) return {.status = written.error(), .refresh = true};
    Result<std::string> warnings =
        WarningsText(written->MatchRulesWarnings.value_or(std::vector<flexrules::v3::MatchRulesWarning>()));
    if (!warnings.ok()) return {.status = warnings.error()};
    return {.version = written->PolicyVersion, .warnings = *warnings};
  }

  Status DeletePolicy(const Context& ctx, int64_t policy_id) const override {
    TRY(DeactivatePolicyVersions(ctx, policy_id));
    return client_.DeletePolicy(ctx, {.PolicyID = policy_id});
  }

  Result<std::optional<int64_t>> FindPolicy(const Context& ctx, const std::string& name) const override {
    for (int page = 0;; ++page) {
      const auto listed = TRY(client_.ListPolicies(ctx, {.Page = page, .Size = kPageSize}));
      for (const flexrules::v3::Policy& policy : listed.Content) {
        if (policy.Name == name) return std::optional<int64_t>(policy.ID);
      }
      if (listed.Content.size() < kPageSize) return std::optional<int64_t>();
    }
  }

 private:
  static Result<flexrules::v3::CreatePolicyVersion> BodyOf(const VersionContent& content) {
    flexrules::v3::MatchRules rules;
    if (!content.match_rules.empty()) {
      if (const Status read = rules.UnmarshalJSON(content.match_rules); !read.ok()) {
        return Errorf("unmarshalling match rules JSON: {}", read.error());
      }
    }
    return flexrules::v3::CreatePolicyVersion{.Description = content.description, .MatchRules = std::move(rules)};
  }

  // Staging first. Activations under way are waited out, so that what is effective is known.
  Status DeactivatePolicyVersions(const Context& ctx, int64_t policy_id) const {
    flexrules::v3::Policy policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
    const auto& current = policy.CurrentActivations;
    if (InProgress(current.Staging) || InProgress(current.Production)) {
      policy = TRY(WaitForOngoingActivations(ctx, policy_id));
    }
    bool deactivated = false;
    for (const ActivationInfo* network : {&policy.CurrentActivations.Staging, &policy.CurrentActivations.Production}) {
      if (!Effective(*network)) continue;
      TRY(client_.DeactivatePolicy(ctx, {.PolicyID = policy_id,
                                         .Network = network->Effective->Network,
                                         .PolicyVersion = network->Effective->PolicyVersion}));
      deactivated = true;
    }
    if (!deactivated) return {};
    return PollWhileDeleting(ctx, [&]() -> Result<bool> {
      const flexrules::v3::Policy now = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
      return !Effective(now.CurrentActivations.Staging) && !Effective(now.CurrentActivations.Production);
    });
  }

  Result<flexrules::v3::Policy> WaitForOngoingActivations(const Context& ctx, int64_t policy_id) const {
    flexrules::v3::Policy policy;
    TRY(PollWhileDeleting(ctx, [&]() -> Result<bool> {
      policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
      return !InProgress(policy.CurrentActivations.Staging) && !InProgress(policy.CurrentActivations.Production);
    }));
    return policy;
  }

  flexrules::v3::Client client_;
};

}  // namespace

std::unique_ptr<PolicyStrategy> SharedPolicyStrategy(const Meta& meta) {
  return std::make_unique<SharedStrategy>(meta);
}

}  // namespace orbisk::flexrules_provider
