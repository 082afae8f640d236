/*
 * Indexes the types of all front ends by name, so that a call finds its type and the configuration
 * that goes with it. Of fills the tables once; Configure later puts each front end's Meta into its
 * slot, which that front end's types read through the reference they keep. Until then a lookup
 * works, but asking the type for its configuration fails.
 */
#include "toolkit/server/multiplexer.h"

#include "base/text.h"

namespace orbisk::tf {
namespace {

template <class T>
Status Add(const std::vector<Entry<T>>& entries, const MetaSlot& meta, Multiplexer::Table<T>& table) {
  for (const Entry<T>& entry : entries) {
    // The key views the entry's name, and the ServedType keeps references to the entry and the
    // slot, so both must stay in place for as long as the table is used.
    if (!table.try_emplace(entry.name, entry, meta).second) return Errorf("duplicate key: {}", entry.name);
  }
  return {};
}

template <class T>
Result<const ServedType<T>*> Find(const Multiplexer::Table<T>& table, std::string_view name, std::string_view kind) {
  if (const auto found = table.find(name); found != table.end()) return &found->second;
  return Failure(fmt::format("Unknown {} type", kind), fmt::format("This provider has no {} {}.", kind, Quote(name)));
}

}  // namespace

void MetaSlot::Set(Configuration configured) {
  const std::scoped_lock lock(mutex_);
  // The old configuration goes with the parameter, which outlives the lock, so no Meta is
  // destroyed while the mutex is held.
  std::swap(configured_, configured);
}

Result<Configuration> MetaSlot::Get() const {
  const std::scoped_lock lock(mutex_);
  if (configured_.meta) return configured_;
  return Failure("The provider is not configured",
                 "This operation needs the provider's configuration, which has not been sent or has failed.");
}

Multiplexer::Multiplexer(Provider provider) : provider_(std::move(provider)), metas_(provider_.front_ends.size()) {}

Result<std::unique_ptr<Multiplexer>> Multiplexer::Of(Provider provider) {
  // The provider moves in before the tables are filled, as they refer to its entries where they
  // finally lie.
  std::unique_ptr<Multiplexer> joined(new Multiplexer(std::move(provider)));
  for (size_t i = 0; i < joined->metas_.size(); ++i) {
    const Types& types = joined->provider_.front_ends[i].types;
    TRY(Add(types.resources, joined->metas_[i], joined->resources_));
    TRY(Add(types.data_sources, joined->metas_[i], joined->data_sources_));
  }
  return joined;
}

const Schema& Multiplexer::provider_schema() const {
  std::call_once(schema_made_, [this] { schema_ = provider_.schema ? provider_.schema() : Schema(); });
  return schema_;
}

Result<const ServedType<ResourceType>*> Multiplexer::Resource(std::string_view name) const {
  return Find(resources_, name, "resource");
}

Result<const ServedType<DataSourceType>*> Multiplexer::DataSource(std::string_view name) const {
  return Find(data_sources_, name, "data source");
}

Diagnostics Multiplexer::Validate(const Value& config) const {
  Diagnostics diagnostics;
  for (const FrontEnd& front_end : provider_.front_ends) {
    if (front_end.validate) diagnostics.Append(front_end.validate(config));
  }
  return diagnostics;
}

Status Multiplexer::Configure(const Context& ctx, const Value& config, std::string_view terraform_version) {
  for (size_t i = 0; i < metas_.size(); ++i) {
    const FrontEnd& front_end = provider_.front_ends[i];
    // On a failure, the front ends before this one keep their new configuration, and this one and
    // those after it keep what they had.
    std::shared_ptr<const Meta> meta = TRY(front_end.configure(ctx, config, terraform_version));
    std::optional<Logger> log;
    if (front_end.log) log = front_end.log(*meta);
    metas_[i].Set({std::move(meta), std::move(log), front_end.explain_failed_read});
  }
  return {};
}

}  // namespace orbisk::tf
