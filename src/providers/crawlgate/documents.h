// The JSON documents that the bot-management resources hold: the user's text, sent with the object's ID put in, and
// the platform's answer, stored in one form so that a digest of it names it.
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "toolkit/plugin/resource.h"
#include "toolkit/plugin/resource_data.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::crawlgate_provider {

// Compact, keys in byte order at every depth, numbers from their double, and <, > and & escaped.
std::string EncodeDocument(const Json& document);

// The attribute's text as a JSON object with `key` set to the text `value`, encoded as EncodeDocument does. An empty
// text fails as the getter does, naming the attribute; so does anything but an object, null included, since the ID
// could not be put into it.
Result<std::string> getJSONPayload(const plugin::ResourceView& d, std::string_view attribute, std::string_view key,
                                   std::string_view value);

// Whether two texts hold equal JSON: members in any order, numbers by their doubles, arrays in order. A text that is
// not JSON, the empty one included, equals nothing.
bool suppressEquivalentJSONDiffsGeneric(std::string_view old_text, std::string_view new_text);

// "orbisk_crawlgate_custom_client" as "custom client", for descriptions.
std::string Words(std::string_view type);

// "The IDs that the custom client sequence holds, in its order", for the list of a sequence type.
std::string SequenceText(std::string_view type);

// A required document: valid JSON (an empty text passes, and fails in the callback, before any request), compared by
// meaning.
plugin::Attribute DocumentAttribute();

}  // namespace orbisk::crawlgate_provider
