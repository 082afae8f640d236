/*
 * Puts the findings of a record's checks into plan warnings, and the rules behind those checks
 * into sentences for a page. The WarnOfRefusedValue overloads lead to the one that takes a
 * callback, where the toolkit words the warning. WarnOfFindings feeds them from the findings that
 * plugin::FindingsAt places at attributes, WarnOfAbsentFields from the planned values themselves.
 * The list that the latter gives back is what WarnOfFindings takes as `skipped`, so a caller that
 * uses both runs it first.
 */
#include "core/refused_values.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "core/getters.h"
#include "toolkit/plugin/refused.h"

namespace orbisk {
std::string DocumentAsked(const record::Type& record, const std::function<std::string(const record::Type&)>& hooked) {
  std::vector<std::string> members;
  for (record::MemberRules& member : record::DocumentRulesOf(record)) {
    if (member.hooked && hooked) {
      if (std::string words = hooked(*member.type); !words.empty())
        member.rules.push_back({.words = words, .asked = {.words = words}});
    }
    // The rules are moved out here, so a hook's words have to be among them before this line. A
    // member of which nothing is asked gets no entry.
    if (std::string asked = record::AskedOf(std::move(member.rules)); !asked.empty()) {
      members.push_back(fmt::format("`{}`, {}", member.path, asked));
    }
  }
  return Join(members, "; ");
}

std::string TakenBy(const record::Asked& asked, std::string_view doer) {
  // The one rule goes in as a list of one, so that its sentence is built the same way as that of a
  // table's rules.
  return record::TakesOnly(doer, record::AskedOf({{.words = record::Alone(asked), .asked = asked}}));
}

std::string_view FiledUnder(const record::Type& record, size_t offset, const record::Type& type) {
  const std::optional<record::FieldAt> at = record::FieldAtOffset(record, offset, &type);
  if (!at) Panic("a field named that is not in the record's table");
  return at->name;
}

const FieldErrors& FindingsOf(const FieldErrors& findings, const record::Type& record, size_t offset,
                              const record::Type& type) {
  // Static, because the function gives a reference and the empty answer has to outlive the call. A
  // finding that exists is a reference into `findings` and lives no longer than that.
  static const FieldErrors kNone;
  const auto found = findings.nested.find(std::string(FiledUnder(record, offset, type)));
  return found == findings.nested.end() ? kNone : found->second;
}

void WarnOfRefusedValue(
    const std::function<void(std::string_view summary, std::string_view detail, std::string_view attribute)>& warn,
    std::string_view attribute, std::string_view message) {
  const plugin::RefusedValueWarning warning = plugin::WarningOfRefusedValue(attribute, message);
  warn(warning.summary, warning.detail, attribute);
}

void WarnOfRefusedValue(plugin::ResourceDiff& d, std::string_view attribute, std::string_view message) {
  WarnOfRefusedValue([&d](std::string_view summary, std::string_view detail,
                          std::string_view at) { d.Warn(std::string(summary), std::string(detail), std::string(at)); },
                     attribute, message);
}

void WarnOfRefusedValue(plugin::ResourceDiff& d, std::string_view attribute, const FieldErrors& finding) {
  if (finding.empty() || finding.paired) return;
  WarnOfRefusedValue(d, attribute, finding.Warned());
}

void WarnOfFindings(plugin::ResourceDiff& d, const std::type_info& record, const FieldErrors& findings) {
  WarnOfFindings(d, record, findings, {});
}

void WarnOfFindings(plugin::ResourceDiff& d, const std::type_info& record, const FieldErrors& findings,
                    const std::vector<std::string>& skipped) {
  if (findings.empty()) return;
  for (const plugin::Finding& finding : plugin::FindingsAt(d.Declared(), record, findings, d.GetRawConfig())) {
    // Whole names are compared: with "a" skipped, a finding at "a.b" is still warned of.
    if (std::ranges::find(skipped, finding.attribute) != skipped.end()) continue;
    WarnOfRefusedValue(d, finding.attribute, finding.message);
  }
}

std::vector<std::string> WarnOfAbsentFields(plugin::ResourceDiff& d, const std::type_info& record) {
  std::vector<std::string> warned;
  for (const std::string_view key : plugin::PresentFields(d.Declared(), record)) {
    if (!d.IsKnown(key) || !ResourceDataFetcher(d).Fetch(key).IsNull()) continue;
    WarnOfRefusedValue(d, key, plugin::BlankAsWarned(d, key));
    warned.emplace_back(key);
  }
  return warned;
}

}  // namespace orbisk
