/*
 * Runs a definition's scripts and logs what they look at. RunScript wraps each step in an
 * Operation; Perform does the operations common to all styles and hands the rest to the style's
 * own performer. What a look finds goes through Saw to the file that PROBE_LOG names.
 */
#include "tests/probe/script.h"

#include <fstream>
#include <mutex>

#include "base/os.h"
#include "tests/probe/definition.h"

namespace orbisk::probe {
namespace {

Status Perform(const Context& ctx, const Operation& operation, const Performer& perform) {
  using namespace std::chrono;
  if (operation.name() == "fail") return Error(operation.Text());
  // The argument is in seconds and may be a fraction, such as 0.5.
  if (operation.name() == "wait") return ctx.Sleep(round<Duration>(duration<double>(operation.Argument(0).Float())));
  if (operation.name() != "deadline") return perform(operation);
  const std::optional<Duration> left = ctx.Remaining();
  // Rounded to the nearest minute, so the little time already spent does not show: 19 minutes 58
  // seconds logs as 20. Without a deadline the result is null.
  return operation.Saw(left ? tf::Value(round<minutes>(*left).count()) : tf::Value());
}

}  // namespace

tf::Value Operation::Argument(size_t position) const {
  // Skips the name at index 0. In ["set", "name", "x"] argument 1 is "x", while argument 2 would
  // need index 3 of three elements and is null.
  return position + 1 < step_.Elements().size() ? ToValue(step_.Elements()[position + 1]) : tf::Value();
}

Status Operation::Saw(const tf::Value& result) const {
  const std::string path = os::GetEnv("PROBE_LOG");
  if (path.empty()) return {};
  // A line holds the callback, the step and the result, such as ["read","get","name","x"].
  Json::Array note{Json(callback_)};
  note.insert(note.end(), step_.Elements().begin(), step_.Elements().end());
  note.push_back(ToJson(result));

  static std::mutex mutex;
  // Held from the opening to the flush, so lines from scripts on other threads do not mix.
  const std::scoped_lock lock(mutex);
  std::ofstream log(path, std::ios::app);
  if (log << Json(std::move(note)).Dump() + "\n" << std::flush) return {};
  return Errorf("cannot write to {}", path);
}

Error Operation::Unsupported() const { return Errorf("{} has no operation {}", callback_, name()); }

Status RunScript(const Context& ctx, const Json& definition, std::string_view callback, const Performer& perform) {
  for (const Json& step : definition[callback].Elements()) TRY(Perform(ctx, Operation(callback, step), perform));
  return {};
}

}  // namespace orbisk::probe
