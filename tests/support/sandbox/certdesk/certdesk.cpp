/*
 * Simulates certificate enrollments whose changes move through a queue of steps. Creating or
 * replacing an enrollment over HTTP opens a change, and Open settles its steps, challenges and
 * warnings from members that serve once or from defaults. The client then drives the change:
 * reading its status passes over steps that need no input, while posting an input makes Take check
 * the current step and queue what follows. Reading "complete" empties the enrollment's
 * pendingChanges; from then on the input and info routes refuse the change, though its status can
 * still be read. Each route compares the versioned media type in the Accept header exactly.
 */
#include "tests/support/sandbox/certdesk/certdesk.h"

namespace orbisk::test {
namespace {

constexpr char kRoot[] = "/certdesk/v2/enrollments";

// Builds names such as application/vnd.orbisk.certdesk.enrollment.v11+json. Each kind of document
// has a version of its own, so the number belongs to the kind and not to the service.
std::string Media(std::string_view kind, int version) {
  return "application/vnd.orbisk.certdesk." + std::string(kind) + ".v" + std::to_string(version) + "+json";
}

void Expect(const Request& request, std::string_view header, const std::string& wanted) {
  if (request.Header(header) != wanted) {
    Complain(std::string(header) + " is \"" + request.Header(header) + "\", not \"" + wanted + "\"");
  }
}

// The comparison is exact, so a body sent without the charset, or with other spacing before it, is
// complained of.
void ExpectBody(const Request& request, std::string_view kind, int version) {
  Expect(request, "Content-Type", Media(kind, version) + "; charset=utf-8");
}

std::string Location(int64_t enrollment) { return std::string(kRoot) + "/" + std::to_string(enrollment); }

json ChallengesOf(const json& enrollment) {
  std::vector<std::string> domains = {enrollment["csr"]["cn"].get<std::string>()};
  for (const json& san : enrollment["csr"].value("sans", json::array())) {
    if (san != domains.front()) domains.push_back(san);
  }
  json challenges = json::array();
  for (const std::string& domain : domains) {
    // Both ways to validate are offered for each domain. Paths and bodies are made from the domain
    // alone, so a test can work out the expected values.
    challenges.push_back({{"domain", domain},
                          {"validationStatus", "IN_PROGRESS"},
                          {"challenges",
                           {{{"type", "http-01"},
                             {"status", "pending"},
                             {"fullPath", "http://" + domain + "/.well-known/acme-challenge/t-" + domain},
                             {"responseBody", "r-" + domain}},
                            {{"type", "dns-01"},
                             {"status", "pending"},
                             {"fullPath", "_acme-challenge." + domain},
                             {"responseBody", "d-" + domain}}}}});
  }
  return challenges;
}

// The members a written enrollment must have, with the optional ones below. "location" and
// "pendingChanges" are in neither list, as Add and Write put them in when they store the body.
const Keys kEnrollmentKeys = {"adminContact",
                              "certificateType",
                              "changeManagement",
                              "csr",
                              "enableMultiStackedCertificates",
                              "networkConfiguration",
                              "org",
                              "ra",
                              "techContact",
                              "validationType"};
const Keys kEnrollmentExtras = {"certificateChainType", "signatureAlgorithm", "thirdParty"};

}  // namespace

Certdesk::Certdesk(Sandbox& sandbox) {
  RouteEnrollments(sandbox);
  RouteChanges(sandbox);
  RouteReads(sandbox);
}

// With steps given, the enrollment starts with a change pending at the first of them; with none,
// it is at rest and no change is opened.
int64_t Certdesk::Add(json enrollment, std::string contract, std::deque<Step> steps) {
  const int64_t id = next_enrollment_++;
  enrollment["location"] = Location(id);
  enrollment["pendingChanges"] = json::array();
  // Must be stored before Open runs, which looks the enrollment up by its ID.
  Enrollments[id] = std::move(enrollment);
  Contracts[id] = std::move(contract);
  if (!steps.empty()) {
    // Handed over through NextSteps, which Open takes and clears. With no steps given, NextSteps
    // is left alone, so what a test put there still awaits the next change.
    NextSteps = std::move(steps);
    Open(id);
  }
  return id;
}

void Certdesk::AddWhatTheExamplesName() {
  const json contact = {{"firstName", "Riley"},
                        {"lastName", "Smith"},
                        {"organizationName", "Example Inc"},
                        {"email", "riley@example.com"},
                        {"phone", "+1 555 0100"},
                        {"addressLineOne", "1 Main Street"},
                        {"city", "Springfield"},
                        {"region", "MA"},
                        {"postalCode", "01101"},
                        {"country", "US"}};
  const json org = {{"name", "Example Inc"}, {"phone", "+1 555 0100"}, {"addressLineOne", "1 Main Street"},
                    {"city", "Springfield"}, {"region", "MA"},         {"postalCode", "01101"},
                    {"country", "US"}};
  // Anything but "dv" is made a third-party enrollment with change management and stacked
  // certificates switched on; "dv" gets a SAN certificate with both off.
  const auto enrollment = [&](std::string_view type, std::string_view ra, const json& names) {
    return json{{"adminContact", contact},
                {"techContact", contact},
                {"org", org},
                {"certificateChainType", "default"},
                {"signatureAlgorithm", "SHA-256"},
                {"certificateType", type == "dv" ? "san" : "third-party"},
                {"validationType", type},
                {"ra", ra},
                {"changeManagement", type != "dv"},
                {"enableMultiStackedCertificates", type != "dv"},
                {"csr", {{"cn", names[0]}, {"sans", names}, {"c", "US"}, {"l", "Springfield"}, {"o", "Example Inc"}}},
                {"networkConfiguration",
                 {{"secureNetwork", "enhanced-tls"},
                  {"sniOnly", true},
                  {"geography", "core"},
                  {"quicEnabled", false},
                  {"dnsNameSettings", {{"cloneDnsNames", false}, {"dnsNames", names}}}}}};
  };
  json third_party = enrollment("third-party", "third-party", {"www.example.com", "static.example.com"});
  third_party["thirdParty"] = {{"excludeSans", false}};
  // Must be set before Add, because the change opened there takes the text and clears it. The
  // second enrollment below therefore has no such warnings.
  NextPostWarnings = "Certificate Added to the new Trust Chain: CN=Example Sample CA, O=Example Inc, C=US";
  const int64_t renewed = Add(third_party, "1-ABC", {{"wait-upload-third-party", "third-party-certificate"}});
  // Gives the enrollment a certificate in production while its new change waits for an upload, as
  // in a renewal. Staging is null: nothing is deployed there.
  Deployments[renewed] = {{"production",
                           {{"ocspStapled", true},
                            {"ocspUris", json::array()},
                            {"networkConfiguration",
                             {{"geography", "core"},
                              {"secureNetwork", "enhanced-tls"},
                              {"sniOnly", true},
                              {"quicEnabled", false},
                              {"dnsNames", {"www.example.com", "static.example.com"}}}},
                            {"primaryCertificate",
                             {{"certificate", "RSA certificate of www.example.com"},
                              {"expiry", "2027-03-01T00:00:00Z"},
                              {"keyAlgorithm", "RSA"},
                              {"signatureAlgorithm", "SHA-256"},
                              {"trustChain", ""}}},
                            {"multiStackedCertificates", json::array()}}},
                          {"staging", nullptr}};
  // Take compares this status letter for letter, so the spelling here and there must stay the
  // same.
  Add(enrollment("dv", "lets-encrypt", {"static.example.com"}), "1-ABC",
      {{"coodinate-domain-validation", "lets-encrypt-challenges"}});
}

// Gives the number after the last slash of the change's location, so a location ending in
// /changes/9 gives 9, and -1 means that nothing is pending. The enrollment must exist, or at()
// throws.
int64_t Certdesk::PendingChange(int64_t enrollment) const {
  const json& pending = Enrollments.at(enrollment)["pendingChanges"];
  if (pending.empty()) return -1;
  const std::string location = pending[0]["location"];
  return std::stoll(location.substr(location.rfind('/') + 1));
}

json& Certdesk::Existing(int64_t id) { return Find(Enrollments, id, "enrollment"); }

// The stricter of the two lookups, for the routes that act on a change or read its details: it
// takes only the one now pending. A completed or replaced change is refused.
Certdesk::Change& Certdesk::ExistingChange(const Request& request) {
  // Refuses an unknown enrollment first, as PendingChange would throw on it.
  Existing(request.IntParam("id"));
  if (PendingChange(request.IntParam("id")) != request.IntParam("change")) {
    Refuse(404, "change is not pending on the enrollment");
  }
  return Find(Changes, request.IntParam("change"), "change");
}

// One that is no longer pending still gives its status.
Certdesk::Change& Certdesk::KnownChange(const Request& request) {
  Existing(request.IntParam("id"));
  Change& change = Find(Changes, request.IntParam("change"), "change");
  // Change numbers run across all enrollments, so the one found may belong to another; it is then
  // refused as if it did not exist.
  if (change.Enrollment != request.IntParam("id")) Refuse(404, "no such change of the enrollment");
  return change;
}

// A new change of the enrollment, in place of any pending one.
void Certdesk::Open(int64_t enrollment) {
  const int64_t id = next_change_++;
  json& stored = Existing(enrollment);
  Change& change = Changes[id];
  change.Enrollment = enrollment;
  const bool dv = stored["validationType"] == "dv";
  // Steps set for the next change win and serve once, as exchange leaves the queue empty.
  // Otherwise the default for the validation type is copied and stays for later changes. Whichever
  // is used must hold at least one step, since ReadStatus and Take look at the front without
  // asking.
  change.Steps = !NextSteps.empty() ? std::exchange(NextSteps, {}) : dv ? DVSteps : ThirdPartySteps;
  // Challenges set by a test are not cleared, unlike the steps and warnings, and so go to every
  // later change as well.
  change.Challenges = Challenges.is_null() ? ChallengesOf(stored) : Challenges;
  change.PreWarnings = std::exchange(NextPreWarnings, "");
  change.PostWarnings = std::exchange(NextPostWarnings, "");
  // Carries the change's number, so the requests of two changes can be told apart: change 9 has
  // "ECDSA CSR 9" and "RSA CSR 9".
  change.CSRs = {{{"csr", "ECDSA CSR " + std::to_string(id)}, {"keyAlgorithm", "ECDSA"}},
                 {{"csr", "RSA CSR " + std::to_string(id)}, {"keyAlgorithm", "RSA"}}};
  // Replaces the list, so at most one change is pending. The earlier one stays in Changes, where
  // KnownChange still finds it.
  stored["pendingChanges"] = {
      {{"changeType", "new-certificate"}, {"location", Location(enrollment) + "/changes/" + std::to_string(id)}}};
}

void Certdesk::RouteEnrollments(Sandbox& sandbox) {
  sandbox.Route("GET /certdesk/v2/enrollments?contractId", [this](const Request& request) {
    Expect(request, "Accept", Media("enrollments", 11));
    json enrollments = json::array();
    for (const auto& [id, enrollment] : Enrollments) {
      // The contract is kept beside the enrollment and not in it, so it does not show in the
      // documents returned.
      if (Contracts[id] == request.Query("contractId")) enrollments.push_back(enrollment);
    }
    return Ok({{"enrollments", enrollments}});
  });
  sandbox.Route("POST /certdesk/v2/enrollments?contractId&allow-duplicate-cn", [this](const Request& request) {
    Expect(request, "Accept", Media("enrollment-status", 1));
    ExpectBody(request, "enrollment", 11);
    // Passes no steps and opens the change itself, so that it gets the steps a test has set or the
    // defaults.
    const int64_t id = Add(request.Json(kEnrollmentKeys, kEnrollmentExtras), request.Query("contractId"), {});
    Open(id);
    return Reply(202, {{"enrollment", Location(id)}, {"changes", {Existing(id)["pendingChanges"][0]["location"]}}});
  });
  sandbox.Route("GET /certdesk/v2/enrollments/{id}", [this](const Request& request) {
    Expect(request, "Accept", Media("enrollment", 11));
    return Ok(Existing(request.IntParam("id")));
  });
  sandbox.Route("PUT /certdesk/v2/enrollments/{id}?allow-cancel-pending-changes",
                [this](const Request& request) { return Write(request.IntParam("id"), request); });
  sandbox.Route("DELETE /certdesk/v2/enrollments/{id}?allow-cancel-pending-changes", [this](const Request& request) {
    Expect(request, "Accept", Media("enrollment-status", 1));
    const int64_t id = request.IntParam("id");
    if (PendingChange(id) >= 0 && request.QueryOr("allow-cancel-pending-changes") != "true") {
      Refuse(409, "the enrollment has pending changes");
    }
    // Only the enrollment goes; its changes, history and deployments stay in their maps. The
    // routes that read those ask for the enrollment first, and IDs are not handed out twice, so
    // the leftovers do not come up again.
    Enrollments.erase(id);
    return Ok({{"enrollment", Location(id)}, {"changes", json::array()}});
  });
}

Response Certdesk::Write(int64_t id, const Request& request) {
  Expect(request, "Accept", Media("enrollment-status", 1));
  ExpectBody(request, "enrollment", 11);
  json& stored = Existing(id);
  // A pending change blocks the update unless the query allows its cancellation; Open then puts
  // the new change in its place.
  if (PendingChange(id) >= 0 && request.QueryOr("allow-cancel-pending-changes") != "true") {
    Refuse(409, "the enrollment has pending changes");
  }
  json body = request.Json(kEnrollmentKeys, kEnrollmentExtras);
  // The client's body lacks these two members, so they are carried over from the stored enrollment
  // before it is replaced.
  body["location"] = stored["location"];
  body["pendingChanges"] = stored["pendingChanges"];
  stored = std::move(body);
  // Runs after the new body is stored, because the steps and challenges are made from its
  // validation type and names. `stored` still refers to the same entry, so the reply below gives
  // the new change's location.
  Open(id);
  return Reply(202, {{"enrollment", Location(id)}, {"changes", {stored["pendingChanges"][0]["location"]}}});
}

// A step that awaits input stays; any other gives way to the next once read.
json Certdesk::ReadStatus(int64_t enrollment, Change& change) {
  // A copy, since pop_front may destroy the original while its status is still needed below.
  const Step step = change.Steps.front();
  json status = {{"status", step.Status}, {"state", "running"}, {"description", ""}, {"deploymentSchedule", nullptr}};
  if (!step.Error.empty()) status["error"] = {{"code", "failed"}, {"description", step.Error}, {"timestamp", "T"}};
  json inputs = json::array();
  if (!step.Input.empty()) {
    inputs.push_back({{"type", step.Input}, {"requiredToProceed", true}, {"info", ""}, {"update", ""}});
  }
  // Reading is what moves time on: after the challenges are completed, the first read gives
  // "dv-validation-in-progress" and the second "complete". A step that lags moves on even though
  // it asks for input. The last step is never removed, so later reads repeat it.
  if ((step.Input.empty() || step.Lags) && change.Steps.size() > 1) change.Steps.pop_front();
  // The change is finished once the client has read "complete", not when the step is queued; until
  // then it still blocks an update without leave to cancel.
  if (step.Status == "complete") Existing(enrollment)["pendingChanges"] = json::array();
  return {{"allowedInput", inputs}, {"statusInfo", status}};
}

// What follows verification: first the review, if there are warnings, then either the wait for
// change management or the deployment. With warnings and no change management that is review,
// "wait-deploy", "complete". With change management the queue ends at the acknowledgement, and
// Take adds the deployment once that arrives.
std::deque<Certdesk::Step> Certdesk::AfterVerification(int64_t enrollment, const Change& change) const {
  std::deque<Step> steps;
  if (!change.PostWarnings.empty()) {
    steps.push_back({"wait-review-third-party-cert", "post-verification-warnings-acknowledgement"});
  }
  if (Enrollments.at(enrollment).value("changeManagement", false)) {
    steps.push_back({"wait-ack-change-management", "change-management-acknowledgement"});
  } else {
    steps.insert(steps.end(), {{"wait-deploy"}, {"complete"}});
  }
  return steps;
}

void Certdesk::Take(int64_t enrollment, Change& change, const std::string& input, const json& body) {
  // A copy, because the branches below replace or pop the step it comes from.
  const std::string at = change.Steps.front().Status;
  const auto expect = [&](std::initializer_list<std::string_view> statuses) {
    if (std::ranges::find(statuses, at) == statuses.end()) Refuse(409, "the change is at " + at);
  };
  // Recorded before the checks below, so Inputs also shows those that came at the wrong step or
  // have an unknown name.
  change.Inputs.push_back({{"type", input}, {"body", body}});
  if (input == "lets-encrypt-challenges-completed") {
    expect({"coodinate-domain-validation"});
    change.Steps = {{"dv-validation-in-progress"}, {"complete"}};
  } else if (input == "pre-verification-warnings-ack") {
    expect({"wait-review-pre-verification-safety-checks"});
    // Another step must follow this one in the queue, or ReadStatus would have none left to read.
    change.Steps.pop_front();
  } else if (input == "third-party-cert-and-trust-chain") {
    // An upload is also taken while the warnings of an earlier one are under review, so the
    // certificate can be replaced; the steps are then queued afresh.
    expect({"wait-upload-third-party", "wait-review-third-party-cert"});
    json history = {{"action", "new-certificate"}, {"multiStackedCertificates", json::array()}};
    for (const json& certificate : body["certificatesAndTrustChains"]) {
      json entry = {{"certificate", certificate["certificate"]},
                    {"trustChain", certificate.value("trustChain", "")},
                    {"keyAlgorithm", certificate["keyAlgorithm"]},
                    {"csr", certificate["keyAlgorithm"].get<std::string>() + " CSR"}};
      // The RSA certificate is the primary one and others are stacked beside it, but a certificate
      // that comes alone is primary whatever its algorithm. ECDSA with RSA gives a primary RSA and
      // a stacked ECDSA; ECDSA alone is primary.
      if (certificate["keyAlgorithm"] == "RSA" || body["certificatesAndTrustChains"].size() == 1) {
        history["primaryCertificate"] = entry;
      } else {
        history["multiStackedCertificates"].push_back(entry);
      }
    }
    json& histories = Histories[enrollment];
    // Insert does not work on the null that a first lookup leaves, so it becomes an array first.
    // New entries go to the front, which puts the newest first.
    if (histories.is_null()) histories = json::array();
    histories.insert(histories.begin(), history);
    change.Steps = AfterVerification(enrollment, change);
    // Goes in front of the steps just computed. A hanging verification is given an input, and
    // since ReadStatus holds a step that awaits one, the status stays here however often it is
    // read.
    change.Steps.push_front({"verify-third-party-cert", VerificationHangs ? "verification" : ""});
  } else if (input == "post-verification-warnings-ack") {
    expect({"wait-review-third-party-cert"});
    change.Steps.pop_front();
  } else if (input == "change-management-ack") {
    expect({"wait-ack-change-management"});
    // Replaces the queue, which after an upload ended at this step, with the deployment that
    // AfterVerification left out.
    change.Steps = {{"wait-deploy"}, {"complete"}};
  } else {
    Complain("no such input: " + input);
  }
}

void Certdesk::RouteChanges(Sandbox& sandbox) {
  sandbox.Route("GET /certdesk/v2/enrollments/{id}/changes/{change}", [this](const Request& request) {
    Expect(request, "Accept", Media("change", 2));
    // Uses the looser lookup, so a client that polls after completion still gets an answer.
    return Ok(ReadStatus(request.IntParam("id"), KnownChange(request)));
  });
  sandbox.Route(
      "POST /certdesk/v2/enrollments/{id}/changes/{change}/input/update/{input}", [this](const Request& request) {
        Expect(request, "Accept", Media("change-id", 1));
        const std::string input = request.Param("input");
        // The upload is the one input with a document type of its own, in version 2; the others
        // send an acknowledgement in version 1.
        const bool upload = input == "third-party-cert-and-trust-chain";
        ExpectBody(request, upload ? "certificate-and-trust-chain" : "acknowledgement", upload ? 2 : 1);
        const json body = upload ? request.Json({"certificatesAndTrustChains"}) : request.Json({"acknowledgement"});
        // Checked before Take, so a body that does not acknowledge is not recorded among the
        // change's inputs.
        if (!upload && body["acknowledgement"] != "acknowledge") Complain("not acknowledged");
        Take(request.IntParam("id"), ExistingChange(request), input, body);
        return Ok({{"change", request.Path()}});
      });
}

void Certdesk::RouteReads(Sandbox& sandbox) {
  // The routes under this path show details of the pending change only, and reading them does not
  // move it to its next step.
  const std::string info = "GET /certdesk/v2/enrollments/{id}/changes/{change}/input/info/";
  sandbox.Route(info + "lets-encrypt-challenges", [this](const Request& request) {
    Expect(request, "Accept", Media("dv-challenges", 2));
    return Ok({{"dv", ExistingChange(request).Challenges}});
  });
  sandbox.Route(info + "pre-verification-warnings", [this](const Request& request) {
    Expect(request, "Accept", Media("warnings", 1));
    return Ok({{"warnings", ExistingChange(request).PreWarnings}});
  });
  sandbox.Route(info + "post-verification-warnings", [this](const Request& request) {
    Expect(request, "Accept", Media("warnings", 1));
    return Ok({{"warnings", ExistingChange(request).PostWarnings}});
  });
  sandbox.Route(info + "third-party-csr", [this](const Request& request) {
    Expect(request, "Accept", Media("csr", 2));
    return Ok({{"csrs", ExistingChange(request).CSRs}});
  });
  sandbox.Route("GET /certdesk/v2/enrollments/{id}/history/changes", [this](const Request& request) {
    Expect(request, "Accept", Media("change-history", 5));
    Existing(request.IntParam("id"));
    // Uses find and not operator[], so reading the history of an enrollment that has none adds no
    // null entry to the map.
    const auto found = Histories.find(request.IntParam("id"));
    return Ok({{"changes", found == Histories.end() ? json::array() : found->second}});
  });
  sandbox.Route("GET /certdesk/v2/enrollments/{id}/deployments", [this](const Request& request) {
    Expect(request, "Accept", Media("deployments", 7));
    Existing(request.IntParam("id"));
    const auto found = Deployments.find(request.IntParam("id"));
    // An enrollment without deployments still gives both networks, each as null, so the reply has
    // the same members either way.
    return Ok(found == Deployments.end() ? json{{"production", nullptr}, {"staging", nullptr}} : found->second);
  });
}

}  // namespace orbisk::test
