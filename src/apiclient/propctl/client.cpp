/*
 * Configures the shared API client for this service: its error decoder, its failure texts, and a
 * header that carries the prefix choice, "true" for kUse and "false" for kOmit.
 */
#include "apiclient/propctl/client.h"

namespace orbisk::propctl {

Client::Client(const session::Session& session, Prefixes prefixes)
    : api::Client(session, {.title = "PROPCTL",
                            .problem = api::ProblemOf<Problem>,
                            .headers = {{"PROPCTL-Use-Prefixes", prefixes == Prefixes::kUse ? "true" : "false"}},
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed"}) {}

}  // namespace orbisk::propctl
