// What the network-list API answers when it refuses a request.
#pragma once

#include "apiclient/road/problem.h"

namespace orbisk::networklist {

class Client;
using Problem = api::TitledProblem<Client>;

}  // namespace orbisk::networklist
