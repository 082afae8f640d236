#include "toolkit/plugin/plan.h"

#include <optional>

#include "toolkit/plugin/differences.h"
#include "toolkit/plugin/provisional.h"
#include "toolkit/plugin/refused.h"
#include "toolkit/plugin/snapshot.h"
#include "toolkit/plugin/timeouts.h"
#include "toolkit/plugin/wanted.h"
#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {
namespace {

using tf::Value;

// A customisation that plans a collection or a block may give only what it can foresee of it, such as each element's
// identity. The computed members that it leaves out are the provider's to fill in when it applies, so they are
// planned unknown: planned as zero, they would be taken for what the apply makes, by anything that reads them.
Value WithOmissionsUnknown(const Definition& attribute, const Value& given) {
  if (given.IsUnknown() || given.IsNull()) return given;
  if (attribute.block) {
    return MapMembers(attribute, given, [](const Block::Member& member, const Value& value) {
      const Definition& definition = member.second.definition();
      return value.IsNull() && definition.computed ? Value::Unknown() : WithOmissionsUnknown(definition, value);
    });
  }
  if (!attribute.element) return given;
  return MapElements(attribute, given, [&](const Value& element, const auto&) {
    return WithOmissionsUnknown(*attribute.element, element);
  });
}

// The prior state against the wanted value, before any suppression.
class Diff final : public ResourceDiff {
 public:
  Diff(const Definition& resource, const tf::Change& change, Value wanted)
      : resource_(resource), change_(change), prior_(resource, change.prior), wanted_(resource, std::move(wanted)) {}

  std::string Id() const override { return change_.prior["id"].Text(); }
  Value Get(std::string_view key) const override { return wanted_.Get(key); }
  ValueChange GetChange(std::string_view key) const override { return {prior_.Get(key), wanted_.Get(key)}; }
  bool IsKnown(std::string_view key) const override { return wanted_.IsKnown(key); }
  const Value& GetRawConfig() const override { return change_.config; }
  std::shared_ptr<const tf::BlockSchema> Schema() const override { return resource_.block->definition().published; }
  const Block& Declared() const override { return *resource_.block; }

  bool HasChange(std::string_view key) const override {
    const auto [entry, is_new] = changed_.try_emplace(std::string(key));
    if (is_new) entry->second = !IsKnown(key) || prior_.Get(key) != wanted_.Get(key);
    return entry->second;
  }

  Status SetNew(std::string_view key, const Value& value) override {
    const Definition* attribute = Locate(resource_, {}, key).attribute;
    Value conforming = TRY(Conform(resource_, key, attribute ? WithOmissionsUnknown(*attribute, value) : value));
    if (!attribute->computed) return Errorf("{}: only computed values can be planned", key);
    wanted_.Write(key, std::move(conforming));
    changed_.clear();
    return {};
  }

  Status SetNewComputed(std::string_view key) override { return SetNew(key, Value::Unknown()); }

  bool PlansChange(std::string_view key) const override {
    if (!HasChange(key)) return false;
    // A write is never suppressed, and the prior value stands where a suppressor waved a difference away.
    if (!IsKnown(key) || !planned_ || writes().contains(key.substr(0, key.find('.')))) return true;
    return prior_.Get(key) != planned_->Get(key);
  }

  bool Replaces() const override {
    if (change_.prior.IsNull()) return false;
    return !RequiresReplace(resource_, change_.prior, Overlaid(resource_, *unsuppressed_, writes())).empty();
  }

  void Report(const Error& error) override { reported_.Append(error); }
  void Warn(std::string summary, std::string detail = {}, std::string attribute = {}) override {
    reported_.AddWarning(std::move(summary), std::move(detail), tf::Path::Configured(attribute));
  }

  const Writes& writes() const { return wanted_.writes(); }
  const tf::Diagnostics& reported() const { return reported_; }

  // Before the customisation runs; it outlives the customisation.
  void Unsuppressed(const Value& value) {
    unsuppressed_ = &value;
    planned_.emplace(resource_, value);
  }

 private:
  const Definition& resource_;
  const tf::Change& change_;
  Snapshot prior_;
  Snapshot wanted_;
  const Value* unsuppressed_ = nullptr;
  std::optional<Snapshot> planned_;  // The unsuppressed value, without the writes.
  tf::Diagnostics reported_;

  // A suppressor asks the same question for each element of a collection.
  mutable std::map<std::string, bool> changed_;
};

// A time-out belongs to the configuration, not to the object: an import, which stores none, plans no change for the
// configured ones alone. The next change stores them; until then read and delete take the declared ones. Elsewhere a
// change of the time-outs alone is planned, so that a longer delete can be set before a destroy.
bool AddsOnlyTimeouts(const Definition& resource, const Value& prior, const Value& planned) {
  const Block::Member* timeouts = resource.block->definition().Find(kTimeoutsName);
  if (!timeouts || !Same(timeouts->second.definition(), Value(), prior[kTimeoutsName])) return false;
  return Same(resource, prior, planned.With(kTimeoutsName, prior[kTimeoutsName]));
}

}  // namespace

tf::Outcome PlanChange(const Context& ctx, const Definition& resource, const CustomizeDiff& customize,
                       const tf::Change& change, const Meta& meta) {
  if (change.planned.IsNull()) return {};
  const Value wanted = WithComputed(resource, Normalised(resource, change.config), change.prior);
  Diff diff(resource, change, wanted);
  const Value unsuppressed = WithoutSuppressed(resource, change.prior, wanted, diff);
  diff.Unsuppressed(unsuppressed);
  const Status status = customize ? customize(ctx, diff, meta) : Status();
  // What the page says that the apply refuses, the plan warns of, whatever the customisation does.
  if (status.ok() && !diff.reported().HasError()) WarnOfBlankRows(diff, diff.reported());
  tf::Diagnostics diagnostics = diff.reported();
  diagnostics.Append(status);
  if (diagnostics.HasError()) return {.state = change.prior, .diagnostics = std::move(diagnostics)};
  const Value planned = Overlaid(resource, unsuppressed, diff.writes());
  if (change.prior.IsNull()) return {.state = planned, .diagnostics = std::move(diagnostics)};
  if (Same(resource, change.prior, planned) || (change.imported && AddsOnlyTimeouts(resource, change.prior, planned))) {
    return {.state = change.prior, .diagnostics = std::move(diagnostics)};
  }
  return {.state = Provisional(resource, change.prior, planned, change.config),
          .diagnostics = std::move(diagnostics),
          .requires_replace = RequiresReplace(resource, change.prior, planned)};
}

}  // namespace orbisk::plugin
