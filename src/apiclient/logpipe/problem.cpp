/*
 * Words a Problem through the shared api::JsonForm, so refusals read alike.
 */
#include "apiclient/logpipe/problem.h"

namespace orbisk::logpipe {

std::string Problem::Text() const { return api::JsonForm(*this); }

}  // namespace orbisk::logpipe
