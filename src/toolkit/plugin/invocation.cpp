#include "toolkit/plugin/invocation.h"

#include <exception>

#include "base/text.h"
#include "toolkit/plugin/wanted.h"
#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {

using tf::Value;

Invocation::Invocation(const Definition& resource, tf::Change change, bool is_new)
    : resource_(resource),
      change_(std::move(change)),
      prior_(resource, change_.prior),
      planned_(resource, change_.planned),
      current_(resource, AsCallbacksRead(resource, change_.prior, change_.planned, change_.config)),
      id_(change_.prior["id"].Text()),
      is_new_(is_new) {}

bool Invocation::Run(const Context& ctx, const Callback& callback, const Meta& meta) {
  try {
    if (callback) diagnostics_.Append(callback(ctx, *this, meta));
  } catch (const std::exception& exception) {
    diagnostics_.AddError(exception.what());
  }
  return !diagnostics_.HasError();
}

bool Invocation::RunWithin(const Result<Duration>& timeout, const Context& ctx, const Callback& callback,
                           const Meta& meta) {
  if (!timeout.ok()) {
    Report(timeout.error());
    return false;
  }
  timeout_ = *timeout;
  return Run(ctx.WithTimeout(timeout_), callback, meta);
}

Value Invocation::StateOver(const Value& values) const {
  return WithoutUnknowns(resource_, Overlaid(resource_, values, current_.writes()));
}

Value Invocation::StateAfterFailure(const Value& values) const {
  const Value state = partial_ ? Overlaid(resource_, change_.prior, {}) : StateOver(values);
  // A failure never makes Terraform forget an object.
  return state.With("id", id_.empty() ? change_.prior["id"] : Get("id"));
}

void Invocation::SetId(std::string id) {
  id_ = std::move(id);
  // A schema may declare an `id` of its own, and as a number.
  if (Locate(resource_, {}, "id").attribute->kind == Kind::kString) {
    current_.Write("id", id_);
  } else if (const Result<int64_t> number = ParseInt(id_); number.ok()) {
    current_.Write("id", *number);
  }
}

Status Invocation::Set(std::string_view key, const Value& value) {
  current_.Write(key, TRY(Conform(resource_, key, value)));
  if (key == "id") id_ = value.Text();
  return {};
}

void Invocation::Warn(std::string summary, std::string detail) {
  diagnostics_.AddWarning(std::move(summary), std::move(detail));
}

}  // namespace orbisk::plugin
