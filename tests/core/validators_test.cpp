/*
 * Checks the validators by the exact text they report. Findings runs a validator at a fixed path
 * and flattens its diagnostics into one string; ExpectFindings matches that string for each of
 * several values, and ExpectPasses requires it to be empty. The last tests cover the mail domain
 * resolver, which is state shared by the whole process, and the field name taken from a path.
 */
#include "core/validators.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "core/email.h"
#include "core/getters.h"
#include "core/network.h"
#include "core/timeouts.h"

namespace orbisk {
namespace {

using testing::StartsWith;
using tf::Value;

// One line for each diagnostic.
std::string Findings(const tf::Validator& validate, const Value& value) {
  // The last step is the name that messages quote, as in "expected status to be one of"; `rule`
  // and the index before it must not show up there.
  const tf::Diagnostics diagnostics = validate(value, tf::Path().Attribute("rule").Index(0).Attribute("status"));
  std::vector<std::string> lines;
  for (const tf::Diagnostic& diagnostic : diagnostics.all()) {
    // Without this a warning with the right text would pass for an error.
    EXPECT_EQ(diagnostic.severity, tf::Diagnostic::Severity::kError);
    // With a detail the line reads "summary / detail", so a test can pin both; without one there
    // is no trailing separator.
    lines.push_back(diagnostic.detail.empty() ? diagnostic.summary : diagnostic.summary + " / " + diagnostic.detail);
  }
  return Join(lines, "\n");
}

void ExpectFindings(const tf::Validator& validate, const std::vector<Value>& values,
                    const testing::Matcher<std::string>& expected) {
  // The value's text goes into the failure message, since the loop alone would not tell which
  // value failed.
  for (const Value& value : values) EXPECT_THAT(Findings(validate, value), expected) << "for " << Quote(value.Text());
}

void ExpectPasses(const tf::Validator& validate, const std::vector<Value>& values) {
  // An empty string matches by equality, so one diagnostic of whatever text is a failure.
  ExpectFindings(validate, values, "");
}

TEST(Validators, BlankIsTheZeroOfAnyType) {
  // A space is not blank, and a list is judged by its length: one empty string in it is enough to
  // pass.
  ExpectPasses(IsNotBlank, {" ", 1, true, Value::List({""})});
  ExpectFindings(IsNotBlank, {"", 0, false, Value::List({}), Value::Object({})}, "provided value cannot be blank");
}

TEST(Validators, NotEmptyStringLeavesNullAndUnknownAlone) {
  ExpectPasses(NotEmptyString, {" ", Value(), Value::Unknown()});
  EXPECT_EQ(Findings(NotEmptyString, ""), "Attribute cannot be empty / Attribute status cannot be empty");
}

TEST(Validators, StringInSliceCountsLetterCase) {
  const tf::Validator validate = ValidateStringInSlice({"ACTIVE", "INACTIVE"});
  ExpectPasses(validate, {"ACTIVE", "INACTIVE"});
  EXPECT_EQ(Findings(validate, "active"), "expected status to be one of ['ACTIVE', 'INACTIVE'], got active");
  EXPECT_EQ(Findings(validate, 1), "expected type of status to be string");
}

TEST(Validators, MapMinimalLength) {
  const Value one_entry = Value::Object({{"a", "b"}});
  ExpectPasses(ValidateMapMinimalLength(1), {one_entry});
  EXPECT_EQ(Findings(ValidateMapMinimalLength(2), one_entry), "map must contain at least 2 element(s), but has 1");
}

TEST(Validators, AggregateReportsEveryFailureInOrder) {
  // The second validator accepts an empty string, so three validators give two lines. The last
  // line shows that the first failure does not stop the others.
  EXPECT_EQ(Findings(AggregateValidations({IsNotBlank, ValidateRuleFormat, ValidateStringInSlice({"a"})}), ""),
            "provided value cannot be blank\nexpected status to be one of ['a'], got ");
}

TEST(Validators, RuleFormats) {
  for (const auto validate : {ValidateRuleFormat, ValidateRuleFormatAcceptLatest}) {
    ExpectPasses(validate, {"", "v2023-01-05"});
    // The month needs both digits, a trailing newline is not overlooked, and "LATEST" fails even
    // where "latest" is accepted.
    ExpectFindings(validate, {"2023-01-05", "v2023-1-05", "v2023-01-05\n", "LATEST"},
                   StartsWith(R"("rule_format" must be of the form vYYYY-MM-DD (with a leading "v") see https://)"));
    EXPECT_EQ(Findings(validate, 5), "expected string, got int");
  }
  ExpectPasses(ValidateRuleFormatAcceptLatest, {"latest"});
  EXPECT_THAT(Findings(ValidateRuleFormat, "latest"), StartsWith(R"("rule_format" 'latest' is not valid, must be of)"));
}

TEST(Validators, Durations) {
  // Zero is the one number here that passes without a unit: "30" is refused below, and so is a
  // space between the parts.
  ExpectPasses(ValidateDurationFormat, {"0", "1h30m", "1.5s"});
  ExpectFindings(ValidateDurationFormat, {"", "30", "1h 30m"}, StartsWith("provided incorrect duration: "));
  EXPECT_EQ(Findings(ValidateDurationFormat, 30), "incorrect format: expected duration");
}

TEST(Validators, NetworksInAnySpelling) {
  for (const char* name : {"p", "PROD", "Production"}) EXPECT_EQ(StateNetwork(name), "production");
  for (const char* name : {"S", "Stag", "staging"}) EXPECT_EQ(StateNetwork(name), "staging");
  // A name that is no known spelling comes back as it was given, letter case included.
  EXPECT_EQ(StateNetwork("Stage"), "Stage");

  ExpectPasses(ValidateNetwork, {"PRODUCTION", "Stag"});
  EXPECT_EQ(Findings(ValidateNetwork, "Prd"),
            "'Prd' is an invalid network value: should be 'production', 'prod', 'p', 'staging', 'stag' or 's'");
  EXPECT_EQ(Findings(ValidateNetwork, 7), "'network' value is not a string: 7");

  // The same check, naming what it takes.
  const tf::Validator named = NetworkValidator();
  ExpectPasses(named, {"PRODUCTION", "Stag"});
  // Compared with the plain validator's own text, so the two cannot drift apart in their wording.
  EXPECT_EQ(Findings(named, "Prd"), Findings(ValidateNetwork, "Prd"));
  const auto accepted = tf::AcceptedBy(named);
  ASSERT_NE(accepted, nullptr);
  // The listed spellings are in lower case only; ignore_case is what says that "PRODUCTION" passes
  // too.
  EXPECT_EQ(accepted->values, (std::vector<std::string>{"production", "prod", "p", "staging", "stag", "s"}));
  EXPECT_TRUE(accepted->ignore_case);
}

TEST(Validators, AnEmailAddressNeedsItsFormAndItsDomain) {
  // Stands in for real lookups, with gone.example as the only domain that does not resolve. The
  // setter hands back the resolver it replaces, which is kept so that it can be restored below.
  const auto system = SetMailDomainResolver([](const std::string& domain) { return domain != "gone.example"; });
  // The longest accepted name before the @: 64 characters pass, and the same name with one more x
  // fails.
  const std::string longest_name(64, 'x');
  ExpectPasses(ValidateEmail, {"a@example.com", "first.o'last+tag@mail.example.com", longest_name + "@example.com"});
  ExpectFindings(
      ValidateEmail,
      {"a@gone.example", "example.com", "@example.com", "a@", "a b@example.com", "a..b@example.com", "a@b@example.com",
       "a@123", "a@192.0.2.1", "a@example.com\n", longest_name + "x@example.com", "a@" + std::string(253, 'x')},
      "must be a valid email address");
  EXPECT_EQ(Findings(ValidateEmail, ""), "cannot be blank");
  EXPECT_EQ(Findings(ValidateEmail, true), "value is not a string: true");

  // Puts the earlier resolver back, or the fake would stay in force. The address at
  // nowhere.invalid proves the change, because the fake would have let that domain resolve.
  SetMailDomainResolver(system);
  ExpectPasses(ValidateEmail, {"root@localhost"});
  EXPECT_EQ(Findings(ValidateEmail, "a@nowhere.invalid"), "must be a valid email address");
}

TEST(Validators, AFieldNameIsTheLastStepOnly) {
  const tf::Path rule = tf::Path().Attribute("rule");
  EXPECT_EQ(*GetSchemaFieldNameFromPath(rule.Index(0).Attribute("name")), "name");
  // A map key is not a field name, even when its text looks like one.
  EXPECT_TRUE(GetSchemaFieldNameFromPath(rule.Key("name")).Is(ErrInvalidType));
  EXPECT_TRUE(GetSchemaFieldNameFromPath({}).Is(ErrEmptyPath));
}

}  // namespace
}  // namespace orbisk
