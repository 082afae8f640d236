/*
 * Keeps the CP codes in one map and serves them through two APIs: the delivery one, with prefixed
 * IDs and scopes, and the billing one, with bare numbers. A rename comes in through billing, which
 * shows it at once, while the delivery API gives the former name until enough single reads have
 * passed. PutDetail starts that countdown, Describe picks the name by it, and Get moves it on.
 */
#include "tests/support/sandbox/propctl/cp_codes.h"

#include <utility>

namespace orbisk::test::delivery {
namespace {

// Does not count the read itself, so a list can show the former name without using up a stale
// read.
json Describe(const std::string& id, const CPCode& code) {
  return {{"cpcodeId", id},
          {"cpcodeName", code.StaleReads > 0 ? code.FormerName : code.Name},
          {"createdDate", "2024-01-02T03:04:05Z"},
          {"productIds", code.Products}};
}

// The billing API knows no prefixes.
json Detail(int64_t number, const CPCode& code) {
  std::vector<json> products;
  // Cuts the four characters of "prd_", so "prd_Sitecast" becomes "Sitecast". An ID must therefore
  // be stored with its prefix, as the contract's below must.
  for (const std::string& id : code.Products) products.push_back({{"productId", id.substr(4)}});
  json detail = {{"cpcodeId", number},
                 {"cpcodeName", code.Name},
                 {"purgeable", code.Purgeable},
                 {"defaultTimezone", "GMT 0"},
                 {"type", "Regular"},
                 {"contracts", json::array({{{"contractId", code.Where.ContractID.substr(4)}, {"status", "ongoing"}}})},
                 {"products", products}};
  if (!code.TimeZone.empty()) detail["overrideTimezone"] = {{"timezoneId", code.TimeZone}};
  return detail;
}

}  // namespace

CPCodes::CPCodes(Sandbox& sandbox, Account& account) : account_(account) {
  account.Route("GET /propctl/v1/cpcodes?contractId&groupId", std::bind_front(&CPCodes::List, this));
  account.Route("POST /propctl/v1/cpcodes?contractId&groupId", std::bind_front(&CPCodes::Create, this));
  account.Route("GET /propctl/v1/cpcodes/{code}?contractId&groupId", std::bind_front(&CPCodes::Get, this));
  // These two go to the sandbox directly, since Account::Route would complain about a billing
  // request without the header for prefixed IDs.
  sandbox.Route("GET /meterbook/v1/cpcodes/{code}", std::bind_front(&CPCodes::GetDetail, this));
  sandbox.Route("PUT /meterbook/v1/cpcodes/{code}", std::bind_front(&CPCodes::PutDetail, this));
}

CPCode& CPCodes::Add(const std::string& name, Scope where) {
  // The reference stays valid while other codes are added, as a map does not move its elements.
  return All[account_.NextID("cpc_")] = {.Name = name, .Where = std::move(where)};
}

Response CPCodes::List(const Request& request) {
  const Scope scope = account_.ScopeOf(request);
  std::vector<json> items;
  for (const auto& [id, code] : All) {
    if (code.Where == scope) items.push_back(Describe(id, code));
  }
  return Ok(scope.With({{"cpcodes", Items(items)}}));
}

Response CPCodes::Get(const Request& request) {
  const std::string id = Prefixed("cpc_", request.Param("code"));
  CPCode& code = At(id);
  code.Where.Check(request);
  // Described before the countdown: with a RenameLag of 1, the first read after a rename still
  // gives the former name and the second gives the new one. A read that Check refuses does not
  // count.
  const json item = Describe(id, code);
  if (code.StaleReads > 0) --code.StaleReads;
  return Ok(code.Where.With({{"cpcodes", Items({item})}}));
}

Response CPCodes::Create(const Request& request) {
  const json body = request.Json({"productId", "cpcodeName"});
  // The scope and the product are checked before an ID is drawn, so a refused request uses up no
  // number.
  const CPCode code{.Name = body["cpcodeName"],
                    .Where = account_.ScopeOf(request),
                    .Products = {account_.ProductOf(body["productId"])}};
  const std::string id = account_.NextID("cpc_");
  All[id] = code;
  return Created({{"cpcodeLink", "/propctl/v1/cpcodes/" + id + code.Where.Query()}});
}

Response CPCodes::GetDetail(const Request& request) {
  // The path has the bare number: "1" is 1 in the answer, and At finds it as "cpc_1".
  return Ok(Detail(request.IntParam("code"), At(request.Param("code"))));
}

// What the body leaves out is lost.
Response CPCodes::PutDetail(const Request& request) {
  const json body =
      request.Json({"cpcodeId", "cpcodeName", "contracts", "products"}, {"purgeable", "overrideTimezone"});
  CPCode& code = At(request.Param("code"));
  // Taken before anything changes, to compare the body with. A difference is a complaint only, and
  // the rename still goes through.
  const json before = Detail(request.IntParam("code"), code);
  for (const char* key : {"cpcodeId", "contracts", "products"}) {
    if (body[key] != before[key]) Complain(std::string("a rename changes ") + key);
  }
  // After a second rename the former name is the one just before it: from A to B to C, the stale
  // reads give B.
  code.FormerName = std::exchange(code.Name, body["cpcodeName"]);
  code.StaleReads = RenameLag;
  // Left out, purgeable goes back to true and the time zone to no override.
  code.Purgeable = body.value("purgeable", true);
  code.TimeZone = body.value("/overrideTimezone/timezoneId"_json_pointer, "");
  return GetDetail(request);
}

}  // namespace orbisk::test::delivery
