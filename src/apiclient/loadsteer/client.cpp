#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "LOADSTEER",
                            .problem = api::ProblemOf<Problem>,
                            .headers = {{"Accept", std::string(kMediaType)}}}) {}

Status ValidationFailed(const Context& ctx, std::string_view kind, const Status& valid, bool logged) {
  if (valid.ok()) return {};
  Error failed = Errorf("{} validation failed. {}", kind, valid.error());
  if (logged) ctx.Log().Error("{}", failed.Text());
  return failed;
}

}  // namespace orbisk::loadsteer
