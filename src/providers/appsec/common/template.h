// Output templates: what a data source or a resource shows of the record it read, in `output_text`. A template is a
// row of the catalogue with a function that writes the record's rows and cells ("|" between cells, "," between rows),
// which a "TABULAR" template then lays out as a table, or the text of Terraform resource blocks for the export.
//
// A template serves the record types its row names; rendering a key over any other record, like rendering a key that
// the catalogue lacks or a record that lacks a sub-record the template passes through, gives the empty text. The
// catalogue is built on first use and only read afterwards, so renders may run from any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "apiclient/appsec/record_templates.h"
#include "base/record.h"
#include "base/result.h"

namespace orbisk::appsec_provider {

struct OutputTemplate {
  std::string TemplateName;
  std::string TemplateType;  // "TABULAR" or "TERRAFORM".
  std::string TableTitle;    // The column titles, separated by "|".
};

// The rows that the match-target tables are rendered over.
struct MatchTargetOutputText {
  int TargetID = 0;
  std::string PolicyID;
  std::string Type;
};

struct vantelSelectedHostnamesOutputText {
  std::string PolicyID;
  std::string Hostname;
  std::string Status;
};

// The protected and evaluated hosts of one security policy, from a configuration's export.
struct vantelHostnames {
  std::string ID;
  std::vector<std::string> ProtectedHosts;
  std::vector<std::string> EvalHosts;
};

// The templates under their keys, 91 of them.
const std::map<std::string, OutputTemplate, std::less<>>& Templates();

// Fails with "template <key> not found".
Result<OutputTemplate> GetTemplate(std::string_view key);

std::string RenderErased(std::string_view key, std::type_index type, const void* data);

// A newline and the template's text, or the empty text when the key, the record or the rendering fails.
template <class T>
std::string RenderTemplates(std::string_view key, const T& data) {
  return RenderErased(key, typeid(T), &data);
}

// The functions that templates call, where they are more than one line.
std::string Dash(int64_t number);
Result<std::string> Substring(int64_t start, int64_t end, std::string_view text);
std::map<std::string, std::string> SplitPrefix(std::string_view separator, std::string_view text);
std::string Replace(std::string_view old_text, std::string_view new_text, std::string_view text);
std::string Marshal(record::Ref value);                   // Compact, with <, > and & escaped; empty on failure.
Result<std::string> MarshalWithoutID(record::Ref value);  // Without the member "id", keys sorted.
Result<std::string> JsonWithoutID(record::Ref value);     // As MarshalWithoutID, with <, > and & as they are.
Result<std::string> MarshalConditionException(record::Ref value);
Result<std::string> MarshalRuleUpgradeDetails(record::Ref value);
std::vector<vantelHostnames> collectVantelHostnameInfo(const appsec::GetExportConfigurationResponse& exported);

}  // namespace orbisk::appsec_provider
