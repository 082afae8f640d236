// The output templates, rendered directly: the table layout, the catalogue and the functions that templates call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/export_configuration_settings.h"
#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/siem.h"
#include "apiclient/appsec/waf_mode.h"
#include "providers/appsec/common/table.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

TEST(AppsecTemplates, LayOutATableAsShown) {
  const appsec::GetPenaltyBoxResponse box{.Action = "deny", .PenaltyBoxProtection = true};
  // A rendered template starts with a line break, which RenderTable alone does not add. Each
  // column is as wide as its longest cell, here the headers with 20 and 6 characters. With a blank
  // on each side and the bar between them that makes 22 + 1 + 8 = 31, the width of the title row,
  // which spans both columns.
  EXPECT_EQ(RenderTemplates("penaltyBoxDS", box),
            "\n"
            "+-------------------------------+\n"
            "| penaltyBoxDS                  |\n"
            "+----------------------+--------+\n"
            "| PENALTYBOXPROTECTION | ACTION |\n"
            "+----------------------+--------+\n"
            "| true                 | deny   |\n"
            "+----------------------+--------+\n");
}

// RenderTable takes the title, the headers joined by bars, the key, and the rows as one text. In
// the last case the tab becomes four blanks, which makes the cell "x    y" 6 wide and so leaves 6
// of the title's 8 letters on its first line.
TEST(AppsecTemplates, WidenTheHeaderByTheKeyAndSplitCellsAtEveryComma) {
  // "IPGeoDS" is two characters longer than "Block", so the column is 7 wide; the longer title is cut to fit, each
  // piece trimmed.
  EXPECT_EQ(RenderTable("IP/Geo Firewall", "Block", "IPGeoDS", "x"),
            "+---------+\n"
            "| IP/Geo  |\n"
            "| Firewal |\n"
            "| l       |\n"
            "+---------+\n"
            "| BLOCK   |\n"
            "+---------+\n"
            "| x       |\n"
            "+---------+\n");
  // An empty text still gives one row, blank and as wide as the key made the column.
  EXPECT_THAT(RenderTable("t", "Block", "IPGeoDS", ""), HasSubstr("| BLOCK   |\n+---------+\n|         |\n"));
  // The key "matchTargetDS" is shorter than the titles joined, so nothing widens.
  EXPECT_THAT(RenderTable("websiteMatchTarget", "ID|PolicyID|Type", "matchTargetDS", "1|p|Website"),
              HasSubstr("| ID | POLICYID | TYPE    |\n"));
  // A comma makes a row, a bar a column with an empty header, and trailing blanks are dropped but counted.
  EXPECT_EQ(RenderTable("T", "A", "k", "a,b|c  "),
            "+---------+\n"
            "| T       |\n"
            "+---+-----+\n"
            "| A |     |\n"
            "+---+-----+\n"
            "| a |     |\n"
            "| b | c   |\n"
            "+---+-----+\n");
  // A title wider than the table is cut at its width, and a cell with a line break takes two lines.
  EXPECT_EQ(RenderTable("abcdefgh", "A", "", "x\ty\nz"),
            "+--------+\n"
            "| abcdef |\n"
            "| gh     |\n"
            "+--------+\n"
            "| A      |\n"
            "+--------+\n"
            "| x    y |\n"
            "| z      |\n"
            "+--------+\n");
}

// Pins the size of the catalogue, so adding or removing a template means changing the counts here:
// the total, and the second one too if it is a table.
TEST(AppsecTemplates, AreTheWholeCatalogue) {
  const auto& all = Templates();
  EXPECT_EQ(all.size(), 91);
  int tables = 0;
  for (const auto& [key, entry] : all) {
    // The comparison counts as 1 or 0.
    tables += entry.TemplateType == "TABULAR";
    if (entry.TemplateType == "TERRAFORM") {
      EXPECT_TRUE(key.ends_with(".tf")) << key;
      // A template for Terraform is named exactly as its key. A table need not be: "configuration"
      // has the name "Configurations".
      EXPECT_EQ(entry.TemplateName, key);
    }
  }
  EXPECT_EQ(tables, 63);
  EXPECT_EQ(all.at("configuration").TemplateName, "Configurations");
  EXPECT_EQ(all.at("EvalGroup.tf").TableTitle, "EvaluationGroup");
  EXPECT_EQ(GetTemplate("nope").error().Text(), "template nope not found");
  // An unknown key, or a record the template does not serve, renders nothing.
  EXPECT_EQ(RenderTemplates("nope", appsec::GetPenaltyBoxResponse{}), "");
  // The key is known here, but its template expects another type of record.
  EXPECT_EQ(RenderTemplates("wafModesDS", appsec::GetPenaltyBoxResponse{}), "");
}

TEST(AppsecTemplates, FillTheirCellsFromTheRecord) {
  // The first host has the configuration ID 0, which shows as "-", while its missing name shows as
  // a blank cell.
  appsec::GetSelectableHostnamesResponse selectable{
      .AvailableSet = {{.Hostname = "a.example.com", .ConfigIDInProduction = 0},
                       {.Hostname = "b.example.com", .ConfigIDInProduction = 77, .ConfigNameInProduction = "c77"}}};
  EXPECT_THAT(RenderTemplates("selectableHostsDS", selectable),
              HasSubstr("| a.example.com | -                    |                        |\n"
                        "| b.example.com | 77                   | c77                    |\n"));

  appsec::GetSlowPostProtectionSettingsResponse slow;
  slow.Action = "alert";
  slow.DurationThreshold = appsec::SlowPostProtectionSettingDurationThreshold{.Timeout = 5};
  // Only the action and the duration threshold are set. A value that is missing here prints as the
  // word null and the table is still drawn, unlike the logging table below.
  EXPECT_THAT(RenderTemplates("slowPostDS", slow), HasSubstr("| alert  | null  "));

  // Without a section it passes through unguarded, the whole table is empty.
  appsec::GetAdvancedSettingsLoggingResponse logging{.Cookies = appsec::AdvancedSettingsCookies{.Type = "all"}};
  // Cookies alone are not enough: both header sections are missing as well.
  EXPECT_EQ(RenderTemplates("advancedSettingsLoggingDS", logging), "");
  logging.CustomHeaders = appsec::AdvancedSettingsCustomHeaders{.Type = "only", .Values = {"a", "b"}};
  logging.StandardHeaders = appsec::AdvancedSettingsCustomHeaders{.Type = "none"};
  // With all three sections set the table appears. The values of a list are parted by blanks, as
  // in "[a b]"; a comma would have split the cell into two rows. A section without values shows
  // "[]".
  EXPECT_THAT(RenderTemplates("advancedSettingsLoggingDS", logging),
              HasSubstr("| false          | all []  | only [a b]     | none []          |"));

  // A hostname that no configuration covers keeps its row, with empty configuration cells.
  appsec::GetApiHostnameCoverageResponse coverage{
      .HostnameCoverage = std::vector<appsec::HostnameCoverage>{
          {.Configuration = appsec::ConfigurationHostnameCoverage{.ID = 111, .Name = "one", .Version = 3},
           .Status = "covered",
           .HasMatchTarget = true,
           .Hostname = "a.example.com"},
          {.Status = "not_covered", .Hostname = "b.example.com"}}};
  const std::string table = RenderTemplates("apiHostnameCoverageDS", coverage);
  EXPECT_THAT(table,
              HasSubstr("| 111       | one         | 3       | covered     | true             | a.example.com |"));
  EXPECT_THAT(table,
              HasSubstr("|           |             |         | not_covered | false            | b.example.com |"));

  // An empty list is one empty row.
  EXPECT_THAT(RenderTemplates("siempoliciesDS", appsec::GetSiemSettingsResponse{}),
              HasSubstr("+-------------------+\n|                   |\n+-------------------+\n"));

  appsec::GetRuleUpgradeResponse upgrade;
  // One flag for each of three columns, already joined by bars as RenderTable expects its rows.
  EXPECT_EQ(*MarshalRuleUpgradeDetails(upgrade), "False|False|False");
  // A single new rule is enough to turn the first flag to True; the second stays False.
  upgrade.ZRSToEvalUpdates = appsec::RulesetUpdateData{.NewRules = appsec::RuleData{{.Title = "t"}}};
  EXPECT_THAT(RenderTemplates("RuleUpgradeDetails", upgrade), HasSubstr("| True             | False "));
}

TEST(AppsecTemplates, CallFunctionsThatKeepTheirContracts) {
  EXPECT_EQ(Dash(0), "-");
  // Only zero becomes a dash; a negative number is printed as it is.
  EXPECT_EQ(Dash(-3), "-3");
  EXPECT_EQ(*Substring(0, 100, std::string(150, 'x')), std::string(100, 'x'));
  struct Case {
    int64_t start, end;
    std::string_view text;
    // A pointer and not a string, so that a failing call can be told from one that returns an
    // empty text.
    const char* want;  // nullptr: the call fails.
  };
  // A negative start takes the text from its beginning up to `end`, which must then lie within it:
  // -1, 3 gives "abc", but -1, 9 and -1, -1 fail. With any other start, an `end` that is negative
  // or past the text means its end, so 2, -1 gives "cdef" and 0, 100 keeps all thirty bytes. A
  // start past the text, as 7 of 6, or past `end`, as 4 and 2, fails.
  for (const Case& c :
       std::initializer_list<Case>{{0, 100, "thirty bytes of title text abc", "thirty bytes of title text abc"},
                                   {-1, 3, "abcdef", "abc"},
                                   {-1, 9, "abcdef", nullptr},
                                   {-1, -1, "abcdef", nullptr},
                                   {2, -1, "abcdef", "cdef"},
                                   {7, 9, "abcdef", nullptr},
                                   {4, 2, "abcdef", nullptr},
                                   {1, 3, "abcdef", "bc"}}) {
    const Result<std::string> got = Substring(c.start, c.end, c.text);
    if (c.want == nullptr) {
      EXPECT_FALSE(got.ok()) << c.start << " " << c.end;
    } else {
      EXPECT_EQ(*got, c.want) << c.start << " " << c.end;
    }
  }
  // The pieces are numbered from zero under keys that begin with an underscore, and the separator
  // is dropped. A text without the separator is one piece, "_0".
  EXPECT_THAT(SplitPrefix("_", "pol1_60013"), ElementsAre(Pair("_0", "pol1"), Pair("_1", "60013")));
  EXPECT_THAT(SplitPrefix("_", "plain"), ElementsAre(Pair("_0", "plain")));
  EXPECT_EQ(Replace("|", " ", "a|b|c"), "a b c");

  appsec::ExportCustomDeny deny{.Description = "<b>", .Name = "n", .ID = "deny_custom_1"};
  // The raw string holds the backslash and the letters after it as they stand, so this expects the
  // escaped form of the angle brackets. The next call leaves them plain. Both drop the ID and keep
  // the unset parameters as null.
  EXPECT_EQ(*MarshalWithoutID(deny), R"({"description":"\u003cb\u003e","name":"n","parameters":null})");
  EXPECT_EQ(*JsonWithoutID(deny), R"({"description":"<b>","name":"n","parameters":null})");
  // Here the protection flag, which is false, is left out altogether and not written as false.
  EXPECT_EQ(Marshal(appsec::GetPenaltyBoxResponse{.Action = "a&b"}), R"({"action":"a\u0026b"})");
}

}  // namespace
}  // namespace orbisk::appsec_provider
