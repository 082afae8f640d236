// What the clients' problem-details records share. Each client declares its own, with at least Type, Title, Detail and
// StatusCode, and gives it Text and Is from the pieces here.
#pragma once

#include <string>
#include <string_view>

#include "base/record.h"

namespace orbisk::api {

// "Title: ...; Type: ...; Detail: ...".
template <class Problem>
std::string TitleForm(const Problem& problem) {
  return fmt::format("Title: {}; Type: {}; Detail: {}", problem.Title, problem.Type, problem.Detail);
}

// "API error: " and, on the next line, the record as JSON.
std::string JsonForm(record::Ref problem);

// Whether the target holds a record of the same client with the same status and text.
template <class Problem>
bool SameProblem(const Problem& problem, const Error& target) {
  const auto* other = target.As<Problem>();
  return other && other->StatusCode == problem.StatusCode && other->Text() == problem.Text();
}

// Replaces HTML character references by their characters.
std::string UnescapeContent(std::string_view text);

}  // namespace orbisk::api
