#include "apiclient/appsec/client.h"

namespace orbisk::appsec {

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Application Security", .problem = api::ProblemOf<Problem>}) {}

}  // namespace orbisk::appsec
