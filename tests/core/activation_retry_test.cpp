#include "core/activation_retry.h"

#include <gtest/gtest.h>

#include "apiclient/appsec/problem.h"
#include "apiclient/networklist/problem.h"
#include "apiclient/propctl/problem.h"

namespace orbisk {
namespace {

// Each product asks of its own client's refusal; the others' refusals, and failures that are none, never retry.
template <class Problem>
void ExpectTheProductsRule(std::string_view product) {
  const auto refused = [](int status) { return Error::Of(Problem{.Title = "refused", .StatusCode = status}); };
  const std::pair<int, bool> statuses[] = {{500, true},  {503, true},  {599, true},  {422, true},  {409, true},
                                           {499, false}, {429, false}, {404, false}, {400, false}, {0, false}};
  for (const auto& [status, retried] : statuses) {
    EXPECT_EQ(isCreateActivationErrorRetryable<Problem>(refused(status)), retried) << product << " " << status;
    // Wrapped, as a wait or a caller's words wrap it.
    EXPECT_EQ(isCreateActivationErrorRetryable<Problem>(Errorf("create activation failed: {}", refused(status))),
              retried)
        << product << " wrapped " << status;
  }
  EXPECT_FALSE(isCreateActivationErrorRetryable<Problem>(Error("connection reset"))) << product;
  EXPECT_FALSE(isCreateActivationErrorRetryable<Problem>(Errorf("{}", Error("503 Service Unavailable")))) << product;
}

TEST(ActivationRetry, EachProductRetriesItsOwnPassingRefusals) {
  ExpectTheProductsRule<propctl::Problem>("property");
  ExpectTheProductsRule<networklist::Problem>("network lists");
  ExpectTheProductsRule<appsec::Problem>("application security");
}

TEST(ActivationRetry, AnotherClientsRefusalIsNotRetried) {
  const Error appsec_refusal = Error::Of(appsec::Problem{.StatusCode = 503});
  EXPECT_FALSE(isCreateActivationErrorRetryable<propctl::Problem>(appsec_refusal));
  EXPECT_FALSE(isCreateActivationErrorRetryable<networklist::Problem>(appsec_refusal));
  EXPECT_TRUE(isCreateActivationErrorRetryable<appsec::Problem>(appsec_refusal));
}

}  // namespace
}  // namespace orbisk
