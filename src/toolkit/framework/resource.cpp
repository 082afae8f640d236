/*
 * Adapts resource and data source calls to the provider interfaces. An engine keeps the shape,
 * schema and factory of one type, while operations work through fresh call objects, so warnings
 * and flags do not leak between them. The call gets its meta before its hook runs, and the hook's
 * result and warnings are then folded into one outcome. Planning computes the attributes first and
 * passes them to the hook; a failed create can keep partial state, with one closing read if it was
 * interrupted.
 */
#include "toolkit/framework/resource.h"

#include <exception>

#include "toolkit/framework/plan.h"
#include "toolkit/framework/validate.h"
#include "toolkit/value/interruption.h"

namespace orbisk::framework::detail {
namespace {

using tf::Value;

// Terraform state cannot hold unknown values after an apply. Only the unknown parts are lost: {id
// "a", sizes [1, unknown]} becomes {id "a", sizes [1, null]}.
Value UnknownAsNull(const Value& value) {
  if (value.IsWhollyKnown()) return value;
  if (value.IsUnknown()) return {};
  std::vector<Value::Member> members;
  for (const auto& [name, member] : value.Members()) members.emplace_back(name, UnknownAsNull(member));
  if (value.kind() == Value::Kind::kObject) return Value::Object(std::move(members));
  std::vector<Value> elements;
  for (const Value& element : value.Elements()) elements.push_back(UnknownAsNull(element));
  return value.kind() == Value::Kind::kSet ? Value::Set(std::move(elements)) : Value::List(std::move(elements));
}

// The server would report the exception too, but without the state that a failed create has kept.
template <class Step>
Result<Value> Guarded(Step step) {
  try {
    return step();
  } catch (const std::exception& exception) {
    return Error(exception.what());
  }
}

tf::Outcome Conclude(const Result<Value>& result, tf::Diagnostics warnings, const Value& after_failure) {
  warnings.Append(result.status());
  // A failed step yields the fallback state together with its error, so each caller chooses what
  // survives a failure.
  return {.state = result.ValueOr(after_failure), .diagnostics = std::move(warnings), .failure = result.status()};
}

}  // namespace

void Call::Warn(std::string_view summary, std::string_view detail, std::string_view attribute) {
  diagnostics_.AddWarning(std::string(summary), std::string(detail), tf::Path::Configured(attribute));
}

// What resources and data sources have in common.
template <class Interface, class CallType>
class Engine : public Interface {
 public:
  Engine(Block block, std::string_view description, Factory<CallType> make)
      : shape_(Shape::Of(std::move(block))),
        schema_{.block = shape_->published.object, .description = std::string(description)},
        make_(make) {}

  const tf::Schema& schema() const override { return schema_; }
  tf::Diagnostics Validate(const Value& config) const override { return ValidateConfig(*shape_, config); }

 protected:
  // Must stay declared before schema_, whose initializer reads the published block from it.
  ShapePtr shape_;
  tf::Schema schema_;
  Factory<CallType> make_;
};

class ResourceEngine final : public Engine<tf::ResourceType, ResourceCall> {
 public:
  using Engine::Engine;

  bool LegacyTypeSystem() const override { return false; }

  Result<Json> Upgrade(int64_t /*version*/, Json stored) const override { return stored; }

  tf::Outcome Read(const Context& ctx, const Value& state, const Meta& meta) const override {
    const auto call = Begin(meta);
    const Result<Value> result = call->OnRead(ctx, state);
    // Removal counts only when the read succeeded; a failed read keeps the old state, so an error
    // does not drop the resource.
    return Conclude(result.ok() && call->removed_ ? Value() : result, call->diagnostics_, state);
  }

  tf::Outcome Plan(const Context& ctx, const tf::Change& change, const Meta& meta) const override {
    // A null planned value means a destroy: attribute planning and its modifiers are skipped, but
    // OnPlan still runs.
    tf::Outcome planned =
        change.planned.IsNull() ? tf::Outcome() : PlanAttributes(*shape_, change.prior, change.config);
    // Modifier errors end the plan before the hook can see a partly modified state.
    if (planned.diagnostics.HasError()) return planned;
    const auto call = Begin(meta);
    const Result<Value> result = call->OnPlan(ctx, change.prior, planned.state);
    tf::Outcome outcome = Conclude(result, call->diagnostics_, planned.state);
    // Conclude builds a new outcome, so the replacement paths have to be carried over.
    outcome.requires_replace = std::move(planned.requires_replace);
    return outcome;
  }

  tf::Outcome Apply(const Context& ctx, const tf::Change& change, const Meta& meta) const override {
    const auto call = Begin(meta);
    const Result<Value> result = Guarded([&] { return call->OnApply(ctx, change.prior, change.planned); });
    // Applies only to a failed create that had kept something when its context was cut short.
    // Other failures take the ordinary path below.
    const bool cut_short =
        !result.ok() && change.prior.IsNull() && !call->kept_after_failure_.IsNull() && tf::CutShort(ctx);
    if (cut_short) return KeepInterrupted(ctx, *call, result.error(), meta);
    // A failed create falls back to what the call kept; a failed update or delete falls back to
    // the prior state.
    return Conclude(result, call->diagnostics_,
                    change.prior.IsNull() ? UnknownAsNull(call->kept_after_failure_) : change.prior);
  }

  tf::Outcome Import(const Context& ctx, const std::string& id, const Meta& meta) const override {
    const auto call = Begin(meta);
    const Result<Value> result = call->OnImport(ctx, id);
    return Conclude(result, call->diagnostics_, {});
  }

 private:
  // See toolkit/value/interruption.h.
  tf::Outcome KeepInterrupted(const Context& ctx, ResourceCall& call, const Error& cause, const Meta& meta) const {
    const Value kept = UnknownAsNull(call.kept_after_failure_);
    const auto reading = Begin(meta);
    // The original context is already cut short, so the read needs a detached one. A separate call
    // object keeps its removal flag and warnings apart from those of the create.
    const Result<Value> read = Guarded([&] { return reading->OnRead(ctx.Detached(tf::kClosingRead), kept); });
    tf::Diagnostics diagnostics = call.diagnostics_;
    if (read.ok() && !reading->removed_) {
      diagnostics.Append(reading->diagnostics_);
      // The values just read replace the kept ones, and the outcome carries no failure even though
      // the create reported one.
      return {.state = *read, .diagnostics = diagnostics};
    }
    // The read succeeded but marked the object as removed, so no state is kept.
    if (read.ok()) return {.diagnostics = diagnostics};
    std::vector<std::string> unknown;
    // Looks at the original kept values, because the converted copy no longer shows which ones
    // were unknown.
    for (const auto& [name, value] : call.kept_after_failure_.Members()) {
      if (!value.IsWhollyKnown()) unknown.push_back(name);
    }
    diagnostics.AddWarning(std::string(tf::kInterrupted), tf::UnreadDetail(unknown, cause.Text(), read.error().Text()));
    return {.state = kept, .diagnostics = diagnostics};
  }

  std::unique_ptr<ResourceCall> Begin(const Meta& meta) const {
    auto call = make_();
    // Only the address is stored, so the meta must outlive the call object.
    call->meta_ = &meta;
    return call;
  }
};

class DataSourceEngine final : public Engine<tf::DataSourceType, DataSourceCall> {
 public:
  using Engine::Engine;

  tf::Outcome Read(const Context& ctx, const Value& config, const Meta& meta) const override {
    const auto call = make_();
    call->meta_ = &meta;
    const Result<Value> result = call->OnRead(ctx, config);
    // There is no earlier state to fall back on, so a failed read gives null.
    return Conclude(result, call->diagnostics_, {});
  }
};

std::unique_ptr<const tf::ResourceType> Build(Block block, std::string_view description, Factory<ResourceCall> make) {
  return std::make_unique<ResourceEngine>(std::move(block), description, make);
}

std::unique_ptr<const tf::DataSourceType> Build(Block block, std::string_view description,
                                                Factory<DataSourceCall> make) {
  return std::make_unique<DataSourceEngine>(std::move(block), description, make);
}

}  // namespace orbisk::framework::detail
