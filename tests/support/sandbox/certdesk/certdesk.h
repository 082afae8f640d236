// The certificate service. An enrollment's write opens a change, which goes through its steps one status read at a
// time and stops at a step that awaits input until that input comes; each input then sets the steps that follow.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Certdesk {
 public:
  explicit Certdesk(Sandbox& sandbox);

  struct Step {
    std::string Status;
    std::string Input;  // The allowed input that it awaits; none when empty.
    std::string Error;  // The description of the error it carries.
    bool Lags = false;  // Gives way once read, as a status read before the service has taken in its input.
  };

  struct Change {
    int64_t Enrollment = 0;
    std::deque<Step> Steps;
    json Challenges = json::array();  // The "dv" list.
    std::string PreWarnings;
    std::string PostWarnings;
    json CSRs;
    std::vector<json> Inputs;  // Each input received, as {"type": ..., "body": ...}.
  };

  // Stores an enrollment as if someone else had made it, with a change in these steps, and gives its number.
  int64_t Add(json enrollment, std::string contract, std::deque<Step> steps);

  // What the examples of examples/ name and do not create, made before any other: the third-party enrollment 10002
  // of www.example.com, whose certificate is on the production network and whose renewal waits for the signed
  // certificate, with a post-verification warning to come; and the DV enrollment 10003 of static.example.com, whose
  // change waits for its domain to be validated.
  void AddWhatTheExamplesName();

  // By number, each as the service gives it, and the contract of each.
  std::map<int64_t, json> Enrollments;
  std::map<int64_t, std::string> Contracts;
  // By change number.
  std::map<int64_t, Change> Changes;
  std::map<int64_t, json> Deployments;
  std::map<int64_t, json> Histories;  // The "changes" list of each enrollment.

  // The steps of a new change, by the enrollment's validation type.
  std::deque<Step> DVSteps = {{"new"}, {"wait-dv-setup"}, {"coodinate-domain-validation", "lets-encrypt-challenges"}};
  std::deque<Step> ThirdPartySteps = {{"new"}, {"wait-upload-third-party", "third-party-certificate"}};
  // Those that the next change starts with instead, once.
  std::deque<Step> NextSteps;
  // The challenges of every new change, in place of those made of its names.
  json Challenges;
  // Whether verification of an upload stays under way until a test moves the change on.
  bool VerificationHangs = false;
  // The warnings of the next change.
  std::string NextPreWarnings;
  std::string NextPostWarnings;

  // The change pending on an enrollment; -1 when there is none.
  int64_t PendingChange(int64_t enrollment) const;

 private:
  void RouteEnrollments(Sandbox& sandbox);
  void RouteChanges(Sandbox& sandbox);
  void RouteReads(Sandbox& sandbox);

  json& Existing(int64_t id);
  Change& ExistingChange(const Request& request);
  Change& KnownChange(const Request& request);
  void Open(int64_t enrollment);
  Response Write(int64_t id, const Request& request);
  json ReadStatus(int64_t enrollment, Change& change);
  void Take(int64_t enrollment, Change& change, const std::string& input, const json& body);
  std::deque<Step> AfterVerification(int64_t enrollment, const Change& change) const;

  int64_t next_enrollment_ = 10002;
  int64_t next_change_ = 77;
};

}  // namespace orbisk::test
