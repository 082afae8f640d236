/*
 * Runs the checks declared in FIELDS tables and compares the findings as text, where they stand
 * sorted by name. The first half covers what Validate reports: built-in checks, conditions, custom
 * rules, nesting and secrets. The second half covers what the same tables say about themselves
 * through the record functions, that is the words, paths and phrases made from the checks and the
 * questions of which records and fields are checked at all. Its last part feeds in tables that are
 * misused, which must panic. The records are shared between tests, so a changed check shows up in
 * several expectations.
 */
#include "base/validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"

namespace orbisk {
namespace {

using Table = std::initializer_list<std::pair<std::string_view, std::string_view>>;

template <class T>
void ExpectFindings(Table table) {
  // A text that does not decode ends this helper at once, and the rows after it are not tried.
  for (const auto& [text, findings] : table) {
    const auto value = Decode<T>(text);
    ASSERT_TRUE(value.ok()) << value.error().Text();
    EXPECT_EQ(Validate(*value).Text(), findings) << text;
  }
}

// Built at compile time, so it exists before any table that refers to it, whatever the order in
// which files are initialised. The expression itself is compiled on first use.
constinit const Pattern kWord{"^[a-z]+$"};

// The table keeps the pattern, so a temporary one would dangle.
template <class P>
concept TakesPattern = requires(record::Field field, P pattern) { field.Matches(std::forward<P>(pattern)); };
static_assert(TakesPattern<const Pattern&>);
static_assert(!TakesPattern<Pattern>);

// One field per kind of built-in check. Checks run in the order written and a field reports its
// first failure; those after `Each` apply to the elements of the list instead of the list itself.
// `Message` replaces the built-in text and `ReportAs` the name that a finding is filed under.
struct Stock {
  std::string Word, Unit, Network, Day, Unused;
  std::optional<int> Percent;
  int64_t Status = 0, Size = 0;
  float Ratio = 0;
  double Scale = 0;
  std::vector<std::string> Tags;

  FIELDS(FIELD(Word, "word").Length(2, 3).Matches(kWord),
         FIELD(Unit, "unit").Length(2, 2).OneOf({"GB", "TB"}).ListChoices(),
         FIELD(Network, "network").OneOf({"staging", "prod"}).ListChoices(Choices::kOrEmpty),
         FIELD(Day, "day").Date("2006-01-02"), FIELD(Unused, "unused").Empty().ReportAs("Other"),
         FIELD(Percent, "percent").Min(50).Max(100).Message("value '{}' is too high"),
         FIELD(Status, "status").OneOf({301, 302, 307}).ListChoices(Choices::kOr), FIELD(Size, "size").Max(1e10),
         FIELD(Ratio, "ratio").Max(0.1), FIELD(Scale, "scale").Min(1e-5).Max(2e6),
         FIELD(Tags, "tags").Length(0, 2).Each().Required().OneOf({"a"}));
};

TEST(Validation, StockChecksPassEmptyValuesAndTheFirstFailureCounts) {
  // Zero and empty texts pass the built-in checks, so "percent":0 is fine though the least is 50.
  // "éé" is four bytes long, and lengths count bytes. A float read from 0.1 is slightly more than
  // the double 0.1, so its bound has to be compared as a float. With three tags the list's own
  // length fails, and its elements are not reported. The text "{}" is printed as it is and not
  // taken for a placeholder.
  ExpectFindings<Stock>({
      {"{}", ""},
      {R"({"word":"abc","unit":"TB","day":"2024-02-29","percent":100,"status":307,"ratio":0.1,"tags":["a","a"]})", ""},
      {R"({"percent":0})", ""},
      {R"({"percent":50,"size":10000000000})", ""},
      {R"({"word":"éé"})", "Word: the length must be between 2 and 3."},
      {R"({"word":"AB"})", "Word: must be in a valid format."},
      {R"({"unit":"B"})", "Unit: the length must be exactly 2."},
      {R"({"unit":"gb"})", "Unit: value 'gb' is invalid. Must be one of: 'GB', 'TB'."},
      {R"({"network":"{}"})", "Network: value '{}' is invalid. Must be one of: 'staging', 'prod' or '' (empty)."},
      {R"({"status":303})", "Status: value '303' is invalid. Must be one of: 301, 302 or 307."},
      {R"({"day":"2023-02-29","unused":"x"})", "Day: must be a valid date; Other: must be blank."},
      {R"({"percent":49})", "Percent: must be no less than 50."},
      {R"({"percent":101})", "Percent: value '101' is too high."},
      {R"({"size":10000000001})", "Size: must be no greater than 10000000000."},
      {R"({"scale":2000000.5})", "Scale: must be no greater than 2e+06."},
      {R"({"scale":0.000001})", "Scale: must be no less than 1e-05."},
      {R"({"tags":["","b","c"]})", "Tags: the length must be no more than 2."},
      {R"({"tags":["","b"]})", "Tags: (0: cannot be blank; 1: must be a valid value.)."},
  });
}

struct Login {
  std::string Password;
  std::string User;

  FIELDS(FIELD(Password, "password").Secret().Length(8, 0).Message("password '{}' is too short"),
         FIELD(User, "user").Length(2, 0).Message("user '{}' is too short"));
};

TEST(Validation, AMessageNeverQuotesASecret) {
  // Both messages have a place for the value, but the one of the `Secret` field is filled with a
  // mask.
  ExpectFindings<Login>({{R"({"password":"pw","user":"u"})",
                          "Password: password '[masked]' is too short; User: user 'u' is too short."}});
}

struct Presence {
  std::optional<std::string> Required, Present;

  FIELDS(FIELD(Required, "required").Required(), FIELD(Present, "present").Present());
};

TEST(Validation, RequiredLooksIntoAnOptionalAndPresentDoesNot) {
  // An empty text inside the optional is present and yet blank, so it satisfies `Present` and
  // fails `Required`.
  ExpectFindings<Presence>({{"{}", "Present: is required; Required: cannot be blank."},
                            {R"({"required":"","present":""})", "Required: cannot be blank."}});
}

struct FreeForm {
  Json Value, Banned;

  FIELDS(FIELD(Value, "value").Required(), FIELD(Banned, "banned").Empty());
};

TEST(Validation, AFreeFormValueIsEmptyAsWhatItHoldsWouldBe) {
  for (const std::string_view empty : {"null", "{}", "[]", R"("")", "0", "-0.0", "false"}) {
    // The doubled braces are literal ones for fmt, and {0} puts the same JSON into both fields. As
    // `Required` and `Empty` are opposites, exactly one of them must complain about a given value.
    ExpectFindings<FreeForm>({{fmt::format(R"({{"value":{0},"banned":{0}}})", empty), "Value: cannot be blank."}});
  }
  for (const std::string_view filled : {R"({"a":null})", "[0]", R"(" ")", "1e-300", "true"}) {
    ExpectFindings<FreeForm>({{fmt::format(R"({{"value":{0},"banned":{0}}})", filled), "Banned: must be blank."}});
  }
}

struct Dated {
  Time When;

  FIELDS(FIELD(When, "when").Required());
};

TEST(Validation, ATimeNeverSetIsBlank) {
  // Writing out the first instant of year one is the same as leaving the time unset; one
  // microsecond later counts as a value.
  ExpectFindings<Dated>({{"{}", "When: cannot be blank."},
                         {R"({"when":"0001-01-01T00:00:00Z"})", "When: cannot be blank."},
                         {R"({"when":"0001-01-01T00:00:00.000001Z"})", ""}});
}

struct Named {
  std::string Name;

  FIELDS(FIELD(Name, "name").Required());

  // A check of the record as a whole, so its finding bears no field name: inside `Origin` it reads
  // "Origin: is reserved."
  Status CheckValue() const { return Name == "root" ? Error("is reserved") : Status(); }
};

// Shows how far checks reach. The embedded record's findings are filed as this one's own, the
// elements of `Children` are checked by this same table, and `Unchecked` has no rule and is not
// looked into. `When` applies to the one check before it, so `Alias` may be blank while the rule
// is disabled but still goes through its two custom checks.
struct Rule {
  Named Common;
  std::vector<Rule> Children;
  std::optional<Named> Unchecked, Origin;
  bool Enabled = false;
  std::string Alias;

  static Status CheckAlias(const std::string& alias) {
    // Hands on another record's findings as an error, which the caller files as nested ones, in
    // parentheses under its own field.
    return alias == "-" ? JoinValidationErrors(Validate(Named())) : Status();
  }

  FIELDS(EMBED(Common), FIELD(Children, "children").Length(0, 11), FIELD(Unchecked, "unchecked"),
         FIELD(Origin, "origin").Nested().When([](const Self& rule) { return rule.Enabled; }),
         FIELD(Enabled, "enabled"),
         FIELD(Alias, "alias")
             .Required()
             .When([](const Self& rule) { return rule.Enabled; })
             .Check(CheckAlias)
             .CheckWith([](const Self& rule) { return rule.Alias == "n" ? Error("repeats the name") : Status(); }));
};

TEST(Validation, ConditionsCustomRulesAndNesting) {
  // In the first row the empty "origin" passes because the rule is not enabled, and the empty
  // "unchecked" because nothing looks into it. Row two enables the rule, and both conditions then
  // apply.
  ExpectFindings<Rule>({
      {R"({"name":"n","unchecked":{},"origin":{}})", ""},
      {R"({"name":"n","enabled":true,"origin":{}})", "Alias: cannot be blank; Origin: (Name: cannot be blank.)."},
      {R"({"name":"n","enabled":true,"alias":"a","origin":{"name":"root"}})", "Origin: is reserved."},
      {R"({"name":"n","alias":"n"})", "Alias: repeats the name."},
      {R"({"name":"n","alias":"-"})", "Alias: (Name: cannot be blank.)."},
      {R"({"children":[{"name":"n"},{}]})", "Children: (1: (Name: cannot be blank.).); Name: cannot be blank."},
  });
  // The twelve children have no names, yet only the length is reported: a list that fails a check
  // of its own has its elements left out.
  const Rule crowded{.Common = {"n"}, .Children = std::vector<Rule>(12)};
  EXPECT_EQ(Validate(crowded).Text(), "Children: the length must be no more than 11.");
}

// As a document names them; what a rule of one's own files stays as it is.
TEST(Validation, FindingsMayBeFiledUnderTheKeysThatTheFieldsTravelBy) {
  const auto rule = Decode<Rule>(R"({"enabled":true,"alias":"-","origin":{},"children":[{"name":"n"},{}]})");
  ASSERT_TRUE(rule.ok());
  EXPECT_EQ(ValidateByKey(*rule).Text(),
            "alias: (Name: cannot be blank.); children: (1: (name: cannot be blank.).); name: cannot be blank; "
            "origin: (name: cannot be blank.).");
  EXPECT_EQ(Validate(*rule).Text(),
            "Alias: (Name: cannot be blank.); Children: (1: (Name: cannot be blank.).); Name: cannot be blank; "
            "Origin: (Name: cannot be blank.).");
  // By key, `ReportAs` does not count: the finding is filed under "unused" and not "Other", and
  // sorts accordingly.
  EXPECT_EQ(ValidateByKey(Stock{.Unused = "x", .Tags = {"b"}}).Text(),
            "tags: (0: must be a valid value.); unused: must be blank.");
}

// What a page says of each check: words of its own for the built-in ones, the words given for the others, and none
// where nobody has said, or for a check under a condition, which words of its own would leave out.
std::vector<std::string> Said(const record::Type& type, size_t offset) {
  std::vector<std::string> said;
  // Keeps one entry for each rule, with empty words where it has none to say, so the tests can
  // count the silent ones too.
  for (const auto& rule : record::RulesOf(type, offset))
    said.push_back((rule.of_elements ? "each: " : "") + rule.words);
  return said;
}

TEST(Validation, EachCheckSaysWhatAValueMustBe) {
  const record::Type& stock = record::TypeOf<Stock>();
  const auto said = [&](size_t offset) { return Said(stock, offset); };
  using V = std::vector<std::string>;
  EXPECT_EQ(said(offsetof(Stock, Word)), (V{"empty or of 2 to 3 bytes", "empty or matching the pattern `^[a-z]+$`"}));
  EXPECT_EQ(said(offsetof(Stock, Unit)), (V{"empty or of exactly 2 bytes", "empty or one of `GB` or `TB`"}));
  EXPECT_EQ(said(offsetof(Stock, Day)), (V{"empty or a date in the layout `2006-01-02`"}));
  EXPECT_EQ(said(offsetof(Stock, Unused)), (V{"empty"}));
  // The words follow what passes: 0 is below 50 and accepted all the same, so it is named, whereas
  // 0 is within "no greater than 100" anyway.
  EXPECT_EQ(said(offsetof(Stock, Percent)), (V{"zero or no less than 50", "no greater than 100"}));
  EXPECT_EQ(said(offsetof(Stock, Status)), (V{"zero or one of `301`, `302` or `307`"}));
  // The same kind of check counts entries for a list and bytes for a text.
  EXPECT_EQ(said(offsetof(Stock, Tags)), (V{"of at most 2 entries", "each: not empty", "each: empty or one of `a`"}));

  const record::Type& rule = record::TypeOf<Rule>();
  // Three checks without words: `Required` under a condition that has no description, and two
  // custom ones.
  EXPECT_EQ(Said(rule, offsetof(Rule, Alias)), (V{"", "", ""}));
  EXPECT_EQ(Said(rule, offsetof(Rule, Enabled)), V{});
  EXPECT_EQ(Said(record::TypeOf<Named>(), offsetof(Named, Name)), V{"not empty"});
  EXPECT_EQ(record::FieldAtOffset(stock, offsetof(Stock, Unused))->name, "Other");
}

struct Shelf {
  std::vector<Stock> Stocks;

  FIELDS(FIELD(Stocks, "stocks").Nested());
};

// Each member at the path of the keys that it travels by, at every depth that the checks reach, a record that holds
// itself once; a value whose type checks itself is marked, for its caller to say.
TEST(Validation, ADocumentSaysTheChecksOfEachMemberAtItsPath) {
  const auto said = [](const record::Type& type) {
    std::vector<std::string> members;
    for (const auto& member : record::DocumentRulesOf(type)) {
      std::vector<std::string> words;
      for (const auto& rule : member.rules) words.push_back((rule.of_elements ? "each: " : "") + rule.words);
      members.push_back(member.path + (member.hooked ? " (its own)" : "") + ": " + Join(words, "; "));
    }
    return members;
  };
  using V = std::vector<std::string>;
  // "unchecked" and "enabled" have no checks and are not listed, "name" stands at the top because
  // its record is embedded, and "children" does not open up again into the fields of the same
  // record.
  EXPECT_EQ(said(record::TypeOf<Rule>()),
            (V{"name: not empty", "children: of at most 11 entries", "origin (its own): ", "alias: ; ; "}));
  const V shelf = said(record::TypeOf<Shelf>());
  EXPECT_THAT(shelf, testing::Contains("stocks[].unit: empty or of exactly 2 bytes; empty or one of `GB` or `TB`"));
  EXPECT_THAT(shelf,
              testing::Contains("stocks[].tags: of at most 2 entries; each: not empty; each: empty or one of `a`"));
  // The fields of Stock, eleven in number; the list that holds them has no check of its own to say
  // and adds no member.
  EXPECT_EQ(shelf.size(), 11);
}

// Two fields of one type that differ in `Nested` alone.
struct Carried {
  Named Inside;
  Named Checked;

  FIELDS(FIELD(Inside, "inside"), FIELD(Checked, "checked").Nested());
};

// A record that holds another checks inside it only where the field says so: its request carries the other unchecked.
TEST(Validation, ARecordChecksInsideTheRecordsThatItsChecksGoInto) {
  EXPECT_TRUE(record::ChecksGoInto(record::TypeOf<Shelf>(), offsetof(Shelf, Stocks)));
  EXPECT_TRUE(record::ChecksGoInto(record::TypeOf<Carried>(), offsetof(Carried, Checked)));
  EXPECT_FALSE(record::ChecksGoInto(record::TypeOf<Carried>(), offsetof(Carried, Inside)));
  // `Inside` is just as blank, and goes unmentioned.
  EXPECT_EQ(Validate(Carried()).Text(), "Checked: (Name: cannot be blank.).");
}

// Where the findings of a record that a field holds are filed: an embedded one's as the holder's own, the others'
// under the field's name, but for a field without checks, which files none.
TEST(Validation, ARecordSaysWhereItFilesTheFindingsOfTheRecordsThatItHolds) {
  std::vector<std::string> held;
  // `Unchecked` is missing from the list since nothing would be filed for it. An empty name marks
  // the embedded record, whose findings join the holder's own.
  for (const record::HeldRecord& it : record::HeldRecords(record::TypeOf<Rule>())) {
    held.push_back(fmt::format("{} {}{}", it.name.empty() ? "(own)" : it.name, record::NameOf(*it.record),
                               it.list ? " list" : ""));
  }
  EXPECT_THAT(held, testing::ElementsAre("(own) orbisk::(anonymous namespace)::Named",
                                         "Children orbisk::(anonymous namespace)::Rule list",
                                         "Origin orbisk::(anonymous namespace)::Named"));
}

// The checks of the fields named, and nothing else: not those of the others, nor the record's own as a whole.
TEST(Validation, SomeFieldsCanBeCheckedAlone) {
  // `Common` is left without a name and the alias "n" fails its last check, so the full run has
  // two findings, of which the next call picks one. "Children" and "enabled" have nothing to
  // report.
  const Rule rule{.Enabled = true, .Alias = "n"};
  EXPECT_EQ(Validate(rule).Text(), "Alias: repeats the name; Name: cannot be blank.");
  EXPECT_EQ(ValidateFields(rule, &Rule::Alias).Text(), "Alias: repeats the name.");
  EXPECT_EQ(ValidateFields(rule, &Rule::Children, &Rule::Enabled).Text(), "");
  EXPECT_EQ(Validate(Named{"root"}).Text(), "is reserved");
  // The name itself passes `Required`. That "root" is reserved is a finding of the whole record,
  // which a check of chosen fields leaves out.
  EXPECT_TRUE(ValidateFields(Named{"root"}, &Named::Name).empty());
  EXPECT_EQ(ValidateFields(Named{}, &Named::Name).Text(), "Name: cannot be blank.");
}

struct Plain {
  std::string Text;

  FIELDS(FIELD(Text, "text"));
};

struct Unchecked {
  Named Inside;  // No rule of the field goes into it.
  Plain Own;

  FIELDS(FIELD(Inside, "inside"), EMBED(Own));
};

struct EmbedsChecks {
  Named Own;

  FIELDS(EMBED(Own));
};

// A type has checks where Validate can find something wrong with a value of it: a field's rule, a check of its own, an
// embedded record's, or those of what a list or an optional holds; a record that a field holds without a rule is
// never looked into, and is none of the records that it checks.
TEST(Validation, ATypeHasChecksWhereValidateCanFindSomething) {
  EXPECT_TRUE(record::HasChecks(record::TypeOf<Carried>()));
  EXPECT_TRUE(record::HasChecks(record::TypeOf<Named>()));
  EXPECT_TRUE(record::HasChecks(record::TypeOf<EmbedsChecks>()));
  // The search goes through the list and the optional to the record inside, and from there into
  // the stocks.
  EXPECT_TRUE(record::HasChecks(record::TypeOf<std::vector<std::optional<Shelf>>>()));
  EXPECT_FALSE(record::HasChecks(record::TypeOf<Unchecked>()));
  EXPECT_FALSE(record::HasChecks(record::TypeOf<std::vector<Unchecked>>()));
  // "root" would be refused by the record's own check if anything looked there.
  EXPECT_TRUE(Validate(Unchecked{.Inside = {.Name = "root"}}).empty());
  EXPECT_FALSE(Validate(EmbedsChecks()).empty());

  const auto names = [](const record::Type& type) {
    std::vector<std::string> names;
    for (const record::Type* checked : record::RecordsChecked(type)) names.push_back(record::NameOf(*checked));
    return names;
  };
  using V = std::vector<std::string>;
  // The type asked about comes first, followed by the records that its checks go into. Whether
  // those have any checks does not matter here: Unchecked and the embedded Plain are listed below,
  // while the Named held without a rule is not.
  EXPECT_EQ(names(record::TypeOf<Carried>()),
            (V{"orbisk::(anonymous namespace)::Carried", "orbisk::(anonymous namespace)::Named"}));
  EXPECT_EQ(names(record::TypeOf<std::vector<Unchecked>>()),
            (V{"orbisk::(anonymous namespace)::Unchecked", "orbisk::(anonymous namespace)::Plain"}));
  EXPECT_EQ(names(record::TypeOf<std::string>()), V{});

  // The fields whose checks test their value, by the member's own name: a value that checks itself counts, a list
  // whose records' fields are checked does not, and neither does a field without checks.
  using M = std::vector<std::string_view>;
  EXPECT_EQ(record::CheckedMembers(record::TypeOf<Carried>()), M{"Checked"});
  EXPECT_EQ(record::CheckedMembers(record::TypeOf<Shelf>()), M{});
  EXPECT_EQ(record::CheckedMembers(record::TypeOf<Unchecked>()), M{});
  EXPECT_EQ(record::CheckedMembers(record::TypeOf<Stock>()),
            (M{"Word", "Unit", "Network", "Day", "Unused", "Percent", "Status", "Size", "Ratio", "Scale", "Tags"}));
  EXPECT_EQ(record::FieldAtOffset(record::TypeOf<Stock>(), offsetof(Stock, Unused))->member, "Unused");
}

// `Says` gives words to the check before it, which is how one under a condition gets any.
// `Says("")` takes the check out of the listing altogether, whereas a custom check without `Says`
// leaves an empty entry.
struct Spoken {
  int Port = 0;
  std::string Path, Kind;

  static bool Plain(const Spoken& s) { return s.Kind == "plain"; }

  FIELDS(FIELD(Port, "port").Required().Min(-5).Max(-1),
         FIELD(Path, "path").Required().When(Plain).Says("not empty where `kind` is `plain`"),
         FIELD(Kind, "kind").Check([](const std::string&) { return Status(); }).Says("").Required());
};

TEST(Validation, WordsGivenReplaceNoneAndEmptyWordsLeaveACheckUnsaid) {
  const record::Type& spoken = record::TypeOf<Spoken>();
  using V = std::vector<std::string>;
  // With negative bounds the exception for zero changes sides: 0 is no less than -5 anyway, but it
  // is greater than -1 and still passes, so it is named there.
  EXPECT_EQ(Said(spoken, offsetof(Spoken, Port)), (V{"not zero", "no less than -5", "zero or no greater than -1"}));
  EXPECT_EQ(Said(spoken, offsetof(Spoken, Path)), V{"not empty where `kind` is `plain`"});
  EXPECT_EQ(Said(spoken, offsetof(Spoken, Kind)), V{"not empty"});
}

// Two records that one value goes into, as two schema rows carry it, and checks under a condition.
struct Sent {
  int Port = 0;
  std::string Name, Host, Code;
  std::vector<std::string> Tags;
  bool Tls = false;

  static bool OverTls(const Sent& s) { return s.Tls; }

  // Each `When` covers the one check before it, so the condition on `Host` is given twice, and
  // `Where` puts it into words. The phrase test below relies on both being the same in order to
  // say them once.
  FIELDS(FIELD(Port, "port").Required().Min(10).Max(99), FIELD(Name, "name").Length(2, 63),
         FIELD(Host, "host")
             .Required()
             .When(OverTls)
             .Where("`tls` is set")
             .Length(1, 9)
             .When(OverTls)
             .Where("`tls` is set"),
         FIELD(Code, "code").Required().Length(1, 8).OneOf({"a", "b"}),
         FIELD(Tags, "tags").Length(0, 2).Each().Required(), FIELD(Tls, "tls"));
};

struct Also {
  std::string Name;
  int Port = 0;

  FIELDS(FIELD(Name, "name").Length(2, 62), FIELD(Port, "port").Max(100));
};

// What a page says after "takes only": the checks of a value joined from their data, not from their words.
TEST(Validation, TheChecksOfOneValueJoinIntoOnePhrase) {
  // Puts the checks of several fields, perhaps of different records, into one list, as if one
  // value had to pass them all.
  const auto asked = [](std::vector<std::pair<const record::Type*, size_t>> fields) {
    std::vector<record::RuleSaid> rules;
    for (const auto& [type, offset] : fields)
      std::ranges::move(record::RulesOf(*type, offset), std::back_inserter(rules));
    return record::AskedOf(std::move(rules));
  };
  const record::Type* sent = &record::TypeOf<Sent>();
  const record::Type* also = &record::TypeOf<Also>();
  // Lengths of 2 to 63 and 2 to 62 merge into 2 to 62, but the upper bounds 99 and 100 are both
  // said although the first implies the second. A field without checks gives no phrase.
  for (const auto& [fields, phrase] :
       std::vector<std::pair<std::vector<std::pair<const record::Type*, size_t>>, std::string>>{
           // "No less than 10" says what "not zero" would.
           {{{sent, offsetof(Sent, Port)}}, "a value that is no less than 10 and no greater than 99"},
           {{{sent, offsetof(Sent, Port)}, {also, offsetof(Also, Port)}},
            "a value that is no less than 10, no greater than 99 and no greater than 100"},
           // Two lengths of one unit say the range that both take.
           {{{sent, offsetof(Sent, Name)}, {also, offsetof(Also, Name)}}, "a value that is empty or of 2 to 62 bytes"},
           {{{sent, offsetof(Sent, Name)}}, "a value that is empty or of 2 to 63 bytes"},
           // Under one condition, said once; a value that is not empty has a length of at least 1 already.
           {{{sent, offsetof(Sent, Host)}}, "a value that is not empty and of at most 9 bytes where `tls` is set"},
           {{{sent, offsetof(Sent, Code)}}, "a value that is not empty, of at most 8 bytes and one of `a` or `b`"},
           {{{sent, offsetof(Sent, Tags)}}, "a value that is of at most 2 entries and elements that are not empty"},
           {{{sent, offsetof(Sent, Tls)}}, ""},
       }) {
    EXPECT_EQ(asked(fields), phrase);
  }
  // With no third argument the sentence speaks of the time before any request. The last argument
  // names what is read first.
  EXPECT_EQ(record::TakesOnly("read", "a value that is not zero"),
            "Before any request, the read takes only a value that is not zero.");
  EXPECT_EQ(record::TakesOnly("apply", "a value that is set", record::Before::kAnyWrite),
            "Before it writes anything, the apply takes only a value that is set.");
  EXPECT_EQ(record::TakesOnly("read", "a value that is not empty", record::Before::kAfterARead, "the version"),
            "After it reads the version, the read takes only a value that is not empty.");
}

TEST(Validation, ChecksWhatAVariantHolds) {
  // The monostate has nothing to check and an empty Stock passes, which leaves the third element,
  // reported by its position 2.
  const std::vector<std::variant<std::monostate, Stock, Named>> kinds = {{}, Stock(), Named()};
  EXPECT_EQ(Validate(kinds).Text(), "2: (Name: cannot be blank.).");
}

TEST(Validation, TheListingPutsElementsInBracesAndSortsKeysAsTexts) {
  // Eleven is the most that `Length(0, 11)` allows and gives a two-digit position: compared as
  // texts, "Children[10]" comes before "Children[2]". The children get names so that they add no
  // findings beyond those planted below, and the outer rule's own blank name makes the last entry.
  Rule rule{.Children = std::vector<Rule>(11, {.Common = {"n"}})};
  rule.Children[2].Children.emplace_back();
  rule.Children[10].Alias = "-";
  // The finding that the alias "-" causes in child 10 is listed as "Name", without the word Alias.
  // In the check after it the position 0 likewise stands without Tags.
  EXPECT_EQ(ParseValidationErrors(Validate(rule)).error().Text(),
            "Children[10]: {\n\tName: cannot be blank\n}\n"
            "Children[2]: {\n\tChildren[0]: {\n\t\tName: cannot be blank\n\t}\n}\n"
            "Name: cannot be blank");
  EXPECT_EQ(ParseValidationErrors(Validate(Stock{.Tags = {""}})).error().Text(), "0: cannot be blank");
}

TEST(Validation, EntriesWithoutFindingsAreNoFailure) {
  FieldErrors errors;
  // Makes entries on two levels that hold no error, as code that touches a key without filing
  // anything would. Neither form of the result may take the mere presence of a key for a failure.
  errors.nested["Body"].nested["Name"] = {};
  EXPECT_TRUE(ParseValidationErrors(errors).ok());
  EXPECT_TRUE(JoinValidationErrors(errors).ok());
}

// `CheckAlias` takes a text, but the field is an optional text.
struct CheckOfAnotherType {
  std::optional<std::string> Name;

  FIELDS(FIELD(Name).Check(Rule::CheckAlias));
};

// The condition asks for a Rule, and this record is none.
struct ConditionOnAnotherRecord {
  int Count = 0;

  FIELDS(FIELD(Count).Required().When([](const Rule& rule) { return rule.Enabled; }));
};

// The choices are texts while the field is a number.
struct TextCheckOnANumber {
  int Count = 0;

  FIELDS(FIELD(Count).OneOf({"1"}));
};

struct OneKeyTwice {
  int A = 0, B = 0;

  FIELDS(FIELD(A, "a"), FIELD(B, "a"));
};

// These tables compile, and the mistake comes out when a value is validated. The values are blank,
// which the stock checks let pass, so it is the table that is refused and not what the record
// holds.
TEST(Validation, AMisusedTablePanics) {
  EXPECT_THROW(Validate(CheckOfAnotherType()), std::logic_error);
  EXPECT_THROW(Validate(ConditionOnAnotherRecord()), std::logic_error);
  EXPECT_THROW(Validate(TextCheckOnANumber()), std::logic_error);
  EXPECT_THROW(Validate(OneKeyTwice()), std::logic_error);
}

}  // namespace
}  // namespace orbisk
