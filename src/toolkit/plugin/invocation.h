// One run of a callback: the data that it reads and writes, and the state that it leaves.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolkit/plugin/resource.h"
#include "toolkit/plugin/snapshot.h"

namespace orbisk::plugin {

class Invocation final : public ResourceData {
 public:
  // For a read or a delete, the state is both the prior and the planned value.
  Invocation(const Definition& resource, tf::Change change, bool is_new = false);

  // For a data source's read of what the configuration gives.
  static Invocation OfDataSource(const Definition& source, tf::Value wanted, tf::Value config);

  // Tells success. An empty callback does nothing; one that throws has failed, and its ID and writes still count.
  bool Run(const Context& ctx, const Callback& callback, const Meta& meta);
  bool RunWithin(const Result<Duration>& timeout, const Context& ctx, const Callback& callback, const Meta& meta);

  // Those values overlaid by the writes and the ID.
  tf::Value StateOver(const tf::Value& values) const;

  // The same, but without the writes if the data was marked partial.
  tf::Value StateAfterFailure(const tf::Value& values) const;

  tf::Outcome Finish(tf::Value state) {
    return {.state = std::move(state), .diagnostics = std::move(diagnostics_), .failure = failure_};
  }

  // What was reported so far, which leaves none.
  tf::Diagnostics TakeDiagnostics() { return std::exchange(diagnostics_, {}); }

  // The attributes that those values, overlaid by the writes, leave unknown.
  std::vector<std::string> Unknown(const tf::Value& values) const;

  std::string Id() const override { return id_; }
  tf::Value Get(std::string_view key) const override { return current_.Get(key); }
  ValueChange GetChange(std::string_view key) const override { return {prior_.Get(key), planned_.Get(key)}; }
  bool HasChange(std::string_view key) const override { return prior_.Get(key) != planned_.Get(key); }
  bool IsKnown(std::string_view key) const override { return planned_.IsKnown(key); }
  const tf::Value& GetRawConfig() const override { return change_.config; }
  std::shared_ptr<const tf::BlockSchema> Schema() const override { return resource_.block->definition().published; }
  const Block& Declared() const override { return *resource_.block; }

  void SetId(std::string id) override;
  Status Set(std::string_view key, const tf::Value& value) override;
  void MarkPartial() override { partial_ = true; }
  void Warn(std::string summary, std::string detail = {}, std::string attribute = {}) override;
  void Report(const Error& error) override { diagnostics_.Append(error); }
  void Report(tf::Diagnostics more) { diagnostics_.Append(std::move(more)); }
  bool IsNewResource() const override { return is_new_; }
  bool IsDataSource() const override { return data_source_; }
  Duration Timeout() const override { return timeout_; }

 private:
  const Definition& resource_;
  tf::Change change_;
  Snapshot prior_;
  Snapshot planned_;
  Snapshot current_;
  std::string id_;
  bool is_new_;
  bool data_source_ = false;
  bool partial_ = false;
  Duration timeout_{};
  tf::Diagnostics diagnostics_;
  Status failure_;  // The callback's error, if it returned one.
};

}  // namespace orbisk::plugin
