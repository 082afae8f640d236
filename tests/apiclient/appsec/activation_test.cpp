// Activations and their history.
#include "apiclient/appsec/activation.h"

#include "tests/apiclient/appsec/fixture.h"
#include "tests/support/captured_log.h"

namespace orbisk::appsec {
namespace {

using test::Fault;

const CreateActivationsRequest kActivation{"ACTIVATE", "STAGING", "n", std::vector<std::string>{"a@example.com"},
                                           std::vector<ActivationConfigVersion>{{7, 3}}};

Call Activating(bool flag) {
  return {[=](const Client& client, const Context& ctx) {
            return client.CreateActivations(ctx, kActivation, flag).status();
          },
          [=](const Client& client, const Context& ctx) { return client.CreateActivations(ctx, {}, flag).status(); }};
}

INSTANTIATE_TEST_SUITE_P(
    Activations, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::GetActivations, {42}),
         "GetActivations",
         "get activations",
         "GET ~/activations/42?updateLatestNetworkStatus=true",
         "",
         {200},
         "activationid!."},
        {Of(&Client::GetActivationHistory, {7}),
         "GetActivationHistory",
         "get activation history",
         "GET ~/configs/7/activations",
         "",
         {200},
         "configId!."},
        {Activating(true),
         "CreateActivations",
         "create activations",
         "POST ~/activations",
         R"({"action":"ACTIVATE","network":"STAGING","note":"n","notificationEmails":["a@example.com"],)"
         R"("activationConfigs":[{"configId":7,"configVersion":3}]})",
         {200}},
        {Of(&Client::RemoveActivations, {9, "DEACTIVATE", "PRODUCTION", "", {}, {}}),
         "RemoveActivations",
         "remove activations",
         "POST ~/activations",
         R"({"action":"DEACTIVATE","network":"PRODUCTION","note":"","notificationEmails":null,"activationConfigs":null})",
         {200}},
    }),
    RowName);

using Activations = ClientTest;

TEST_F(Activations, AreReadBackOnceStarted) {
  sandbox.Inject("POST /**", Fault::Answer({.Body = R"({"activationId": 5, "status": "RECEIVED", "network": "STAGING",
                                                       "activationConfigs": [{"configId": 7}, {"configId": 8}]})"})
                                 .Times(2));
  sandbox.Inject(
      "GET /**",
      Fault::Answer({.Body = R"({"status": "ACTIVATED", "activationConfigs": [{"configId": 7}]})"}).Times(2));
  for (const bool flag : {false, true}) {  // The flag changes nothing.
    SCOPED_TRACE(flag);
    sandbox.ClearRequests();
    Result<CreateActivationsResponse> activation = Error("not run");
    const std::string log =
        test::CapturedLog("debug", [&] { activation = client.CreateActivations(ctx, kActivation, flag); });
    EXPECT_EQ(log, "[DEBUG] T CreateActivations\n");  // Once, for both requests.
    ASSERT_EQ(Outcome(activation), "ok");
    EXPECT_EQ(activation->ActivationID, 5);
    EXPECT_EQ(activation->Status, "ACTIVATED");
    EXPECT_EQ(activation->Network, "STAGING");  // What the second answer leaves out stays.
    EXPECT_EQ(activation->ActivationConfigs.value_or(std::vector<ActivationConfig>()).size(), 1);
    EXPECT_EQ(Sent(), "GET /appsec/v1/activations/5");
  }
}

TEST_F(Activations, FailWithTheReadBack) {
  Answer(201);
  const auto refused = client.CreateActivations(ctx, kActivation, false);
  EXPECT_EQ(refused.As<Problem>()->StatusCode, 201);
  EXPECT_FALSE(refused.As<ActivationStarted>());
  EXPECT_EQ(sandbox.Requests().size(), 1);

  sandbox.ClearFaults();
  sandbox.Inject("POST /**", Fault::Answer({.Body = "{}"}));
  sandbox.Inject("GET /**", Fault::Drop().Always());
  EXPECT_THAT(Outcome(client.CreateActivations(ctx, kActivation, false)),
              testing::StartsWith("get activation request failed: "));
  EXPECT_EQ(sandbox.Requests().back().Target, "/appsec/v1/activations/0");

  sandbox.ClearFaults();

  sandbox.Inject("POST /**", Fault::Answer({.Body = R"({"activationId": 5, "status": "RECEIVED"})"}));
  sandbox.Inject("GET /**", Fault::Status(503, "busy"));
  const auto started = client.CreateActivations(ctx, kActivation, false);
  ASSERT_TRUE(started.As<Problem>());
  EXPECT_EQ(started.As<Problem>()->StatusCode, 503);
  EXPECT_EQ(Outcome(started), started.As<Problem>()->Text());
  ASSERT_TRUE(started.As<ActivationStarted>());  // So that it is read again, not started again.
  EXPECT_EQ(started.As<ActivationStarted>()->Accepted.ActivationID, 5);
}

TEST_F(Activations, ReadTheNetworkOfAHistoryEntryInEitherCase) {
  Answer(200, R"({"configId": 7, "activationHistory": [{"network": "STAGING"}, {"Network": "PRODUCTION"}]})");
  const auto history = client.GetActivationHistory(ctx, {7});
  ASSERT_EQ(Outcome(history), "ok");
  ASSERT_EQ(history->ActivationHistory.size(), 2);
  EXPECT_EQ(history->ActivationHistory[0].Network, "STAGING");
  EXPECT_EQ(history->ActivationHistory[1].Network, "PRODUCTION");
  EXPECT_EQ(*Encode(history->ActivationHistory[1]),
            R"({"activationId":0,"version":0,"status":"","Network":"PRODUCTION","activatedBy":"",)"
            R"("activationDate":"0001-01-01T00:00:00Z","notes":"","notificationEmails":null})");
}

}  // namespace
}  // namespace orbisk::appsec
