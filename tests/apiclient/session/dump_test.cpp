#include "apiclient/session/dump.h"

#include <gtest/gtest.h>

namespace orbisk::session {
namespace {

constexpr SecretMember kSecrets[] = {{"secret"}, {.name = "value", .only_if = "sensitive"}};

TEST(Dump, MasksSecretMembersOrLeavesTheBodyOut) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({ "a": 1.50, "b": "secret" })", R"({ "a": 1.50, "b": "secret" })"},
      {R"([{"k":{"Secret":{"x":"<"}},"s\u0065cret":7,"n":"<"}])",
       R"([{"k":{"Secret":"[masked]"},"secret":"[masked]","n":"<"}])"},
      {R"([{"value":"a","sensitive":true},{"value":"b","sensitive":false},{"value":"c","in":{"sensitive":true}}])",
       R"([{"value":"[masked]","sensitive":true},{"value":"b","sensitive":false},{"value":"c","in":{"sensitive":true}}])"},
      {R"({"value":"hunter2","sens)", "[24 bytes that are not JSON and may hold a secret]"},
      {R"({"title":"no \"secret\" given","detail":"bad key {\"secret\" : \"hunter2\"}"})",
       R"({"title":"no \"secret\" given","detail":"[masked]"})"},
      {R"({"detail":"{\"secret\":\"hunter2)", "[32 bytes that are not JSON and may hold a secret]"},
      {"<p>{&quot;Secret&quot;:&quot;hunter2&quot;}</p>", "[47 bytes that are not JSON and may hold a secret]"},
      {"<p>Bad gateway</p>", "<p>Bad gateway</p>"},
      {"\x1F\x8B\x08", "[3 bytes of binary data]"},
  };
  for (const auto& [body, shown] : cases) {
    EXPECT_EQ(*DumpResponse({.status = 200, .body = body}, kSecrets), "HTTP/1.1 200\n\n" + shown);
  }
}

}  // namespace
}  // namespace orbisk::session
