/*
 * Answers the identity service's requests from JSON objects in maps, which a test can fill and
 * read as well. The constructor seeds the root group and two standard roles, then registers
 * handlers that hold on to this object or its members, so it must stay in place while they can
 * run. Full answers are built from copies: users pass through Answer, groups through Tree and
 * roles through RoleAnswer, so the maps keep their plain form. Handlers that can refuse a body do
 * so before they store it.
 */
#include "tests/support/sandbox/iam/iam.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <tuple>
#include <utility>

namespace orbisk::test {
namespace {

constexpr char kRoot[] = "/identity-management/v2/user-admin";

std::string Route(std::string_view method, std::string_view path) {
  return std::string(method) + " " + kRoot + std::string(path);
}

// Takes the two lowercase spellings alone. Handlers also call it for flags whose value they
// ignore, to have the spelling checked.
bool Flag(const Request& request, const std::string& name) {
  const std::string value = request.Query(name);
  if (value != "true" && value != "false") Complain(name + " is not a boolean: " + value);
  return value == "true";
}

// As the platform lays a North American number out: "(617) 555-1234 x5" as "617-555-1234 x5".
std::string PlatformPhone(const std::string& phone) {
  // The positions are those of "(617) 555-1234", 14 characters long; a number of another shape
  // goes out as it came. The size test comes first because it keeps the indexes after it within
  // the string.
  if (phone.size() < 14 || phone[0] != '(' || phone[4] != ')' || phone[5] != ' ' || phone[9] != '-') return phone;
  // For "(617) 555-1234 x5" the pieces are "617", "555" and, from index 10 to the end, "1234 x5",
  // so an extension survives.
  return phone.substr(1, 3) + "-" + phone.substr(6, 3) + "-" + phone.substr(10);
}

// Descends into subGroups, whose entries need the same shape as the top ones. An empty list
// passes; the route that replaces grants refuses it separately.
void CheckGrants(const json& grants) {
  if (!grants.is_array()) Complain("grants are not a list");
  for (const json& grant : grants) {
    CheckKeys(grant, {"groupId", "isBlocked"}, {"roleId", "subGroups"});
    if (grant.contains("subGroups")) CheckGrants(grant["subGroups"]);
  }
}

// A missing member is left out instead of becoming null. The test is needed because the const
// operator[] of json requires a key that exists.
json Keep(const json& object, Keys keys) {
  json kept = json::object();
  for (const std::string_view key : keys) {
    if (object.contains(key)) kept[std::string(key)] = object[std::string(key)];
  }
  return kept;
}

}  // namespace

Iam::Iam(Sandbox& sandbox) {
  // No group gets the ID 0, so the root is nobody's child when Tree sorts the groups by parent.
  Groups[kRootGroup] = {{"groupId", kRootGroup}, {"groupName", "Top"}, {"parentGroupId", 0}};
  AddRole("Admin");
  AddRole("Viewer");
  // AddRole marks each role custom, so these two are changed afterwards. Roles added later stay
  // custom and do not appear among the grantable ones.
  for (json& role : Roles | std::views::values) role["type"] = "standard";
  RouteUsers(sandbox);
  RouteBlocked(sandbox);
  RouteGroups(sandbox);
  RouteRoles(sandbox);
  RouteLists(sandbox);
}

void Iam::AddGroupTree(int depth, int leaves) {
  int64_t parent = kRootGroup;
  // The chain's first group will take this ID. It is noted now because the loop moves parent down
  // to the deepest level. With leaves, depth must be at least 1, or no chain group has the ID.
  const int64_t top = next_group_;
  for (int level = 1; level <= depth; ++level) parent = AddGroup(parent, "level " + std::to_string(level));
  for (int leaf = 0; leaf < leaves; ++leaf) AddGroup(top, "leaf " + std::to_string(leaf));
}

void Iam::AddLargeTree(int groups) {
  constexpr int kChain = 49;
  std::vector<int64_t> chain = {kRootGroup};
  for (int level = 1; level <= kChain; ++level)
    chain.push_back(AddGroup(chain.back(), "level " + std::to_string(level)));
  // Starting from the root alone, 100 groups mean 49 in the chain, the root and 50 leaves. The
  // chain vector holds 50 IDs, but the remainder stops at 48 and so spares the deepest, below
  // which a leaf would make a fifty-first level. Leaf 49 hangs below the root again.
  for (int leaf = 0; leaf < groups - kChain - 1; ++leaf) AddGroup(chain[leaf % kChain], "leaf " + std::to_string(leaf));
}

// Does not check the parent, so the POST route looks it up first. A group whose parent is not in
// Groups would not show in the root's tree.
int64_t Iam::AddGroup(int64_t parent, const std::string& name) {
  const int64_t id = next_group_++;
  Groups[id] = {{"groupId", id},
                {"groupName", name},
                {"parentGroupId", parent},
                {"createdBy", "admin@example.com"},
                {"createdDate", "2024-01-02T03:04:05Z"},
                {"modifiedBy", "admin@example.com"},
                {"modifiedDate", "2024-01-02T03:04:05Z"}};
  return id;
}

// Stores granted as given, so it must already have the form that Granted builds, names included.
int64_t Iam::AddRole(const std::string& name, const json& granted) {
  const int64_t id = next_role_++;
  Roles[id] = {{"roleId", id},
               {"roleName", name},
               {"roleDescription", name + " role"},
               {"type", "custom"},
               {"grantedRoles", granted},
               {"createdBy", "admin@example.com"},
               {"createdDate", "2024-01-02T03:04:05Z"},
               {"modifiedBy", "admin@example.com"},
               {"modifiedDate", "2024-01-02T03:04:05Z"}};
  return id;
}

void Iam::AddWhatTheExamplesName() {
  // AddGroup and AddRole number from these counters, so both are saved, set to the wanted IDs and
  // put back. Later groups and roles then go on in the range beyond 32 bits.
  const auto [group, role] = std::pair{next_group_, next_role_};
  next_group_ = 12345;
  AddGroup(kRootGroup, "web");
  next_role_ = 678;
  AddRole("Web editor");
  AddRole("Web publisher");
  std::tie(next_group_, next_role_) = std::pair{group, role};
  Users["F-CO-1234567"] = {{"uiIdentityId", "F-CO-1234567"},
                           {"uiUserName", "sam.hill@example.com"},
                           {"firstName", "Sam"},
                           {"lastName", "Hill"},
                           {"email", "sam.hill@example.com"},
                           {"country", "USA"},
                           {"isLocked", false},
                           {"tfaEnabled", false},
                           {"tfaConfigured", false},
                           {"emailUpdatePending", false},
                           {"timeZone", "GMT"},
                           {"preferredLanguage", "English"},
                           {"contactType", "Billing"},
                           {"sessionTimeOut", 1800},
                           {"lastLoginDate", "2024-01-02T03:04:05Z"},
                           {"authGrants", {{{"groupId", 12345}, {"roleId", 678}, {"isBlocked", false}}}}};
}

json& Iam::User(const Request& request) { return Find(Users, request.Param("id"), "user"); }

// The grants in the platform's order, last first, with the names of their groups and roles.
json Iam::Grants(const json& grants) const {
  json named = json::array();
  for (const json& grant : grants) {
    json answer = grant;
    // Deleting a group leaves the grants that point to it, so the name may be missing here, and
    // at() would throw for it.
    answer["groupName"] = Groups.contains(grant["groupId"]) ? Groups.at(grant["groupId"])["groupName"] : json("gone");
    // The role may be absent or null, and then gets no name. The name comes from the ID without a
    // look at Roles: 678 gives "role 678".
    if (grant.contains("roleId") && !grant["roleId"].is_null()) {
      answer["roleName"] = "role " + grant["roleId"].dump();
      answer["roleDescription"] = "a role";
    }
    if (grant.contains("subGroups")) answer["subGroups"] = Grants(grant["subGroups"]);
    // Inserting at the front reverses the list: grants stored for groups A, B, C come out as C, B,
    // A. The recursion does the same to nested ones.
    named.insert(named.begin(), answer);
  }
  return named;
}

// Changes a copy, so the map keeps phones and grants as they were sent. The user must have
// authGrants, which the const operator[] needs to find; creation demands them and the grants route
// only replaces them.
json Iam::Answer(const json& user) const {
  json answer = user;
  for (const char* key : {"phone", "mobilePhone"}) {
    if (answer.contains(key)) answer[key] = PlatformPhone(answer[key]);
  }
  answer["authGrants"] = Grants(user["authGrants"]);
  return answer;
}

// Refuses what the platform refuses, before anything changes.
void Iam::SaveProfile(json& user, const json& body) {
  // The language is optional, but both calling routes require a country. Refuse does not return,
  // so the update at the end runs only when the values are in the lists.
  if (body.contains("preferredLanguage") &&
      std::ranges::find(Languages, body["preferredLanguage"]) == Languages.end()) {
    Refuse(400, "preferredLanguage " + body["preferredLanguage"].dump() + " is not supported");
  }
  if (std::ranges::find(Countries, body["country"]) == Countries.end()) {
    Refuse(400, "country " + body["country"].dump() + " is not supported");
  }
  user.update(body);
}

void Iam::RouteUsers(Sandbox& sandbox) {
  sandbox.Route(Route("POST", "/ui-identities?sendEmail"), [this](const Request& request) {
    json body = request.Json({"firstName", "lastName", "email", "jobTitle", "tfaEnabled", "country", "notifications"},
                             {"uiUserName", "phone", "timeZone", "secondaryEmail", "mobilePhone", "address", "city",
                              "state", "zipCode", "contactType", "preferredLanguage", "sessionTimeOut", "authGrants"});
    Flag(request, "sendEmail");
    CheckKeys(body["notifications"], {"enableEmailNotifications", "options"});
    CheckKeys(body["notifications"]["options"], {"newUserNotification", "passwordExpiry", "proactive", "upgrade"});
    // The key is optional in the check above, so that its absence is answered with the service's
    // own 400.
    if (!body.contains("authGrants")) Refuse(400, "authGrants are required");
    CheckGrants(body["authGrants"]);
    const std::string id = "U-" + std::to_string(next_user_++);
    // Defaults come first because SaveProfile lays the body over them: a timeZone in the body
    // replaces "GMT", and a uiUserName replaces the e-mail address.
    json user = {{"uiIdentityId", id},
                 {"uiUserName", body["email"]},
                 {"isLocked", false},
                 {"tfaConfigured", false},
                 {"emailUpdatePending", false},
                 {"timeZone", "GMT"},
                 {"preferredLanguage", "English"},
                 {"contactType", "Billing"},
                 {"sessionTimeOut", 1800},
                 {"lastLoginDate", "2024-01-02T03:04:05Z"}};
    // Works on the local object, so a refused country leaves no user behind, though the number
    // from next_user_ is spent.
    SaveProfile(user, body);
    Users[id] = user;
    return Created(Answer(user));
  });
  sandbox.Route(Route("GET", "/ui-identities/{id}?actions&authGrants&notifications"), [this](const Request& request) {
    json answer = Answer(User(request));
    // Erasing a key that is not there does nothing, which suits users stored without
    // notifications.
    if (!Flag(request, "authGrants")) answer.erase("authGrants");
    if (!Flag(request, "notifications")) answer.erase("notifications");
    Flag(request, "actions");
    return Ok(answer);
  });
  sandbox.Route(Route("GET", "/ui-identities?actions&authGrants&groupId"), [this](const Request&) {
    json users = json::array();
    // The map sorts IDs as text, so "U-10" is listed before "U-2".
    for (const json& user : Users | std::views::values) users.push_back(Keep(Answer(user), {"uiIdentityId", "email"}));
    return Ok(users);
  });
  sandbox.Route(Route("PUT", "/ui-identities/{id}/basic-info"), [this](const Request& request) {
    json& user = User(request);
    const json body = request.Json({"firstName", "lastName", "email", "jobTitle", "tfaEnabled", "country"},
                                   {"uiUserName", "phone", "timeZone", "secondaryEmail", "mobilePhone", "address",
                                    "city", "state", "zipCode", "contactType", "preferredLanguage", "sessionTimeOut"});
    if (body["email"] != user["email"]) Complain("the basic information changes the e-mail address");
    json saved = user;
    // These six vanish unless the body brings them again: without phone the phone is cleared,
    // whereas without timeZone the old zone stays. Since this happens to a copy, a refusal in
    // SaveProfile loses nothing.
    for (const char* key : {"phone", "mobilePhone", "secondaryEmail", "city", "state", "zipCode"}) saved.erase(key);
    SaveProfile(saved, body);
    user = saved;
    return Ok(Keep(user, {"firstName", "lastName", "email", "jobTitle", "tfaEnabled", "country", "phone", "timeZone"}));
  });
  sandbox.Route(Route("PUT", "/ui-identities/{id}/auth-grants"), [this](const Request& request) {
    json& user = User(request);
    const json grants = request.Json();
    CheckGrants(grants);
    if (grants.empty()) Refuse(400, "at least one grant is required");
    user["authGrants"] = grants;
    return Ok(Grants(grants));
  });
  for (const auto& [action, locked] : {std::pair{"lock", true}, std::pair{"unlock", false}}) {
    // The handler runs after the loop has ended, so it needs its own copy of locked.
    sandbox.Route(Route("POST", std::string("/ui-identities/{id}/") + action), [this, locked](const Request& request) {
      if (!request.Body.empty()) Complain("a lock has no body");
      User(request)["isLocked"] = locked;
      return NoContent();
    });
  }
  sandbox.Route(Route("DELETE", "/ui-identities/{id}"), [this](const Request& request) {
    User(request);
    Users.erase(request.Param("id"));
    return NoContent();
  });
}

void Iam::RouteBlocked(Sandbox& sandbox) {
  const std::string path = "/ui-identities/{id}/groups/{group}/blocked-properties";
  sandbox.Route(Route("GET", path), [this](const Request& request) {
    User(request);
    // Uses find because operator[] would add an entry on a mere read. A user and group without a
    // record get an empty list.
    const auto blocked = Blocked.find({request.Param("id"), request.IntParam("group")});
    return Ok(blocked == Blocked.end() ? json::array() : blocked->second);
  });
  sandbox.Route(Route("PUT", path), [this](const Request& request) {
    User(request);
    Group(request.IntParam("group"));
    const json properties = request.Json();
    for (const json& property : properties) {
      if (!property.is_number_integer()) Complain("a property ID is not an integer");
    }
    return Ok(Blocked[{request.Param("id"), request.IntParam("group")}] = properties);
  });
}

json& Iam::Group(int64_t id) { return Find(Groups, id, "group"); }

// Groups knows each group's parent but not its children. Sorting them by parent once lets each
// node find its children without another pass over the whole map.
json Iam::Tree(int64_t id) const {
  std::multimap<int64_t, int64_t> children;
  for (const auto& [child, group] : Groups) children.emplace(group["parentGroupId"].get<int64_t>(), child);
  const std::function<json(int64_t)> tree = [&](int64_t node) {
    json group = Groups.at(node);
    const auto [first, last] = children.equal_range(node);
    // operator[] creates a null here and push_back makes it a list, so a leaf has no subGroups at
    // all, which the DELETE route relies on. Children come by ascending ID, as a multimap keeps
    // equal keys in the order of insertion.
    for (auto child = first; child != last; ++child) group["subGroups"].push_back(tree(child->second));
    return group;
  };
  return tree(id);
}

void Iam::RouteGroups(Sandbox& sandbox) {
  sandbox.Route(Route("GET", "/groups?actions"), [this](const Request& request) {
    if (Flag(request, "actions")) Complain("the groups are listed with their actions");
    return Ok(json::array({Tree(kRootGroup)}));
  });
  sandbox.Route(Route("POST", "/groups/{id}"), [this](const Request& request) {
    const int64_t parent = request.IntParam("id");
    Group(parent);
    return Created(Tree(AddGroup(parent, request.Json({"groupName"})["groupName"])));
  });
  sandbox.Route(Route("GET", "/groups/{id}?actions"), [this](const Request& request) {
    Flag(request, "actions");
    Group(request.IntParam("id"));
    return Ok(Tree(request.IntParam("id")));
  });
  sandbox.Route(Route("PUT", "/groups/{id}"), [this](const Request& request) {
    Group(request.IntParam("id"))["groupName"] = request.Json({"groupName"})["groupName"];
    return Ok(Tree(request.IntParam("id")));
  });
  sandbox.Route(Route("POST", "/groups/move"), [this](const Request& request) {
    const json body = request.Json({"sourceGroupId", "destinationGroupId"});
    Group(body["destinationGroupId"]);
    // This one link moves the whole branch, as the groups below still name the moved one as their
    // parent.
    Group(body["sourceGroupId"])["parentGroupId"] = body["destinationGroupId"];
    return NoContent();
  });
  sandbox.Route(Route("DELETE", "/groups/{id}"), [this](const Request& request) {
    const int64_t id = request.IntParam("id");
    Group(id);
    if (Tree(id).contains("subGroups")) Refuse(400, "the group has sub-groups");
    Groups.erase(id);
    return NoContent();
  });
}

json& Iam::Role(int64_t id) { return Find(Roles, id, "role"); }

// The granted roles with their names, highest ID first.
json Iam::Granted(const json& request) const {
  json granted = json::array();
  for (const json& entry : request) {
    const int64_t id = CheckKeys(entry, {"grantedRoleId"})["grantedRoleId"];
    if (!Roles.contains(id)) Refuse(400, "granted role " + std::to_string(id) + " does not exist");
    // The names are copied, so a role stored with this list keeps them even when a granted role is
    // renamed later.
    granted.push_back({{"grantedRoleId", id},
                       {"grantedRoleName", Roles.at(id)["roleName"]},
                       {"grantedRoleDescription", Roles.at(id)["roleDescription"]}});
  }
  std::sort(granted.begin(), granted.end(),
            [](const json& a, const json& b) { return a["grantedRoleId"] > b["grantedRoleId"]; });
  return granted;
}

// The ID must exist, as at() throws otherwise. An empty list of granted roles is left out even
// when asked for.
json Iam::RoleAnswer(int64_t id, bool granted) const {
  json role = Roles.at(id);
  if (!granted || role["grantedRoles"].empty()) role.erase("grantedRoles");
  return role;
}

void Iam::RouteRoles(Sandbox& sandbox) {
  sandbox.Route(Route("POST", "/roles"), [this](const Request& request) {
    const json body = request.Json({"roleName", "roleDescription", "grantedRoles"});
    // Comes before AddRole, so an unknown granted role neither creates a role nor uses up an ID.
    const json granted = Granted(body["grantedRoles"]);
    const int64_t id = AddRole(body["roleName"], granted);
    Roles[id]["roleDescription"] = body["roleDescription"];
    return Created(RoleAnswer(id, true));
  });
  sandbox.Route(Route("GET", "/roles/{id}?actions&grantedRoles&users"), [this](const Request& request) {
    Role(request.IntParam("id"));
    Flag(request, "actions");
    Flag(request, "users");
    return Ok(RoleAnswer(request.IntParam("id"), Flag(request, "grantedRoles")));
  });
  sandbox.Route(Route("PUT", "/roles/{id}"), [this](const Request& request) {
    json& role = Role(request.IntParam("id"));
    const json body = request.Json({}, {"roleName", "roleDescription", "grantedRoles"});
    // Granted may still refuse the list, so the changes gather in a copy. Members absent from the
    // body keep their values.
    json changed = role;
    if (body.contains("grantedRoles")) changed["grantedRoles"] = Granted(body["grantedRoles"]);
    for (const char* key : {"roleName", "roleDescription"}) {
      if (body.contains(key)) changed[key] = body[key];
    }
    role = changed;
    return Ok(RoleAnswer(request.IntParam("id"), true));
  });
  sandbox.Route(Route("DELETE", "/roles/{id}"), [this](const Request& request) {
    Role(request.IntParam("id"));
    Roles.erase(request.IntParam("id"));
    return NoContent();
  });
  sandbox.Route(Route("GET", "/roles?actions&ignoreContext&users&groupId"), [this](const Request&) {
    json roles = json::array();
    for (const int64_t id : Roles | std::views::keys) roles.push_back(RoleAnswer(id, false));
    return Ok(roles);
  });
  sandbox.Route(Route("GET", "/roles/grantable-roles"), [this](const Request&) {
    json roles = json::array();
    for (const auto& [id, role] : Roles) {
      // The constructor's Admin and Viewer qualify. Entries use the member names that Granted
      // gives.
      if (role["type"] == "standard") {
        roles.push_back({{"grantedRoleId", id},
                         {"grantedRoleName", role["roleName"]},
                         {"grantedRoleDescription", role["roleDescription"]}});
      }
    }
    return Ok(roles);
  });
}

void Iam::RouteLists(Sandbox& sandbox) {
  // The handler refers to the member itself, not to a copy: when a test changes Languages, both
  // this answer and the check in SaveProfile follow.
  const auto list = [&](const char* path, json& values) {
    sandbox.Route(Route("GET", std::string("/common/") + path), [&values](const Request&) { return Ok(values); });
  };
  list("contact-types", ContactTypes);
  list("countries", Countries);
  list("supported-languages", Languages);
  list("timeout-policies", TimeoutPolicies);
  list("timezones", Timezones);
  list("notification-products", Products);
  sandbox.Route(Route("GET", "/common/countries/{country}/states"), [this](const Request& request) {
    const std::string& country = request.Param("country");
    // Presence decides, not content: New Zealand has an empty list and gets it, while Canada is
    // not in States and gets 404.
    if (!States.contains(country)) Refuse(404, "country " + json(country).dump() + " has no states");
    return Ok(States[country]);
  });
}

}  // namespace orbisk::test
