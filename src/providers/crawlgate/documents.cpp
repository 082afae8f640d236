/*
 * Encodes, completes and compares the JSON documents of the resources, and words their
 * descriptions. getJSONPayload ends in EncodeDocument, so an update's payload has the same
 * canonical form as a stored answer. The comparison parses both texts anew and turns their numbers
 * into doubles first; DocumentAttribute hangs it on the schema, where it hides differences of form
 * from a plan.
 */
#include "providers/crawlgate/documents.h"

#include <cmath>

#include "core/getters.h"
#include "core/refused_values.h"
#include "toolkit/value/validators.h"

namespace orbisk::crawlgate_provider {
namespace {

// Each number as its double, at every depth. A number beyond a double's range stays as written.
Json AsDoubles(Json value) {
  // 1 and 1.0 both become the double 1 and so compare equal. 1e400 has no finite double and keeps
  // its own form, since as infinity it would equal every other number that overflows.
  if (value.IsNumber()) return std::isfinite(value.Float()) ? Json(value.Float()) : value;
  if (value.IsArray()) {
    for (Json& element : value.MutableElements()) element = AsDoubles(std::move(element));
  } else if (value.IsObject()) {
    for (auto& [key, member] : value.MutableMembers()) member = AsDoubles(std::move(member));
  }
  return value;
}

}  // namespace

std::string EncodeDocument(const Json& document) { return document.Canonical().Dump(); }

Result<std::string> getJSONPayload(const plugin::ResourceView& d, std::string_view attribute, std::string_view key,
                                   std::string_view value) {
  const std::string text = TRY(AsWritten(GetStringValue(attribute, d), attribute, d));
  Json document = TRY(Json::Parse(text));
  if (!document.IsObject()) return Errorf("{} must hold a JSON object", attribute);
  // Set after parsing, so a `key` that the user typed gives way to `value`.
  document.Set(key, Json(value));
  return EncodeDocument(document);
}

bool suppressEquivalentJSONDiffsGeneric(std::string_view old_text, std::string_view new_text) {
  const Result<Json> old_value = Json::Parse(old_text);
  const Result<Json> new_value = Json::Parse(new_text);
  return old_value.ok() && new_value.ok() && AsDoubles(*old_value) == AsDoubles(*new_value);
}

std::string Words(std::string_view type) {
  // The inner find gives the first underscore and the outer one the second: in
  // "orbisk_crawlgate_custom_client" they stand at 6 and 16, so the words start at 17. With fewer
  // than two underscores the outer find gives npos, whose + 1 wraps to 0, and the whole name is
  // kept.
  std::string words(type.substr(type.find('_', type.find('_') + 1) + 1));
  for (char& c : words) c = c == '_' ? ' ' : c;
  return words;
}

std::string SequenceText(std::string_view type) {
  return fmt::format("The IDs that the {} holds, in its order", Words(type));
}

plugin::Attribute DocumentAttribute() {
  return plugin::String()
      .Required()
      .Validate(tf::StringIsJSON)
      .RefusesBlank()
      .Suppress([](const plugin::Difference& difference) {
        return suppressEquivalentJSONDiffsGeneric(difference.old_text, difference.new_text);
      });
}

}  // namespace orbisk::crawlgate_provider
