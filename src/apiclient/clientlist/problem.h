// What the client-list API answers when it refuses a request.
#pragma once

#include "apiclient/road/problem.h"

namespace orbisk::clientlist {

class Client;
using Problem = api::TitledProblem<Client>;

}  // namespace orbisk::clientlist
