// A value that the client's checks refuse, as Terraform tells it: the plan's warning and the apply's error point at
// the attribute's own line, and name it as the configuration writes it; the apply writes nothing.
#include "base/text.h"
#include "tests/products/examples.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The liveness members and the country are pieces of Terraform's language, the description a text.
std::string Jovarin(std::string_view liveness, std::string_view second_country = R"("US")",
                    std::string_view description = "the balancer") {
  return fmt::format(R"(
    resource "orbisk_flexrules_jovarin" "it" {{
      origin_id          = "lb_one"
      origin_description = "{}"
      balancing_type     = "WEIGHTED"
      data_centers {{
        latitude  = 50.1
        longitude = 8.6
        continent = "EU"
        country   = "DE"
        origin_id = "dc_a"
        percent   = 50
      }}
      data_centers {{
        latitude  = 40.7
        longitude = -74
        continent = "NA"
        country   = {}
        origin_id = "dc_b"
        percent   = 50
      }}
      liveness_settings {{
        protocol = "HTTPS"
        path     = "/health"
        {}
      }}
    }})",
                     description, second_country, liveness);
}

constexpr std::string_view kS3 = R"(s3_connector {
        access_key        = "AKIA-ONE"
        secret_access_key = "s3cr3t-one"
        bucket            = "logs"
        display_name      = "to S3"
        path              = "edge/logs"
        region            = "us-east-1"
      })";

std::string Stream(std::string_view group, std::string_view delivery, std::string_view destination = kS3) {
  return fmt::format(R"(
    resource "orbisk_logpipe" "it" {{
      active         = true
      contract_id    = "ctr_C-1"
      group_id       = "{}"
      properties     = ["prp_7"]
      stream_name    = "edge"
      dataset_fields = [1000, 1002]
      delivery_configuration {{
        {}
      }}
      {}
    }})",
                     group, delivery, destination);
}

std::string Location(std::string_view comments, int traffic_type_id, std::string_view capacity) {
  return fmt::format(R"(
      location {{
        comments        = "{}"
        traffic_type_id = {}
        capacity {{
          value = {}
          unit  = "GB"
        }}
      }})",
                     comments, traffic_type_id, capacity);
}

std::string TierCacheOf(std::string_view locations) {
  return fmt::format(R"(
    resource "orbisk_tiercache_configuration" "it" {{
      config_name  = "edge"
      comments     = "first"
      contract_id  = "ctr_C-1"
      property_ids = ["prp_11"]{}
    }})",
                     locations);
}

std::string TierCache(std::string_view capacity) { return TierCacheOf(Location("east", 1, capacity)); }

// Two locations, the second of the given capacity.
std::string TwoLocations(std::string_view capacity) {
  return TierCacheOf(Location("east", 1, "100") + Location("west", 2, capacity));
}

constexpr std::string_view kEvery30 = "frequency {\n interval_in_secs = 30\n }";

struct Row {
  std::string config;
  std::string line;     // The attribute's source text, on the line that both point at.
  std::string warning;  // After "The apply will refuse this value: ".
  std::string refusal;  // Of the apply's error, its summary as the client words it; empty where the plan refuses.
  std::string named;    // Of its detail, which names the attribute.

  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.warning; }
};

const Row kRows[] = {
    {.config = Jovarin("port = 70000"),
     .line = "port = 70000",
     .warning = "liveness_settings.port: must be no greater than 65535",
     .refusal = "Port: must be no greater than 65535",
     .named = "liveness_settings.port: must be no greater than 65535"},
    // A map's key as the configuration writes it.
    {.config = Jovarin("port = 443\n additional_headers = {\n Host = \"" + std::string(300, 'h') + "\"\n }"),
     .line = "Host = ",
     .warning = R"(liveness_settings.additional_headers["Host"]: the length must be between 1 and 256)",
     .refusal = "the length must be between 1 and 256",
     .named = R"(liveness_settings.additional_headers["Host"]: the length must be between 1 and 256)"},
    // A set's element by the member that tells it apart, not by the plan's order. Terraform cannot point into a set
    // of several blocks.
    {.config = Jovarin("port = 443", R"("")"),
     .line = R"(resource "orbisk_flexrules_jovarin" "it" {)",
     .warning = R"(data_centers[continent = "NA"].country: cannot be blank)",
     .refusal = "Country: cannot be blank",
     .named = R"(data_centers[continent = "NA"].country: cannot be blank)"},
    // Not by the very value refused, which would tell it apart too.
    {.config = ReplaceAll(ReplaceAll(Jovarin("port = 443", R"("DE")"), R"(continent = "NA")", R"(continent = "EU")"),
                          "latitude  = 40.7", "latitude  = 200"),
     .line = R"(resource "orbisk_flexrules_jovarin" "it" {)",
     .warning = "data_centers[longitude = -74].latitude: must be no greater than 180",
     .refusal = "Latitude: must be no greater than 180",
     .named = "data_centers[longitude = -74].latitude: must be no greater than 180"},
    // The origin's description, which the type tells apart from its own.
    {.config = Jovarin("port = 443", R"("US")", std::string(256, 'd')),
     .line = "origin_description = ",
     .warning = "origin_description: the length must be no more than 255",
     .refusal = "the length must be no more than 255",
     .named = "origin_description: the length must be no more than 255"},
    // A bound in the bound's words, where the value is blank.
    {.config = Stream("grp_0", "format = \"JSON\"\n" + std::string(kEvery30)),
     .line = R"(group_id       = "grp_0")",
     .warning = "group_id: must be no less than 1",
     .refusal = "StreamConfiguration.GroupID: cannot be blank.",
     .named = "group_id: must be no less than 1"},
    // The values taken.
    {.config = Stream("grp_12", "format = \"JSON\"\n frequency {\n interval_in_secs = 45\n }"),
     .line = "interval_in_secs = 45",
     .warning = "delivery_configuration.frequency.interval_in_secs: must be a valid value: `30` or `60`",
     .refusal = "IntervalInSeconds: must be a valid value",
     .named = "delivery_configuration.frequency.interval_in_secs: must be a valid value: `30` or `60`"},
    // A pair is refused at the member that the pair refuses, and once.
    {.config = Stream("grp_12", "format = \"JSON\"\n field_delimiter = \"SPACE\"\n" + std::string(kEvery30)),
     .line = R"(field_delimiter = "SPACE")",
     .warning = "delivery_configuration.field_delimiter: must be blank",
     .refusal = "Format: must be a valid value",
     .named = "delivery_configuration.field_delimiter: must be blank"},
    // A member of the destination, under its block.
    {.config = Stream("grp_12", "format = \"JSON\"\n" + std::string(kEvery30), R"(splunk_connector {
        display_name          = "to Splunk"
        endpoint              = "https://logs.example.com"
        event_collector_token = "t"
        custom_header_name    = "X Trace"
        custom_header_value   = "on"
      })"),
     .line = R"(custom_header_name    = "X Trace")",
     .warning = "splunk_connector.custom_header_name: must be in a valid format",
     .refusal = "(CustomHeaderName: must be in a valid format.)",
     .named = "splunk_connector.custom_header_name: must be in a valid format"},
    // A framework type's.
    {.config = TierCache("0"),
     .line = "value = 0",
     .warning = "location.capacity.value: must be no less than 1",
     .refusal = "Create Failed",
     .named = "location.capacity.value: must be no less than 1"},
    // A framework type's element of a set, as the other style names one.
    {.config = TwoLocations("0"),
     .line = R"(resource "orbisk_tiercache_configuration" "it" {)",
     .warning = R"(location[comments = "west"].capacity.value: must be no less than 1)",
     .refusal = "Create Failed",
     .named = R"(location[comments = "west"].capacity.value: must be no less than 1)"},
    // Another framework type's, whose request is made by the client's steps.
    {.config = R"(
       resource "orbisk_property_bootstrap" "it" {
         name        = "www"
         contract_id = "1-ABC"
         group_id    = ""
         product_id  = "Sitecast"
       })",
     .line = R"(group_id    = "")",
     .warning = "group_id: cannot be blank",
     .refusal = "GroupID: cannot be blank",
     .named = "group_id: cannot be blank"},
    // A member of the compliance record that an activation's request holds, for a property and for an include.
    {.config = R"(
       resource "orbisk_property_activation" "it" {
         property_id = "prp_12345"
         version     = 3
         network     = "PRODUCTION"
         contact     = ["ops@example.com"]
         compliance_record {
           noncompliance_reason_none {
             customer_email   = ""
             peer_reviewed_by = "reviewer@example.com"
             unit_tested      = true
           }
         }
       })",
     .line = R"(customer_email   = "")",
     .warning = "compliance_record.noncompliance_reason_none.customer_email: cannot be blank",
     .refusal = "Activation.ComplianceRecord: (CustomerEmail: cannot be blank.)",
     .named = "compliance_record.noncompliance_reason_none.customer_email: cannot be blank"},
    {.config = R"(
       resource "orbisk_property_include_activation" "it" {
         contract_id   = "ctr_1-ABC"
         group_id      = "grp_12345"
         include_id    = "inc_200"
         version       = 2
         network       = "PRODUCTION"
         notify_emails = ["ops@example.com"]
         compliance_record {
           noncompliance_reason_none {
             customer_email   = "owner@example.com"
             peer_reviewed_by = ""
             unit_tested      = true
           }
         }
       })",
     .line = R"(peer_reviewed_by = "")",
     .warning = "compliance_record.noncompliance_reason_none.peer_reviewed_by: cannot be blank",
     .refusal = "PeerReviewedBy: cannot be blank",
     .named = "compliance_record.noncompliance_reason_none.peer_reviewed_by: cannot be blank"},
};

// Those of the diagnostics that are errors: an apply repeats its plan's warnings.
Diagnostics Errors(const Diagnostics& all) {
  Diagnostics errors;
  std::ranges::copy_if(all, std::back_inserter(errors), [](const Diagnostic& d) { return d.Severity == "error"; });
  return errors;
}

class ARefusedValue : public ProductTest, public testing::WithParamInterface<Row> {
 protected:
  EveryProduct platform{sandbox};
};

TEST_P(ARefusedValue, IsToldAtItsLineInTheConfigurationsWords) {
  const Row& row = GetParam();
  const Outcome planned = PlanOutcome(row.config);
  ASSERT_THAT(planned.Diagnostics, SizeIs(1)) << planned;
  const Diagnostic& warning = planned.Diagnostics[0];
  EXPECT_EQ(warning.Severity, "warning");
  EXPECT_EQ(warning.Summary, "The apply will refuse this value: " + row.warning);
  EXPECT_THAT(warning.Code, HasSubstr(row.line));

  const Diagnostics refused = Errors(ApplyFails(row.config));
  ASSERT_THAT(refused, SizeIs(1));
  EXPECT_THAT(refused[0].Summary, HasSubstr(row.refusal));
  EXPECT_THAT(refused[0].Detail, AllOf(HasSubstr(row.named), Not(HasSubstr("refuse this value"))));
  EXPECT_THAT(refused[0].Code, HasSubstr(row.line));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Products, ARefusedValue, testing::ValuesIn(kRows));

// A blank value that a row refuses (a 0, an empty text or list where the apply needs one): the type's example with one
// of its lines made blank.
struct Blank {
  std::string_view type;
  std::string_view written;  // The example's line,
  std::string_view blank;    // and what takes its place.
  std::string_view attribute;
  std::string_view wrong;  // What the warning and the refusal say of the value, after the attribute.
  // The type's apply reads before it builds its request: no write, rather than no request.
  bool reads_first = false;
  // The example is applied first, and its update refuses the blank value as its create does.
  bool update = false;
  // What the warning says after the attribute, where the client's own check warns of the value: "it <wrong>" else.
  std::string_view warned = {};

  friend void PrintTo(const Blank& row, std::ostream* out) { *out << row.type << " " << row.attribute; }
};

constexpr std::string_view kEmptyText = "is an empty text here, and the apply takes only a value that is not empty";
constexpr std::string_view kEmptyTextAtCreate =
    "is an empty text here, and the create takes only a value that is not empty";
constexpr std::string_view kEmptyList = "is empty here, and the apply takes only a value that is not empty";

const Blank kBlanks[] = {
    {"orbisk_iam_role", R"(name          = "web operator")", R"(name = "")", "name", kEmptyText},
    {"orbisk_iam_role", R"(description   = "Edits the web team's properties")", R"(description = "")", "description",
     kEmptyText},
    {"orbisk_iam_role", R"(name          = "web operator")", R"(name = "")", "name", kEmptyText, false, true},
    {"orbisk_loadsteer_datacenter", R"(nickname  = "east")", R"(nickname = "")", "nickname", kEmptyTextAtCreate},
    {"orbisk_loadsteer_domain", R"(name                    = "store.example")", R"(name = "")", "name",
     kEmptyTextAtCreate},
    {"orbisk_loadsteer_property", R"(name                   = "www")", R"(name = "")", "name", kEmptyTextAtCreate},
    {"orbisk_loadsteer_property", R"(type                   = "weighted")", R"(type = "")", "type", kEmptyTextAtCreate},
    {"orbisk_loadsteer_resource", R"(name             = "load")", R"(name = "")", "name", kEmptyTextAtCreate},
    // The client's own check warns of the empty set first.
    {"orbisk_property_activation", R"(contact     = ["ops@example.com"])", "contact = []", "contact", kEmptyList, false,
     false, "cannot be blank"},
    {"orbisk_keystash", R"(namespace_name       = "profiles")", R"(namespace_name = "")", "namespace_name", kEmptyText,
     false, false, "cannot be blank"},
    {"orbisk_flexrules_jovarin", R"(origin_id          = "checkout_lb")", R"(origin_id = "")", "origin_id", kEmptyText,
     false, false, "cannot be blank"},
    {"orbisk_flexrules_jovarin", R"(origin_id          = "checkout_lb")", R"(origin_id = "")", "origin_id", kEmptyText,
     false, true, "cannot be blank"},
    {"orbisk_keystash", R"(namespace_name       = "profiles")", R"(namespace_name = "")", "namespace_name", kEmptyText,
     false, true, "cannot be blank"},
};

// The example with the row's line made blank.
std::string Blanked(std::string example, const Blank& row) {
  const size_t at = example.find(row.written);
  if (at == std::string::npos) return "";
  return example.replace(at, row.written.size(), row.blank);
}

// Every product, holding what the examples name.
class OfTheExamples : public ProductTest {
 protected:
  OfTheExamples() { platform.AddWhatTheExamplesName(); }

  EveryProduct platform{sandbox};
};

class ABlankValue : public OfTheExamples, public testing::WithParamInterface<Blank> {};

TEST_P(ABlankValue, IsWarnedOfAndRefusedAtItsLine) {
  const Blank& row = GetParam();
  const std::string example = Example(row.type, terraform);
  const std::string blanked = Blanked(example, row);
  ASSERT_FALSE(blanked.empty()) << row.written;
  if (row.update) Apply(example);

  const Outcome planned = PlanOutcome(blanked);
  ASSERT_TRUE(planned.Succeeded()) << planned;
  const std::string warned =
      fmt::format("The apply will refuse this value: {}: {}", row.attribute,
                  row.warned.empty() ? fmt::format("it {}", row.wrong) : std::string(row.warned));
  EXPECT_EQ(std::ranges::count_if(planned.Diagnostics,
                                  [](const Diagnostic& d) { return d.Summary.starts_with("The apply will refuse"); }),
            1)
      << planned;
  EXPECT_THAT(planned.Diagnostics, HasWarningAt(testing::Eq(warned), std::string(row.blank)));

  sandbox.ClearRequests();
  const Diagnostics refused = Errors(ApplyFails(blanked));
  ASSERT_THAT(refused, SizeIs(1));
  EXPECT_THAT(refused,
              HasErrorAt(HasSubstr(fmt::format("value not found: {}", row.attribute)), std::string(row.blank)));
  EXPECT_EQ(refused[0].Detail, fmt::format("`{}` {}. It stopped there, changing nothing.", row.attribute, row.wrong));
  // An update's apply reads the object first, as every apply does.
  EXPECT_THAT(row.reads_first || row.update ? sandbox.Writes() : sandbox.Requests(), IsEmpty());
}

// Known only at apply, the value is not warned of, and the apply refuses it all the same.
// A change that a suppressor hides is not sent, so its blank value is not warned of: the activation's addresses travel
// only with the next activation.
class ASuppressedChange : public OfTheExamples {};

TEST_F(ASuppressedChange, ToABlankValueIsNotWarnedOf) {
  const std::string example = Example("orbisk_property_activation", terraform);
  Apply(example);
  const Blank row = {.written = R"(contact     = ["ops@example.com"])", .blank = "contact = []"};
  const Outcome planned = PlanOutcome(Blanked(example, row));
  ASSERT_TRUE(planned.Succeeded()) << planned;
  EXPECT_THAT(planned.Diagnostics, IsEmpty()) << planned;
  EXPECT_THAT(planned.Planned, IsEmpty());
}

// A blank value known only at apply, which the plan cannot warn of and a row's validator cannot see: the apply refuses
// it all the same, at its line.
struct Late {
  std::string_view type;
  std::string_view written;  // The example's line, whose value the apply learns from another object.
  std::string_view attribute;
  std::string_view input;  // That object's value.
  std::string_view wrong;
  // Where the row's validator, which Terraform runs again once the value is known, refuses it first: its summary.
  std::string_view validated = {};

  friend void PrintTo(const Late& row, std::ostream* out) { *out << row.type << " " << row.attribute; }
};

const Late kLate[] = {
    {"orbisk_iam_role", R"(name          = "web operator")", "name", R"("")", kEmptyText},
    {"orbisk_cp_code", R"(name        = "www.example.com")", "name", R"("")", kEmptyText,
     "provided value cannot be blank"},
    {"orbisk_property_include", R"(rule_format = "v2024-01-09")", "rule_format", R"("")", kEmptyText,
     "provided value cannot be blank"},
    {"orbisk_iam_blocked_user_properties", "blocked_properties = [1001, 1002]", "blocked_properties", "[]", kEmptyList,
     "Not enough items"},
};

class AValueKnownOnlyAtApply : public OfTheExamples, public testing::WithParamInterface<Late> {};

TEST_P(AValueKnownOnlyAtApply, IsRefusedAtItsLineWithoutAWarning) {
  const Late& row = GetParam();
  const std::string line = fmt::format("{} = terraform_data.blank.output", row.attribute);
  std::string config = Example(row.type, terraform);
  const size_t at = config.find(row.written);
  ASSERT_NE(at, std::string::npos) << row.written;
  config.replace(at, row.written.size(), line);
  config += fmt::format("\nresource \"terraform_data\" \"blank\" {{\n  input = {}\n}}\n", row.input);

  const Outcome planned = PlanOutcome(config);
  ASSERT_TRUE(planned.Succeeded()) << planned;
  EXPECT_THAT(planned.Diagnostics, IsEmpty()) << planned;
  const Diagnostics refused = Errors(ApplyFails(config));
  if (!row.validated.empty()) {
    EXPECT_THAT(refused, HasErrorAt(testing::Eq(std::string(row.validated)), line));
  } else {
    EXPECT_THAT(refused, HasErrorAt(HasSubstr(fmt::format("value not found: {}", row.attribute)), line));
    EXPECT_THAT(refused, Contains(Field(&Diagnostic::Detail, fmt::format("`{}` {}. It stopped there, changing nothing.",
                                                                         row.attribute, row.wrong))));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Examples, AValueKnownOnlyAtApply, testing::ValuesIn(kLate),
                         [](const testing::TestParamInfo<Late>& row) {
                           return fmt::format("{}_{}", row.param.type.substr(std::string_view("orbisk_").size()),
                                              row.param.attribute);
                         });

INSTANTIATE_TEST_SUITE_P(Examples, ABlankValue, testing::ValuesIn(kBlanks),
                         [](const testing::TestParamInfo<Blank>& row) {
                           return fmt::format("{}_{}{}", row.param.type.substr(std::string_view("orbisk_").size()),
                                              row.param.attribute, row.param.update ? "_update" : "");
                         });

// A data source's input left blank, where its read needs one: the plan, which reads it, stops at the input's line.
struct BlankInput {
  std::string_view type;
  std::string_view written;
  std::string_view blank;
  std::string_view attribute;
  std::string_view wrong;
  // Where the row's own check refuses the value first, at plan: its summary, and no detail of the getter's.
  std::string_view validated = {};
  size_t reads_first = 0;  // What the page says that the read reads before it checks the value.

  friend void PrintTo(const BlankInput& row, std::ostream* out) { *out << row.type << " " << row.attribute; }
};

constexpr std::string_view kZeroRead = "is 0 here, and the read takes only a value that is not zero";
constexpr std::string_view kEmptyRead = "is an empty text here, and the read takes only a value that is not empty";

const BlankInput kInputs[] = {
    {"orbisk_appsec_bypass_network_lists", R"(security_policy_id = "ab12_67890")", R"(security_policy_id = "")",
     "security_policy_id", kEmptyRead},
    {"orbisk_appsec_custom_deny", "config_id = 43253", "config_id = 0", "config_id", kZeroRead},
    {"orbisk_appsec_export_configuration", "version   = 3", "version = 0", "version", kZeroRead},
    {"orbisk_appsec_malware_policies", "config_id = 43253", "config_id = 0", "config_id", kZeroRead},
    {"orbisk_appsec_selected_hostnames", "config_id = 43253", "config_id = 0", "config_id", kZeroRead},
    {"orbisk_appsec_siem_settings", "config_id = 43253", "config_id = 0", "config_id", kZeroRead},
    {"orbisk_appsec_tuning_recommendations", R"(security_policy_id = "ab12_67890")", R"(security_policy_id = "")",
     "security_policy_id", kEmptyRead},
    // Its page says that it reads the configuration's latest version first.
    {"orbisk_appsec_vantel_selected_hostnames",
     R"(security_policy_id = "ab12_67890")",
     R"(security_policy_id = "")",
     "security_policy_id",
     kEmptyRead,
     {},
     1},
    {"orbisk_flexrules_jovarin", R"(origin_id = "shop_lb")", R"(origin_id = "")", "origin_id", kEmptyRead},
    {"orbisk_flexrules_policy", "policy_id = 123456", "policy_id = 0", "policy_id", kZeroRead},
    {"orbisk_keystash_group_items", R"(group_name     = "greetings")", R"(group_name = "")", "group_name", kEmptyRead},
    {"orbisk_keystash_groups", R"(namespace_name = "settings")", R"(namespace_name = "")", "namespace_name",
     kEmptyRead},
    {"orbisk_property_hostnames", R"(property_id = "prp_12345")", R"(property_id = "")", "property_id", kEmptyRead,
     "provided value cannot be blank"},
    {"orbisk_property_include_parents", R"(include_id  = "inc_200")", R"(include_id = "")", "include_id", kEmptyRead},
    {"orbisk_property_include_rules", R"(contract_id = "ctr_1-ABC")", R"(contract_id = "")", "contract_id", kEmptyRead},
    {"orbisk_property_rules", R"(property_id = "prp_12345")", R"(property_id = "")", "property_id", kEmptyRead,
     "provided value cannot be blank"},
    {"orbisk_scriptlet", "scriptlet_id = 42", "scriptlet_id = 0", "scriptlet_id", kZeroRead},
    {"orbisk_scriptlets_resource_tier", R"(resource_tier_name = "Dynamic Compute")", R"(resource_tier_name = "")",
     "resource_tier_name", kEmptyRead},
};

class ABlankInput : public OfTheExamples, public testing::WithParamInterface<BlankInput> {};

TEST_P(ABlankInput, StopsThePlanAtItsLine) {
  const BlankInput& row = GetParam();
  std::string config = Example(row.type, terraform, Of::kDataSource);
  const size_t at = config.find(row.written);
  ASSERT_NE(at, std::string::npos) << row.written;
  config.replace(at, row.written.size(), row.blank);

  const Diagnostics refused = PlanFails(config);
  ASSERT_THAT(Errors(refused), SizeIs(1)) << testing::PrintToString(refused);
  if (!row.validated.empty()) {
    EXPECT_THAT(refused, HasErrorAt(testing::Eq(std::string(row.validated)), std::string(row.blank)));
  } else {
    EXPECT_THAT(refused,
                HasErrorAt(HasSubstr(fmt::format("value not found: {}", row.attribute)), std::string(row.blank)));
    EXPECT_THAT(refused, Contains(Field(&Diagnostic::Detail,
                                        fmt::format("`{}` {}. It stopped there.", row.attribute, row.wrong))));
  }
  EXPECT_THAT(sandbox.Requests(), SizeIs(row.reads_first));
}

INSTANTIATE_TEST_SUITE_P(Examples, ABlankInput, testing::ValuesIn(kInputs),
                         [](const testing::TestParamInfo<BlankInput>& row) {
                           return std::string(row.param.type.substr(std::string_view("orbisk_").size()));
                         });

}  // namespace
}  // namespace orbisk::test
