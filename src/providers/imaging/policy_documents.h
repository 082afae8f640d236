// What the image and video policy resources do with a policy document, for each kind: read it from its JSON, put it
// in its comparable order, turn a returned policy into one as written, and write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/imaging/policy.h"

namespace orbisk::imaging_provider {

// A repack of a policy of the other kind: "policy is not of type video".
inline constexpr Sentinel ErrPolicyOfAnotherKind{"policy is not of type"};

struct PolicyDocuments {
  std::string_view kind;        // "image" or "video".
  std::string_view equal_name;  // What the comparison's log entries carry.
  Result<imaging::PolicyInput> (*decode)(std::string_view json);

  // The policy written: the returned one without what only the platform sets, and with the durations that the
  // platform never returns taken from `held`, the document in the state or the plan.
  Result<imaging::PolicyInput> (*repack)(const imaging::PolicyOutput& returned, std::string_view held);
  int64_t (*version)(const imaging::PolicyOutput& returned);
  const record::Type& (*record)();  // Of the document as sent.
};

const PolicyDocuments& ImageDocuments();
const PolicyDocuments& VideoDocuments();

// Two spaces for each level, as the data sources write it.
Result<std::string> PolicyJson(const imaging::PolicyInput& policy);

// A finding of the client's checks in a document, at the member's path as the document writes it: "rolloutDuration",
// "output.allowedFormats[0]", "variables[1].enumOptions[0].id".
struct DocumentFinding {
  std::string path;
  std::string message;

  bool operator==(const DocumentFinding&) const = default;
};

// What the client will refuse of the document before it sends it, by the client's own rules, in the order of the
// members' keys; nothing where it takes the document. A document that cannot be read fails as its decoding does.
Result<std::vector<DocumentFinding>> CheckPolicyDocument(const PolicyDocuments& documents, std::string_view json);

// What the apply takes of each member of the document that the client checks, before any request, in the words of the
// client's own checks: what the page says of `json`.
std::string DocumentRulesNote(const PolicyDocuments& documents);

// How the apply refuses such a document, before any request: in the client's words, each finding on a line of its
// own after its path.
Status RefusePolicyDocument(const std::vector<DocumentFinding>& findings);

// After sorting what has no order of its own (hosts, formats, widths, variables by name), the two documents encode
// alike. A document that cannot be read equals only the same text, and is logged as an error.
bool EqualPolicies(const PolicyDocuments& documents, std::string_view old_json, std::string_view new_json);

}  // namespace orbisk::imaging_provider
