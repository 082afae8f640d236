/*
 * Finds the template for a key and a record type, runs its writer over the record, and lays the
 * result out as a table or passes it on as text. Templates, GetTemplate and RenderErased share one
 * catalogue, joined from the table rows and the export rows. The remaining functions are helpers
 * for the writers, which cut, split and replace text or turn a record into JSON with chosen
 * members. A writer's error ends in RenderErased, which answers with the empty text.
 */
#include "providers/appsec/common/template.h"

#include <algorithm>

#include "apiclient/appsec/export.h"
#include "apiclient/appsec/export_match_targets.h"
#include "base/json.h"
#include "providers/appsec/common/table.h"
#include "providers/appsec/common/template_rows.h"

namespace orbisk::appsec_provider {
namespace {

using templates::Row;

const std::vector<Row>& Catalogue() {
  // The language runs a static local's initializer once, even when threads arrive together, so no
  // lock is needed.
  static const std::vector<Row> rows = [] {
    std::vector<Row> all = templates::TableRows();
    std::ranges::move(templates::ExportRows(), std::back_inserter(all));
    return all;
  }();
  return rows;
}

OutputTemplate Describe(const Row& row) {
  return {.TemplateName = std::string(row.name.empty() ? row.key : row.name),
          .TemplateType = std::string(row.type),
          .TableTitle = std::string(row.title)};
}

// Encoded by the record's own rules, then read back as plain JSON, as the decoding functions see it.
Result<Json> Untyped(record::Ref value) {
  const std::string text = TRY(Encode(value, {.escape_html = false}));
  return TRY(Json::Parse(text)).Canonical();
}

}  // namespace

const std::map<std::string, OutputTemplate, std::less<>>& Templates() {
  // The map is never deleted, so the reference handed out stays valid until the process ends,
  // static destructors included.
  static const auto* all = [] {
    auto* map = new std::map<std::string, OutputTemplate, std::less<>>;
    for (const Row& row : Catalogue()) (*map)[std::string(row.key)] = Describe(row);
    return map;
  }();
  return *all;
}

Result<OutputTemplate> GetTemplate(std::string_view key) {
  const auto found = Templates().find(key);
  if (found == Templates().end()) return Errorf("template {} not found", key);
  return found->second;
}

std::string RenderErased(std::string_view key, std::type_index type, const void* data) {
  // The type must match as well as the key, because the writer casts the untyped pointer back to
  // its own record type.
  const auto row = std::ranges::find_if(Catalogue(), [&](const Row& r) { return r.key == key && r.over == type; });
  if (row == Catalogue().end()) return "";
  Result<std::string> text = row->write(data);
  if (!text.ok()) return "";
  // The leading newline marks success: a Terraform template that wrote no block gives "\n", while
  // a failure gives "".
  if (row->type != "TABULAR") return "\n" + *text;
  return "\n" + RenderTable(row->name.empty() ? row->key : row->name, row->title, key, *text);
}

std::string Dash(int64_t number) { return number == 0 ? "-" : std::to_string(number); }

// Offsets are bytes. A negative start means the beginning, and an end that is negative or past the
// text means the end of the text: 0 to 100 of "abc" is "abc". Both at once fail, as the first case
// needs a valid end.
Result<std::string> Substring(int64_t start, int64_t end, std::string_view text) {
  const auto size = static_cast<int64_t>(text.size());
  if (start < 0) {
    if (end < 0 || end > size) return Errorf("substring: end {} is out of range", end);
    return std::string(text.substr(0, end));
  }
  if (end < 0 || end > size) {
    if (start > size) return Errorf("substring: start {} is out of range", start);
    return std::string(text.substr(start));
  }
  if (start > end) return Errorf("substring: start {} is beyond end {}", start, end);
  return std::string(text.substr(start, end - start));
}

// Splitting "ab_12" at "_" gives "_0" = "ab" and "_1" = "12"; "_0" is there even for an empty
// text. An empty separator would match at 0 forever, so it counts as not found.
std::map<std::string, std::string> SplitPrefix(std::string_view separator, std::string_view text) {
  std::map<std::string, std::string> pieces;
  for (size_t index = 0;; ++index) {
    const size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    pieces["_" + std::to_string(index)] = std::string(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + separator.size());
  }
}

std::string Replace(std::string_view old_text, std::string_view new_text, std::string_view text) {
  // An empty pattern would match without moving on, and the loop would not end.
  if (old_text.empty()) return std::string(text);
  std::string out;
  // The search goes on behind each match, so inserted text is not searched again.
  for (size_t at; (at = text.find(old_text)) != std::string_view::npos; text.remove_prefix(at + old_text.size())) {
    out.append(text.substr(0, at)).append(new_text);
  }
  return out.append(text);
}

std::string Marshal(record::Ref value) {
  Result<std::string> text = Encode(value);
  return text.ok() ? *text : "";
}

Result<std::string> JsonWithoutID(record::Ref value) {
  Json json = TRY(Untyped(value));
  // Only the outermost "id" goes; nested records keep theirs.
  if (json.IsObject()) json.Erase("id");
  return json.Dump({.escape_html = false});
}

Result<std::string> MarshalWithoutID(record::Ref value) {
  Json json = TRY(Untyped(value));
  if (json.IsObject()) json.Erase("id");
  return json.Dump();
}

Result<std::string> MarshalConditionException(record::Ref value) {
  Json json = TRY(Untyped(value));
  if (json.IsObject()) {
    // Drops what the block states in attributes of its own, such as the ID and the action, and
    // keeps the conditions and exceptions.
    std::erase_if(json.MutableMembers(), [](const Json::Member& member) {
      return member.first != "conditions" && member.first != "exception" && member.first != "advancedExceptions";
    });
  }
  return json.Dump();
}

// One row of three cells, each telling whether its member is an object with something in it; a
// missing member counts as empty.
Result<std::string> MarshalRuleUpgradeDetails(record::Ref value) {
  const Json json = TRY(Untyped(value));
  std::string out;
  for (std::string_view key : {"ZRSToEvalUpdates", "EvalToEvalUpdates", "ZRSToLatestUpdates"}) {
    const Json* member = json.Find(key);
    if (!out.empty()) out += '|';
    out += templates::TrueFalse(member != nullptr && member->IsObject() && !member->Members().empty());
  }
  return out;
}

// Joins both host lists by policy ID. Policies with protected hosts come first, in ID order, then
// those that are only evaluated.
std::vector<vantelHostnames> collectVantelHostnameInfo(const appsec::GetExportConfigurationResponse& exported) {
  std::map<std::string, std::vector<std::string>> protected_hosts;
  std::map<std::string, std::vector<std::string>> evaluated_hosts;
  for (const auto& target : exported.MatchTargets.WebsiteTargets.value_or(std::vector<appsec::ExportWebsiteTarget>{})) {
    protected_hosts[target.SecurityPolicy.PolicyID] = target.Hostnames;
  }
  for (const auto& policy : exported.Evaluating.SecurityPolicies)
    evaluated_hosts[policy.SecurityPolicyID] = policy.Hostnames;
  std::vector<vantelHostnames> out;
  for (auto& [id, hosts] : protected_hosts) {
    vantelHostnames& entry = out.emplace_back(vantelHostnames{.ID = id, .ProtectedHosts = std::move(hosts)});
    if (const auto found = evaluated_hosts.find(id); found != evaluated_hosts.end()) {
      entry.EvalHosts = std::move(found->second);
      // Erasing the matched policy leaves only the unmatched ones for the last loop, so no ID
      // appears twice.
      evaluated_hosts.erase(found);
    }
  }
  for (auto& [id, hosts] : evaluated_hosts) out.push_back({.ID = id, .EvalHosts = std::move(hosts)});
  return out;
}

}  // namespace orbisk::appsec_provider
