/*
 * Checks how a rules template becomes JSON: variables replace their references, snippets replace
 * their includes, and the result is indented or refused with the place of the mistake. Tests put
 * snippets in a temporary folder and render a text as the main template, getting the output or the
 * error back as one string. Input that would expand without end has to run into a limit on passes,
 * size, depth or time. The last tests cover the sources of variables: typed blocks, and a
 * definitions file with a values file laid over it.
 */
#include "providers/property/template/render.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "providers/property/common/errors.h"
#include "tests/support/captured_log.h"
#include "tests/support/files.h"
#include "tests/support/outcome.h"

namespace orbisk::test {
namespace {

using namespace property_provider;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;
using testing::StartsWith;

class RulesTemplate : public testing::Test {
 protected:
  // Returns the full path, which tests pass on to the loaders or look for in error messages.
  std::string Write(std::string_view name, std::string_view text) const {
    WriteText(folder / name, text);
    return folder / name;
  }

  // The output or the error.
  std::string Render(std::string text, const TemplateVariables& variables = {}) const {
    const Result<std::string> json = RenderRules(ctx, *TemplateFromText(std::move(text), folder / "rules/"), variables);
    return json.ok() ? *json : json.error().Text();
  }

  // Folds each run of white space into one space, so that the expected texts need not spell out
  // the indentation.
  std::string OneLine(std::string text, const TemplateVariables& variables = {}) const {
    return Join(SplitWords(Render(std::move(text), variables)), " ");
  }

  // TemplateFromText gives an error for a missing folder, and Render counts on its success, so
  // even tests without snippets need this folder.
  void SetUp() override { std::filesystem::create_directory(folder / "rules"); }

  TemporaryFolder folder;
  Context ctx;
};

TEST_F(RulesTemplate, AWholeStringTakesTheValuesTypeAndAPartItsText) {
  // Values are JSON text, so a string carries its own quotes. A value may refer to other
  // variables, as block does, or hold the name of one, as pointer does.
  const TemplateVariables variables{{"text", R"("abc")"},
                                    {"number", "5"},
                                    {"block", R"({"of": "${env.text}"})"},
                                    {"pointer", R"("text")"},
                                    {"empty", R"("")"}};
  // Order matters where an empty text is involved. In "${env.empty}${env.number}" the empty text
  // leaves "${env.number}", now a whole string, which gives a bare 5. The other way round, 5 has
  // already entered as text and stays in quotes. Names that are not well formed, and the ${user.…}
  // and {{builtin.…}} forms, pass through unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {R"("${env.text}")", R"("abc")"},
      {R"("${env.number}")", "5"},
      {R"("${env.text}-${env.number}-${env.text}")", R"("abc-5-abc")"},
      {R"(["n${env.number}", "${env.number}"])", R"([ "n5", 5 ])"},
      {R"("${env.block}")", R"({ "of": "abc" })"},
      {R"("${env.${env.pointer}}")", R"("abc")"},
      {R"("${env.empty}${env.number}")", "5"},
      {R"(["n${env.number}", "${env.empty}${env.number}", "${env.number}${env.empty}"])", R"([ "n5", 5, "5" ])"},
      {R"("${env.} ${env.a$b} $${env.number}}")", R"("${env.} ${env.a$b} $5}")"},
      {R"("${user.text} {{builtin.HOST}}")", R"("${user.text} {{builtin.HOST}}")"},
      {"@+# .text #+@", R"("abc")"},
  };
  for (const auto& [text, output] : cases) EXPECT_EQ(OneLine(text, variables), output) << text;
}

TEST_F(RulesTemplate, OutputIsIndentedAndKeepsItsSpelling) {
  // Only white space between tokens changes: 1.50 keeps its zero, z stays before a, and the
  // escaped slash stays escaped.
  EXPECT_EQ(Render(" {\"z\":[1.50,{ },[]],\"a\":\"<&>\u2028\\/\"}"),
            "{\n  \"z\": [\n    1.50,\n    {},\n    []\n  ],\n  \"a\": \"<&>\u2028\\/\"\n}\n");
  // Space after the value is kept, and no newline is added to those already there.
  EXPECT_EQ(Render("1 \n\n"), "1 \n\n");
}

TEST_F(RulesTemplate, SnippetsAreNamedFromTheFolderAndSeeTheVariables) {
  // The name is built from a variable first. It is then looked up from the rules folder, not from
  // the folder of the including file: a/b.json gets rules/prod.json.
  Write("rules/a/b.json", R"({"inner": "#include:${env.stage}.json"})");
  Write("rules/prod.json", R"("${env.stage}")");
  // Nothing includes this snippet, so its unknown variable and missing include must do no harm.
  Write("rules/unused.json", R"("${env.unknown}" "#include:missing.json")");
  Write("rules/main", "7");
  EXPECT_EQ(OneLine(R"(["#include:a/b.json", "#include:main", "#include:main"])", {{"stage", R"("prod")"}}),
            R"([ { "inner": "prod" }, 7, 7 ])");
}

TEST_F(RulesTemplate, OnlyFilledFilesOfTheFolderCanBeIncluded) {
  Write("rules/empty.json", "");
  const std::string outside = Write("outside.json", "1");
  std::filesystem::create_symlink(outside, folder / "rules/link.json");
  // In turn: an absolute path, a climb out of the folder, a link that leads outside, an empty
  // file, and the name that messages give to the main text, which is no snippet.
  for (const std::string& name : {outside, {"../outside.json"}, {"link.json"}, {"empty.json"}, {"main"}}) {
    EXPECT_EQ(Render("[\n\"#include:" + name + "\"]"),
              "template: main:2: there is no snippet \"" + name + "\", or it is empty or outside the folder");
  }
}

TEST_F(RulesTemplate, MistakesAreNamedWithTheirPlace) {
  // The reference is on the third line of the snippet, so the error must give the snippet's path
  // and line, not those of the include.
  const std::string snippet = Write("rules/a.json", "[\n\n\"x${env.typo}\"]");
  EXPECT_EQ(Render(R"("#include:a.json")"), "template: " + snippet + ":3: there is no variable \"typo\"");
  EXPECT_THAT(Render("\n@+#range .list#+@"), StartsWith("template: main:2: unsupported action \"range .list\""));
  EXPECT_EQ(Render("@+#.name"), "template: main:1: unclosed action");
}

TEST_F(RulesTemplate, InvalidOutputIsAnErrorAndIsNotLogged) {
  std::string error;
  // The quote inside the value ends the string early and breaks the array. The log may tell of the
  // failure but must not repeat the text, as variables can hold secrets.
  const std::string log = CapturedLog("debug", [&] { error = Render(R"(["${env.a}"])", {{"a", R"("hunter2"x")"}}); });
  EXPECT_THAT(error, StartsWith("invalid JSON result: "));
  EXPECT_THAT(log, AllOf(HasSubstr("resulted in invalid JSON"), Not(HasSubstr("hunter2"))));
}

TEST_F(RulesTemplate, ACycleFailsEvenUnusedAndSharedVariablesAreNone) {
  // The main text uses neither variable, yet x leads to y and back to x. The unknown name inside x
  // does not hide the cycle.
  EXPECT_EQ(Render("1", {{"x", "${env.unknown}${env.y}"}, {"y", "${env.x}"}}), "hit cyclic dependency ending at \"x\"");

  TemplateVariables ladder;  // Has 2^60 paths.
  for (int step = 0; step < 60; ++step) {
    // Doubled braces are literal ones for fmt, so step 0 gives "${env.l1}${env.r1}". Both
    // variables of a step lead to both of the next, so the cycle check has to visit each variable
    // once rather than follow each path.
    const std::string both = fmt::format("${{env.l{0}}}${{env.r{0}}}", step + 1);
    ladder[fmt::format("l{}", step)] = ladder[fmt::format("r{}", step)] = both;
  }
  EXPECT_EQ(Render("1", ladder), "1\n");
}

// Recursion would overflow the stack here, and a pass over the whole text for each variable would miss the deadline.
TEST_F(RulesTemplate, ALongChainOfVariablesInALargeTextIsNoBurden) {
  // Stays below the 100000 passes after which expansion is given up, as the next test shows.
  constexpr int kLength = 90'000;
  TemplateVariables chain{{fmt::format("v{}", kLength), "7"}};
  for (int i = 0; i < kLength; ++i) chain[fmt::format("v{}", i)] = fmt::format("${{env.v{}}}", i + 1);
  ctx = ctx.WithTimeout(1min);
  EXPECT_EQ(OneLine("[" + std::string(8 << 20, ' ') + "${env.v0}]", chain), "[ 7 ]");
}

TEST_F(RulesTemplate, EndlessExpansionIsAnError) {
  // The cycle check cannot see this loop, because the inner name is known only after name has been
  // put in: ${env.${env.name}} becomes ${env.a}, which is where it began.
  const TemplateVariables loop{{"name", R"("a")"}, {"a", "${env.${env.name}}"}};
  EXPECT_THAT(Render("${env.a}", loop), StartsWith("template: main: variables still expand after 100000 passes"));

  const std::string megabyte(1 << 20, ' ');
  // Each round doubles the references and adds a megabyte for each, so the size limit is met long
  // before the limit on passes.
  const TemplateVariables growth{{"name", R"("a")"}, {"a", "${env.${env.name}}${env.${env.name}}" + megabyte}};
  EXPECT_EQ(Render("${env.a}", growth), "template: main: variables expand to more than 64 MB");

  Write("rules/self.json", R"("#include:self.json")");
  EXPECT_THAT(Render(R"("#include:self.json")"), EndsWith("self.json:1: includes are nested more than 100 deep"));
  // With a megabyte at each level, the output passes 64 MB before the includes are 100 deep.
  Write("rules/self.json", megabyte + R"("#include:self.json")");
  EXPECT_THAT(Render(R"("#include:self.json")"), EndsWith("the output is larger than 64 MB"));

  // The same loop now ends at the deadline, so expansion must look at the context while it runs.
  ctx = ctx.WithTimeout(0s);
  EXPECT_THAT(Render("${env.a}", loop), EndsWith("context deadline exceeded"));
}

TEST_F(RulesTemplate, TheMainFileMustBeAFilledJsonFile) {
  // One file has the wrong extension and the other has no content; both get the same message, with
  // its space at the end.
  for (const std::string& file : {Write("main.txt", "{}"), Write("main.json", "")}) {
    EXPECT_EQ(Outcome(TemplateFromFile(ctx, file)),
              "snippets file should be with .json extension and cannot be empty. Invalid file: " + file + " ");
  }
  EXPECT_THAT(Outcome(TemplateFromFile(ctx, folder / "none.json")), StartsWith("stat "));
  // A folder exists, so it gets past the stat and fails when it is read.
  EXPECT_THAT(Outcome(TemplateFromFile(ctx, folder / "rules")), StartsWith("reading file: "));
  EXPECT_THAT(Outcome(TemplateFromText("{}", folder / "none")), StartsWith("stat "));
}

TEST(TemplateVariables, BlocksAreReadByTheirType) {
  // The last field is the whole variable on success and the start of the message on failure.
  // Strings get quotes but no escapes, numbers are written anew (1000000 as 1e+06), and a
  // jsonBlock keeps its spelling but must be more than a bare number.
  const struct {
    std::string type, value, start_of_result;
  } cases[] = {
      {"string", R"(a"\n)", R"("a"\n")"},
      {"number", "1000000", "1e+06"},
      {"number", "123456.0", "123456"},
      {"bool", "T", "true"},
      {"bool", "0", "false"},
      {"jsonBlock", "[1,  2]", "[1,  2]"},
      {"number", "ten", "value must be of the specified type: value could not be represented as number: "},
      {"bool", "yes", "value must be of the specified type: value could not be represented as boolean: "},
      {"jsonBlock", "5", "unmarshaling value: 'jsonBlock` argument is not a valid json object: v: 5"},
      {"jsonBlock", "{", "unmarshaling value: 'jsonBlock` argument is not a valid json object: v: {"},
      {"date", "", "unknown 'type' value: date"},
  };
  for (const auto& [type, value, start] : cases) {
    const auto variables =
        convertToTypedMap(tf::Value::Set({tf::Value::Object({{"name", "v"}, {"type", type}, {"value", value}})}));
    if (variables.ok()) {
      EXPECT_EQ(variables->at("v"), start);
    } else {
      EXPECT_THAT(variables.error().Text(), StartsWith(start));
    }
  }
}

TEST_F(RulesTemplate, TheValuesFileOverridesOnlyWhatIsDefined) {
  const std::string definitions = Write("definitions.json", R"({"definitions": {
      "block": {"type": "jsonBlock", "default": {"z": 1.0, "a": ["<"]}}, "flag": {"default": false},
      "kept": {"default": "a\"b"}, "none": {"type": "string"}, "size": {"default": 1}}})");
  // size replaces its default, the null leaves the default of kept in place, and stranger is
  // dropped because nothing defines it.
  const std::string values = Write("values.json", R"({"size": 2500000, "kept": null, "stranger": 1})");
  // A block from a definition is written anew, unlike a jsonBlock variable: keys are sorted, 1.0
  // becomes 1 and < is escaped. A definition without a default gives null.
  EXPECT_THAT(*getVarsFromFile(definitions, values),
              ElementsAre(Pair("block", R"({"a":["\u003c"],"z":1})"), Pair("flag", "false"), Pair("kept", R"("a"b")"),
                          Pair("none", "null"), Pair("size", "2.5e+06")));
  // An empty path means that there is no values file, so the defaults stand.
  EXPECT_EQ(getVarsFromFile(definitions, "")->at("size"), "1");

  EXPECT_TRUE(getVarsFromFile(definitions, folder / "none.json").Is(ErrReadingFile));
  EXPECT_TRUE(getVarsFromFile(definitions, Write("list.json", "[]")).Is(ErrUnmarshalingValue));
  // 1e999 is well-formed JSON but too large for a double.
  EXPECT_TRUE(getVarsFromFile(definitions, Write("huge.json", R"({"size": 1e999})")).Is(ErrFormattingValue));
}

}  // namespace
}  // namespace orbisk::test
