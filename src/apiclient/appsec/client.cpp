#include "apiclient/appsec/client.h"

#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Application Security",
                            .problem = api::ProblemOf<Problem>,
                            .send_failure = "{spoken} request failed",
                            .spoken = OperationWords}) {}

}  // namespace orbisk::appsec
