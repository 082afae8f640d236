/*
 * Carries one change through a callback. Three snapshots are built from it: two stay as the prior
 * and planned values, while the callback's writes gather in the third. Running the callback
 * collects its errors and warnings, and the state methods then lay the writes over whichever
 * values their caller passes. The ID is tracked beside the writes, since it must survive a failure
 * that discards them.
 */
#include "toolkit/plugin/invocation.h"

#include <exception>

#include "base/validation.h"
#include "toolkit/plugin/field.h"
#include "toolkit/plugin/wanted.h"
#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {

using tf::Value;

// The argument is moved into change_ first and the later initialisers read change_, so it must
// stay declared before the snapshots and id_.
Invocation::Invocation(const Definition& resource, tf::Change change, bool is_new)
    : resource_(resource),
      change_(std::move(change)),
      prior_(resource, change_.prior),
      planned_(resource, change_.planned),
      current_(resource, AsCallbacksRead(resource, change_.prior, change_.planned, change_.config)),
      id_(change_.prior["id"].Text()),
      is_new_(is_new) {}

Invocation Invocation::OfDataSource(const Definition& source, Value wanted, Value config) {
  Invocation call(source, {.planned = std::move(wanted), .config = std::move(config)});
  call.data_source_ = true;
  return call;
}

bool Invocation::Run(const Context& ctx, const Callback& callback, const Meta& meta) {
  try {
    if (callback) {
      Status status = callback(ctx, *this, meta);
      // A value that the client's checks refused is told at its attribute, as the apply or the read checked it.
      if (!status.ok()) {
        status = NamingRefusedValues(Declared(), status.error(), Get(""),
                                     data_source_ ? CheckedBy::kRead : CheckedBy::kApply);
      }
      // This comes first because the next line moves the status away.
      diagnostics_.Append(status);
      if (!status.ok()) failure_ = std::move(status);
    }
  } catch (const std::exception& exception) {
    diagnostics_.AddError(exception.what());
  }
  // Diagnostics gather across runs, so an error reported earlier, or by a callback that returned
  // OK, also counts as failure.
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
  Writes writes = current_.writes();
  // Only the callback changes an ID, whatever was planned for it.
  if (!id_.empty()) writes.try_emplace("id", change_.prior["id"]);
  return WithoutUnknowns(resource_, Overlaid(resource_, values, writes));
}

std::vector<std::string> Invocation::Unknown(const Value& values) const {
  std::vector<std::string> names;
  const Value overlaid = Overlaid(resource_, values, current_.writes());
  for (const auto& [name, value] : overlaid.Members()) {
    if (!value.IsWhollyKnown()) names.push_back(name);
  }
  return names;
}

// With prior ID "a", a callback that clears the ID and fails leaves "a"; one that sets "b", marks
// the data partial and fails leaves the prior values with ID "b".
Value Invocation::StateAfterFailure(const Value& values) const {
  const Value state = StateOver(values);
  // A failure never makes Terraform forget an object.
  const Value& id = (id_.empty() ? change_.prior : state)["id"];
  return Overlaid(resource_, partial_ ? change_.prior : state, {{"id", id}});
}

void Invocation::SetId(std::string id) {
  id_ = std::move(id);
  // A schema may declare an `id` of its own, and as a number.
  const bool is_text = Locate(resource_, {}, "id").attribute->kind == Kind::kString;
  current_.Write("id", is_text ? Value(id_) : Value::Number(id_).value_or(Get("id")));
}

Status Invocation::Set(std::string_view key, const Value& value) {
  // A value that does not conform returns here, before the writes or id_ change.
  current_.Write(key, TRY(Conform(resource_, key, value)));
  if (key == "id") id_ = value.Text();
  return {};
}

void Invocation::Warn(std::string summary, std::string detail, std::string attribute) {
  diagnostics_.AddWarning(std::move(summary), std::move(detail), tf::Path::Configured(attribute));
}

}  // namespace orbisk::plugin
