// The protection switches of a policy, one at a time.
#include "apiclient/appsec/protection.h"

#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

// Describes the reads and writes of single protection switches as rows for the shared Operations
// checks, then tests how a response is encoded again. All rows use one URL, so a write is told
// from another by the key in its body and a read only by its logged name and error words. Read and
// Write fill in what the rows have in common, and RowName turns each row into a test name. The
// closing test calls the client directly and needs no row.
const std::string kProtections = "~/configs/7/versions/3/security-policies/p_1/protections";
// The refusals list the blank fields in this order and with these separators, because the check
// compares the whole text.
const std::string kRequired = "ConfigID!; PolicyID!; Version!.";

// A read sends no body and takes 200 alone, so the shared check expects 201 and 204 to come back
// as a Problem.
Row Read(Call call, std::string name, std::string words) {
  return {std::move(call), std::move(name), std::move(words), "GET " + kProtections, "", {200}, kRequired};
}

// A write also takes 201. Its body is compared as exact text, so a switch that is off must still
// be sent, as in {"applyRateControls":false}.
Row Write(Call call, std::string name, std::string words, std::string body) {
  return {std::move(call), std::move(name), std::move(words), "PUT " + kProtections,
          std::move(body), {200, 201},      kRequired};
}

// Singular and plural reads of a switch send the same request. A remove is a PUT like an update
// and sends the flag it is given: false for RemoveNetworkLayerProtection, true for
// RemoveReputationProtection. The fourth value given to GetAPIConstraintsProtection does not show
// in its request.
INSTANTIATE_TEST_SUITE_P(
    Protections, Operations,
    testing::ValuesIn(std::vector<Row>{
        Read(Of(&Client::GetAPIConstraintsProtection, {7, 3, "p_1", true}), "GetAPIConstraintsProtection",
             "get API constraints protection"),
        Write(Of(&Client::UpdateAPIConstraintsProtection, {7, 3, "p_1", false}), "UpdateAPIConstraintsProtection",
              "update API constraints protection", R"({"applyApiConstraints":false})"),
        Read(Of(&Client::GetIPGeoProtection, {7, 3, "p_1"}), "GetIPGeoProtection", "get IPGeo protection"),
        Read(Of(&Client::GetIPGeoProtections, {7, 3, "p_1"}), "GetIPGeoProtections", "get IPGeo protections"),
        Write(Of(&Client::UpdateIPGeoProtection, {7, 3, "p_1", true}), "UpdateIPGeoProtection",
              "update IPGeo protection", R"({"applyNetworkLayerControls":true})"),
        Read(Of(&Client::GetMalwareProtection, {7, 3, "p_1"}), "GetMalwareProtection", "get malware protection"),
        Read(Of(&Client::GetMalwareProtections, {7, 3, "p_1"}), "GetMalwareProtections", "get malware protections"),
        Write(Of(&Client::UpdateMalwareProtection, {7, 3, "p_1", true}), "UpdateMalwareProtection",
              "update malware protection", R"({"applyMalwareControls":true})"),
        Read(Of(&Client::GetNetworkLayerProtection, {7, 3, "p_1"}), "GetNetworkLayerProtection",
             "get network layer protection"),
        Read(Of(&Client::GetNetworkLayerProtections, {7, 3, "p_1"}), "GetNetworkLayerProtections",
             "get network layer protections"),
        Write(Of(&Client::UpdateNetworkLayerProtection, {7, 3, "p_1", true}), "UpdateNetworkLayerProtection",
              "update network layer protection", R"({"applyNetworkLayerControls":true})"),
        Write(Of(&Client::RemoveNetworkLayerProtection, {7, 3, "p_1", false}), "RemoveNetworkLayerProtection",
              "remove network layer protection", R"({"applyNetworkLayerControls":false})"),
        Read(Of(&Client::GetRateProtection, {7, 3, "p_1"}), "GetRateProtection", "get rate protection"),
        Read(Of(&Client::GetRateProtections, {7, 3, "p_1"}), "GetRateProtections", "get rate protections"),
        Write(Of(&Client::UpdateRateProtection, {7, 3, "p_1", false}), "UpdateRateProtection", "update rate protection",
              R"({"applyRateControls":false})"),
        Read(Of(&Client::GetReputationProtection, {7, 3, "p_1"}), "GetReputationProtection",
             "get reputation protection"),
        Read(Of(&Client::GetReputationProtections, {7, 3, "p_1"}), "GetReputationProtections",
             "get reputation protections"),
        Write(Of(&Client::UpdateReputationProtection, {7, 3, "p_1", true}), "UpdateReputationProtection",
              "update reputation protection", R"({"applyReputationControls":true})"),
        Write(Of(&Client::RemoveReputationProtection, {7, 3, "p_1", true}), "RemoveReputationProtection",
              "remove reputation protection", R"({"applyReputationControls":true})"),
        Read(Of(&Client::GetSlowPostProtection, {7, 3, "p_1"}), "GetSlowPostProtection", "get slow post protection"),
        Read(Of(&Client::GetSlowPostProtections, {7, 3, "p_1"}), "GetSlowPostProtections", "get slow post protections"),
        Write(Of(&Client::UpdateSlowPostProtection, {7, 3, "p_1", true}), "UpdateSlowPostProtection",
              "update slow post protection", R"({"applySlowPostControls":true})"),
        Read(Of(&Client::GetWAFProtection, {7, 3, "p_1"}), "GetWAFProtection", "get WAF protection"),
        Read(Of(&Client::GetWAFProtections, {7, 3, "p_1"}), "GetWAFProtections", "get WAF protections"),
        Write(Of(&Client::UpdateWAFProtection, {7, 3, "p_1", false}), "UpdateWAFProtection", "update WAF protection",
              R"({"applyApplicationLayerControls":false})"),
    }),
    RowName);

using Protections = ClientTest;

TEST_F(Protections, ReadAllEightSwitchesAndWriteOnlyThoseThatAreOn) {
  // One switch is explicitly off and others are missing, so that both cases can be compared below.
  Answer(200, R"({"applyRateControls": true, "applySlowPostControls": true, "applyCrawlgateControls": false})");
  const auto read = client.GetRateProtection(ctx, {7, 3, "p_1"});
  // The assertion also guards the dereferences that follow.
  ASSERT_EQ(Outcome(read), "ok");
  EXPECT_TRUE(read->ApplyRateControls && read->ApplySlowPostControls);
  // The false applyCrawlgateControls is left out just like the missing switches, so the written
  // text no longer tells off from absent.
  EXPECT_EQ(*Encode(*read), R"({"applyRateControls":true,"applySlowPostControls":true})");
  // With no switch on, an empty object remains.
  EXPECT_EQ(*Encode(GetWAFProtectionResponse()), "{}");
}

}  // namespace
}  // namespace orbisk::appsec
