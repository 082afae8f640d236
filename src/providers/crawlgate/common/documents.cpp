/*
 * Checks and encodes JSON settings documents. EncodeDocument gives equal documents equal text,
 * whatever their key order, and getJSONPayload ends with it after adding one member to the
 * configured object.
 */
#include "providers/crawlgate/common/documents.h"

#include "core/getters.h"
#include "providers/appsec/common/json_suppressors.h"
#include "toolkit/value/validators.h"

namespace orbisk::crawlgate_provider {

std::string EncodeDocument(const Json& document) { return document.Canonical().Dump(); }

Result<std::string> getJSONPayload(const plugin::ResourceView& d, std::string_view attribute, std::string_view key,
                                   std::string_view value) {
  const std::string text = TRY(GetStringValue(attribute, d));
  Json document = TRY(Json::Parse(text));
  // An array or a bare 5 is valid JSON and parses, but has no members to set, so it is refused
  // here.
  if (!document.IsObject()) return Errorf("{} must hold a JSON object", attribute);
  document.Set(key, Json(value));
  return EncodeDocument(document);
}

plugin::Attribute DocumentAttribute() {
  return plugin::String()
      .Required()
      .Validate(tf::StringIsJSON)
      .Suppress(appsec_provider::Suppressing(appsec_provider::suppressEquivalentJSONDiffsGeneric));
}

}  // namespace orbisk::crawlgate_provider
