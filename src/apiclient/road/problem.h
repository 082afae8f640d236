// What the clients' problem-details records share. Each client has its own, with at least Type, Title, Detail and
// StatusCode, and gives it Text and Is from the pieces here; a client whose record has no more than that takes
// TitledProblem. Whatever the client, its record answers Is(ErrNotFound)
// when the API says that it knows no such thing, which is a 404 unless the client says otherwise.
#pragma once

#include <string>
#include <string_view>

#include "base/record.h"

namespace orbisk::api {

// Never returned itself: the clients' records, and their own not-found failures, match it.
inline constexpr Sentinel ErrNotFound{"not found"};

// Never returned itself: every refusal of an operation with a status of 500 or more matches it, whatever its client's
// words, for the platform failed to do what was asked, and may do it when asked again.
inline constexpr Sentinel ErrPlatformFailed{"the platform failed"};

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

// The usual Is: the same problem as SameProblem says, or ErrNotFound on a 404.
template <class Problem>
bool ProblemIs(const Problem& problem, const Error& target) {
  // First, or any two 404s would match each other.
  if (target.As<Problem>()) return SameProblem(problem, target);
  return problem.StatusCode == 404 && target.Is(ErrNotFound);
}

// The record of a client that gives no more than the fields every problem has, in the title form, with the usual Is.
// It is kept apart by its client, so that the records of two clients never match each other.
template <class Client>
struct TitledProblem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;
  int StatusCode = 0;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(BehaviorName, "behaviorName").OmitEmpty(), FIELD(ErrorLocation, "errorLocation").OmitEmpty());

  std::string Text() const { return TitleForm(*this); }
  bool Is(const Error& target) const { return ProblemIs(*this, target); }
};

// Replaces HTML character references by their characters.
std::string UnescapeContent(std::string_view text);

}  // namespace orbisk::api
