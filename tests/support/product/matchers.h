// Matchers for what Terraform reports and stores.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/support/terraform.h"

namespace orbisk::test {

using Diagnostics = std::vector<Diagnostic>;

// Some error's, or warning's, "summary: detail" contains the text.
testing::Matcher<const Diagnostics&> HasError(const std::string& text);
testing::Matcher<const Diagnostics&> HasWarning(const std::string& text);

// Some error, or warning, has this summary and this detail. A plain text must be equal.
testing::Matcher<const Diagnostics&> HasError(testing::Matcher<const std::string&> summary,
                                              testing::Matcher<const std::string&> detail);
testing::Matcher<const Diagnostics&> HasWarning(testing::Matcher<const std::string&> summary,
                                                testing::Matcher<const std::string&> detail);

// Some error, or warning, has this summary and points at a line of the configuration that holds this text, as
// Terraform's "on main.tf line N" shows it: HasWarningAt(HasSubstr("group_id"), "group_id = 0").
testing::Matcher<const Diagnostics&> HasErrorAt(testing::Matcher<const std::string&> summary, const std::string& line);
testing::Matcher<const Diagnostics&> HasWarningAt(testing::Matcher<const std::string&> summary,
                                                  const std::string& line);

// The detail of a refusal at plan that a taint gets past, as every product words it: what keeps the object ("Set
// `config_id` back to 12345"), and then the ways past it for the object so named ("resource").
std::string TaintWayOut(std::string_view keep, std::string_view object);

// The value has at least the members that the JSON text gives, at every depth. Arrays must agree in length and order.
//
//   EXPECT_THAT(State("orbisk_dns_zone.it"), HasMembers(R"({"type": "PRIMARY", "tsig_key": [{"name": "key"}]})"));
testing::Matcher<const json&> HasMembers(const char* members);
testing::Matcher<const json&> HasMembers(json members);

}  // namespace orbisk::test
