// The numbered versions that properties and includes both have: a rule tree, and a status on each network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/sandbox/propctl/account.h"

namespace orbisk::test::delivery {

struct Version {
  // The behaviours for which a stored tree is given an error and a warning.
  static constexpr char kFaultyBehavior[] = "faultyBehavior";
  static constexpr char kDoubtfulBehavior[] = "doubtfulBehavior";

  std::string RuleFormat = "latest";
  std::string Note;  // The comments of the tree.
  json Rules = {{"name", "default"}};
  json Errors = json::array();
  json Warnings = json::array();
  json Hostnames = json::array();  // Only of a property, and without their certStatus.
  std::string StagingStatus = "INACTIVE";
  std::string ProductionStatus = "INACTIVE";

  // The network is "STAGING" or "PRODUCTION".
  std::string& StatusOn(const std::string& network);

  // Refuses with a 403 once the version has been activated anywhere.
  void CheckEditable() const;

  // Takes the tree of a PUT, and the format of its media type if it has one. Like the platform, it stores the tree in a
  // form of its own: with every list, and without null options in behaviours.
  void StoreRules(const Request& request, const Account& account);

  // What the answers about a tree, and about a version, have in common for properties and includes.
  json DescribeRules() const;
  json Describe() const;
};

// Version 1 comes first.
struct History {
  std::vector<Version> All = {Version()};

  int64_t Latest() const { return std::ssize(All); }

  // Refuses with a 404 a number that is not there.
  Version& At(int64_t number);

  // Adds an inactive copy of that version, and gives its number.
  int64_t CreateFrom(int64_t number);

  // The version that was active there becomes "DEACTIVATED".
  void Activate(int64_t number, const std::string& network);
  void Deactivate(const std::string& network);
  std::optional<int64_t> ActiveOn(const std::string& network);

  // latestVersion, stagingVersion and productionVersion; the last two are null while there is none.
  json Describe();
};

}  // namespace orbisk::test::delivery
