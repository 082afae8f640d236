// What the DNS API answers when it refuses a request.
#pragma once

#include "apiclient/road/problem.h"

namespace orbisk::dns {

class Client;
using Problem = api::TitledProblem<Client>;

// Whether the call failed because the API answered with that status. A missing thing is tested with api::ErrNotFound.
template <class T>
bool AnsweredWith(const Result<T>& result, int status) {
  const auto* problem = result.template As<Problem>();
  return problem && problem->StatusCode == status;
}

}  // namespace orbisk::dns
