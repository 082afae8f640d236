/*
 * Runs small JSON configs through the validation of one schema and compares the findings, as text
 * with their paths, to a table. Rows with "?" show that a check holds back while the value it
 * depends on is unknown.
 */
#include "tests/toolkit/plugin/subject.h"

namespace orbisk::plugin {
namespace {

// Rejects whatever it is given, so a missing "refused" proves that the validator was not called.
tf::Diagnostics Refuse(const Value&, const tf::Path&) { return Error("refused"); }

TEST(PluginValidate, FindsEachFaultWhereItIsAndWaitsForUnknownValues) {
  const Block auth{{"user", String().Optional().RequiredWith({"auth.0.password"})}, {"password", String().Optional()}};
  const Subject thing({.schema = {{"auth", ListOf(auth).Optional().ConflictsWith({"token"})},
                                  {"token", String().Optional()},
                                  {"whole", ListOf(String()).Optional().Validate(Refuse)},
                                  {"each", MapOf(String().Validate(Refuse)).Optional()},
                                  {"one", SetOf(String()).Optional().MinItems(1).MaxItems(1)},
                                  {"sizes", SetOf(Int()).Optional()}}});
  // Expected findings are compared in order: each.k comes before whole although the schema
  // declares whole first. An empty token still conflicts with auth. The set ["a", "?"] passes a
  // maximum of one, since the unknown may turn out to equal "a".
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {R"({"token": "t"})", {}},
      {R"({"token": "", "auth": [{}]})", {"Conflicting configuration arguments at auth"}},
      {R"({"auth": [{"user": "u"}]})", {"Missing required argument at auth.0.user"}},
      {R"({"auth": [{"user": "u", "password": "?"}], "token": "?"})", {}},
      {R"({"whole": ["a"], "each": {"k": "v", "later": "?"}})", {"refused at each.k", "refused at whole"}},
      {R"({"whole": ["a", "?"]})", {}},
      {R"({"one": []})", {"Not enough items at one"}},
      {R"({"one": ["a", "b"]})", {"Too many items at one"}},
      {R"({"one": ["a", "?"]})", {}},
      {R"({"sizes": [1e30]})", {"Invalid number at sizes.0"}},
  };
  for (const auto& [config, expected] : cases) EXPECT_EQ(thing.Findings(config), expected) << config;
}

}  // namespace
}  // namespace orbisk::plugin
