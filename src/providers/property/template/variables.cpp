/*
 * Produces the printed text of each template variable. Blocks give a value as text beside the name
 * of its type, which decides how the text is checked and spelled; in files the value's own JSON
 * type decides. Both ways put strings in quotes and pass numbers through the same formatting, so a
 * template sees one spelling whichever source is used. The first value that cannot be converted
 * fails the whole set.
 */
#include "providers/property/template/variables.h"

#include "base/json_number.h"
#include "base/os.h"
#include "base/record.h"
#include "base/text.h"
#include "core/getters.h"
#include "providers/property/common/errors.h"

namespace orbisk::property_provider {
namespace {

struct VariableDefinition {
  std::string Type;
  Json Default;

  FIELDS(FIELD(Type, "type"), FIELD(Default, "default"));
};

struct DefinitionsFile {
  std::map<std::string, VariableDefinition> Definitions;

  FIELDS(FIELD(Definitions, "definitions"));
};

using ValuesFile = std::map<std::string, Json>;

// Users escape their strings themselves, and so can write JSON escapes in them.
std::string InQuotes(const std::string& text) { return '"' + text + '"'; }

// Objects and arrays only: a bare 5 or "a" is valid JSON but no block.
bool IsJsonBlock(const std::string& text) {
  const Result<Json> json = Json::Parse(text);
  return json.ok() && (json->IsObject() || json->IsArray());
}

// Numbers are respelled, so "1000000" comes out as 1e+06, and booleans become true or false.
// Strings and JSON blocks keep the user's spelling.
Result<std::string> TypedValue(const std::string& name, const std::string& type, const std::string& text) {
  if (type == "string") return InQuotes(text);
  if (type == "number") {
    return FormatFloat(TRY(ParseFloat(text).Wrap("{}: value could not be represented as number", ErrInvalidType)));
  }
  if (type == "bool") {
    return TRY(ParseBool(text).Wrap("{}: value could not be represented as boolean", ErrInvalidType)) ? "true"
                                                                                                      : "false";
  }
  if (type != "jsonBlock") return Errorf("{}: {}", ErrUnknownTypeValue, type);
  if (IsJsonBlock(text)) return text;
  return Errorf("{}: 'jsonBlock` argument is not a valid json object: {}: {}", ErrUnmarshalingValue, name, text);
}

Result<std::string> formatValue(const Json& value) {
  if (value.IsString()) return InQuotes(value.String());
  if (!value.IsNumber()) return value.Canonical().Dump();
  // A number too large for a double, such as 1e400, is an error and not infinity.
  const std::optional<double> number = json_number::ToDouble(value.NumberText());
  if (!number) return Errorf("{}: {} is out of range", ErrFormattingValue, value.NumberText());
  return FormatFloat(*number);
}

// Reading and decoding fail with different sentinels, so a caller can tell a missing file from a
// malformed one.
template <class Contents>
Result<Contents> DecodeFile(const std::string& path) {
  const std::string text = TRY(os::ReadFile(path).Wrap("{}", ErrReadingFile));
  return Decode<Contents>(text).Wrap("{}", ErrUnmarshalingValue);
}

}  // namespace

Result<TemplateVariables> convertToTypedMap(const tf::Value& blocks) {
  TemplateVariables variables;
  for (const tf::Value& block : blocks.Elements()) {
    const std::string& name = block["name"].String();
    // Converted before a later block of the same name can replace it, so an invalid value fails
    // even if it would be overridden.
    variables[name] = TRY(TypedValue(name, block["type"].String(), block["value"].String()));
  }
  return variables;
}

Result<TemplateVariables> getVarsFromFile(const std::string& definitions_path, const std::string& values_path) {
  const auto file = TRY(DecodeFile<DefinitionsFile>(definitions_path));
  ValuesFile values;
  if (!values_path.empty()) values = TRY(DecodeFile<ValuesFile>(values_path));
  TemplateVariables variables;
  // The definitions decide which variables exist: a name found only in the values file is ignored.
  for (const auto& [name, definition] : file.Definitions) {
    // For a name without a value, operator[] inserts a default Json, which has to count as null
    // for the definition's default to apply. An explicit null in the values file selects the
    // default too.
    const Json& given = values[name];
    variables[name] = TRY(formatValue(given.IsNull() ? definition.Default : given));
  }
  return variables;
}

}  // namespace orbisk::property_provider
