// Every operation: what it sends, which status it accepts, what it demands of a request and how its failures begin.
#include "apiclient/propctl/account.h"
#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/cp_code.h"
#include "apiclient/propctl/edge_hostname.h"
#include "apiclient/propctl/hostname.h"
#include "apiclient/propctl/include.h"
#include "apiclient/propctl/include_activation.h"
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/text.h"
#include "tests/apiclient/propctl/fixture.h"
#include "tests/support/captured_log.h"

namespace orbisk::propctl {
namespace {

using Run = std::function<Status(const Client&, const Context&)>;

// One operation bound to two requests, the row's own and one with nothing set. For an operation
// that takes no request the second is left empty, and calling an empty std::function throws.
struct Call {
  Run with_request;
  Run with_blank_request;
};

// Request is deduced from the member pointer alone: std::decay_t hides the second parameter from
// deduction, which lets the rows pass a bare braced list. It also strips a reference, so the
// lambdas work on a copy that lives as long as they do. The {} in the second lambda builds the
// blank request.
template <class Response, class Request>
Call Of(Result<Response> (Client::*operation)(const Context&, Request) const, std::decay_t<Request> request) {
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request).status(); },
          [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, {}).status(); }};
}

// Sets just the first member, so a row built with this must leave required empty; the tests that
// send blank requests skip such rows before they touch the second.
template <class Response>
Call Of(Result<Response> (Client::*operation)(const Context&) const) {
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx).status(); }};
}

// One call and what it must look like on the wire. An operation may have several rows; its blank
// request is the same for them, so one row states the findings and the others leave required
// empty.
struct Row {
  Call call;
  std::string name;      // With which its failures begin.
  std::string request;   // "~" stands for /propctl/v1, and "$" for the contract and group.
  // Appended straight after "struct validation:", so the text starts with its own blank or newline
  // and keeps the separators and closing period of that operation.
  std::string required;  // The findings about a blank request; "!" stands for ": cannot be blank".
  std::string body;
  int status = 200;
  std::string accept;
  std::string content_type = "application/json";
};

// The values of kC and kG are written out again where SendTheirRequests expands "$"; a change here
// must be made there too, and in the rows that spell out contractId or groupId.
const char* const kC = "ctr_1";
const char* const kG = "grp_2";
const char* const kP = "prp_3";
const char* const kI = "inc_4";

std::vector<Row> AccountRows() {
  // The contract "a&b=c" holds two characters that would break a query apart, so they must arrive
  // as %26 and %3D. In the search the key becomes the name of the JSON field and the value its
  // content.
  return {
      {Of(&Client::GetContracts), "fetching contracts", "GET ~/contracts"},
      {Of(&Client::GetGroups), "fetching groups", "GET ~/groups"},
      {Of(&Client::GetProducts, {"a&b=c"}), "fetching products", "GET ~/products?contractId=a%26b%3Dc",
       " ContractID!."},
      {Of(&Client::GetClientSettings), "fetching client settings", "GET ~/client-settings"},
      {Of(&Client::UpdateClientSettings, {"latest"}), "updating client settings", "PUT ~/client-settings", "",
       R"({"ruleFormat":"latest","usePrefixes":false})"},
      {Of(&Client::GetRuleFormats), "fetching rule formats", "GET ~/rule-formats"},
      {Of(&Client::SearchProperties, {"hostname", "a.example"}), "searching for properties",
       "POST ~/search/find-by-value", " SearchKey!; SearchValue!.", R"({"hostname":"a.example"})"},
  };
}

std::vector<Row> PropertyRows() {
  // Unset fields of a clone source are sent as "" and 0, while an unset clone source or rule
  // format is left out. The ID "../x?y" shows the escaping: its slash and question mark become %2F
  // and %3F, so it stays one segment. RemoveProperty without a group sends no groupId at all.
  return {
      {Of(&Client::GetProperties, {kC, kG}), "fetching properties", "GET ~/properties?$", " ContractID!; GroupID!."},
      {Of(&Client::CreateProperty, {kC, kG, {.ProductID = "prd_5", .PropertyName = "n"}}), "creating property",
       "POST ~/properties?$", "\nContractID!\nGroupID!\nProductID!\nPropertyName!",
       R"({"productId":"prd_5","propertyName":"n"})", 201},
      {Of(&Client::CreateProperty, {kC, kG, {PropertyCloneFrom{"e", true}, "prd_5", "n", "latest"}}),
       "creating property", "POST ~/properties?$", "",
       R"({"cloneFrom":{"cloneFromVersionEtag":"e","copyHostnames":true,"propertyId":"","version":0},)"
       R"("productId":"prd_5","propertyName":"n","ruleFormat":"latest"})",
       201},
      {Of(&Client::GetProperty, {kP, kC, kG}), "fetching property", "GET ~/properties/prp_3?$", " PropertyID!."},
      {Of(&Client::GetProperty, {"../x?y"}), "fetching property", "GET ~/properties/..%2Fx%3Fy"},
      {Of(&Client::RemoveProperty, {kP, kC}), "removing property", "DELETE ~/properties/prp_3?contractId=ctr_1",
       " PropertyID!."},
  };
}

std::vector<Row> VersionRows() {
  // Shared by the operations that need a property and a version; ListReferencedIncludes puts its
  // two further findings in front of it.
  const std::string both = " PropertyID!; PropertyVersion!.";
  // Blank contract and group are treated in two ways: GetPropertyVersions sends both keys without
  // values, GetAvailableBehaviors leaves them out. An unset limit or offset is left out, but a
  // limit of -1 is sent. The keys come in alphabetical order, so activatedOn stands before "$". An
  // update with no hostnames sends [] and not null.
  return {
      {Of(&Client::GetPropertyVersions, {kP}), "fetching property versions",
       "GET ~/properties/prp_3/versions?contractId=&groupId=", " PropertyID!."},
      {Of(&Client::GetPropertyVersions, {kP, kC, kG, -1, 5}), "fetching property versions",
       "GET ~/properties/prp_3/versions?$&limit=-1&offset=5"},
      {Of(&Client::GetPropertyVersion, {kP, 7, kC, kG}), "fetching property version",
       "GET ~/properties/prp_3/versions/7?$", both},
      {Of(&Client::GetLatestVersion, {kP, "", kC, kG}), "fetching latest property version",
       "GET ~/properties/prp_3/versions/latest?$", " PropertyID!."},
      {Of(&Client::GetLatestVersion, {kP, "STAGING", kC, kG}), "fetching latest property version",
       "GET ~/properties/prp_3/versions/latest?activatedOn=STAGING&$"},
      {Of(&Client::CreatePropertyVersion, {kP, kC, kG, {6, "e"}}), "creating property version",
       "POST ~/properties/prp_3/versions?$", "\nPropertyID!\nCreateFromVersion!",
       R"({"createFromVersion":6,"createFromVersionEtag":"e"})", 201},
      {Of(&Client::GetAvailableBehaviors, {kP, 7}), "fetching available behaviors",
       "GET ~/properties/prp_3/versions/7/available-behaviors", both},
      {Of(&Client::GetAvailableCriteria, {kP, 7, "", kG}), "fetching available criteria",
       "GET ~/properties/prp_3/versions/7/available-criteria?groupId=grp_2", both},
      {Of(&Client::ListAvailableIncludes, {kP, 7, kC}), "fetching available includes",
       "GET ~/properties/prp_3/versions/7/external-resources?contractId=ctr_1", both},
      {Of(&Client::ListReferencedIncludes, {kP, 7, kC, kG}), "fetching referenced includes",
       "GET ~/properties/prp_3/versions/7/includes?$", " ContractID!; GroupID!;" + both},
      {Of(&Client::GetPropertyVersionHostnames, {kP, 7, kC, kG, false, true}), "fetching hostnames",
       "GET ~/properties/prp_3/versions/7/hostnames?$&includeCertStatus=true&validateHostnames=false", both},
      {Of(&Client::UpdatePropertyVersionHostnames, {kP, 7, kC, kG, true}), "updating hostnames",
       "PUT ~/properties/prp_3/versions/7/hostnames?$&includeCertStatus=false&validateHostnames=true", both, "[]"},
      {Of(&Client::UpdatePropertyVersionHostnames, {kP, 7, kC, kG, false, false, {{.CnameFrom = "a"}}}),
       "updating hostnames",
       "PUT ~/properties/prp_3/versions/7/hostnames?$&includeCertStatus=false&validateHostnames=false", "",
       R"([{"cnameType":"","cnameFrom":"a","certProvisioningType":"","certStatus":{"validationCname":{}}}])"},
  };
}

std::vector<Row> RuleTreeRows() {
  const RulesUpdate rules{"c", {.Name = "default"}};
  // Options are written as {} even when unset, unlike the other unset fields of a rule.
  const std::string body = R"({"comments":"c","rules":{"name":"default","options":{}}})";
  const std::string media_type = "application/vnd.orbisk.propctlrules.v2024-01-09+json";
  // The two flags read in opposite ways: dryRun appears when it is true, validateRules appears as
  // false when validation is not asked for. dryRun also falls between contractId and groupId in
  // the sorted query, so its rows can't use "$". For a read the rule format "v2024-01-09" is
  // expanded into the media type of Accept; for an update the caller's media type goes into
  // Content-Type as given.
  return {
      {Of(&Client::GetRuleTree, {kP, 7, kC, kG, "", true}), "fetching rule tree",
       "GET ~/properties/prp_3/versions/7/rules?$", " PropertyID!; PropertyVersion!."},
      {Of(&Client::GetRuleTree, {kP, 7, kC, kG, "fast", false, "v2024-01-09"}), "fetching rule tree",
       "GET ~/properties/prp_3/versions/7/rules?$&validateMode=fast&validateRules=false", "", "", 200, media_type},
      {Of(&Client::UpdateRuleTree, {kP, 7, kC, true, kG, "", true, rules}), "updating rule tree",
       "PUT ~/properties/prp_3/versions/7/rules?contractId=ctr_1&dryRun=true&groupId=grp_2",
       "\nPropertyID!\nPropertyVersion!\nName!", body},
      {Of(&Client::UpdateRuleTree, {kP, 7, kC, false, kG, "full", false, rules, media_type}), "updating rule tree",
       "PUT ~/properties/prp_3/versions/7/rules?$&validateMode=full&validateRules=false", "", body, 200, "",
       media_type},
      {Of(&Client::GetIncludeRuleTree, {kC, kG, kI, 7, "v2024-01-09"}), "fetching include rule tree",
       "GET ~/includes/inc_4/versions/7/rules?$&validateRules=false",
       " ContractID!\nGroupID!\nIncludeID!\nIncludeVersion!", "", 200, media_type},
      {Of(&Client::UpdateIncludeRuleTree, {kC, true, kG, kI, 7, rules, "full", true, media_type}),
       "updating include rule tree",
       "PUT ~/includes/inc_4/versions/7/rules?contractId=ctr_1&dryRun=true&groupId=grp_2&validateMode=full",
       " ContractID!\nGroupID!\nIncludeID!\nIncludeVersion!\nName!", body, 200, "", media_type},
  };
}

std::vector<Row> ActivationRows() {
  // Filled so that the fields which a blank activation omits turn up in the body:
  // acknowledgeWarnings, fastPush, ignoreHttpErrors, note and complianceRecord.
  const Activation deactivation{.ActivationType = "DEACTIVATE",
                                .AcknowledgeWarnings = {"w"},
                                .FastPush = true,
                                .IgnoreHTTPErrors = true,
                                .PropertyVersion = 7,
                                .Network = "STAGING",
                                .Note = "n",
                                .NotifyEmails = {"a"},
                                .ComplianceRecord = ComplianceRecordEmergency{}};
  // An unset type is sent as ACTIVATE. useFastFallback and acknowledgeAllWarnings are sent even
  // when false, and missing addresses as null. The query differs by operation: without contract
  // and group, GetActivations sends no keys but GetActivation sends both of them empty.
  return {
      {Of(&Client::CreateActivation, {kP}), "creating activation", "POST ~/properties/prp_3/activations",
       " PropertyID!.",
       R"({"activationType":"ACTIVATE","useFastFallback":false,"acknowledgeAllWarnings":false,"propertyVersion":0,)"
       R"("network":"","notifyEmails":null})",
       201},
      {Of(&Client::CreateActivation, {kP, kC, kG, deactivation}), "creating activation",
       "POST ~/properties/prp_3/activations?$", "",
       R"({"activationType":"DEACTIVATE","useFastFallback":false,"acknowledgeWarnings":["w"],)"
       R"("acknowledgeAllWarnings":false,"fastPush":true,"ignoreHttpErrors":true,"propertyVersion":7,)"
       R"("network":"STAGING","note":"n","notifyEmails":["a"],"complianceRecord":{"noncomplianceReason":"EMERGENCY"}})",
       201},
      {Of(&Client::GetActivations, {kP}), "fetching activations", "GET ~/properties/prp_3/activations",
       " PropertyID!."},
      {Of(&Client::GetActivation, {kP, "", "", "atv_8"}), "fetching activation",
       "GET ~/properties/prp_3/activations/atv_8?contractId=&groupId=", " ActivationID!; PropertyID!."},
      {Of(&Client::CancelActivation, {kP, kC, kG, "atv_8"}), "canceling activation",
       "DELETE ~/properties/prp_3/activations/atv_8?$", " ActivationID!; PropertyID!."},
  };
}

std::vector<Row> IncludeRows() {
  // Findings shared by several operations; GetIncludeVersion adds its own after a newline, the
  // separator in this family, where AccountRows has a semicolon.
  const std::string three = " ContractID!\nGroupID!\nIncludeID!";
  // DeleteInclude and ListIncludeParents demand just the include's ID and drop a blank contract
  // from the query, whereas GetInclude refuses the call without contract and group. Rule format
  // and clone source are left out of the body unless set.
  return {
      {Of(&Client::ListIncludes, {kC}), "list Includes", "GET ~/includes?contractId=ctr_1", " ContractID!."},
      {Of(&Client::ListIncludeParents, {"", "", kI}), "list Include Parents", "GET ~/includes/inc_4/parents",
       " IncludeID!."},
      {Of(&Client::GetInclude, {kC, kG, kI}), "get an Include", "GET ~/includes/inc_4?$", three},
      {Of(&Client::CreateInclude, {kC, kG, "n", "MICROSERVICES", "prd_5"}), "create an Include", "POST ~/includes?$",
       " ContractID!\nGroupID!\nIncludeName!\nIncludeType!\nProductID!",
       R"({"includeName":"n","includeType":"MICROSERVICES","productId":"prd_5"})", 201},
      {Of(&Client::CreateInclude, {kC, kG, "n", "COMMON_SETTINGS", "prd_5", "latest", CloneIncludeFrom{"e", kI, 6}}),
       "create an Include", "POST ~/includes?$", "",
       R"({"includeName":"n","includeType":"COMMON_SETTINGS","productId":"prd_5","ruleFormat":"latest",)"
       R"("cloneFrom":{"cloneFromVersionEtag":"e","includeId":"inc_4","version":6}})",
       201},
      {Of(&Client::DeleteInclude, {"", kG, kI}), "delete an Include", "DELETE ~/includes/inc_4?groupId=grp_2",
       " IncludeID!."},
      {Of(&Client::CreateIncludeVersion, {kI, 6}), "create an include version", "POST ~/includes/inc_4/versions",
       " CreateFromVersion!\nIncludeID!", R"({"createFromVersion":6})", 201},
      {Of(&Client::GetIncludeVersion, {kI, 7, kC, kG}), "get an include version", "GET ~/includes/inc_4/versions/7?$",
       three + "\nVersion!"},
      {Of(&Client::ListIncludeVersions, {kC, kG, kI}), "list include versions", "GET ~/includes/inc_4/versions?$",
       three},
      {Of(&Client::ListIncludeVersionAvailableCriteria, {kI, 7}), "list include version available criteria",
       "GET ~/includes/inc_4/versions/7/available-criteria", " IncludeID!\nVersion!"},
      {Of(&Client::ListIncludeVersionAvailableBehaviors, {kI, 7}), "list include version available behaviors",
       "GET ~/includes/inc_4/versions/7/available-behaviors", " IncludeID!\nVersion!"},
  };
}

// The operation, not the request, decides activationType, which comes last in the body. An empty
// note is sent here, unlike in ActivationRows, and ignoreHttpErrors is true unless the request
// says otherwise.
std::vector<Row> IncludeActivationRows() {
  // Activation and deactivation check the same four fields, so both rows use this.
  const std::string required = " IncludeID!\nNetwork!\nNotifyEmails!\nVersion!";
  // The deactivation's compliance record would fail an activation.
  return {
      {Of(&Client::ActivateInclude, {kI, 7, "ANY", "", {"a"}}), "activate include", "POST ~/includes/inc_4/activations",
       required,
       R"({"includeVersion":7,"network":"ANY","note":"","notifyEmails":["a"],"acknowledgeAllWarnings":false,)"
       R"("ignoreHttpErrors":true,"activationType":"ACTIVATE"})",
       201},
      {Of(&Client::DeactivateInclude, {kI, 7, "PRODUCTION", "n", {"a"}, {"w"}, true, false, ComplianceRecordNone{}}),
       "deactivate include", "POST ~/includes/inc_4/activations", required,
       R"({"includeVersion":7,"network":"PRODUCTION","note":"n","notifyEmails":["a"],"acknowledgeWarnings":["w"],)"
       R"("acknowledgeAllWarnings":true,"ignoreHttpErrors":false,"complianceRecord":{"customerEmail":"",)"
       R"("peerReviewedBy":"","unitTested":false,"noncomplianceReason":"NONE"},"activationType":"DEACTIVATE"})",
       201},
      {Of(&Client::CancelIncludeActivation, {kC, kG, kI, "atv_8"}), "cancel include activation",
       "DELETE ~/includes/inc_4/activations/atv_8?$", " ActivationID!\nContractID!\nGroupID!\nIncludeID!"},
      {Of(&Client::GetIncludeActivation, {kI, "atv_8"}), "get include activation",
       "GET ~/includes/inc_4/activations/atv_8", " ActivationID!\nIncludeID!"},
      {Of(&Client::ListIncludeActivations, {kC, kG, kI}), "list include activations",
       "GET ~/includes/inc_4/activations?$", " ContractID!\nGroupID!\nIncludeID!"},
  };
}

std::vector<Row> CPCodeRows() {
  // GetCPCodeDetail takes a bare number; its row states no findings, so its blank call is not
  // made. It and UpdateCPCode go to /meterbook/v1 and are therefore spelled without "~". Purgeable
  // has three states: unset is left out, while false is sent. The findings about the nested CP
  // code come in parentheses with their own period.
  return {
      {Of(&Client::GetCPCodes, {kC, kG}), "fetching CP Codes", "GET ~/cpcodes?$", " ContractID!; GroupID!."},
      {Of(&Client::GetCPCode, {"cpc_9", kC, kG}), "fetching CP Code", "GET ~/cpcodes/cpc_9?$",
       " CPCodeID!; ContractID!; GroupID!."},
      {Of(&Client::GetCPCodeDetail, 9), "fetching CP Code Detail", "GET /meterbook/v1/cpcodes/9"},
      {Of(&Client::CreateCPCode, {kC, kG, {"prd_5", "n"}}), "creating CP Code", "POST ~/cpcodes?$",
       " CPCode: (CPCodeName!; ProductID!.); ContractID!; GroupID!.", R"({"productId":"prd_5","cpcodeName":"n"})", 201},
      {Of(&Client::UpdateCPCode, {9, "n", {}, {}, {{"1"}}, {{"5"}}}), "updating CP Code", "PUT /meterbook/v1/cpcodes/9",
       " Contracts!; ID!; Name!; Products!.",
       R"({"cpcodeId":9,"cpcodeName":"n","contracts":[{"contractId":"1"}],"products":[{"productId":"5"}]})"},
      {Of(&Client::UpdateCPCode, {9, "n", false, CPCodeTimeZone{"0"}, {{"1"}}, {{"5"}}}), "updating CP Code",
       "PUT /meterbook/v1/cpcodes/9", "",
       R"({"cpcodeId":9,"cpcodeName":"n","purgeable":false,"overrideTimezone":{"timezoneId":"0"},)"
       R"("contracts":[{"contractId":"1"}],"products":[{"productId":"5"}]})"},
  };
}

std::vector<Row> EdgeHostnameRows() {
  // Its false, "" and 0 stand for unset, and the expected body has no key for them; the next
  // constant sets the same fields and they appear.
  const EdgeHostnameCreate plain{"prd_5", "www", "any.example", false, "", 0, "IPV4"};
  const EdgeHostnameCreate secure{"prd_5",           "www", "secure.orbisk.example", true, "ENHANCED_TLS", 11,
                                  "IPV6_COMPLIANCE", 12,    {{"o", "GLOBAL", "u"}}};
  // Options are joined with a comma, which is escaped as %2C; an empty list gives no options key.
  return {
      {Of(&Client::GetEdgeHostnames, {kC, kG, {"A", "B"}}), "fetching edge hostnames",
       "GET ~/edgehostnames?$&options=A%2CB", " ContractID!; GroupID!."},
      {Of(&Client::GetEdgeHostname, {"ehn_10", kC, kG}), "fetching edge hostname", "GET ~/edgehostnames/ehn_10?$",
       " ContractID!; EdgeHostnameID!; GroupID!."},
      {Of(&Client::CreateEdgeHostname, {kC, kG, {}, plain}), "creating edge hostname", "POST ~/edgehostnames?$",
       "\nContractID!\nDomainPrefix!\nDomainSuffix!\nIPVersionBehavior!\nProductID!\nGroupID!",
       R"({"productId":"prd_5","domainPrefix":"www","domainSuffix":"any.example","ipVersionBehavior":"IPV4"})", 201},
      {Of(&Client::CreateEdgeHostname, {kC, kG, {"A"}, secure}), "creating edge hostname",
       "POST ~/edgehostnames?$&options=A", "",
       R"({"productId":"prd_5","domainPrefix":"www","domainSuffix":"secure.orbisk.example","secure":true,)"
       R"("secureNetwork":"ENHANCED_TLS","slotNumber":11,"ipVersionBehavior":"IPV6_COMPLIANCE","certEnrollmentId":12,)"
       R"("useCases":[{"option":"o","type":"GLOBAL","useCase":"u"}]})",
       201},
  };
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  // A new family of rows must be named here, or the tests below don't run it. A family builds its
  // rows afresh when called, so they can be moved out of the temporary.
  for (const auto family : {AccountRows, PropertyRows, VersionRows, RuleTreeRows, ActivationRows, IncludeRows,
                            IncludeActivationRows, CPCodeRows, EdgeHostnameRows}) {
    std::ranges::move(family(), std::back_inserter(rows));
  }
  return rows;
}

// Enough for every operation to succeed.
constexpr char kAnyAnswer[] = R"({
  "properties": {"items": [{}]}, "versions": {"items": [{}]}, "activations": {"items": [{}]},
  "includes": {"items": [{}]}, "cpcodes": {"items": [{}]}, "edgeHostnames": {"items": [{}]},
  "propertyLink": "/1", "versionLink": "/1", "activationLink": "/1", "includeLink": "/1", "cpcodeLink": "/1",
  "edgeHostnameLink": "/1"})";

using Operations = ClientTest;

TEST_F(Operations, SendTheirRequests) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.request);
    // Clears the record for each row, so that the count of 1 and front() below speak of this row's
    // request alone. A client that made a second request would fail here.
    sandbox.ClearRequests();
    Answer(row.status, kAnyAnswer);
    EXPECT_EQ(Outcome(row.call.with_request(client, ctx)), "ok");

    ASSERT_EQ(sandbox.Requests().size(), 1);
    const test::Request sent = sandbox.Requests().front();
    // Expands the shorthand: "GET ~/properties?$" becomes GET
    // /propctl/v1/properties?contractId=ctr_1&groupId=grp_2. Both signs are replaced wherever they
    // stand, so a row can't use them literally.
    EXPECT_EQ(sent.Method + " " + sent.Target,
              ReplaceAll(ReplaceAll(row.request, "~", "/propctl/v1"), "$", "contractId=ctr_1&groupId=grp_2"));
    EXPECT_EQ(sent.Body, row.body);
    EXPECT_EQ(sent.Header("Accept"), row.accept);
    EXPECT_EQ(sent.Header("Content-Type"), row.content_type);
    EXPECT_EQ(sent.Header("PROPCTL-Use-Prefixes"), "true");
  }
}

TEST_F(Operations, AcceptOneStatus) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.request);
    // Picks the other success status: 201 for a row that wants 200, and 200 for one that wants
    // 201. The body is the one that otherwise succeeds, so the status alone causes the refusal.
    const int other = row.status == 200 ? 201 : 200;
    Answer(other, kAnyAnswer);
    const Status status = row.call.with_request(client, ctx);

    const auto* problem = status.As<Problem>();
    ASSERT_TRUE(problem) << Outcome(status);
    EXPECT_EQ(problem->StatusCode, other);
    // GetEdgeHostname is the one operation here that returns the problem without its name in
    // front. The comparison is exact, so "fetching edge hostnames" is not exempt.
    EXPECT_EQ(Outcome(status), (row.name == "fetching edge hostname" ? "" : row.name + ": ") + problem->Text());
  }
}

TEST_F(Operations, RefuseABlankRequest) {
  for (const Row& row : Rows()) {
    // Rows without findings include the operations that take no request, whose blank call is an
    // empty function; this skip keeps it from being invoked.
    if (row.required.empty()) continue;
    const Status status = row.call.with_blank_request(client, ctx);
    EXPECT_EQ(Outcome(status), row.name + ": struct validation:" + ReplaceAll(row.required, "!", ": cannot be blank"));
    EXPECT_TRUE(status.Is(ErrStructValidation)) << row.name;
  }
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Operations, LogARefusedRequestOnlyForIncludes) {
  // Runs the call with the log captured at debug level and counts lines by their newlines. The
  // result is dropped, because both good and refused calls go through here.
  const auto lines = [&](const auto& run) {
    return std::ranges::count(test::CapturedLog("debug", [&] { std::ignore = run(client, ctx); }), '\n');
  };
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.request);
    Answer(row.status, kAnyAnswer);
    EXPECT_EQ(lines(row.call.with_request), 1);
    if (row.required.empty()) continue;
    // The name tells which operations log, lower-cased because some names say "Include" and others
    // "include". That also takes in operations on property versions and rule trees, such as
    // "fetching available includes".
    EXPECT_EQ(lines(row.call.with_blank_request), ToLower(row.name).contains("include") ? 1 : 0);
  }
}

TEST_F(Operations, FailOnAnAnswerThatIsNotJSON) {
  for (const Row& row : Rows()) {
    // The status is the accepted one, so it is the decoding that fails. Unlike in AcceptOneStatus,
    // fetching an edge hostname has its name in front here.
    Answer(row.status, "<html>");
    EXPECT_THAT(Outcome(row.call.with_request(client, ctx)),
                testing::StartsWith(row.name + ": request failed: unmarshaling output: "));
  }
}

TEST_F(Operations, RefuseAnIDThatWouldChangeThePath) {
  // The wording after the operation's name is not uniform, so it is passed in; the quoted ".."
  // that follows is the refused ID.
  const auto expect = [](const auto& result, const Sentinel& operation, std::string_view words) {
    EXPECT_THAT(Outcome(result), testing::StartsWith(fmt::format(R"({}: {}: "..")", operation, words)));
    EXPECT_TRUE(result.Is(operation)) << operation.Text();
  };
  // Escaping would not help with "..": a dot is an ordinary path character, and a segment of two
  // dots means the parent when a URL is normalised. So the ID is refused, while "../x?y" in
  // PropertyRows becomes a single escaped segment and is sent.
  expect(client.GetProperty(ctx, {".."}), ErrGetProperty, "failed to parse url");
  expect(client.RemoveProperty(ctx, {".."}), ErrRemoveProperty, "failed parse url");
  expect(client.GetAvailableCriteria(ctx, {"..", 1}), ErrGetAvailableCriteria, "failed to parse uri");
  expect(client.CancelActivation(ctx, {kP, kC, kG, ".."}), ErrCancelActivation, "failed to create request");
  expect(client.GetIncludeActivation(ctx, {kI, ".."}), ErrGetIncludeActivation, "failed to create request");
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Operations, CanAskForBareIDs) {
  Answer(200, "{}");
  // Needs a client of its own, since the prefixes are chosen at construction and the fixture's
  // client asks for them.
  ASSERT_EQ(Outcome(Client(session, Prefixes::kOmit).GetGroups(ctx)), "ok");
  EXPECT_EQ(sandbox.Requests().at(0).Header("PROPCTL-Use-Prefixes"), "false");
}

}  // namespace
}  // namespace orbisk::propctl
