#include "apiclient/scriptlets/client.h"

#include <tuple>

#include "base/json.h"

namespace orbisk::scriptlets {
namespace {

// A value of the wrong kind spoils the reading of a body, not the values of its other keys: each key is read alone.
void ReadKeysAlone(std::string_view body, Problem& problem) {
  const Result<Json> json = Json::Parse(body);
  if (!json.ok() || !json->IsObject()) return;
  for (const Json::Member& member : json->Members()) {
    std::ignore = record::DecodeFields(Json(Json::Object{member}), record::TypeOf<Problem>(), &problem);
  }
}

// The road fills in the two texts only for a body that it could not read, the body itself being the detail; the
// status is otherwise the body's own.
Error ProblemOf(int status, const std::function<void(const api::ProblemSlots&)>& fill) {
  Problem problem;
  std::string title;
  std::string detail;
  fill({record::TypeOf<Problem>(), &problem, title, detail});
  if (!title.empty()) {
    ReadKeysAlone(detail, problem);
    std::tie(problem.Status, problem.Title, problem.Detail) = std::tie(status, title, detail);
  }
  return Error::Of(std::move(problem));
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Scriptlets",
                            .problem = ProblemOf,
                            .build_failure = "failed to create request",
                            .send_failure = "request failed"}) {}

}  // namespace orbisk::scriptlets
