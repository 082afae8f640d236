// The builder with the catalogue that ships. ruleformats/ tests it with one that has every kind of option.
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

// The default rule takes the JSON of the other two as its children, so Terraform has to read those
// first. The blocks also cover the conversions: a value that becomes a single object, certificates
// that stay a list, and names such as can_be_ca whose capitals must come back.
constexpr char kBuilders[] = R"(
  data "orbisk_property_rules_builder" "match" {
    rules_v2024_01_09 {
      name     = "match"
      comments = "a < b"
      criterion {
        match_cp_code {
          value { id = 7 }
        }
      }
      behavior {
        allow_https_downgrade {}
      }
    }
  }
  data "orbisk_property_rules_builder" "fail" {
    rules_v2024_01_09 {
      name = "fail"
      behavior {
        fail_action {
          cp_code { id = 8 }
        }
      }
    }
  }
  data "orbisk_property_rules_builder" "default" {
    rules_v2024_01_09 {
      name      = "default"
      is_secure = true
      behavior {
        origin {
          custom_certificates {
            can_be_ca = false
            subject_rdns { cn = "origin.example.com" }
          }
        }
      }
      behavior {
        cp_code {
          value {
            id = 7
            cp_code_limits { limit = 100 }
          }
        }
      }
      children = [data.orbisk_property_rules_builder.match.json, data.orbisk_property_rules_builder.fail.json]
    }
  })";

// Format and rules come from the same builder, so the property is sent with the format its rules
// were built for.
constexpr char kProperty[] = R"(
  resource "orbisk_property" "it" {
    name        = "www"
    contract_id = "1-ABC"
    group_id    = "10"
    product_id  = "Sitecast"
    rule_format = data.orbisk_property_rules_builder.default.rule_format
    rules       = data.orbisk_property_rules_builder.default.json
  })";

constexpr char kTree[] = R"({
  "_ruleFormat_": "rules_v2024_01_09",
  "rules": {
    "behaviors": [
      {
        "name": "origin",
        "options": {
          "customCertificates": [
            {
              "canBeCA": false,
              "subjectRDNs": {
                "CN": "origin.example.com"
              }
            }
          ]
        }
      },
      {
        "name": "cpCode",
        "options": {
          "value": {
            "cpCodeLimits": {
              "limit": 100
            },
            "id": 7
          }
        }
      }
    ],
    "children": [
      {
        "behaviors": [
          {
            "name": "allowHTTPSDowngrade",
            "options": {}
          }
        ],
        "comments": "a \u003c b",
        "criteria": [
          {
            "name": "matchCpCode",
            "options": {
              "value": {
                "id": 7
              }
            }
          }
        ],
        "name": "match",
        "options": {}
      },
      {
        "behaviors": [
          {
            "name": "failAction",
            "options": {
              "cpCode": {
                "id": 8
              }
            }
          }
        ],
        "name": "fail",
        "options": {}
      }
    ],
    "name": "default",
    "options": {
      "is_secure": true
    }
  }
})";

using PropertyRulesBuilder = PropertyTest;

TEST_F(PropertyRulesBuilder, ChildrenFeedADefaultRuleWhichFeedsAProperty) {
  Apply(std::string(kBuilders) + kProperty);
  const json built = State("data.orbisk_property_rules_builder.default");
  // Compared as text, so a change in order, indentation or escaping fails here even where the JSON
  // means the same. The id below depends on the same bytes and changes with them.
  EXPECT_EQ(built["json"], kTree);
  EXPECT_EQ(built["id"], "db6a7586764389b75a1498a58759f142");  // The plain MD5 of that text.

  const Request sent = sandbox.Requests("PUT /propctl/v1/properties/{id}/versions/{version}/rules").at(0);
  // The block name rules_v2024_01_09 turns into v2024-01-09 in the media type, which is how the
  // server learns the format.
  EXPECT_EQ(sent.Header("content-type"), "application/vnd.orbisk.propctlrules.v2024-01-09+json");
  // The body is parsed first, so its layout does not matter. It holds only the rules: the
  // _ruleFormat_ member of the built text is not sent.
  EXPECT_EQ(json::parse(sent.Body), (json{{"rules", json::parse(kTree)["rules"]}}));
}

// The two patterns of a certificate stand in every format. Neither refuses a variable.
TEST_F(PropertyRulesBuilder, ChecksACertificatesFingerprintAndTextInEveryFormat) {
  std::string config;
  for (const char* format :
       {"rules_v2023_01_05", "rules_v2023_05_30", "rules_v2023_09_20", "rules_v2023_10_30", "rules_v2024_01_09"}) {
    // fmt halves the braces, so four around user.FINGERPRINT leave the two of a variable
    // reference. The \n is still a backslash and an n at this point; Terraform turns it into a
    // line break. Two of the five certificates are wrong: the fingerprint in capitals and the text
    // without its end line.
    config += fmt::format(R"(
      data "orbisk_property_rules_builder" "{0}" {{
        {0} {{
          name = "default"
          behavior {{
            origin {{
              custom_certificates {{ sha1_fingerprint = "{1}" }}
              custom_certificates {{ sha1_fingerprint = "{2}" }}
              custom_certificates {{ sha1_fingerprint = "{{{{user.FINGERPRINT}}}}" }}
              custom_certificates {{ pem_encoded_cert = "-----BEGIN CERTIFICATE-----\nA\n-----END CERTIFICATE-----\n" }}
              custom_certificates {{ pem_encoded_cert = "-----BEGIN CERTIFICATE-----\nA" }}
            }}
          }}
        }}
      }})",
                          format, std::string(40, 'a'), std::string(40, 'A'));
  }
  std::vector<std::string> found;
  for (const Diagnostic& diagnostic : PlanFails(config)) found.push_back(diagnostic.Summary);
  // The first message passes through fmt and needs its braces doubled, the second does not. The
  // message quotes the pattern, so the backslash of \s appears twice in it.
  const std::vector<std::string> each = {
      fmt::format(R"(value sha1_fingerprint: "{}" does not match the pattern "^[a-f0-9]{{40}}$|{{{{.+}}}}")",
                  std::string(40, 'A')),
      R"(value pem_encoded_cert: "-----BEGIN CERTIFICATE-----\nA" does not match the pattern )"
      R"("^-----BEGIN CERTIFICATE-----(.|\\s)*-----END CERTIFICATE-----\\s*$|{{.+}}")"};
  std::vector<std::string> expected;
  // Two faults in each of five formats make ten messages, and a missing or surplus one fails the
  // comparison.
  for (int format = 0; format < 5; ++format) expected.insert(expected.end(), each.begin(), each.end());
  // The data sources do not depend on each other, so Terraform may report them in any order.
  EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace orbisk::test
