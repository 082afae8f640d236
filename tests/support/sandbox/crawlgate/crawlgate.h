// The bot-management service. Its documents live in the versions of the application-security sandbox, so that a
// clone of a version copies them and an active version refuses to change them:
//
// - settings documents, read with GET and replaced whole with PUT, one in each version or in each policy of one;
// - collections of objects that a POST adds to, each object under an ID member: the platform gives the ID where the
//   body has none to give, and it keeps the objects in the order of their creation;
// - the actions of a policy for each category and detection, which exist for every ID that a PUT names;
// - catalogues of the platform itself, which tests fill.
//
// Any JSON object is taken as a document or an object: the members are the platform's business.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/sandbox/appsec/appsec.h"
#include "tests/support/sandbox/settings_store.h"

namespace orbisk::test {

class Crawlgate {
 public:
  Crawlgate(Sandbox& sandbox, Appsec& appsec);

  // A settings document, the way a GET sees it, by its path under /appsec/v1, as
  // "configs/42/versions/5/advanced-settings/bot-analytics-cookie". A test may change it.
  json& Setting(const std::string& path);

  // The objects of a collection in a version, in order, by the collection's path after the version, as
  // "custom-clients" or "security-policies/ab12_1/bot-detection-actions".
  json& Objects(int config_id, int version, const std::string& collection);

  // The platform's catalogues, each {"<list key>": [...]}, and the documents that belong to no configuration.
  json Categories = {{"categories", json::array()}};
  json DefinedBots = {{"bots", json::array()}};
  json Detections = {{"detections", json::array()}};
  json CookieValues = json::object();
  json CoverageReport = {{"operations", json::array()}};  // The one of no configuration.

  // When set, the ID that the next create gives, as it is to be sent: a text or a number.
  json NextID;

  static constexpr int kFirstObjectNumber = 3001;

 private:
  struct Collection {
    std::string_view path;  // After the version; {policy} names the policy.
    std::string_view id_key;
    std::string_view list_key;
    bool created = true;      // False where every ID has its document, and a PUT writes it.
    bool id_in_body = false;  // The body names the object, rather than the platform.
  };

  void RouteCollection(Sandbox& sandbox, const Collection& collection);
  void RouteLists(Sandbox& sandbox);
  json& Stored(const Request& request, const Collection& collection, bool write);
  json Create(const Request& request, const Collection& collection);
  json& Existing(json& objects, const Collection& collection, const std::string& id);
  json& Bots(const Request& request, bool write);

  Appsec& appsec_;
  SettingsStore settings_;
  int next_object_ = kFirstObjectNumber;
};

}  // namespace orbisk::test
