// Activations, deactivations and contracts.
#include "apiclient/scriptlets/activation.h"

#include "tests/apiclient/scriptlets/fixture.h"

namespace orbisk::scriptlets {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Activations, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Of(&Client::ListActivations, {42, "1.2"}), &ErrListActivations,
         "GET /scriptlets/v1/ids/42/activations?version=1.2", "", 200, ": ScriptletID: cannot be blank."},
        {Of(&Client::GetActivation, {42, 7}), &ErrGetActivation, "GET /scriptlets/v1/ids/42/activations/7", "", 200,
         ": ActivationID: cannot be blank; ScriptletID: cannot be blank."},
        {Of(&Client::ActivateVersion, {42, {"STAGING", "0.1", ""}}), &ErrActivateVersion,
         "POST /scriptlets/v1/ids/42/activations", R"({"network":"STAGING","version":"0.1"})", 201,
         ": ActivateVersion: (Network: cannot be blank; Version: cannot be blank.); ScriptletID: cannot be blank."},
        {Of(&Client::CancelPendingActivation, {42, 7}), &ErrCancelPendingActivation,
         "DELETE /scriptlets/v1/ids/42/activations/7", "", 200,
         ": ActivationID: cannot be blank; ScriptletID: cannot be blank."},
        {Of(&Client::ListContracts), &ErrListContracts, "GET /scriptlets/v1/contracts", "", 200, ""},
        {Of(&Client::ListDeactivations, {42, ""}), &ErrListDeactivations, "GET /scriptlets/v1/ids/42/deactivations", "",
         200, ": ScriptletID: cannot be blank."},
        {Of(&Client::DeactivateVersion, {42, {"PRODUCTION", "bye", "0.1"}}), &ErrDeactivateVersion,
         "POST /scriptlets/v1/ids/42/deactivations", R"({"network":"PRODUCTION","note":"bye","version":"0.1"})", 201,
         ": DeactivateVersion: (Network: cannot be blank; Version: cannot be blank.); ScriptletID: cannot be "
         "blank."},
        {Of(&Client::GetDeactivation, {42, 9}), &ErrGetDeactivation, "GET /scriptlets/v1/ids/42/deactivations/9", "",
         200, ": DeactivationID: cannot be blank; ScriptletID: cannot be blank."},
    }),
    RowName);

using Activations = ClientTest;

TEST_F(Activations, NameTheNetworksAllowed) {
  const auto lower = client.ActivateVersion(ctx, {42, {"staging", "0.1", ""}});
  EXPECT_EQ(Outcome(lower),
            "activate version: struct validation: ActivateVersion: (Network: value 'staging' is invalid. Must be one "
            "of: 'STAGING' or 'PRODUCTION'.).");
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Activations, KeepTheNoteOfTheirAnswer) {
  Answer(200, R"({"activationId": 7, "status": "PENDING", "note": ""})");
  const auto read = client.GetActivation(ctx, {42, 7});
  ASSERT_TRUE(read.ok());
  EXPECT_NE(Encode(*read)->find(R"("note":"")"), std::string::npos);
}

// The deactivation codes count whatever the status; the store's not-found needs its status too.
TEST_F(Activations, MatchTheCodesOfTheirRefusals) {
  const auto Refused = [&](std::string body) {
    Answer(400, std::move(body));
    return client.DeactivateVersion(ctx, {42, {"STAGING", "", "1"}}).status();
  };
  EXPECT_TRUE(Refused(R"({"errorCode": "SQX1031"})").Is(ErrVersionBeingDeactivated));
  EXPECT_FALSE(Refused(R"({"errorCode": "SQX10311"})").Is(ErrVersionBeingDeactivated));
  EXPECT_FALSE(Refused(R"({"errorCode": "sqx1031"})").Is(ErrVersionBeingDeactivated));
  EXPECT_TRUE(Refused(R"({"errorCode": "SQX1032", "status": 409})").Is(ErrVersionAlreadyDeactivated));
  EXPECT_FALSE(Refused(R"({"errorCode": "SQX1032"})").Is(ErrVersionBeingDeactivated));
  EXPECT_FALSE(Refused(R"({"errorCode": "QSH_9000"})").Is(ErrResourceNotFound));
  EXPECT_TRUE(Refused(R"({"errorCode": "QSH_9000", "status": 404})").Is(ErrResourceNotFound));
}

}  // namespace
}  // namespace orbisk::scriptlets
