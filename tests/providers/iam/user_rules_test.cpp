// The field rules of the user, as a table of inputs.
#include "providers/iam/user_rules.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

#include "providers/iam/user_advice.h"

namespace orbisk::iam_provider {
namespace {

using testing::IsEmpty;

// Declared ahead of its definition because the phone tests that come first already use it.
std::vector<std::string> Errors(const tf::Diagnostics& diagnostics);

// A number has to give the planned form and also pass the validator as written. "+1 617 555 1234"
// loses its country code and is grouped as 3, 3 and 4 digits. "617555123456" has twelve digits, so
// the last two become the extension "x56". "+44 20 7946 0958" is not North American and stays as
// it is, and an empty text passes as no number at all.
TEST(PhoneRules, NorthAmericanNumbersTakeOneLayoutAndOthersStayAsWritten) {
  for (const auto& [given, planned] : std::vector<std::pair<std::string, std::string>>{
           {"617-555-1234", "(617) 555-1234"},
           {"+1 617 555 1234", "(617) 555-1234"},
           {"617 555 1234 ", "(617) 555-1234"},
           {"617 555 1234 x12", "(617) 555-1234 x12"},
           {"617555123456", "(617) 555-1234 x56"},
           {"+12345678901", "(234) 567-8901"},
           {"1 (617) 555-1234", "(617) 555-1234"},
           {"+44 20 7946 0958", "+44 20 7946 0958"},
           {"", ""},
       }) {
    EXPECT_EQ(statePhone(given), planned) << given;
    EXPECT_THAT(Errors(validatePhone(tf::Value(given), tf::Path().Attribute("phone"))), IsEmpty()) << given;
  }
}

TEST(PhoneRules, NumbersOfNeitherFormAreRefused) {
  // Some of these are close to accepted ones: "617 555 1234x12" lacks the space before the
  // extension, and "017 555 1234" starts its area code with 0. The path names `mobile_phone` here,
  // which shows that the message takes the attribute from the path.
  for (const std::string phone :
       {"555-1234", "017 555 1234", "617 555 1234x12", "+1 (617) 555-1234 x 12", "+1 44 20", "call me"}) {
    EXPECT_THAT(Errors(validatePhone(tf::Value(phone), tf::Path().Attribute("mobile_phone"))),
                testing::ElementsAre("\"mobile_phone\" contains invalid phone number: \"" + phone + "\""));
  }
}

// Collects the summaries in order without looking at severity, so a warning would show up in these
// lists as well.
std::vector<std::string> Errors(const tf::Diagnostics& diagnostics) {
  std::vector<std::string> errors;
  for (const tf::Diagnostic& diagnostic : diagnostics.all()) errors.push_back(diagnostic.summary);
  return errors;
}

TEST(Rules, TheSameDigitsOrLettersInAnotherFormPlanNothing) {
  EXPECT_TRUE(SamePhone("617-555-1234", "(617) 555-1234"));
  // statePhone keeps a number of this kind as written, so the two texts stay different in the
  // state. It is this comparison, by digits, that makes them equal.
  EXPECT_TRUE(SamePhone("+44 20 7946 0958", "+44-20-7946-0958"));
  EXPECT_FALSE(SamePhone("617-555-1234", "(617) 555-1235"));
  EXPECT_EQ(stateEmail("Ann.Lee@Example.COM"), "ann.lee@example.com");
  EXPECT_TRUE(SameEmail("ANN@example.com", "ann@example.com"));
  EXPECT_FALSE(SameEmail("ann@example.com", "anne@example.com"));
}

TEST(Rules, GrantsTakeOneCanonicalText) {
  // The first row shows the rules together: "GROUPID" matches whatever its case, the unknown
  // "note" and the null role go, the empty subgroups go, and a missing `isBlocked` becomes false.
  // The entries keep their order, as 5000000000 before 1 shows. A text that is no list of grants
  // comes back unchanged.
  for (
      const auto& [given, planned] : std::vector<std::pair<std::string, std::string>>{
          {R"([ {"subGroups": [], "roleId": null, "GROUPID": 5, "note": 1} ])", R"([{"groupId":5,"isBlocked":false}])"},
          {R"([{"groupId":5000000000,"isBlocked":true,"roleId":null,"subGroups":[]},{"groupId":1,"isBlocked":false,"roleId":3}])",
           R"([{"groupId":5000000000,"isBlocked":true},{"groupId":1,"isBlocked":false,"roleId":3}])"},
          {R"([{"groupId": 1, "subGroups": [{"groupId": 2, "roleId": 4}]}])",
           R"([{"groupId":1,"isBlocked":false,"subGroups":[{"groupId":2,"isBlocked":false,"roleId":4}]}])"},
          {"[]", "[]"},
          {"null", "null"},
          {"", ""},
          {"not json", "not json"},
      }) {
    EXPECT_EQ(stateAuthGrantsJS(given), planned) << given;
  }
}

TEST(Rules, GrantsInAnotherOrderAreTheSame) {
  // The comparison ignores order among the entries and among the subgroups of an entry. A missing
  // `isBlocked` counts as false, and a null role or an empty list of subgroups as left out, so the
  // first variant below is equal in spite of its other form.
  const std::string grants =
      R"([{"groupId":1,"isBlocked":false,"roleId":3,"subGroups":[{"groupId":3},{"groupId":2,"roleId":4}]},)"
      R"({"groupId":1,"isBlocked":true},{"groupId":1,"isBlocked":false,"roleId":2}])";
  for (const std::string other : {
           R"([{"groupId":1,"isBlocked":false,"roleId":2},{"groupId":1,"isBlocked":true,"subGroups":[]},)"
           R"({"groupId":1,"roleId":3,"subGroups":[{"groupId":2,"roleId":4},{"groupId":3,"roleId":null}]}])",
           R"([{"groupId":1,"isBlocked":true},{"groupId":1,"isBlocked":false,"roleId":2},)"
           R"({"groupId":1,"isBlocked":false,"roleId":3,"subGroups":[{"groupId":3},{"groupId":2,"roleId":4}]}])",
       }) {
    EXPECT_TRUE(SameAuthGrants(grants, other)) << other;
    // Compared both ways round, since the answer must not depend on which side is the state.
    EXPECT_TRUE(SameAuthGrants(other, grants)) << other;
  }
  // The first text lacks the entry with role 3, the second lacks role 4 in one subgroup, and the
  // last two hold no grants that could be compared.
  for (const std::string other : {
           R"([{"groupId":1,"isBlocked":false,"roleId":2},{"groupId":1,"isBlocked":true}])",
           R"([{"groupId":1,"isBlocked":false,"roleId":3,"subGroups":[{"groupId":3},{"groupId":2}]},)"
           R"({"groupId":1,"isBlocked":true},{"groupId":1,"isBlocked":false,"roleId":2}])",
           "not json",
           "",
       }) {
    EXPECT_FALSE(SameAuthGrants(grants, other)) << other;
  }
}

TEST(Rules, GrantsMustBeAListWithAnEntry) {
  const auto summaries = [](std::string text) { return Errors(validateAuthGrantsJS(tf::Value(text), {})); };
  // An empty text passes this rule, while an empty list and a null are refused with one and the
  // same message.
  EXPECT_THAT(summaries(""), IsEmpty());
  EXPECT_THAT(summaries(R"([{"groupId": 1}])"), IsEmpty());
  EXPECT_THAT(summaries("[]"), testing::ElementsAre("auth_grants_json must contain at least one entry"));
  EXPECT_THAT(summaries("null"), testing::ElementsAre("auth_grants_json must contain at least one entry"));
  EXPECT_THAT(summaries(R"({"groupId": 1})"),
              testing::ElementsAre(testing::StartsWith("auth_grants_json is not valid: ")));
}

}  // namespace
}  // namespace orbisk::iam_provider

namespace orbisk::iam_provider {
namespace {

TEST(ErrorAdvice, TheFirstFieldThatTheErrorNamesGivesTheTip) {
  const auto tip = [](std::string_view data_source, std::string_view attribute) {
    return fmt::format("Tip: Use the \"{}\" data source to get possible values for \"{}\"", data_source, attribute);
  };
  // In the first row "country" stands first in the text, yet the language gives the tip: the order
  // of the fields decides, not their place in the error. Case and spaces between a field's words
  // do not matter. A longer word is no match, so "countryCode" and "States" give no tip.
  for (const auto& [text, advice] : std::vector<std::pair<std::string, std::string>>{
           {"bad country and preferredLanguage", tip("orbisk_iam_supported_langs", "preferred_language")},
           {"Preferred Language is wrong", tip("orbisk_iam_supported_langs", "preferred_language")},
           {"contact Type", tip("orbisk_iam_contact_types", "contact_type")},
           {"Country: unknown", tip("orbisk_iam_countries", "country")},
           {"Session Time Out", tip("orbisk_iam_timeout_policies", "session_timeout")},
           {"session timeout", tip("orbisk_iam_timeout_policies", "session_timeout")},
           {"sessionTimeOut: cannot be blank.", tip("orbisk_iam_timeout_policies", "session_timeout")},
           {"the state", tip("orbisk_iam_states", "state")},
           {"countryCode", ""},
           {"States", ""},
           {"nothing to see", ""},
       }) {
    EXPECT_EQ(resourceIAMUserErrorAdvice(Error(text)), advice) << text;
  }
}

}  // namespace
}  // namespace orbisk::iam_provider
