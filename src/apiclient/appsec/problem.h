// What the application-security API answers when it refuses a request: the titled record, whose Is counts another
// with the same status and text, for Instance, BehaviorName and ErrorLocation do not count; or api::ErrNotFound on a
// 404.
#pragma once

#include "apiclient/road/problem.h"

namespace orbisk::appsec {

class Client;
using Problem = api::TitledProblem<Client>;

}  // namespace orbisk::appsec
