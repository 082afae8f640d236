// Legacy policies. Making a policy makes its version 1; a version with activations can no longer change. A policy goes
// version by version, and its removal is tried again every ten seconds while an activation is pending.
#include "apiclient/flexrules/versions.h"
#include "base/text.h"
#include "providers/flexrules/policies/policy_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

// Carries out the PolicyStrategy operations for legacy policies through the legacy client, turning
// match rules from JSON text into typed lists and back. Name and group belong to the policy, while
// description and rules belong to a version, so they are written by separate methods and joined
// again in ReadPolicy. NewPolicyVersionIsNeeded answers whether a version can still be written in
// place, and UpdatePolicyVersion does either, as its create flag says. The client is the only
// state: versions are listed afresh whenever they are needed.
constexpr int kPageSize = 1000;
// Looked for inside the problem's detail, so other text may surround it. If the wording no longer
// matched, a pending activation would end the deletion with an error instead of another try.
constexpr std::string_view kPending = "Unable to delete policy because an activation for this policy is still pending";

class LegacyStrategy final : public PolicyStrategy {
 public:
  explicit LegacyStrategy(const Meta& meta) : client_(Client(meta)) {}

  bool IsShared() const override { return false; }
  bool IsFirstVersionCreated() const override { return true; }

  Result<int64_t> CreatePolicy(const Context& ctx, const std::string& name, const std::string& code,
                               int64_t group_id) const override {
    // The lookup takes the code in upper case, so "bx" works like "BX". An unknown code fails
    // here, before any request is sent.
    const std::optional<int64_t> kind = LegacyFlexruleID(ToUpper(code));
    if (!kind) return Errorf("provided flexrule code {} is not a known legacy flexrule code", code);
    return TRY(client_.CreatePolicy(ctx, {.Name = name, .FlexruleID = *kind, .GroupID = group_id})).PolicyID;
  }

  Status UpdatePolicy(const Context& ctx, int64_t policy_id, int64_t group_id, const std::string& name) const override {
    return client_.UpdatePolicy(ctx, {.Body = {.Name = name, .GroupID = group_id}, .PolicyID = policy_id}).status();
  }

  Result<bool> NewPolicyVersionIsNeeded(const Context& ctx, int64_t policy_id, int64_t version) const override {
    const auto found =
        TRY(client_.GetPolicyVersion(ctx, {.PolicyID = policy_id, .Version = version, .OmitRules = true}));
    // Any activation counts, whatever its network or status, as only the emptiness of the list is
    // tested. That is why the rules can be left out of the request.
    return !found.Activations.empty();
  }

  Result<std::optional<int64_t>> FindLatestPolicyVersion(const Context& ctx, int64_t policy_id) const override {
    const flexrules::PolicyVersions versions = TRY(AllVersions(ctx, policy_id));
    if (versions.empty()) return std::optional<int64_t>();
    // Relies on the listing giving the newest version first, since AllVersions does not sort.
    return std::optional<int64_t>(versions.front().Version);
  }

  Result<PolicyValues> ReadPolicy(const Context& ctx, int64_t policy_id,
                                  std::optional<int64_t> version) const override {
    const flexrules::Policy policy = TRY(client_.GetPolicy(ctx, {.PolicyID = policy_id}));
    PolicyValues values{.name = policy.Name,
                        .group_id = std::to_string(policy.GroupID),
                        .flexrule_code = policy.FlexruleCode,
                        .flexrule_id = policy.FlexruleID};
    // Without a version only the policy's own values are filled in, and no version request is
    // made.
    if (!version) return values;
    const auto found = TRY(client_.GetPolicyVersion(ctx, {.PolicyID = policy_id, .Version = *version}));
    values.description = found.Description;
    values.match_rule_format = found.MatchRuleFormat;
    // A reply without rules is treated as an empty list, so RulesText gets a list either way.
    values.match_rules = TRY(RulesText(found.MatchRules.value_or(flexrules::MatchRules())));
    values.version = found.Version;
    return values;
  }

  // Version 1, which the policy's creation makes, is written in place.
  Status CheckFirstVersion(const VersionContent& content) const override {
    // The check needs neither a context nor a policy ID, so it can run before the policy exists.
    // Rules that do not parse fail here first.
    flexrules::MatchRules rules = TRY(RulesOf(content));
    return client_.CheckUpdatePolicyVersion({.Description = content.description,
                                             .MatchRuleFormat = content.match_rule_format,
                                             .MatchRules = std::move(rules)});
  }

  VersionOutcome UpdatePolicyVersion(const Context& ctx, int64_t policy_id, int64_t version,
                                     const VersionContent& content, bool create) const override {
    Result<flexrules::MatchRules> rules = RulesOf(content);
    // Unreadable rules end the call before anything is sent, so the platform's version stays as it
    // was.
    if (!rules.ok()) return {.status = rules.error()};
    // This branch returns on every path, so the rules are moved from only once, either here or in
    // the update below.
    if (create) {
      const auto made = client_.CreatePolicyVersion(ctx, {.Body = {.Description = content.description,
                                                                   .MatchRuleFormat = content.match_rule_format,
                                                                   .MatchRules = std::move(*rules)},
                                                          .PolicyID = policy_id});
      if (!made.ok()) return {.status = made.error()};
      return Written(made->Version, made->Warnings.value_or(std::vector<flexrules::Warning>()));
    }
    const auto updated = client_.UpdatePolicyVersion(ctx, {.Body = {.Description = content.description,
                                                                    .MatchRuleFormat = content.match_rule_format,
                                                                    .MatchRules = std::move(*rules)},
                                                           .PolicyID = policy_id,
                                                           .Version = version});
    // Of the failures in this method, only a refused update sets the refresh flag.
    if (!updated.ok()) return {.status = updated.error(), .refresh = true};
    return Written(version, updated->Warnings.value_or(std::vector<flexrules::Warning>()));
  }

  // Every version first, so that nothing but pending activations can keep the policy.
  Status DeletePolicy(const Context& ctx, int64_t policy_id) const override {
    // The whole list is gathered before the first deletion, so the shrinking listing cannot shift
    // the pages still to be read.
    for (const flexrules::PolicyVersion& version : TRY(AllVersions(ctx, policy_id))) {
      TRY(client_.DeletePolicyVersion(ctx, {.PolicyID = policy_id, .Version = version.Version}));
    }
    // The callback's result steers the polling: true means removed, false asks for another try,
    // and an error gives up.
    return PollWhileDeleting(ctx, [&]() -> Result<bool> {
      const Status removed = client_.RemovePolicy(ctx, {.PolicyID = policy_id});
      if (removed.ok()) return true;
      const auto* problem = removed.As<flexrules::Problem>();
      // Gives up only on a problem whose detail lacks the pending text. An error that carries no
      // problem falls through and is tried again.
      if (problem && problem->Detail.find(kPending) == std::string::npos) {
        return Errorf("remove policy error: {}", removed.error().Text());
      }
      ctx.Log().Debug("policy {} not removed yet: {}", policy_id, removed.error().Text());
      return false;
    });
  }

  // The first policy of that exact name. The listing's offset counts pages.
  Result<std::optional<int64_t>> FindPolicy(const Context& ctx, const std::string& name) const override {
    for (int offset = 0;; ++offset) {
      const flexrules::Policies page =
          TRY(client_.ListPolicies(ctx, {.IncludeDeleted = false, .Offset = offset, .PageSize = kPageSize}));
      for (const flexrules::Policy& policy : page) {
        if (policy.Name == name) return std::optional<int64_t>(policy.PolicyID);
      }
      // A short page is the last one. When the last page is exactly full, one more request is
      // needed to find that out.
      if (page.size() < kPageSize) return std::optional<int64_t>();
    }
  }

 private:
  // All pages, newest version first.
  Result<flexrules::PolicyVersions> AllVersions(const Context& ctx, int64_t policy_id) const {
    flexrules::PolicyVersions all;
    // The offset grows by the page size here, not by one as in FindPolicy: pages of 1000, 1000 and
    // 300 versions are asked for at offsets 0, 1000 and 2000.
    for (int offset = 0;; offset += kPageSize) {
      flexrules::PolicyVersions page =
          TRY(client_.ListPolicyVersions(ctx, {.PolicyID = policy_id, .Offset = offset, .PageSize = kPageSize}));
      // Counted before the elements are moved out, and kept for the test of the last page.
      const size_t count = page.size();
      all.insert(all.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
      if (count < kPageSize) return all;
    }
  }

  static Result<flexrules::MatchRules> RulesOf(const VersionContent& content) {
    flexrules::MatchRules rules;
    // Empty text is not valid JSON, so it has to be taken as no rules before the parser sees it.
    if (content.match_rules.empty()) return rules;
    if (const Status read = rules.UnmarshalJSON(content.match_rules); !read.ok()) {
      return Errorf("unmarshalling match rules JSON: {}", read.error());
    }
    return rules;
  }

  // Shared ending of both kinds of write: a creation passes the number the platform gave, an
  // update the number it was called with.
  static VersionOutcome Written(int64_t version, const std::vector<flexrules::Warning>& warnings) {
    Result<std::string> text = WarningsText(warnings);
    if (!text.ok()) return {.status = text.error()};
    return {.version = version, .warnings = *text};
  }

  flexrules::Client client_;
};

}  // namespace

std::unique_ptr<PolicyStrategy> LegacyPolicyStrategy(const Meta& meta) {
  return std::make_unique<LegacyStrategy>(meta);
}

}  // namespace orbisk::flexrules_provider
