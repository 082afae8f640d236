#include "apiclient/propctl/client.h"

namespace orbisk::propctl {

Client::Client(const session::Session& session, Prefixes prefixes)
    : api::Client(session, {.title = "PROPCTL",
                            .problem = api::ProblemOf<Problem>,
                            .headers = {{"PROPCTL-Use-Prefixes", prefixes == Prefixes::kUse ? "true" : "false"}}}) {}

}  // namespace orbisk::propctl
