/*
 * Checks the way from JSON data to printed text. A template is first filled in from the data, and
 * then, depending on its type, the result is either given out as it is or cut at separators into
 * the rows and cells of a drawn table. The expected tables are written out in full, so a change of
 * width, padding or border shows up at once.
 */
#include "core/text_output.h"

#include <gmock/gmock.h>

#include "core/text_template.h"

namespace orbisk {
namespace {

Json Parsed(std::string_view text) { return *Json::Parse(text); }

TEST(TextTemplate, RendersRangesConditionsFieldsAndFunctions) {
  // The values cover the edge cases: an empty list counts as false, the number 0 prints as 0 but
  // becomes a dash through the dash function, and marshal keeps the keys in the order given here.
  const Json data = Parsed(R"({"Lists": [{"Name": "a", "Tags": ["x", "y"], "N": 0}, {"Name": "b", "Tags": [], "N": 7}],
                               "Text": "p_q_r", "Empty": []})");
  // In substring the end is exclusive and a negative bound means the edge of the text: of "p_q_r",
  // 2 to 4 gives "q_", -1 to 3 gives "p_q" and 1 to -1 gives "_q_r".
  const struct {
    std::string_view text;
    std::string_view output;
  } cases[] = {
      {"{{range $index, $element := .Lists}}{{if $index}},{{end}}{{.Name}}|{{$element.Tags}}{{end}}", "a|[x y],b|[]"},
      {"{{range .Lists}}{{.N}}{{else}}none{{end}}", "07"},
      {"{{range .Empty}}x{{else}}none{{end}}", "none"},
      {"{{if .Empty}}full{{else}}empty{{end}}", "empty"},
      {"{{.Missing}}", "<no value>"},
      {"{{range .Lists}}{{join .Tags \",\"}};{{end}}", "x,y;;"},
      {"{{range .Lists}}{{dash .N}} {{end}}", "- 7 "},
      {"{{quote .Text}}", "\"p_q_r\""},
      {"{{marshal .Lists}}", R"([{"Name":"a","Tags":["x","y"],"N":0},{"Name":"b","Tags":[],"N":7}])"},
      {"{{substring 2 4 .Text}} {{substring -1 3 .Text}} {{substring 1 -1 .Text}}", "q_ p_q _q_r"},
      {"{{splitprefix \"_\" .Text}} {{splitprefix \",\" .Text}}", "map[_0:p _1:q _2:r] map[_0:p_q_r]"},
      {"{{replace \"_\" \"-\" .Text}}", "p-q-r"},
      {"{{range $i, $e := .Lists}}{{join $e.Tags \"+\"}};{{end}}", "x+y;;"},
  };
  for (const auto& [text, output] : cases) {
    const Result<std::string> rendered = ExecuteTemplate(text, data);
    // Ends the test here on failure, because the next line reads the result's value.
    ASSERT_TRUE(rendered.ok()) << text << ": " << rendered.error().Text();
    EXPECT_EQ(*rendered, output) << text;
  }
}

TEST(TextTemplate, RefusesWhatItCannotRead) {
  // In turn: a range left open, an end without a start, an action that is not closed, an unknown
  // function, and dash applied to a text instead of a number.
  for (const std::string_view text : {"{{range .Lists}}x", "{{end}}", "{{.A", "{{nosuch .A}}", "{{dash .Text}}"}) {
    EXPECT_FALSE(ExecuteTemplate(text, Parsed(R"({"Text": "t"})")).ok()) << text;
  }
}

TEST(TextOutput, DrawsATableTitledByTheKey) {
  const OutputTemplates templates = {
      {"k", {.TemplateType = "TABULAR", .TableTitle = "Name|Id", .TemplateString = "{{range .L}}{{.}};{{end}}"}},
      {"plain", {.TemplateType = "TEXT", .TemplateString = "{{.T}}"}},
      {"empty", {.TemplateType = "TABULAR"}},
  };
  const Json data = Parsed(R"({"L": ["long name:1", "b"], "T": "as it is"})");
  // The template yields "long name:1;b;". Cut at the semicolons, that makes three rows, the last
  // one empty because of the trailing separator, and missing cells are filled with blanks.
  EXPECT_EQ(*RenderTemplates(templates, "k", data, {";", ":"}),
            "\n"
            "+----------------+\n"
            "| k              |\n"
            "+-----------+----+\n"
            "| NAME      | ID |\n"
            "+-----------+----+\n"
            "| long name | 1  |\n"
            "| b         |    |\n"
            "|           |    |\n"
            "+-----------+----+");
  EXPECT_EQ(*RenderTemplates(templates, "plain", data, {";", ":", true}), "\nas it is");
  // An entry without a template string gives the same error as a key that is absent.
  EXPECT_EQ(RenderTemplates(templates, "empty", data, {}).error().Text(), "error: template 'empty' not found");
  EXPECT_EQ(GetTemplate(templates, "none").error().Text(), "error: template 'none' not found");
}

TEST(TextOutput, WrapsATitleWiderThanTheTable) {
  // The column is five wide, so the title is cut after every five characters, even within a word.
  // The accented letter takes two bytes in UTF-8 but is padded as one character.
  EXPECT_EQ(DrawTable("a title too wide", {"Abcde"}, {{"é"}}),
            "+-------+\n"
            "| a tit |\n"
            "| le to |\n"
            "| o wid |\n"
            "| e     |\n"
            "+-------+\n"
            "| ABCDE |\n"
            "+-------+\n"
            "| é     |\n"
            "+-------+");
}

}  // namespace
}  // namespace orbisk
