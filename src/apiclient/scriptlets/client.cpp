#include "apiclient/scriptlets/client.h"

#include <tuple>

namespace orbisk::scriptlets {
namespace {

// The road fills in the two texts only for a body that it could not read; the status is otherwise the body's own.
Error ProblemOf(int status, const std::function<void(const api::ProblemSlots&)>& fill) {
  Problem problem;
  std::string title;
  std::string detail;
  fill({record::TypeOf<Problem>(), &problem, title, detail});
  if (!title.empty()) std::tie(problem.Status, problem.Title, problem.Detail) = std::tie(status, title, detail);
  return Error::Of(std::move(problem));
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Scriptlets",
                            .problem = ProblemOf,
                            .build_failure = "failed to create request",
                            .send_failure = "request failed"}) {}

}  // namespace orbisk::scriptlets
