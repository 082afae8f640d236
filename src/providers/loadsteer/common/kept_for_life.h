// What an object of a traffic-steering domain keeps for life: the domain that holds it, and the name by which the
// platform files a domain, a map or a load-feedback resource. An update that took a new one would write another object
// while the state kept this one, so the plan warns of a new one at its line and the update refuses it there, before
// any request, in the same words and with the same way out.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/error.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::loadsteer_provider {

// The object as the words name it: `word` in the refusal's summary ("geoMap"), `noun` in its way out ("map").
struct KeptObject {
  std::string_view word;
  std::string_view noun;
};

// "once the <word> is created, updating its <key> is not allowed", at `key`, with the way out: set it back, or declare
// the other object in a block of its own.
Error ChangeRefusal(const plugin::ResourceView& d, const KeptObject& object, std::string_view key);

// What the page says of `key`: "The update refuses a change of it, before any request: a map in another domain is
// another map, declared in a block of its own."
std::string KeptNote(std::string_view noun, std::string_view key);

// A warning of each of `keys` that the plan changes on an existing object, once its new value is known.
void WarnOfChanges(plugin::ResourceDiff& d, const KeptObject& object, std::initializer_list<std::string_view> keys);

// The update's refusal of the first of `keys` that the plan changes.
Status RefuseChanges(const plugin::ResourceView& d, const KeptObject& object,
                     std::initializer_list<std::string_view> keys);

}  // namespace orbisk::loadsteer_provider
