// The match-rule data sources: typed blocks in, the JSON that a policy takes out, with an ID from the rule names.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/flexrules.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// One row of either table below. In kWritten, `json` and `id` are the expected results. In
// kRefused, `json` holds the expected error summary instead, and `id` is not looked at.
struct Kind {
  std::string_view kind;
  std::string_view rules;  // The blocks in the data source.
  std::string_view json;   // What it writes, byte for byte.
  // A rule without a name still adds its colon. Jovarin's second rule has none, so its row hashes
  // "id:r1:", and odrelle's single unnamed rule gives "id:".
  std::string_view id;     // The SHA-1 of "id" and ":name" for each rule.
  // Of a refusal: the first value that it names as the configuration writes it, and the line that it points at.
  std::string_view named = {};
  // Looked at only when `named` is set as well, because the test moves on to the next row before
  // it gets here. A row that gives a line without `named` would have that line ignored.
  std::string_view line = {};
};

// The kind becomes part of the data source type, so rows of different kinds can share a name
// within one configuration. Two rows of the same kind would need different names.
std::string Config(const Kind& kind, std::string_view name) {
  return fmt::format("data \"orbisk_flexrules_{}_match_rule\" \"{}\" {{\n{}\n}}\n", kind.kind, name, kind.rules);
}

// Has to be given the same kind and name as Config, since it spells the address of the block that
// Config writes: for zuvessa and "it", data.orbisk_flexrules_zuvessa_match_rule.it.
std::string Address(const Kind& kind, std::string_view name) {
  return fmt::format("data.orbisk_flexrules_{}_match_rule.{}", kind.kind, name);
}

// Every kind: its own members in its own order, the omissions, "{}", escaped texts, and range values as numbers. An
// object value without options has no "options"; with an empty options block it has "options": {}.
const Kind kWritten[] = {
    {"zuvessa", R"(
      match_rules {
        name = "a&b"
        matches {
          match_type = "path"
          object_match_value {
            type  = "range"
            value = ["10", "-5"]
          }
        }
        forward_settings { origin_id = "o1" }
      })",
     R"([
  {
    "name": "a\u0026b",
    "type": "zvMatchRule",
    "matches": [
      {
        "matchType": "path",
        "caseSensitive": false,
        "negate": false,
        "objectMatchValue": {
          "type": "range",
          "value": [
            10,
            -5
          ]
        }
      }
    ],
    "forwardSettings": {
      "originId": "o1"
    }
  }
])",
     "a3bb3bcc7bb0f0a7ed75b57f5d0431b0963ac6c2"},  // id:a&b
    {"jovarin", R"(
      match_rules {
        name = "r1"
        matches {
          match_value = "x"
          check_ips   = "XFF_HEADERS"
        }
        forward_settings { origin_id = "o" }
      }
      match_rules {
        id = 7
        matches {
          object_match_value {
            type = "object"
            name = "n"
          }
        }
        forward_settings { origin_id = "p" }
      })",
     R"([
  {
    "name": "r1",
    "type": "jvnMatchRule",
    "matches": [
      {
        "matchValue": "x",
        "caseSensitive": false,
        "negate": false,
        "checkIPs": "XFF_HEADERS"
      }
    ],
    "matchesAlways": false,
    "forwardSettings": {
      "originId": "o"
    }
  },
  {
    "type": "jvnMatchRule",
    "id": 7,
    "matches": [
      {
        "caseSensitive": false,
        "negate": false,
        "objectMatchValue": {
          "name": "n",
          "type": "object",
          "nameCaseSensitive": false,
          "nameHasWildcard": false
        }
      }
    ],
    "matchesAlways": false,
    "forwardSettings": {
      "originId": "p"
    }
  }
])",
     "f777c2dccdf72c437d502f148d7ec3f0462825b3"},  // id:r1:
    {"quillmere", R"(
      match_rules {
        name             = "to shop"
        status_code      = 302
        redirect_url     = "/x?a=1&b=2"
        use_relative_url = "copy_scheme_hostname"
        matches {
          match_type     = "header"
          match_operator = "equals"
          case_sensitive = true
          object_match_value {
            type = "object"
            name = "h"
            options {}
          }
        }
      }
      match_rules {
        name             = "away"
        status_code      = 307
        redirect_url     = "https://b"
        use_relative_url = "none"
      })",
     R"([
  {
    "name": "to shop",
    "type": "qmMatchRule",
    "matches": [
      {
        "matchType": "header",
        "matchOperator": "equals",
        "caseSensitive": true,
        "negate": false,
        "objectMatchValue": {
          "name": "h",
          "type": "object",
          "nameCaseSensitive": false,
          "nameHasWildcard": false,
          "options": {}
        }
      }
    ],
    "useRelativeUrl": "copy_scheme_hostname",
    "statusCode": 302,
    "redirectURL": "/x?a=1\u0026b=2",
    "useIncomingQueryString": false,
    "useIncomingSchemeAndHost": true
  },
  {
    "name": "away",
    "type": "qmMatchRule",
    "useRelativeUrl": "none",
    "statusCode": 307,
    "redirectURL": "https://b",
    "useIncomingQueryString": false,
    "useIncomingSchemeAndHost": false
  }
])",
     "fe87f118efd45d3ad9468928a2bf06acd0d6c7d1"},  // id:to shop:away
    {"odrelle", R"(
      match_rules {
        start     = 10
        end       = 20
        match_url = "/o"
        matches {
          match_type  = "regex"
          match_value = "^/a"
          negate      = true
        }
        forward_settings {}
      })",
     R"([
  {
    "type": "odMatchRule",
    "start": 10,
    "end": 20,
    "matches": [
      {
        "matchType": "regex",
        "matchValue": "^/a",
        "caseSensitive": false,
        "negate": true
      }
    ],
    "matchURL": "/o",
    "forwardSettings": {}
  }
])",
     "a078622f8db42bfd32578d9f982b420aca195a41"},  // id:
    {"wendrick", R"(
      match_rules {
        name           = "half"
        disabled       = true
        matches_always = true
        forward_settings {
          origin_id = "dc1"
          percent   = 40
        }
      })",
     R"([
  {
    "name": "half",
    "type": "hgMatchRule",
    "forwardSettings": {
      "originId": "dc1",
      "percent": 40
    },
    "disabled": true,
    "matchesAlways": true
  }
])",
     "1054d3fa15d521d2fe3b284b22a2ba9f02d74c09"},  // id:half
    {"ynfold", R"(
      match_rules {
        name           = "rest"
        matches_always = true
        allow_deny     = "denybranded"
      })",
     R"([
  {
    "name": "rest",
    "type": "ksMatchRule",
    "matchesAlways": true,
    "allowDeny": "denybranded"
  }
])",
     "8733fd808a210642e3252345cfadb8312991f8cc"},  // id:rest
    {"bexmoor", R"(
      match_rules {
        name                 = "wait"
        match_url            = "/q"
        pass_through_percent = 99.5
        matches {
          object_match_value {
            type  = "simple"
            value = ["<a>"]
          }
        }
      })",
     R"([
  {
    "name": "wait",
    "type": "bxMatchRule",
    "matches": [
      {
        "caseSensitive": false,
        "negate": false,
        "objectMatchValue": {
          "type": "simple",
          "value": [
            "\u003ca\u003e"
          ]
        }
      }
    ],
    "matchURL": "/q",
    "passThroughPercent": 99.5
  }
])",
     "cdfea898e49557e6541d86373cc6e61b63f08cb5"},  // id:wait
    {"tarnwick", R"(
      match_rules {
        name                 = "room"
        pass_through_percent = -1
      }
      match_rules {
        name                 = "all"
        pass_through_percent = 0
      })",
     R"([
  {
    "name": "room",
    "type": "twMatchRule",
    "passThroughPercent": -1
  },
  {
    "name": "all",
    "type": "twMatchRule",
    "passThroughPercent": 0
  }
])",
     "745b61722408f02b58749de495c0fbdeacacbda0"},  // id:room:all
};

// Rules that the plan lets through and the checks of the read refuse, each kind with its own finding.
const Kind kRefused[] = {
    {"zuvessa", R"(
      match_rules {
        matches {
          match_type  = "path"
          match_value = ""
        }
        forward_settings {}
      })",
     "MatchRules[0]: {\n\tMatches[0]: {\n\t\tMatchValue: cannot be blank when ObjectMatchValue is blank\n\t\t"
     "ObjectMatchValue: cannot be blank when MatchValue is blank\n\t}\n}",
     "", "match_rules[0].matches[0].match_value: cannot be blank where `object_match_value` is not set",
     R"(match_value = "")"},
    {"jovarin", R"(
      match_rules {
        forward_settings { origin_id = "" }
      })",
     "MatchRules[0]: {\n\tForwardSettings.OriginID: cannot be blank\n}"},
    {"quillmere", R"(
      match_rules {
        status_code  = 301
        redirect_url = ""
      })",
     "MatchRules[0]: {\n\tRedirectURL: cannot be blank\n}", "", "match_rules[0].redirect_url: cannot be blank",
     R"(redirect_url = "")"},
    {"odrelle", R"(
      match_rules {
        matches { match_value = "x" }
        forward_settings {}
      })",
     "MatchRules[0]: {\n\tMatches[0]: {\n\t\tMatchType: cannot be blank\n\t}\n}", "",
     "match_rules[0].matches[0].match_type: cannot be blank"},
    {"wendrick", R"(
      match_rules {
        forward_settings {
          origin_id = ""
          percent   = 1
        }
      })",
     "MatchRules[0]: {\n\tForwardSettings.OriginID: cannot be blank\n}", "",
     "match_rules[0].forward_settings.origin_id: cannot be blank", R"(origin_id = "")"},
    {"ynfold", R"(
      match_rules {
        allow_deny     = "allow"
        matches_always = true
        matches {
          match_type  = "path"
          match_value = "/"
        }
      })",
     "MatchRules[0]: {\n\tMatches/MatchesAlways: only one of [ \"Matches\", \"MatchesAlways\" ] can be "
     "specified\n}",
     "", "match_rules[0].matches_always: only one of", "matches_always = true"},
    {"bexmoor", R"(
      match_rules {
        pass_through_percent = 100
        matches {
          object_match_value { type = "object" }
        }
      })",
     "MatchRules[0]: {\n\tMatches[0]: {\n\t\tName: cannot be blank\n\t}\n}"},
    {"tarnwick", R"(
      match_rules { pass_through_percent = 1 }
      match_rules {
        pass_through_percent = 1
        matches {}
      })",
     "MatchRules[1]: {\n\tMatches[0]: {\n\t\tMatchValue: cannot be blank when ObjectMatchValue is blank\n\t\t"
     "ObjectMatchValue: cannot be blank when MatchValue is blank\n\t}\n}",
     "", "match_rules[1].matches[0].match_value: cannot be blank where `object_match_value` is not set"},
};

// The tests here set up no policies. They feed rules to the data sources and look at the state, at
// the errors and, in the first test, at the requests sent.
class FlexrulesMatchRuleData : public ProductTest {
 protected:
  Flexrules flexrules{sandbox};
};

TEST_F(FlexrulesMatchRuleData, EachKindWritesItsRulesAsJSON) {
  std::string config;
  // All kinds go into a single configuration and a single apply. That works because each row of
  // kWritten has a kind of its own, which keeps the addresses apart.
  for (const Kind& kind : kWritten) config += Config(kind, "it");
  Apply(config);
  for (const Kind& kind : kWritten) {
    SCOPED_TRACE(kind.kind);
    const json state = State(Address(kind, "it"));
    EXPECT_EQ(state["json"], kind.json);
    EXPECT_EQ(state["id"], kind.id);
    // The type is written into the JSON, such as "zvMatchRule", but the attribute of that name
    // inside the match_rules blocks stays null in the state.
    for (const json& rule : state["match_rules"]) EXPECT_EQ(rule["type"], nullptr);
  }
  // The JSON is made from the configuration alone, so even eight data sources leave the service
  // unasked.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// In the client's words, each naming, where a row carries it, the first value refused as the configuration writes it,
// at its line.
TEST_F(FlexrulesMatchRuleData, EachKindChecksItsRulesWhenRead) {
  std::string config;
  for (const Kind& kind : kRefused) config += Config(kind, "it");
  // One apply has to report every row. A refusal in one data source must not hide those of the
  // others.
  const Diagnostics errors = ApplyFails(config);
  // Exactly one error for each row. A second finding in the same rule has to be part of the same
  // summary, as in zuvessa's row, where MatchValue and ObjectMatchValue are both told in one text.
  EXPECT_THAT(errors, SizeIs(std::size(kRefused)));
  for (const Kind& kind : kRefused) {
    SCOPED_TRACE(kind.kind);
    // In this table the field carries the summary of the error, with the nested findings indented
    // by tabs.
    const std::string summary(kind.json);
    // The rows of jovarin and bexmoor give no `named`. For them only the summary and the second
    // argument are compared, and no line is looked for.
    if (kind.named.empty()) {
      EXPECT_THAT(errors, HasError(summary, ""));
      continue;
    }
    // Only the start is compared, because a row may cut the text short: ynfold's ends at "only one
    // of". The second condition asks that the detail also says that it was the read that checked.
    EXPECT_THAT(errors, HasError(summary, testing::AllOf(testing::StartsWith(std::string(kind.named)),
                                                         testing::HasSubstr("The read checks"))));
    // Odrelle and tarnwick name a value but give no line. Their match_type and match_value are not
    // written in the configuration at all, so there is no line of their own to point at.
    if (!kind.line.empty()) {
      EXPECT_THAT(errors, HasErrorAt(testing::Eq(summary), std::string(kind.line)));
    }
  }
}

// As the page says: only an object value has a name, so only its name is refused empty.
TEST_F(FlexrulesMatchRuleData, AnObjectMatchValuesNameIsCheckedOnlyForAnObject) {
  // The two configurations differ in the type alone. The name and the value are the same in both,
  // so a different outcome can only come from the type.
  const auto odrelle = [](std::string_view type) {
    return fmt::format(R"(
      data "orbisk_flexrules_odrelle_match_rule" "it" {{
        match_rules {{
          matches {{
            match_type = "header"
            object_match_value {{
              type  = "{}"
              name  = ""
              value = ["a"]
            }}
          }}
          forward_settings {{}}
        }}
      }})",
                       type);
  };
  // This apply has to succeed first. It shows that the name as written is accepted for a simple
  // value, and so that the refusal below is about objects.
  Apply(odrelle("simple"));
  EXPECT_THAT(ApplyFails(odrelle("object")),
              HasError("MatchRules[0]: {\n\tMatches[0]: {\n\t\tName: cannot be blank\n\t}\n}", ""));
}

TEST_F(FlexrulesMatchRuleData, ValuesOutsideAKindsListsAreRefusedByThePlan) {
  // Each value is one that another kind takes or that lies just past a limit. "range" is fine for
  // zuvessa and "regex" for odrelle, as kWritten shows. "ALLOW" differs from the accepted "allow"
  // only by case. The percentages 0 and 100.5 lie just below 1 and just above 100. The rules are
  // otherwise filled in, so that each error has one cause.
  const Diagnostics errors = PlanFails(R"(
    data "orbisk_flexrules_quillmere_match_rule" "range" {
      match_rules {
        status_code  = 301
        redirect_url = "/"
        matches {
          object_match_value { type = "range" }
        }
      }
    }
    data "orbisk_flexrules_wendrick_match_rule" "regex" {
      match_rules {
        matches {
          match_type  = "regex"
          match_value = "x"
        }
        forward_settings {
          origin_id = "o"
          percent   = 0
        }
      }
    }
    data "orbisk_flexrules_ynfold_match_rule" "case" {
      match_rules { allow_deny = "ALLOW" }
    }
    data "orbisk_flexrules_bexmoor_match_rule" "percent" {
      match_rules { pass_through_percent = 100.5 }
    })");
  // Four data sources give five errors: wendrick's block is wrong twice, in its match type and in
  // its percent, and both have to be told.
  EXPECT_THAT(errors, SizeIs(5));
  // The two percent texts also pin the limits, which differ by attribute. A forward percent starts
  // at 1, while pass_through_percent goes down to -1, the value that tarnwick's first rule in
  // kWritten uses.
  for (const char* text : {"got range", "got regex", "percent to be in the range (1 - 100), got 0", "got ALLOW",
                           "pass_through_percent to be in the range (-1 - 100), got 100.5"}) {
    EXPECT_THAT(errors, HasError(text));
  }
}

TEST_F(FlexrulesMatchRuleData, TheReadRefusesNoRulesAndARangeThatIsNoInteger) {
  // The plan can't catch these. A range is written as strings, and the read turns them into the
  // numbers of the JSON. In the second block "1" parses and "1.5" does not, so one bad value is
  // enough to refuse the whole rule. The third value is one more than the largest signed 64-bit
  // integer, 9223372036854775807.
  const Diagnostics errors = ApplyFails(R"(
    data "orbisk_flexrules_tarnwick_match_rule" "none" {}
    data "orbisk_flexrules_zuvessa_match_rule" "range" {
      match_rules {
        matches {
          object_match_value {
            type  = "range"
            value = ["1", "1.5"]
          }
        }
        forward_settings {}
      }
    }
    data "orbisk_flexrules_jovarin_match_rule" "beyond" {
      match_rules {
        matches {
          object_match_value {
            type  = "range"
            value = ["9223372036854775808"]
          }
        }
        forward_settings { origin_id = "o" }
      }
    })");
  // One error for each block. With three different kinds the addresses can't clash, and each
  // failure stands beside the others in one run.
  EXPECT_THAT(errors, SizeIs(3));
  EXPECT_THAT(errors, HasError("value not found: match_rules", ""));
  // The message names the bad value, 1.5, and not the good one before it.
  EXPECT_THAT(errors,
              HasError("'match_rules' - cannot parse 1.5 value as an integer: parsing \"1.5\": invalid syntax", ""));
  // Digits alone are valid syntax, so the reason differs from the one for 1.5: the number is well
  // formed but too large.
  EXPECT_THAT(errors, HasError("'match_rules' - cannot parse 9223372036854775808 value as an integer: parsing "
                               "\"9223372036854775808\": value out of range",
                               ""));
}

}  // namespace
}  // namespace orbisk::test
