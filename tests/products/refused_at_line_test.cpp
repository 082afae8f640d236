// A value that the client's checks refuse, as Terraform tells it: the plan's warning and the apply's error point at
// the attribute's own line, and name it as the configuration writes it; the apply writes nothing.
#include "base/text.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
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

std::string TierCache(std::string_view capacity) {
  return fmt::format(R"(
    resource "orbisk_tiercache_configuration" "it" {{
      config_name  = "edge"
      comments     = "first"
      contract_id  = "ctr_C-1"
      property_ids = ["prp_11"]
      location {{
        comments        = "east"
        traffic_type_id = 1
        capacity {{
          value = {}
          unit  = "GB"
        }}
      }}
    }})",
                     capacity);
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

}  // namespace
}  // namespace orbisk::test
