// The two ways a policy is kept: legacy policies in version 2 of the API, shared ones in version 3. The resource does
// every request through one of them, made anew for each callback.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/json.h"
#include "base/record.h"
#include "base/wait.h"
#include "providers/flexrules/common/product.h"

namespace orbisk::flexrules_provider {

// What a policy and, where a version is named, that version give the state. Unset members are not written.
struct PolicyValues {
  std::string name;
  std::string group_id;  // Decimal, without "grp_".
  std::string flexrule_code;
  std::optional<int64_t> flexrule_id;  // Legacy policies only.
  bool is_shared = false;
  std::optional<std::string> description;
  std::optional<std::string> match_rules;
  std::optional<std::string> match_rule_format;  // Legacy policies only.
  std::optional<int64_t> version;
};

// The content of a version to write.
struct VersionContent {
  std::string description;
  std::string match_rules;  // JSON; empty sends no rules.
  std::string match_rule_format;
};

// What a version write gives: its number and its warnings, as indented JSON or empty. A failed write with `refresh`
// set reached the platform, so the state is read again before the failure is shown; any other leaves the state alone.
struct VersionOutcome {
  Status status;
  bool refresh = false;
  int64_t version = 0;
  std::string warnings;
};

class PolicyStrategy {
 public:
  virtual ~PolicyStrategy() = default;

  virtual bool IsShared() const = 0;
  // Whether making a policy also makes its version 1.
  virtual bool IsFirstVersionCreated() const = 0;
  virtual Result<int64_t> CreatePolicy(const Context& ctx, const std::string& name, const std::string& code,
                                       int64_t group_id) const = 0;
  virtual Status UpdatePolicy(const Context& ctx, int64_t policy_id, int64_t group_id,
                              const std::string& name) const = 0;
  virtual Status DeletePolicy(const Context& ctx, int64_t policy_id) const = 0;
  // Whether the version can no longer change in place.
  virtual Result<bool> NewPolicyVersionIsNeeded(const Context& ctx, int64_t policy_id, int64_t version) const = 0;
  // The number of the newest version, or nothing for a policy without versions.
  virtual Result<std::optional<int64_t>> FindLatestPolicyVersion(const Context& ctx, int64_t policy_id) const = 0;
  virtual Result<PolicyValues> ReadPolicy(const Context& ctx, int64_t policy_id,
                                          std::optional<int64_t> version) const = 0;
  // What the write of a new policy's first version would refuse of this content, in the same words, before any
  // request: a policy is made only when its first version can be written.
  virtual Status CheckFirstVersion(const VersionContent& content) const = 0;
  // A new version when `create` is set, else the given one in place.
  virtual VersionOutcome UpdatePolicyVersion(const Context& ctx, int64_t policy_id, int64_t version,
                                             const VersionContent& content, bool create) const = 0;
  // The policy of that exact name, if this API has one.
  virtual Result<std::optional<int64_t>> FindPolicy(const Context& ctx, const std::string& name) const = 0;
};

// How a delete waits for what must come first: it asks `done` every ten seconds, the first time after a pause, until
// it says yes. A failure of `done` ends it as it is; a context that ends first, "retry timeout reached: <why>".
inline Status PollWhileDeleting(const Context& ctx, const std::function<Result<bool>()>& done) {
  const Status ended = WaitUntil(ctx, {.interval = std::chrono::seconds(10), .wait_first = true, .reached = done});
  const auto* why = ended.As<WaitEnded>();
  if (why && why->Interrupted() && !why->refresh_failure) return Errorf("retry timeout reached: {}", ctx.Err().error());
  return ended;
}

std::unique_ptr<PolicyStrategy> LegacyPolicyStrategy(const Meta& meta);
std::unique_ptr<PolicyStrategy> SharedPolicyStrategy(const Meta& meta);

// Rules as the state holds them: indented by two blanks, or empty for none.
template <class Rules>
Result<std::string> RulesText(const Rules& rules) {
  if (rules.empty()) return std::string();
  return Encode(rules, kTwoBlanks);
}

// Warnings as the state holds them, in the same form.
template <class Warnings>
Result<std::string> WarningsText(const Warnings& warnings) {
  if (warnings.empty()) return std::string();
  return Encode(warnings, kTwoBlanks);
}

}  // namespace orbisk::flexrules_provider
