/*
 * Builds one refusal for a changed key and uses it at two moments. `WarnOfChanges` puts it on the
 * plan for each changed key, and `RefuseChanges` returns it from the update for the first. `Other`
 * words the key for both the refusal and the page's note, so the texts agree.
 */
#include "providers/loadsteer/common/kept_for_life.h"

#include <fmt/format.h>

#include "base/text.h"
#include "core/refusal.h"
#include "toolkit/plugin/refused.h"

namespace orbisk::loadsteer_provider {

namespace {

// "domain" gives "in another domain"; "name" gives "of another name".
std::string Other(std::string_view key) {
  return key == "domain" ? "in another domain" : fmt::format("of another {}", key);
}

}  // namespace

std::string KeptNote(std::string_view noun, std::string_view key) {
  return fmt::format(
      "The update refuses a change of it, before any request: a {0} {1} is another {0}, declared in a block of its "
      "own.",
      noun, Other(key));
}

Error ChangeRefusal(const plugin::ResourceView& d, const KeptObject& object, std::string_view key) {
  return Failure(
             fmt::format("once the {} is created, updating its {} is not allowed", object.word, key),
             fmt::format("Set `{0}` back to {1}, as the state holds it, to keep this {2}. A {2} {3} is another {2}: "
                         "declare it in a block of its own.",
                         key, Quote(d.GetChange(key).old_value.String()), object.noun, Other(key)))
      .At(std::string(key));
}

void WarnOfChanges(plugin::ResourceDiff& d, const KeptObject& object, std::initializer_list<std::string_view> keys) {
  // An object about to be made has no earlier value to keep.
  if (plugin::MakesObject(d)) return;
  for (const std::string_view key : keys) {
    // A value still unknown gets no warning; the update's check covers it once it is settled.
    if (d.IsKnown(key) && d.HasChange(key)) WarnOfRefusal(d, ChangeRefusal(d, object, key));
  }
}

Status RefuseChanges(const plugin::ResourceView& d, const KeptObject& object,
                     std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) {
    if (d.HasChange(key)) return ChangeRefusal(d, object, key);
  }
  return {};
}

}  // namespace orbisk::loadsteer_provider
