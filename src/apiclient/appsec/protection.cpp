/*
 * Reads and switches the protections of a security policy, one switch per call. The calls share
 * one path, with GET to read and PUT to write; the constants differ in name and records, and the
 * key declared in a write's record decides which switch it touches. Each Client method passes its
 * constant and the request to Call, and a read and a write alike answer with the full set of
 * switches. Nothing is kept here between calls, so a caller who needs the state before a write
 * must read it first.
 */
#include "apiclient/appsec/protection.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// Every switch is read from, and written to, the policy's protections.
constexpr std::string_view kProtections = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/protections";

// A read sets no .body, so the switch in its request is not sent and cannot filter the answer.
constexpr api::Operation<GetAPIConstraintsProtectionRequest, GetAPIConstraintsProtectionResponse>
    kGetAPIConstraintsProtection{.op = Get("GetAPIConstraintsProtection", kProtections), .path = InPolicy};
// The request is its own body with a single keyed field, so this sends
// {"applyApiConstraints":true}, or the same with false. The IDs have no key and go into the path.
constexpr api::Operation<UpdateAPIConstraintsProtectionRequest, UpdateAPIConstraintsProtectionResponse>
    kUpdateAPIConstraintsProtection{
        .op = Put("UpdateAPIConstraintsProtection", kProtections), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetIPGeoProtectionRequest, GetIPGeoProtectionResponse> kGetIPGeoProtection{
    .op = Get("GetIPGeoProtection", kProtections), .path = InPolicy};
// The same GET as kGetIPGeoProtection, under another name and with its own record types. The other
// singular and plural pairs below are built alike.
constexpr api::Operation<GetIPGeoProtectionsRequest, GetIPGeoProtectionsResponse> kGetIPGeoProtections{
    .op = Get("GetIPGeoProtections", kProtections), .path = InPolicy};
// Its record carries applyNetworkLayerControls, the key that kUpdateNetworkLayerProtection sends
// too, so after two such writes the later one decides for both.
constexpr api::Operation<UpdateIPGeoProtectionRequest, UpdateIPGeoProtectionResponse> kUpdateIPGeoProtection{
    .op = Put("UpdateIPGeoProtection", kProtections), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetMalwareProtectionRequest, GetMalwareProtectionResponse> kGetMalwareProtection{
    .op = Get("GetMalwareProtection", kProtections), .path = InPolicy};
constexpr api::Operation<GetMalwareProtectionsRequest, GetMalwareProtectionsResponse> kGetMalwareProtections{
    .op = Get("GetMalwareProtections", kProtections), .path = InPolicy};
// Sends applyMalwareControls alone; the other seven switches are not named in the body.
constexpr api::Operation<UpdateMalwareProtectionRequest, UpdateMalwareProtectionResponse> kUpdateMalwareProtection{
    .op = Put("UpdateMalwareProtection", kProtections), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetNetworkLayerProtectionRequest, GetNetworkLayerProtectionResponse>
    kGetNetworkLayerProtection{.op = Get("GetNetworkLayerProtection", kProtections), .path = InPolicy};
constexpr api::Operation<GetNetworkLayerProtectionsRequest, GetNetworkLayerProtectionsResponse>
    kGetNetworkLayerProtections{.op = Get("GetNetworkLayerProtections", kProtections), .path = InPolicy};
// Differs from kUpdateIPGeoProtection in its name and record types, not in the path or the key it
// sends.
constexpr api::Operation<UpdateNetworkLayerProtectionRequest, UpdateNetworkLayerProtectionResponse>
    kUpdateNetworkLayerProtection{
        .op = Put("UpdateNetworkLayerProtection", kProtections), .path = InPolicy, .body = api::Itself};
// Removing is a PUT to the same path, not a DELETE: it sends the same key as the update, with
// whatever value the request holds.
constexpr api::Operation<RemoveNetworkLayerProtectionRequest, RemoveNetworkLayerProtectionResponse>
    kRemoveNetworkLayerProtection{
        .op = Put("RemoveNetworkLayerProtection", kProtections), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetRateProtectionRequest, GetRateProtectionResponse> kGetRateProtection{
    .op = Get("GetRateProtection", kProtections), .path = InPolicy};
constexpr api::Operation<GetRateProtectionsRequest, GetRateProtectionsResponse> kGetRateProtections{
    .op = Get("GetRateProtections", kProtections), .path = InPolicy};
// False has to reach the server for a switch to be turned off, so the request's field has no
// OmitEmpty: the body is {"applyRateControls":false}, not {}.
constexpr api::Operation<UpdateRateProtectionRequest, UpdateRateProtectionResponse> kUpdateRateProtection{
    .op = Put("UpdateRateProtection", kProtections), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetReputationProtectionRequest, GetReputationProtectionResponse> kGetReputationProtection{
    .op = Get("GetReputationProtection", kProtections), .path = InPolicy};
// Its response derives from the same ProtectionSwitches as the singular one, so both hold the same
// members but cannot stand in for each other.
constexpr api::Operation<GetReputationProtectionsRequest, GetReputationProtectionsResponse> kGetReputationProtections{
    .op = Get("GetReputationProtections", kProtections), .path = InPolicy};
constexpr api::Operation<UpdateReputationProtectionRequest, UpdateReputationProtectionResponse>
    kUpdateReputationProtection{
        .op = Put("UpdateReputationProtection", kProtections), .path = InPolicy, .body = api::Itself};
// Like the network layer's removal, a PUT whose effect depends on the request's switch. The
// constant itself does not force it to false.
constexpr api::Operation<RemoveReputationProtectionRequest, RemoveReputationProtectionResponse>
    kRemoveReputationProtection{
        .op = Put("RemoveReputationProtection", kProtections), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetSlowPostProtectionRequest, GetSlowPostProtectionResponse> kGetSlowPostProtection{
    .op = Get("GetSlowPostProtection", kProtections), .path = InPolicy};
constexpr api::Operation<GetSlowPostProtectionsRequest, GetSlowPostProtectionsResponse> kGetSlowPostProtections{
    .op = Get("GetSlowPostProtections", kProtections), .path = InPolicy};
// Turns slow POST protection on or off. Its action and thresholds live under another path and are
// written by UpdateSlowPostProtectionSetting.
constexpr api::Operation<UpdateSlowPostProtectionRequest, UpdateSlowPostProtectionResponse> kUpdateSlowPostProtection{
    .op = Put("UpdateSlowPostProtection", kProtections), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetWAFProtectionRequest, GetWAFProtectionResponse> kGetWAFProtection{
    .op = Get("GetWAFProtection", kProtections), .path = InPolicy};
constexpr api::Operation<GetWAFProtectionsRequest, GetWAFProtectionsResponse> kGetWAFProtections{
    .op = Get("GetWAFProtections", kProtections), .path = InPolicy};
// The WAF is the switch named applyApplicationLayerControls in the body; no other write in this
// group sends that key.
constexpr api::Operation<UpdateWAFProtectionRequest, UpdateWAFProtectionResponse> kUpdateWAFProtection{
    .op = Put("UpdateWAFProtection", kProtections), .path = InPolicy, .body = api::Itself};

}  // namespace

// The request and response types come from the constant, so the signature and the constant must
// name the same pair of records.
Result<GetAPIConstraintsProtectionResponse> Client::GetAPIConstraintsProtection(
    const Context& ctx, const GetAPIConstraintsProtectionRequest& request) const {
  return Call(ctx, kGetAPIConstraintsProtection, request);
}

// The answer carries the other switches as well, so a caller can see the policy's whole state
// after the write without a second read.
Result<UpdateAPIConstraintsProtectionResponse> Client::UpdateAPIConstraintsProtection(
    const Context& ctx, const UpdateAPIConstraintsProtectionRequest& request) const {
  return Call(ctx, kUpdateAPIConstraintsProtection, request);
}

// Look for the state that UpdateIPGeoProtection writes in the answer's ApplyNetworkLayerControls;
// the response has no member named after IP/geo.
Result<GetIPGeoProtectionResponse> Client::GetIPGeoProtection(const Context& ctx,
                                                              const GetIPGeoProtectionRequest& request) const {
  return Call(ctx, kGetIPGeoProtection, request);
}

Result<GetIPGeoProtectionsResponse> Client::GetIPGeoProtections(const Context& ctx,
                                                                const GetIPGeoProtectionsRequest& request) const {
  return Call(ctx, kGetIPGeoProtections, request);
}

// Setting this to false also turns off what UpdateNetworkLayerProtection turned on, since both
// write one switch.
Result<UpdateIPGeoProtectionResponse> Client::UpdateIPGeoProtection(const Context& ctx,
                                                                    const UpdateIPGeoProtectionRequest& request) const {
  return Call(ctx, kUpdateIPGeoProtection, request);
}

// The answer's ApplyMalwareControls holds the state; the member of the same name in the request
// does not affect the call.
Result<GetMalwareProtectionResponse> Client::GetMalwareProtection(const Context& ctx,
                                                                  const GetMalwareProtectionRequest& request) const {
  return Call(ctx, kGetMalwareProtection, request);
}

Result<GetMalwareProtectionsResponse> Client::GetMalwareProtections(const Context& ctx,
                                                                    const GetMalwareProtectionsRequest& request) const {
  return Call(ctx, kGetMalwareProtections, request);
}

// A request whose ApplyMalwareControls is left alone sends false and so turns the protection off.
// Set it explicitly to turn it on.
Result<UpdateMalwareProtectionResponse> Client::UpdateMalwareProtection(
    const Context& ctx, const UpdateMalwareProtectionRequest& request) const {
  return Call(ctx, kUpdateMalwareProtection, request);
}

Result<GetNetworkLayerProtectionResponse> Client::GetNetworkLayerProtection(
    const Context& ctx, const GetNetworkLayerProtectionRequest& request) const {
  return Call(ctx, kGetNetworkLayerProtection, request);
}

Result<GetNetworkLayerProtectionsResponse> Client::GetNetworkLayerProtections(
    const Context& ctx, const GetNetworkLayerProtectionsRequest& request) const {
  return Call(ctx, kGetNetworkLayerProtections, request);
}

// Shares its switch with IP/geo, so read the policy first if the other protection must keep its
// state.
Result<UpdateNetworkLayerProtectionResponse> Client::UpdateNetworkLayerProtection(
    const Context& ctx, const UpdateNetworkLayerProtectionRequest& request) const {
  return Call(ctx, kUpdateNetworkLayerProtection, request);
}

// The value is the caller's: a request left at its default sends false and turns the switch off,
// while one set to true would turn it on, just as the update does.
Result<RemoveNetworkLayerProtectionResponse> Client::RemoveNetworkLayerProtection(
    const Context& ctx, const RemoveNetworkLayerProtectionRequest& request) const {
  return Call(ctx, kRemoveNetworkLayerProtection, request);
}

Result<GetRateProtectionResponse> Client::GetRateProtection(const Context& ctx,
                                                            const GetRateProtectionRequest& request) const {
  return Call(ctx, kGetRateProtection, request);
}

Result<GetRateProtectionsResponse> Client::GetRateProtections(const Context& ctx,
                                                              const GetRateProtectionsRequest& request) const {
  return Call(ctx, kGetRateProtections, request);
}

// Touches the on/off switch for rate controls and carries no rate policies.
Result<UpdateRateProtectionResponse> Client::UpdateRateProtection(const Context& ctx,
                                                                  const UpdateRateProtectionRequest& request) const {
  return Call(ctx, kUpdateRateProtection, request);
}

Result<GetReputationProtectionResponse> Client::GetReputationProtection(
    const Context& ctx, const GetReputationProtectionRequest& request) const {
  return Call(ctx, kGetReputationProtection, request);
}

// The request names one policy, so this plural read also answers for that policy alone, with its
// switches and not a list.
Result<GetReputationProtectionsResponse> Client::GetReputationProtections(
    const Context& ctx, const GetReputationProtectionsRequest& request) const {
  return Call(ctx, kGetReputationProtections, request);
}

Result<UpdateReputationProtectionResponse> Client::UpdateReputationProtection(
    const Context& ctx, const UpdateReputationProtectionRequest& request) const {
  return Call(ctx, kUpdateReputationProtection, request);
}

// Leave ApplyReputationControls at false for a removal, because the request is sent as it stands.
// The answer then shows the remaining switches.
Result<RemoveReputationProtectionResponse> Client::RemoveReputationProtection(
    const Context& ctx, const RemoveReputationProtectionRequest& request) const {
  return Call(ctx, kRemoveReputationProtection, request);
}

// Tells whether the protection is on; the thresholds it works with come from
// GetSlowPostProtectionSetting.
Result<GetSlowPostProtectionResponse> Client::GetSlowPostProtection(const Context& ctx,
                                                                    const GetSlowPostProtectionRequest& request) const {
  return Call(ctx, kGetSlowPostProtection, request);
}

Result<GetSlowPostProtectionsResponse> Client::GetSlowPostProtections(
    const Context& ctx, const GetSlowPostProtectionsRequest& request) const {
  return Call(ctx, kGetSlowPostProtections, request);
}

// A false here sends no thresholds along, so it says nothing about the slow POST setting itself.
Result<UpdateSlowPostProtectionResponse> Client::UpdateSlowPostProtection(
    const Context& ctx, const UpdateSlowPostProtectionRequest& request) const {
  return Call(ctx, kUpdateSlowPostProtection, request);
}

// The WAF's state is ApplyApplicationLayerControls in the answer.
Result<GetWAFProtectionResponse> Client::GetWAFProtection(const Context& ctx,
                                                          const GetWAFProtectionRequest& request) const {
  return Call(ctx, kGetWAFProtection, request);
}

Result<GetWAFProtectionsResponse> Client::GetWAFProtections(const Context& ctx,
                                                            const GetWAFProtectionsRequest& request) const {
  return Call(ctx, kGetWAFProtections, request);
}

// A new protection follows this same path: a record pair from the macro in the header, a constant
// above with the shared path, and a method that passes it to Call.
Result<UpdateWAFProtectionResponse> Client::UpdateWAFProtection(const Context& ctx,
                                                                const UpdateWAFProtectionRequest& request) const {
  return Call(ctx, kUpdateWAFProtection, request);
}

}  // namespace orbisk::appsec
