/*
 * Sets up the shared api::Client for the identity API with its title, its Problem type and the
 * failure texts used unless an Op brings its own.
 */
#include "apiclient/iam/client.h"

namespace orbisk::iam {

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "IAM",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to create request",
                            .send_failure = "request failed",
                            .findings = api::Findings::kJoinedBelow}) {}

}  // namespace orbisk::iam
