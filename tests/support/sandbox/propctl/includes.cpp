/*
 * Answers the requests about includes from a map in memory, keyed by ID. The constructor binds
 * each route to a handler. A handler for one include finds it with Of, which checks the request's
 * scope too, and goes on to its History for versions and rules. Which properties use an include is
 * not stored anywhere: it is worked out from the rule trees on each request.
 */
#include "tests/support/sandbox/propctl/includes.h"

#include <algorithm>

namespace orbisk::test::delivery {
namespace {

// Builds the answer from the inside out: the summary of the versions, then the include's identity,
// then its scope. The include is not const because History::Describe is not.
json Describe(Include& include) { return include.Where.With(include.Identify(include.Versions.Describe())); }

// Walks the tree depth first, looking at a rule's own behaviours before its children. A rule
// without one of the two lists counts as having an empty one.
bool Uses(const json& rule, const std::string& include_id) {
  for (const json& behavior : rule.value("behaviors", json::array())) {
    if (behavior.at("name") == "include" && Prefixed("inc_", behavior.at("options").at("id")) == include_id)
      return true;
  }
  // value() returns a copy, so it is held in a local. Otherwise begin() and end() would belong to
  // two different arrays.
  const json children = rule.value("children", json::array());
  return std::any_of(children.begin(), children.end(), [&](const json& child) { return Uses(child, include_id); });
}

}  // namespace

// Takes the members by value, so the caller's object stays as it is. A member that already has one
// of the three names is overwritten.
json Include::Identify(json members) const {
  members.update({{"includeId", ID}, {"includeName", Name}, {"includeType", Type}});
  return members;
}

Includes::Includes(Account& account, Properties& properties) : account_(account), properties_(properties) {
  // The paths begin with a space because the method is put straight before them: "GET" + one +
  // scope gives "GET /propctl/v1/includes/{include}?contractId&groupId".
  const std::string all = " /propctl/v1/includes", one = all + "/{include}", version = one + "/versions/{version}";
  const std::string parent = " /propctl/v1/properties/{property}/versions/{version}", scope = "?contractId&groupId";
  const std::pair<std::string, Response (Includes::*)(const Request&)> routes[] = {
      {"GET" + all + scope, &Includes::List},
      {"POST" + all + scope, &Includes::Create},
      {"GET" + one + scope, &Includes::Get},
      {"DELETE" + one + scope, &Includes::Remove},
      {"POST" + one + "/versions", &Includes::CreateVersion},
      {"GET" + version + scope, &Includes::GetVersion},
      {"GET" + version + "/rules" + scope + "&validateMode&validateRules", &Includes::GetRules},
      {"PUT" + version + "/rules" + scope + "&validateMode&validateRules", &Includes::PutRules},
      {"GET" + one + "/parents" + scope, &Includes::ListParents},
      {"GET" + parent + "/external-resources" + scope, &Includes::ListAvailable},
      {"GET" + parent + "/includes" + scope, &Includes::ListReferenced},
  };
  // The bound handlers keep the pointer to this object, so it must stay at its address for as long
  // as the account may call them.
  for (const auto& [pattern, handler] : routes) account.Route(pattern, std::bind_front(handler, this));
}

Include& Includes::Add(const std::string& name, const std::string& type, Scope where) {
  const std::string id = account_.NextID("inc_");
  // The reference stays good while other includes come and go, since a std::map does not move its
  // elements.
  Include& include = All[id] = {.ID = id, .Name = name, .Type = type, .Where = std::move(where)};
  include.Versions.At(1).RuleFormat = "v2024-01-09";
  return include;
}

Include& Includes::Of(const Request& request) {
  Include& include = At(request.Param("include"));
  // Comes after the lookup, so an unknown include is refused as missing before its scope is looked
  // at.
  include.Where.Check(request);
  return include;
}

Response Includes::List(const Request& request) {
  const Scope scope = account_.ScopeOf(request);
  std::vector<json> items;
  // The order is that of the IDs as text, so "inc_10" comes before "inc_2".
  for (auto& [id, include] : All) {
    if (include.Where == scope) items.push_back(Describe(include));
  }
  return Ok({{"includes", Items(items)}});
}

Response Includes::Create(const Request& request) {
  const json body = request.Json({"includeName", "includeType", "productId", "ruleFormat"});
  const Scope scope = account_.ScopeOf(request);
  // Scope, product and format are looked up before Add, so that a refusal there leaves no
  // half-made include in the map.
  const std::string product = account_.ProductOf(body["productId"]);
  const std::string format = account_.RuleFormatOf(body["ruleFormat"]);
  Include& include = Add(body["includeName"], body["includeType"], scope);
  include.ProductID = product;
  // Replaces the format that Add gave to version 1.
  include.Versions.At(1).RuleFormat = format;
  return Created({{"includeLink", "/propctl/v1/includes/" + include.ID + scope.Query()}});
}

Response Includes::Get(const Request& request) { return Ok({{"includes", Items({Describe(Of(request))})}}); }

Response Includes::Remove(const Request& request) {
  Include& include = Of(request);
  // Only the status "ACTIVE" blocks the removal. An include whose versions have all been
  // deactivated can go.
  if (include.Versions.ActiveOn("STAGING") || include.Versions.ActiveOn("PRODUCTION")) {
    Refuse(409, "an active include cannot be removed");
  }
  // The key is a copy because include.ID lives inside the element that is erased. The reference
  // must not be used after this.
  All.erase(std::string(include.ID));
  return Ok({{"message", "Deletion Successful."}});
}

Response Includes::CreateVersion(const Request& request) {
  Include& include = Of(request);
  // The source need not be the newest version: with three versions, a copy of version 1 becomes
  // version 4.
  const int64_t number = include.Versions.CreateFrom(request.Json({"createFromVersion"})["createFromVersion"]);
  return Created({{"versionLink", "/propctl/v1/includes/" + include.ID + "/versions/" + std::to_string(number)}});
}

Response Includes::GetVersion(const Request& request) {
  const Include& include = Of(request);
  json version = VersionOf(request).Describe();
  // A Version knows neither its number nor its product, so both are added here.
  version.update({{"includeVersion", request.IntParam("version")}, {"productId", include.ProductID}});
  return Ok(include.Where.With(include.Identify({{"versions", Items({version})}})));
}

Response Includes::GetRules(const Request& request) {
  const Include& include = Of(request);
  json tree = VersionOf(request).DescribeRules();
  tree["includeVersion"] = request.IntParam("version");
  // Leaves the findings out of this answer only; the version keeps them, and a later read shows
  // them again.
  if (request.QueryOr("validateRules") == "false") {
    tree.erase("errors");
    tree.erase("warnings");
  }
  return Ok(include.Where.With(include.Identify(tree)));
}

Response Includes::PutRules(const Request& request) {
  VersionOf(request).StoreRules(request, account_);
  // Reading the rules back lets the same query parameters shape this answer, and shows the tree as
  // it was stored.
  return GetRules(request);
}

Response Includes::ListParents(const Request& request) {
  // The captured reference is to the ID of the include in the map, which outlives this call, not
  // to a temporary.
  const auto uses_it = [&id = Of(request).ID](const Version& version) { return Uses(version.Rules, id); };
  std::vector<json> items;
  for (auto& [id, property] : properties_.All) {
    // One version that uses the include is enough, even an old or inactive one.
    if (std::ranges::none_of(property.Versions.All, uses_it)) continue;
    items.push_back(property.Where.With(property.Versions.Describe()));
    items.back().update({{"propertyId", id}, {"propertyName", property.Name}});
  }
  return Ok({{"properties", Items(items)}});
}

// Those of the property's own group and product.
Response Includes::ListAvailable(const Request& request) {
  Property& property = properties_.Of(request);
  property.Versions.At(request.IntParam("version"));  // It must exist.
  // Starts as an object so that the answer has {} and not null when nothing is available.
  json available = json::object();
  for (const auto& [id, include] : All) {
    if (include.Where != property.Where || include.ProductID != property.ProductID) continue;
    available[id] = {{"id", id}, {"name", include.Name}, {"includeType", include.Type}};
  }
  return Ok({{"externalResources", {{"include", available}}}});
}

Response Includes::ListReferenced(const Request& request) {
  // Only the version that the request names counts here, while ListParents looks at all versions
  // of a property.
  const json& rules = properties_.Of(request).Versions.At(request.IntParam("version")).Rules;
  std::vector<json> items;
  for (auto& [id, include] : All) {
    if (Uses(rules, id)) items.push_back(Describe(include));
  }
  return Ok({{"includes", Items(items)}});
}

}  // namespace orbisk::test::delivery
