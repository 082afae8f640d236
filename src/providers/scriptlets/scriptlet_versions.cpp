#include "providers/scriptlets/scriptlet_versions.h"

#include "base/text.h"
#include "base/time.h"

namespace orbisk::scriptlets_provider {

Result<std::string> getLatestScriptletIDBundleVersion(const scriptlets::ListScriptletVersionsResponse& versions) {
  std::optional<Time> latest;
  std::string version;
  for (const scriptlets::ScriptletVersion& candidate : versions.ScriptletVersions) {
    const Time created = TRY(ParseTime(kRFC3339, candidate.CreatedTime));
    if (latest && created <= *latest) continue;
    latest = created;
    version = candidate.Version;
  }
  return version;
}

Result<std::vector<std::string>> convertWarningsToListOfStrings(const scriptlets::ValidateBundleResponse& validation) {
  std::vector<std::string> warnings;
  for (const scriptlets::ValidationIssue& warning : validation.Warnings) warnings.push_back(TRY(Encode(warning)));
  return warnings;
}

Status CheckBundleErrors(const scriptlets::ValidateBundleResponse& validation) {
  if (validation.Errors.empty()) return {};
  std::vector<std::string> issues;
  for (const scriptlets::ValidationIssue& issue : validation.Errors) {
    issues.push_back(fmt::format("{{{} {}}}", issue.Type, issue.Message));
  }
  return Errorf("local bundle is not valid: [{}]", Join(issues, " "));
}

}  // namespace orbisk::scriptlets_provider
