/*
 * Serves the log-stream API from memory: handlers look a stream up in Streams, check its status,
 * change it, and answer with the JSON that Version builds from the body last sent. A change of
 * status takes two steps. Change starts it and sets the countdown, and Advance, which only the GET
 * of a single stream calls, finishes it. A client must therefore poll that route before Settled
 * lets the next update, activation or deactivation through. The handlers capture this, so the
 * object must stay at its address for as long as the sandbox can call them.
 */
#include "tests/support/sandbox/logpipe/logpipe.h"

#include <algorithm>

namespace orbisk::test {
namespace {

constexpr char kRoot[] = "/logpipe-config-api/v2/log";

const Keys kCreateBody = {"contractId", "datasetFields", "destination", "deliveryConfiguration",
                          "groupId",    "properties",    "streamName"};
const Keys kUpdateBody = {"contractId", "datasetFields", "destination", "deliveryConfiguration",
                          "properties", "streamName"};
// A body may leave these out; Version then answers with false for collectMidgress and an empty
// array for notificationEmails.
const Keys kOptionalBody = {"collectMidgress", "notificationEmails"};

// What the platform never gives back.
const std::vector<std::string> kSecrets = {"accessKey",  "secretAccessKey", "authToken", "eventCollectorToken",
                                           "privateKey", "collectorCode",   "userName",  "password",
                                           "caCert",     "clientCert",      "clientKey"};

// Destination compares these with destinationType exactly, case included. A type in neither this
// list nor kTLS comes back with no added field.
const std::vector<std::string> kStorage = {"S3", "AZURE", "GCS", "Oracle_Cloud_Storage"};
const std::vector<std::string> kTLS = {"SPLUNK", "HTTPS", "ELASTICSEARCH"};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::ranges::find(list, value) != list.end();
}

// Works on a copy, so the stored configuration keeps the secrets while the answer loses them. Only
// keys at the top level of the destination are removed, and erasing one that was not sent does
// nothing.
json Destination(const json& sent) {
  json destination = sent;
  for (const std::string& secret : kSecrets) destination.erase(secret);
  const std::string type = sent.value("destinationType", "");
  if (Contains(kStorage, type)) destination["compressLogs"] = true;
  if (Contains(kTLS, type)) {
    // Read from what was sent, because the copy has already lost both keys. A clientCert without a
    // clientKey, or with an empty one, gives "Disabled".
    const bool mutual = !sent.value("clientCert", "").empty() && !sent.value("clientKey", "").empty();
    destination["mTLS"] = mutual ? "Enabled" : "Disabled";
  }
  return destination;
}

// Shared by create and update, which differ only in the keys they require. The destination's type
// is checked here because Destination later chooses the fields it adds by that type.
json Body(const Request& request, Keys required) {
  const json body = request.Json(required, kOptionalBody);
  if (body["destination"].value("destinationType", "").empty()) Complain("a destination without its type");
  return body;
}

}  // namespace

Logpipe::Logpipe(Sandbox& sandbox) {
  // Gives the fields 1000 to 1003. The first two are "Log information" and the last two "Message
  // exchange data"; the datasets-fields route splits them at the same 1002.
  for (int64_t id = 1000; id < 1004; ++id) {
    DatasetFields.push_back({{"datasetFieldId", id},
                             {"datasetFieldName", "field " + std::to_string(id)},
                             {"datasetFieldDescription", "the field " + std::to_string(id)},
                             {"datasetFieldJsonKey", "f" + std::to_string(id)},
                             {"datasetFieldGroup", id < 1002 ? "Log information" : "Message exchange data"}});
  }
  RouteStreams(sandbox);
  RouteActivations(sandbox);
  RouteLists(sandbox);
}

void Logpipe::RouteStreams(Sandbox& sandbox) {
  const std::string stream = std::string(kRoot) + "/streams/{id}";
  sandbox.Route(std::string("POST ") + kRoot + "/streams?activate", [this](const Request& request) {
    const int64_t id = next_stream_++;
    // The right side is evaluated before Streams[id] makes its entry, so an exception out of Body
    // leaves no half-made stream behind, though the ID is used up. The version starts at 1 by the
    // default in Stream.
    Stream& made = Streams[id] = {.ID = id, .Configuration = Body(request, kCreateBody), .Status = "INACTIVE"};
    if (request.Query("activate") == "true") Change(made, "ACTIVATING");
    return Created(Version(id));
  });
  sandbox.Route("GET " + stream + "?version", [this](const Request& request) {
    Stream& found = Existing(request);
    // Must come before Version, so that the read which ends the countdown already answers with the
    // final status.
    Advance(found);
    return Ok(Version(request.IntParam("id")));
  });
  sandbox.Route("PUT " + stream + "?activate", [this](const Request& request) {
    Stream& found = Settled(request);
    // A copy, not a reference, since the next line replaces the whole configuration. Version reads
    // groupId through a const object, where a missing key is undefined behavior, so it has to be
    // put back.
    const json group = found.Configuration["groupId"];  // An update carries none.
    found.Configuration = Body(request, kUpdateBody);
    found.Configuration["groupId"] = group;
    // Raised before Change, which writes the current version into the history. Without
    // activate=true the status stays as it was, so an active stream is still "ACTIVATED" at its
    // new version.
    ++found.Version;
    if (request.Query("activate") == "true") Change(found, "ACTIVATING");
    return Ok(Version(request.IntParam("id")));
  });
  sandbox.Route("DELETE " + stream, [this](const Request& request) {
    const Stream& found = Existing(request);
    // Refuses a stream that is active or on its way in either direction. One that is
    // "DEACTIVATING" has to be read until it is "DEACTIVATED" first.
    if (found.Status != "DEACTIVATED" && found.Status != "INACTIVE") Refuse(409, "the stream is " + found.Status);
    Streams.erase(request.IntParam("id"));
    return NoContent();
  });
}

void Logpipe::RouteActivations(Sandbox& sandbox) {
  const std::string stream = std::string(kRoot) + "/streams/{id}";
  sandbox.Route("POST " + stream + "/activate", [this](const Request& request) {
    Stream& found = Settled(request);
    // Settled has ruled out the two passing states, so what goes on from here is "INACTIVE" or
    // "DEACTIVATED".
    if (found.Status == "ACTIVATED") Refuse(409, "the stream is active already");
    Change(found, "ACTIVATING");
    return Ok(Version(request.IntParam("id")));
  });
  sandbox.Route("POST " + stream + "/deactivate", [this](const Request& request) {
    Stream& found = Settled(request);
    if (found.Status != "ACTIVATED") Refuse(409, "the stream is not active");
    Change(found, "DEACTIVATING");
    return Ok(Version(request.IntParam("id")));
  });
  sandbox.Route("GET " + stream + "/activation-history", [this](const Request& request) {
    const Stream& found = Existing(request);
    json entries = json::array();
    for (const json& entry : found.History) entries.push_back(entry);
    return Ok(entries);
  });
}

void Logpipe::RouteLists(Sandbox& sandbox) {
  sandbox.Route(std::string("GET ") + kRoot + "/streams?groupId", [this](const Request& request) {
    json streams = json::array();
    for (const auto& [id, stream] : Streams) {
      // Listing does not call Advance, so it shows a pending status without using up any of its
      // polls.
      const json version = Version(id);
      // The stored group is compared as JSON text: the number 12345 dumps as 12345 and matches the
      // query, while a group sent as a string would dump with its quotes and not match.
      if (!request.QueryOr("groupId").empty() && version["groupId"].dump() != request.Query("groupId")) continue;
      json details = version;
      for (const char* key :
           {"collectMidgress", "datasetFields", "deliveryConfiguration", "destination", "notificationEmails"}) {
        details.erase(key);
      }
      streams.push_back(details);
    }
    return Ok(streams);
  });
  sandbox.Route(std::string("GET ") + kRoot + "/datasets-fields?productId", [this](const Request& request) {
    json fields = json::array();
    const std::string product = request.QueryOr("productId");
    for (const json& field : DatasetFields) {
      // Without a product, or with FLC, all the fields are given; any other product gets just
      // those below 1002, which are 1000 and 1001 of the constructor's.
      if (product.empty() || product == "FLC" || field["datasetFieldId"].get<int64_t>() < 1002) fields.push_back(field);
    }
    return Ok({{"datasetFields", fields}});
  });
  sandbox.Route(std::string("GET ") + kRoot + "/groups/{id}/properties", [](const Request& request) {
    return Ok({{"groupId", request.IntParam("id")},
               {"properties", json::array({{{"propertyId", 7},
                                            {"propertyName", "www.example.com"},
                                            {"contractId", "C-1"},
                                            {"productId", "FLC"},
                                            {"productName", "Orbisk Filecast"},
                                            {"hostnames", {"www.example.com"}}}})}});
  });
}

void Logpipe::AddWhatTheExamplesName() {
  Stream& stream = Streams[12345] = {.ID = 12345, .Configuration = json::parse(R"({
    "contractId": "1-ABC", "groupId": 12345, "properties": [{"propertyId": 12345}], "streamName": "site logs",
    "datasetFields": [{"datasetFieldId": 1000}, {"datasetFieldId": 1002}],
    "deliveryConfiguration": {"format": "JSON", "frequency": {"intervalInSeconds": 60}, "uploadFilePrefix": "site",
                              "uploadFileSuffix": "log"},
    "destination": {"destinationType": "S3", "displayName": "site logs", "bucket": "example-logs", "path": "site",
                    "region": "us-east-1"}})")};
  // Change runs once for each version, so the history gets two "ACTIVATING" entries, for versions
  // 1 and 2. The status is then set by hand, so the stream is active with no read needed, whatever
  // PendingPolls says.
  for (const int64_t version : {1, 2}) {
    stream.Version = version;
    Change(stream, "ACTIVATING");
    stream.Status = "ACTIVATED";
  }
}

// Throws std::out_of_range for an unknown ID, so the handlers look the stream up or create it
// first. Only the latest version is kept, which is why latestVersion and streamVersion are the
// same number.
json Logpipe::Version(int64_t id) const {
  const Stream& stream = Streams.at(id);
  const json& sent = stream.Configuration;
  json fields = json::array();
  for (const json& chosen : sent["datasetFields"]) {
    const int64_t field_id = chosen["datasetFieldId"];
    // Turns a bare ID into its full description: {"datasetFieldId": 1000} comes back with its
    // name, key and group. An ID that is not in DatasetFields is given back as it was sent.
    const auto known = std::ranges::find_if(
        DatasetFields, [&](const json& field) { return field["datasetFieldId"].get<int64_t>() == field_id; });
    fields.push_back(known == DatasetFields.end() ? chosen : *known);
  }
  if (ReverseFields) std::ranges::reverse(fields);
  json properties = json::array();
  for (const json& property : sent["properties"]) {
    properties.push_back(
        {{"propertyId", property["propertyId"]}, {"propertyName", "property " + property["propertyId"].dump()}});
  }
  return {{"contractId", sent["contractId"]},
          {"createdBy", "someone"},
          {"createdDate", "2026-12-01T10:00:00Z"},
          {"collectMidgress", sent.value("collectMidgress", false)},
          {"datasetFields", fields},
          {"deliveryConfiguration", sent["deliveryConfiguration"]},
          {"destination", Destination(sent["destination"])},
          {"groupId", sent["groupId"]},
          {"latestVersion", stream.Version},
          {"modifiedBy", "someone else"},
          {"modifiedDate", "2026-12-02T10:00:00Z"},
          {"notificationEmails", sent.value("notificationEmails", json::array())},
          {"productId", "FLC"},
          {"properties", properties},
          {"streamId", id},
          {"streamName", sent["streamName"]},
          {"streamVersion", stream.Version},
          {"streamStatus", stream.Status}};
}

Logpipe::Stream& Logpipe::Existing(const Request& request) { return Find(Streams, request.IntParam("id"), "stream"); }

// Does not advance the stream itself, so repeating a refused request never gets it through; only
// reads of the stream do.
Logpipe::Stream& Logpipe::Settled(const Request& request) {
  Stream& stream = Existing(request);
  if (stream.Status == "ACTIVATING" || stream.Status == "DEACTIVATING") Refuse(409, "the stream is " + stream.Status);
  return stream;
}

// The countdown is copied from PendingPolls now, so setting that later does not affect a change
// under way. The history entry keeps the status it was made with, since Advance does not touch it.
void Logpipe::Change(Stream& stream, std::string status) {
  stream.Status = std::move(status);
  stream.PollsLeft = PendingPolls;
  stream.History.push_back({{"modifiedBy", "someone"},
                            {"modifiedDate", "2026-12-03T10:00:00Z"},
                            {"status", stream.Status},
                            {"streamId", stream.ID},
                            {"streamVersion", stream.Version}});
}

void Logpipe::Advance(Stream& stream) {
  if (stream.Status != "ACTIVATING" && stream.Status != "DEACTIVATING") return;
  // With PendingPolls at 2, the first two reads find 2 and 1 and stay pending, and the third finds
  // 0 and finishes the change; with 0, the first read does. Hold is tested first, so the countdown
  // stands still while it is set.
  if (Hold || stream.PollsLeft-- > 0) return;
  stream.Status = stream.Status == "ACTIVATING" ? "ACTIVATED" : "DEACTIVATED";
}

}  // namespace orbisk::test
