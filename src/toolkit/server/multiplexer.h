// Joins a provider's front ends into one: finds a type by its name, builds it on first use, and keeps each front end's
// Meta for its types. Thread-safe.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "toolkit/value/provider.h"

namespace orbisk::tf {

// What a front end's latest configuration gives each call of its types.
struct Configuration {
  std::shared_ptr<const Meta> meta;
  std::optional<Logger> log;
  std::function<std::string(std::string_view type, const Error&)> explain_failed_read;  // As the front end's.

  // The call's context, logging as the configuration does.
  Context Within(const Context& call) const { return log ? call.WithLog(*log) : call; }
};

class MetaSlot {
 public:
  void Set(Configuration configured);

  // Fails unless the front end has been configured.
  Result<Configuration> Get() const;

 private:
  mutable std::mutex mutex_;
  Configuration configured_;
};

template <class T>
class ServedType {
 public:
  ServedType(const Entry<T>& entry, const MetaSlot& meta) : entry_(entry), meta_(meta) {}

  const T& type() const {
    const std::scoped_lock lock(mutex_);
    if (!built_) built_ = entry_.build();
    return *built_;
  }

  // The type as kept, or else one built for `use` alone: the schema call looks at every type, and most launches
  // that make it use none of them.
  template <class Use>
  void Visit(Use use) const {
    std::unique_lock lock(mutex_);
    if (built_) return use(*built_);
    lock.unlock();
    use(*entry_.build());
  }

  Result<Configuration> configured() const { return meta_.Get(); }

 private:
  const Entry<T>& entry_;
  const MetaSlot& meta_;
  mutable std::mutex mutex_;
  mutable std::unique_ptr<const T> built_;
};

class Multiplexer {
 public:
  template <class T>
  using Table = std::map<std::string_view, ServedType<T>>;

  // Fails for a type name that two resources, or two data sources, share.
  static Result<std::unique_ptr<Multiplexer>> Of(Provider provider);

  const Provider& provider() const { return provider_; }
  const Schema& provider_schema() const;
  const Table<ResourceType>& resources() const { return resources_; }
  const Table<DataSourceType>& data_sources() const { return data_sources_; }

  Result<const ServedType<ResourceType>*> Resource(std::string_view name) const;
  Result<const ServedType<DataSourceType>*> DataSource(std::string_view name) const;

  Diagnostics Validate(const Value& config) const;

  // In the order of the front ends, up to the first that fails.
  Status Configure(const Context& ctx, const Value& config, std::string_view terraform_version);

 private:
  explicit Multiplexer(Provider provider);

  const Provider provider_;
  mutable std::once_flag schema_made_;
  mutable Schema schema_;
  std::vector<MetaSlot> metas_;  // One for each front end.
  Table<ResourceType> resources_;
  Table<DataSourceType> data_sources_;
};

}  // namespace orbisk::tf
