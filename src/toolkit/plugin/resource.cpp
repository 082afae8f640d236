/*
 * Turns a declared schema and its callbacks into the resource and data source types that the
 * toolkit serves. Read, create, update, delete and import each wrap their values in a fresh
 * Invocation, run a declared callback on it, and let Finish make the outcome from the state that
 * is to be stored. The types keep only what was declared, so nothing passes from one operation to
 * the next except through that state. The ID left in the Invocation steers a resource's result: an
 * empty one after a successful callback means there is no object to store. The combinators at the
 * end join several plan-time checks into one, and the Register functions put off building a type
 * until it is asked for.
 */
#include "toolkit/plugin/resource.h"

#include "base/text.h"
#include "toolkit/plugin/invocation.h"
#include "toolkit/plugin/plan.h"
#include "toolkit/plugin/timeouts.h"
#include "toolkit/plugin/wanted.h"
#include "toolkit/value/interruption.h"

namespace orbisk::plugin {
namespace {

using tf::Outcome;
using tf::Value;

Context Logged(const Context& ctx, const Logging& log, std::string_view callback) {
  if (log.tag.empty()) return ctx;
  return ctx.WithLog(ctx.Log().With(log.tag, fmt::format("{}{}", log.name, callback)));
}

// Which records and fields the rows bind, beside the fields that the road says it checked before each request, so that
// a test can find a checked field that a create or an update sends and no row binds. Only in a trace log.
void LogBoundRecords(const Context& ctx, const Definition& object) {
  // The level is tested first, so that the names are gathered only when they will be logged.
  if (!Logger::Enabled(LogLevel::kTrace) || !object.block) return;
  std::vector<std::string> names;
  for (const std::type_info* record : BoundRecords(*object.block)) names.push_back(record::NameOf(*record));
  ctx.Log().Trace("the schema's rows bind the records [{}] and the fields [{}]", Join(names, ", "),
                  Join(BoundFields(*object.block), ", "));
}

// What resources and data sources share: their declared schema, completed by the toolkit's own attributes.
template <class Interface, class Declaration>
class DeclaredType : public Interface {
 public:
  DeclaredType(Declaration declared, int64_t version)
      : declared_(std::move(declared)),
        object_(ObjectOf(
            TimeoutsBlock(declared_.timeouts).With({{"id", String().Optional().Computed()}}).With(declared_.schema))),
        schema_{.version = version,
                .block = Publish(*object().block).block,
                .description = declared_.description,
                .deprecated = !declared_.deprecation.empty()} {}

  const tf::Schema& schema() const override { return schema_; }

  tf::Diagnostics Validate(const Value& config) const override {
    tf::Diagnostics findings = plugin::Validate(*object().block, config);
    if (schema_.deprecated) findings.AddWarning("Deprecated Resource", declared_.deprecation);
    return findings;
  }

 protected:
  const Declaration& declared() const { return declared_; }
  const Definition& object() const { return object_.definition(); }

  // A failure to work out the time limit is not handled here or by the callers: they hand the
  // whole result to RunWithin.
  Result<Duration> Timeout(TimedOperation operation, const Value& resource) const {
    return TimeoutOf(operation, declared_.timeouts, resource);
  }

 private:
  // The order of these fields matters, since they are initialised in it: object_ is built from
  // declared_, and schema_ from object_.
  Declaration declared_;
  Attribute object_;
  tf::Schema schema_;
};

class PluginResource final : public DeclaredType<tf::ResourceType, Resource> {
 public:
  explicit PluginResource(const Resource& resource) : DeclaredType(resource, std::ssize(resource.upgraders)) {}

  bool LegacyTypeSystem() const override { return true; }

  // Each upgrader changes the attributes in place and hands them to the next. With three upgraders
  // the schema's version is 3: attributes stored at version 1 go through upgraders[1] and
  // upgraders[2], and those stored at version 3 come back as they are. The first failure ends the
  // chain.
  Result<Json> Upgrade(int64_t version, Json stored) const override {
    for (auto from = static_cast<size_t>(version); from < declared().upgraders.size(); ++from) {
      TRY(declared().upgraders[from](stored));
    }
    return stored;
  }

  // Prior and planned are the same value, as a read plans no change. A failed read keeps the old
  // state, so that a passing error does not make the resource look gone; a read that clears the ID
  // drops it from the state.
  Outcome Read(const Context& ctx, const Value& state, const Meta& meta) const override {
    if (state.IsNull()) return {};
    Invocation call(object(), {.prior = state, .planned = state});
    if (!call.RunWithin(Timeout(&Timeouts::read, state), Logged(ctx, declared().log, "Read"), declared().read, meta))
      return call.Finish(state);
    return Succeed(call, state);
  }

  Outcome Plan(const Context& ctx, const tf::Change& change, const Meta& meta) const override {
    return PlanChange(ctx, object(), declared().customize_diff, change, meta);
  }

  Outcome Apply(const Context& ctx, const tf::Change& change, const Meta& meta) const override {
    // The planned value must be looked at first: a null one means deletion, and only after that
    // does a null prior value mean creation.
    if (change.planned.IsNull()) return Delete(ctx, change.prior, meta);
    return change.prior.IsNull() ? Create(ctx, change, meta) : Update(ctx, change, meta);
  }

  Outcome Import(const Context& ctx, const std::string& id, const Meta& meta) const override {
    if (!declared().import) return {.diagnostics = Error("this resource does not support import")};
    // An import has no stored values to start from, so the ID is all that the callback gets. No
    // time-out applies either, hence Run and not RunWithin.
    Invocation call(object(), {});
    call.SetId(id);
    if (!call.Run(Logged(ctx, declared().log, "Import"), declared().import, meta)) return call.Finish({});
    // The callback may succeed and yet clear the ID. That is reported as an error, and Succeed
    // then returns a null state.
    if (call.Id().empty()) call.Report(Errorf("nothing to import was found under the ID {}", Quote(id)));
    return Succeed(call, {});
  }

 private:
  static Outcome Succeed(Invocation& call, const Value& values) {
    return call.Finish(call.Id().empty() ? Value() : call.StateOver(values));
  }

  Outcome Create(const Context& ctx, const tf::Change& change, const Meta& meta) const {
    Invocation call(object(), change, /*is_new=*/true);
    const Context logged = Logged(ctx, declared().log, "Create");
    LogBoundRecords(logged, object());
    if (call.RunWithin(Timeout(&Timeouts::create, change.planned), logged, declared().create, meta)) {
      return Succeed(call, change.planned);
    }
    // Without an ID there is no object to keep track of. Once the callback has set one, the state
    // must be kept despite the failure, or the object would exist with nothing recording it.
    if (call.Id().empty()) return call.Finish({});
    if (tf::CutShort(ctx)) return KeepInterrupted(call, logged, change.planned, meta);
    return call.Finish(call.StateAfterFailure(change.planned));
  }

  // See toolkit/value/interruption.h.
  Outcome KeepInterrupted(Invocation& call, const Context& ctx, const Value& planned, const Meta& meta) const {
    // Taken before the read runs, so that the create's diagnostics and the read's stay apart. Only
    // warnings are reported again; when the read fails too, the texts of both go into the detail
    // of one more warning.
    const tf::Diagnostics cut_short = call.TakeDiagnostics();
    // The create's context is already cut short, so the closing read needs one detached from it.
    const bool read = call.Run(ctx.Detached(tf::kClosingRead), declared().read, meta);
    const tf::Diagnostics reading = call.TakeDiagnostics();
    call.Report(tf::WarningsOf(cut_short));
    call.Report(tf::WarningsOf(reading));
    if (!read) {
      call.Warn(std::string(tf::kInterrupted),
                tf::UnreadDetail(call.Unknown(planned), tf::Texts(cut_short), tf::Texts(reading)));
    }
    // This serves a failed read too: the ID is still there, so the planned values are stored. If
    // the read cleared the ID, nothing is stored.
    return Succeed(call, planned);
  }

  // The toolkit's block is none of the callback's business, and no reason to write to a live object.
  bool ChangesOnlyTimeouts(const tf::Change& change, const ResourceView& d) const {
    // A resource whose own schema declares this name, and which has an update, gets the change
    // passed to its callback like any other.
    if (declared().update && declared().schema.definition().Find(kTimeoutsName)) return false;
    return d.HasChange(kTimeoutsName) && change.planned.IsWhollyKnown() && !d.HasChangeExcept({kTimeoutsName});
  }

  Outcome Update(const Context& ctx, const tf::Change& change, const Meta& meta) const {
    Invocation call(object(), change);
    // This comes before the test for an update callback, so that a resource without one can still
    // have its time-outs changed.
    if (ChangesOnlyTimeouts(change, call)) return Succeed(call, change.planned);
    if (!declared().update) return {change.prior, Error("this resource does not support update")};
    const Context logged = Logged(ctx, declared().log, "Update");
    LogBoundRecords(logged, object());
    if (call.RunWithin(Timeout(&Timeouts::update, change.planned), logged, declared().update, meta)) {
      return Succeed(call, change.planned);
    }
    // Built over the prior state, where a failed create builds over the planned one for want of
    // any other.
    return call.Finish(call.StateAfterFailure(change.prior));
  }

  Outcome Delete(const Context& ctx, const Value& state, const Meta& meta) const {
    Invocation call(object(), {.prior = state, .planned = state});
    const bool deleted = call.RunWithin(Timeout(&Timeouts::remove, state), Logged(ctx, declared().log, "Delete"),
                                        declared().remove, meta);
    // The state is kept when the deletion fails, so that it can be tried again. On success it
    // becomes null whatever ID the callback leaves.
    return call.Finish(deleted ? Value() : state);
  }
};

class PluginDataSource final : public DeclaredType<tf::DataSourceType, DataSource> {
 public:
  explicit PluginDataSource(const DataSource& source) : DeclaredType(source, source.schema_version) {}

  Outcome Read(const Context& ctx, const Value& config, const Meta& meta) const override {
    const Value wanted = Normalised(object(), config);
    Invocation call = Invocation::OfDataSource(object(), wanted, config);
    if (!call.RunWithin(Timeout(&Timeouts::read, wanted), Logged(ctx, declared().log, "Read"), declared().read, meta))
      return call.Finish({});
    // A data source's callback need not set an ID. It gets a placeholder here, and unlike in a
    // resource, a missing ID does not mean that nothing was found.
    if (call.Get("id").IsZero()) call.SetId("-");
    return call.Finish(call.StateOver(wanted));
  }
};

}  // namespace

// Import has already set the ID, and leaving it untouched is enough to make a state that holds it.
Status ImportStatePassthrough(const Context&, ResourceData&, const Meta&) { return {}; }

CustomizeDiff All(std::vector<CustomizeDiff> steps) {
  return [steps = std::move(steps)](const Context& ctx, ResourceDiff& diff, const Meta& meta) -> Status {
    std::vector<std::string> failures, details;
    std::string attribute;  // Of a lone failure, which the list points at.
    for (const CustomizeDiff& step : steps) {
      const Status status = step(ctx, diff, meta);
      if (status.ok()) continue;
      failures.push_back("* " + status.error().Summary());
      if (!status.error().Detail().empty()) details.emplace_back(status.error().Detail());
      // Each failure overwrites the last one's attribute, which does no harm: it is used only when
      // there was a single failure.
      attribute = std::string(status.error().Attribute());
    }
    if (failures.empty()) return {};
    std::string listed = failures.size() == 1
                             ? fmt::format("1 error occurred:\n\t{}\n\n", failures.front())
                             : fmt::format("{} errors occurred:\n\t{}\n\n", failures.size(), Join(failures, "\n\t"));
    Error all = details.empty() ? Error(std::move(listed)) : Failure(std::move(listed), Join(details, "\n\n"));
    if (failures.size() == 1 && !attribute.empty()) return all.At(std::move(attribute));
    return all;
  };
}

CustomizeDiff Sequence(std::vector<CustomizeDiff> steps) {
  return [steps = std::move(steps)](const Context& ctx, ResourceDiff& diff, const Meta& meta) -> Status {
    // Later steps see the same diff, with whatever the earlier ones changed in it, and may rely on
    // those having succeeded.
    for (const CustomizeDiff& step : steps) TRY(step(ctx, diff, meta));
    return {};
  };
}

tf::Entry<tf::ResourceType> Register(std::string_view name, std::function<Resource()> define) {
  // The declaration is made inside the builder, so registering a type costs no schema; each build
  // calls `define` anew.
  return {name, [define = std::move(define)] { return std::make_unique<const PluginResource>(define()); }};
}

tf::Entry<tf::DataSourceType> Register(std::string_view name, std::function<DataSource()> define) {
  return {name, [define = std::move(define)] { return std::make_unique<const PluginDataSource>(define()); }};
}

}  // namespace orbisk::plugin
