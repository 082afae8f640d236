// A change that an object cannot take in place, for each type that has one: the plan warns of it and goes on, the
// apply refuses it before any request and keeps the state, and with the change still configured a destroy, a
// replacement and an import go on as if it were not there, since Terraform plans each of them against the
// configuration as it stands and tells the provider none of them.
#include <functional>

#include "base/text.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;

constexpr std::string_view kWarned = "The apply will refuse this change: ";

// A refused change of one attribute, as the plan words its reason and as the apply refuses it.
struct Refusal {
  std::string reason;
  std::string words;
};

Refusal Same(std::string words) { return {.reason = words, .words = words}; }

struct Row {
  std::string type;
  std::string address;
  std::string config;   // Makes the object.
  std::string changed;  // Holds the refused change.
  std::vector<Refusal> refusals;
  std::string way_out_named;  // Some words of the way out that the detail gives.
  // The import's ID, with "{id}" for the stored ID; empty where the type has no importer.
  std::string import_id;
  // What the imported object plans nothing for, where that is not `config`.
  std::string imported;
  // Of the state after `apply -replace`, where a replacement takes the change; null where it is no way out.
  json replaced;
  // The configuration that takes another way out, if there is one; then the plan is empty.
  std::string way_out;
  std::function<void(EveryProduct&)> prepare = [](EveryProduct&) {};

  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.type; }
};

std::string Property(std::string_view contract, std::string_view group, std::string_view name = "www",
                     std::string_view more = "") {
  return fmt::format(R"(
    resource "orbisk_property" "it" {{
      name        = "{}"
      product_id  = "Sitecast"
      contract_id = "{}"
      group_id    = "{}"
      {}
    }})",
                     name, contract, group, more);
}

std::string CPCode(std::string_view contract, std::string_view group) {
  return fmt::format(R"(
    resource "orbisk_cp_code" "it" {{
      name        = "www"
      product_id  = "Sitecast"
      contract_id = "{}"
      group_id    = "{}"
    }})",
                     contract, group);
}

std::string IncludeActivation(int version, std::string_view email) {
  return fmt::format(R"(
    resource "orbisk_property_include_activation" "it" {{
      contract_id   = "1-ABC"
      group_id      = "10"
      include_id    = "1"
      version       = {}
      network       = "STAGING"
      notify_emails = ["{}"]
    }})",
                     version, email);
}

// Of the list above it, whose item is given.
std::string ClientListActivation(std::string_view item, std::string_view recipient) {
  return fmt::format(R"(
    resource "orbisk_clientlist_list" "it" {{
      name        = "blocked"
      type        = "IP"
      contract_id = "C-1"
      group_id    = 12
      items {{
        value = "{}"
      }}
    }}
    resource "orbisk_clientlist_activation" "it" {{
      list_id                 = orbisk_clientlist_list.it.list_id
      version                 = orbisk_clientlist_list.it.version
      network                 = "STAGING"
      comments                = "first"
      notification_recipients = ["{}"]
    }})",
                     item, recipient);
}

// `initial_data` blocks, each a key and its value.
std::string Namespace(const std::vector<std::pair<std::string, std::string>>& data) {
  std::string blocks;
  for (const auto& [key, value] : data) {
    blocks += fmt::format("initial_data {{\n key = \"{}\"\n value = \"{}\"\n }}\n", key, value);
  }
  return fmt::format(R"(
    resource "orbisk_keystash" "it" {{
      namespace_name       = "ns"
      network              = "staging"
      group_id             = 1
      retention_in_seconds = 0
      {}
    }})",
                     blocks);
}

std::string User(std::string_view email) {
  return fmt::format(R"(
    resource "orbisk_iam_user" "it" {{
      first_name       = "Ann"
      last_name        = "Lee"
      email            = "{}"
      country          = "USA"
      phone            = "617.555.1234"
      enable_tfa       = false
      auth_grants_json = jsonencode([{{ groupId = 5000000000, roleId = 7000000001, isBlocked = false }}])
    }})",
                     email);
}

// A stream to an HTTPS endpoint without credentials, which an import takes whole.
std::string Stream(std::string_view group) {
  return fmt::format(R"(
    resource "orbisk_logpipe" "it" {{
      active         = false
      contract_id    = "ctr_C-1"
      group_id       = "{}"
      properties     = ["prp_7"]
      stream_name    = "edge"
      dataset_fields = [1000, 1002]
      delivery_configuration {{
        format = "JSON"
        frequency {{
          interval_in_secs = 30
        }}
      }}
      https_connector {{
        authentication_type = "NONE"
        display_name        = "d"
        endpoint            = "https://logs.example.com"
      }}
    }})",
                     group);
}

// A match target of each type, and the sequence of one type, which lists that type's target; `more` follows.
std::string Sequence(std::string_view type, std::string_view more = "") {
  return fmt::format(R"(
    resource "orbisk_appsec_match_target" "website" {{
      config_id    = 12345
      match_target = jsonencode({{ type = "website", hostnames = ["a"], securityPolicy = {{ policyId = "ab12_67890" }} }})
    }}
    resource "orbisk_appsec_match_target" "api" {{
      config_id    = 12345
      match_target = jsonencode({{ type = "api", apis = [{{ id = 1, name = "a" }}],
                                   securityPolicy = {{ policyId = "ab12_67890" }} }})
    }}
    resource "orbisk_appsec_match_target_sequence" "it" {{
      config_id             = 12345
      match_target_sequence = jsonencode({{
        type           = "{0}"
        targetSequence = [{{ sequence = 1, targetId = orbisk_appsec_match_target.{0}.match_target_id }}]
      }})
    }}
    {1})",
                     type, more);
}

// An advanced setting of the configuration, or of its policy.
std::string Setting(std::string_view type, int config, std::string_view policy, std::string_view setting) {
  return fmt::format(R"(
    resource "orbisk_appsec_advanced_settings_{}" "it" {{
      config_id = {}
      {}
      {}
    }})",
                     type, config, policy.empty() ? "" : fmt::format("security_policy_id = \"{}\"", policy), setting);
}

std::string Pragma(int config) {
  return Setting("pragma_header", config, "", R"(pragma_header = jsonencode({ action = "REMOVE" }))");
}

std::string PathMatch(std::string_view policy) {
  return Setting("evasive_path_match", Appsec::kFirstConfigID, policy, "enable_path_match = true");
}

// The constraints of the policy's API endpoints, as a whole or of one of them; `more` follows.
std::string Constraints(int endpoint, std::string_view more = "") {
  return fmt::format(R"(
    resource "orbisk_appsec_api_request_constraints" "it" {{
      config_id          = 12345
      security_policy_id = "ab12_67890"
      {}
      action             = "alert"
    }}
    {})",
                     endpoint ? fmt::format("api_endpoint_id = {}", endpoint) : "", more);
}

// A configuration with its policy ab12_67890, and another without one.
void TwoConfigurations(EveryProduct& platform) {
  platform.appsec.Add("site");
  platform.appsec_policies.AddPolicy(Appsec::kFirstConfigID, 1, "web");
  platform.appsec.Add("other");
}

const std::vector<Row> kRows = {
    // Two attributes, two refusals, each its own diagnostic.
    {.type = "property",
     .address = "orbisk_property.it",
     .config = Property("1-ABC", "10"),
     .changed = Property("2-XYZ", "20"),
     .refusals = {Same(R"(property attribute "group_id" cannot be changed after creation (immutable))"),
                  Same(R"(property attribute "contract_id" cannot be changed after creation (immutable))")},
     .way_out_named = "create_before_destroy",
     .import_id = "prp_1,1-ABC,10",
     // Names are unique: a new one plans a replacement that makes the new property first.
     .way_out = Property("2-XYZ", "20", "shop", "lifecycle {\n create_before_destroy = true\n }")},
    {.type = "cp_code",
     .address = "orbisk_cp_code.it",
     .config = CPCode("1-ABC", "10"),
     .changed = CPCode("2-XYZ", "20"),
     .refusals = {Same("cp code attribute 'contract_id' cannot be changed after creation (immutable)"),
                  Same("cp code attribute 'group_id' cannot be changed after creation (immutable)")},
     .way_out_named = "-replace=",
     .import_id = "cpc_1,1-ABC,10",
     .replaced = R"({"id": "2", "contract_id": "ctr_2-XYZ", "group_id": "grp_20"})"_json},
    // Another version is another activation, which sends them all.
    {.type = "property_include_activation",
     .address = "orbisk_property_include_activation.it",
     .config = IncludeActivation(1, "ops@example.com"),
     .changed = IncludeActivation(1, "dev@example.com"),
     .refusals = {Same("attributes such as 'notify_emails', 'auto_acknowledge_rule_warnings', 'compliance_record' "
                       "cannot be updated after resource creation without 'version' attribute modification")},
     .way_out_named = "version",
     .import_id = "ctr_1-ABC:grp_10:inc_1:STAGING",
     .way_out = IncludeActivation(2, "dev@example.com"),
     .prepare = [](EveryProduct& platform) { platform.propctl.includes.Add("shared").Versions.CreateFrom(1); }},
    // So is a new version of the list, which any change of it makes.
    {.type = "clientlist_activation",
     .address = "orbisk_clientlist_activation.it",
     .config = ClientListActivation("192.0.2.1", "ops@example.com"),
     .changed = ClientListActivation("192.0.2.1", "dev@example.com"),
     .refusals = {Same("The following attributes 'notification_recipients', 'siebel_ticket_id' cannot be modified "
                       "after activation.")},
     .way_out_named = "version",
     .import_id = "100_blocked:STAGING",
     .way_out = ClientListActivation("192.0.2.2", "dev@example.com")},
    // The blocks are written only by the create, and a replacement would find the namespace still in the store: the
    // items resource writes what they no longer can.
    {.type = "keystash",
     .address = "orbisk_keystash.it",
     .config = Namespace({{"a", "1"}}),
     .changed = Namespace({{"a", "9"}}),
     .refusals = {Same(R"(the field "initial_data" cannot be updated after resource creation)")},
     .way_out_named = "orbisk_keystash_group_items",
     .import_id = "ns:staging",
     .imported = Namespace({}),  // An import stores no blocks.
     .way_out = Namespace({{"a", "1"}}) + R"(
       resource "orbisk_keystash_group_items" "it" {
         namespace_name = orbisk_keystash.it.namespace_name
         network        = "staging"
         group_name     = "default"
         items          = { a = "9" }
       })"},
    // The plan words what the apply will refuse, which has not failed yet.
    {.type = "iam_user",
     .address = "orbisk_iam_user.it",
     .config = User("ann.lee@example.com"),
     .changed = User("someone@example.com"),
     .refusals = {{.reason = "cannot change email address",
                   .words = "failed to update user: cannot change email address"}},
     .way_out_named = "-replace=",
     .import_id = "{id}",
     .replaced = R"({"email": "someone@example.com", "user_name": "someone@example.com"})"_json},
    // An update sends no group, and the platform keeps the stream's.
    {.type = "logpipe",
     .address = "orbisk_logpipe.it",
     .config = Stream("grp_12"),
     .changed = Stream("grp_13"),
     .refusals = {Same("group_id cannot be changed from 12 to grp_13: a stream stays in the group that it was created "
                       "in")},
     .way_out_named = "-replace=",
     .import_id = "{id}",
     .replaced = R"({"group_id": "13"})"_json},
    // A sequence stands for the sequence of one type: the other type's is another resource, or this one replaced.
    {.type = "appsec_match_target_sequence",
     .address = "orbisk_appsec_match_target_sequence.it",
     .config = Sequence("website"),
     .changed = Sequence("api"),
     .refusals = {Same("match target type website cannot be changed to api")},
     .way_out_named = "must name \"api\" targets: the platform refuses a sequence that names a target of another "
                      "type. The replacement's plan shows this warning too, and its apply makes the change.",
     .replaced = R"({"id": "12345:api"})"_json,
     .way_out = Sequence("website", R"(
       resource "orbisk_appsec_match_target_sequence" "api" {
         config_id             = 12345
         match_target_sequence = jsonencode({
           type           = "api"
           targetSequence = [{ sequence = 1, targetId = orbisk_appsec_match_target.api.match_target_id }]
         })
       })"),
     .prepare =
         [](EveryProduct& platform) {
           platform.appsec.Add("site");
           platform.appsec_policies.AddPolicy(Appsec::kFirstConfigID, 1, "web");
         }},
    // A setting whose ID fixes where it is writes there, whatever its attributes say; the replacement restores the
    // default there and writes the setting where they say.
    {.type = "appsec_advanced_settings_pragma_header",
     .address = "orbisk_appsec_advanced_settings_pragma_header.it",
     .config = Pragma(12345),
     .changed = Pragma(12346),
     .refusals = {Same("config_id value 12346 specified in configuration differs from resource ID's value 12345")},
     .way_out_named = "Set `config_id` back to 12345 to keep this setting where it is. To write it where the "
                      "configuration now says, replace it with `terraform apply -replace=<its address>`: that "
                      "restores the default where it is, then writes the setting there, so a write that fails there "
                      "leaves the default here and the setting out of the state; with `lifecycle { "
                      "create_before_destroy = true }` in its block the setting is written there first, and the "
                      "default is restored here only once that has succeeded. The block keeps that order for a "
                      "replacement where the setting is, too: the new one is written first, and the old one's "
                      "destroy then leaves the setting as written. The replacement's plan shows this warning too, "
                      "and its apply makes the change.",
     .import_id = "12345",
     .replaced = R"({"id": "12346", "config_id": 12346})"_json,
     .prepare = TwoConfigurations},
    {.type = "appsec_advanced_settings_evasive_path_match",
     .address = "orbisk_appsec_advanced_settings_evasive_path_match.it",
     .config = PathMatch(""),
     .changed = PathMatch("ab12_67890"),
     .refusals = {Same("security_policy_id value ab12_67890 specified in configuration differs from resource ID's "
                       "value ")},
     .way_out_named = "Leave `security_policy_id` out to keep this setting where it is.",
     .import_id = "12345",
     .replaced = R"({"id": "12345:ab12_67890", "security_policy_id": "ab12_67890"})"_json,
     .prepare = TwoConfigurations},
    // Another endpoint is another resource: a replacement would first switch the policy's constraints off.
    {.type = "appsec_api_request_constraints",
     .address = "orbisk_appsec_api_request_constraints.it",
     .config = Constraints(0),
     .changed = Constraints(456),
     .refusals = {Same("api_endpoint_id value 456 specified in configuration differs from resource ID's value 0")},
     .way_out_named = "declare another `orbisk_appsec_api_request_constraints` with `api_endpoint_id = 456`",
     // No import: that of the whole policy's constraints reads no action, so its next plan always sets one.
     .replaced = R"({"id": "12345:ab12_67890:456", "api_endpoint_id": 456})"_json,
     .way_out = Constraints(0, R"(
       resource "orbisk_appsec_api_request_constraints" "endpoint" {
         config_id          = 12345
         security_policy_id = "ab12_67890"
         api_endpoint_id    = 456
         action             = "alert"
       })"),
     .prepare = TwoConfigurations},
};

// The warnings of a refusal, by reason, and their details.
std::map<std::string, std::string> Warned(const Diagnostics& diagnostics) {
  std::map<std::string, std::string> warned;
  for (const Diagnostic& it : diagnostics) {
    if (it.Severity == "warning" && it.Summary.starts_with(kWarned)) {
      warned.emplace(it.Summary.substr(kWarned.size()), it.Detail);
    }
  }
  return warned;
}

std::vector<std::string> Errors(const Diagnostics& diagnostics) {
  std::vector<std::string> errors;
  for (const Diagnostic& it : diagnostics) {
    if (it.Severity == "error") errors.push_back(it.Summary);
  }
  return errors;
}

class ARefusedUpdate : public ProductTest, public testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    GetParam().prepare(platform);
    Apply(GetParam().config);
    sandbox.ClearRequests();
  }

  // Expects a warning of each refusal, each with a detail that names the way out, and gives the details by reason.
  std::map<std::string, std::string> ExpectWarned(const Outcome& outcome) {
    const Row& row = GetParam();
    std::map<std::string, std::string> warned = Warned(outcome.Diagnostics);
    EXPECT_THAT(warned, SizeIs(row.refusals.size())) << outcome;
    for (const Refusal& refusal : row.refusals) {
      EXPECT_THAT(warned[refusal.reason], testing::HasSubstr(row.way_out_named)) << refusal.reason << "\n" << outcome;
    }
    return warned;
  }

  std::string ImportID() const {
    return ReplaceAll(GetParam().import_id, "{id}", State(GetParam().address)["id"].get<std::string>());
  }

  EveryProduct platform{sandbox};
};

TEST_P(ARefusedUpdate, IsWarnedOfByThePlanAndRefusedByTheApplyBeforeAnyRequest) {
  const Row& row = GetParam();
  const json before = State(row.address);
  const Outcome plan = PlanOutcome(row.changed);
  EXPECT_EQ(plan.Planned, (Actions{{row.address, "update"}}));
  EXPECT_THAT(Errors(plan.Diagnostics), IsEmpty());
  const std::map<std::string, std::string> warned = ExpectWarned(plan);
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  terraform.Configure(row.changed);
  const Outcome apply = terraform.Apply();
  EXPECT_FALSE(apply.Succeeded());
  std::vector<std::string> words;
  for (const Refusal& refusal : row.refusals) words.push_back(refusal.words);
  EXPECT_THAT(Errors(apply.Diagnostics), UnorderedElementsAreArray(words)) << apply;
  for (const Diagnostic& it : apply.Diagnostics) {
    const auto refusal = std::ranges::find(row.refusals, it.Summary, &Refusal::words);
    if (it.Severity == "error" && refusal != row.refusals.end()) {
      EXPECT_EQ(it.Detail, warned.at(refusal->reason)) << "The apply's way out is the plan's.";
    }
  }
  EXPECT_THAT(sandbox.Writes(), IsEmpty()) << "no write was sent";
  EXPECT_EQ(State(row.address), before);

  Destroy();
  EXPECT_EQ(State(row.address), nullptr);
}

// A destroy, a replacement and an import: each is planned with the change configured.
TEST_P(ARefusedUpdate, StopsNoPlanThatTheUpdateHasNoPartIn) {
  const Row& row = GetParam();
  terraform.Configure(row.changed);
  const Outcome destroy = terraform.Plan({"-destroy"});
  EXPECT_TRUE(destroy.Succeeded()) << destroy;
  EXPECT_THAT(destroy.Planned, testing::Contains(testing::Pair(row.address, "delete")));

  // As a tainted object's. Terraform plans the update that it then makes a replacement of, so the warning may show.
  const Outcome replace = terraform.Plan({"-replace=" + row.address});
  EXPECT_TRUE(replace.Succeeded()) << replace;
  EXPECT_EQ(replace.Planned, (Actions{{row.address, "replace"}}));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  if (!row.import_id.empty()) {
    const std::string id = ImportID();
    terraform.Forget(row.address);
    const Outcome planned = terraform.PlanImport(row.address, id);  // With an import block.
    EXPECT_TRUE(planned.Succeeded()) << planned;
    ExpectWarned(planned);
    const Outcome imported = terraform.Import(row.address, id);
    EXPECT_TRUE(imported.Succeeded()) << imported;
    const Outcome plan = PlanOutcome(row.changed);
    EXPECT_EQ(plan.Planned, (Actions{{row.address, "update"}}));
    ExpectWarned(plan);
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
    ExpectEmptyPlan(row.imported.empty() ? row.config : row.imported);  // Set back, there is nothing to refuse.
  }

  const Outcome targeted = terraform.Apply({"-destroy", "-target=" + row.address});
  EXPECT_TRUE(targeted.Succeeded()) << targeted;
  EXPECT_EQ(State(row.address), nullptr);
}

// Each way out that the detail gives, from the object as it was made.
TEST_P(ARefusedUpdate, TheWayOutTakesTheChange) {
  const Row& row = GetParam();
  if (!row.replaced.is_null()) {
    terraform.Configure(row.changed);
    const Outcome replaced = terraform.Apply({"-replace=" + row.address});
    ASSERT_TRUE(replaced.Succeeded()) << replaced;
    EXPECT_THAT(State(row.address), HasMembers(row.replaced));
    ExpectEmptyPlan(row.changed);
  }
  if (row.way_out.empty()) return;
  if (!row.replaced.is_null()) {
    Destroy();
    Apply(row.config);
  }
  const Outcome taken = Apply(row.way_out);
  EXPECT_THAT(Warned(taken.Diagnostics), IsEmpty()) << taken;
}

INSTANTIATE_TEST_SUITE_P(EveryType, ARefusedUpdate, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.type; });

}  // namespace
}  // namespace orbisk::test
