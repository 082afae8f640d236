/*
 * Puts a wrapper around each resource and data source type, which swaps the log in the call's
 * context for that of the Meta and then forwards the call. WithOperationLog replaces the builders
 * in the entries, so a wrapper comes into being together with the type it holds.
 */
#include "core/operation_log.h"

#include "core/meta.h"

namespace orbisk {
namespace {

// Calls that get no Meta are forwarded as they are. A virtual method with a default body, if added
// to tf::ResourceType, needs forwarding here too; otherwise the wrapper would answer with the
// default instead of the wrapped type's own.
class LoggedResource final : public tf::ResourceType {
 public:
  explicit LoggedResource(std::unique_ptr<const tf::ResourceType> type) : type_(std::move(type)) {}

  const tf::Schema& schema() const override { return type_->schema(); }
  bool LegacyTypeSystem() const override { return type_->LegacyTypeSystem(); }
  tf::Diagnostics Validate(const tf::Value& config) const override { return type_->Validate(config); }
  Result<Json> Upgrade(int64_t version, Json stored) const override {
    return type_->Upgrade(version, std::move(stored));
  }

  tf::Outcome Read(const Context& ctx, const tf::Value& state, const Meta& meta) const override {
    return type_->Read(ctx.WithLog(meta.Log()), state, meta);
  }
  tf::Outcome Plan(const Context& ctx, const tf::Change& change, const Meta& meta) const override {
    return type_->Plan(ctx.WithLog(meta.Log()), change, meta);
  }
  tf::Outcome Apply(const Context& ctx, const tf::Change& change, const Meta& meta) const override {
    return type_->Apply(ctx.WithLog(meta.Log()), change, meta);
  }
  tf::Outcome Import(const Context& ctx, const std::string& id, const Meta& meta) const override {
    return type_->Import(ctx.WithLog(meta.Log()), id, meta);
  }

 private:
  // Owned for the wrapper's whole life, since schema() hands out the wrapped type's reference.
  std::unique_ptr<const tf::ResourceType> type_;
};

class LoggedDataSource final : public tf::DataSourceType {
 public:
  explicit LoggedDataSource(std::unique_ptr<const tf::DataSourceType> type) : type_(std::move(type)) {}

  const tf::Schema& schema() const override { return type_->schema(); }
  tf::Diagnostics Validate(const tf::Value& config) const override { return type_->Validate(config); }

  tf::Outcome Read(const Context& ctx, const tf::Value& config, const Meta& meta) const override {
    return type_->Read(ctx.WithLog(meta.Log()), config, meta);
  }

 private:
  std::unique_ptr<const tf::DataSourceType> type_;
};

template <class Logged, class T>
void Wrap(std::vector<tf::Entry<T>>& entries) {
  for (tf::Entry<T>& entry : entries) {
    // The old builder moves into the new closure before the assignment replaces it. Nothing is
    // built here: build() runs when the entry's own builder is called.
    entry.build = [build = std::move(entry.build)]() -> std::unique_ptr<const T> {
      return std::make_unique<const Logged>(build());
    };
  }
}

}  // namespace

// Takes the types by value and changes that copy's entries in place. A second pass over the result
// would wrap each type twice.
tf::Types WithOperationLog(tf::Types types) {
  Wrap<LoggedResource>(types.resources);
  Wrap<LoggedDataSource>(types.data_sources);
  return types;
}

}  // namespace orbisk
