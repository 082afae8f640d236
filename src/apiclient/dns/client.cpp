#include "apiclient/dns/client.h"

namespace orbisk::dns {

Client::Client(const session::Session& session) : api::Client(session, {"DNS", api::ProblemOf<Problem>}) {}

}  // namespace orbisk::dns
