#include "apiclient/halvoris/config.h"

#include <gmock/gmock.h>

#include "tests/support/files.h"
#include "tests/support/outcome.h"
#include "tests/support/scoped_env.h"

namespace orbisk::halvoris {
namespace {

using namespace std::string_literals;
using test::Outcome;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class CredentialsFile : public testing::Test {
 protected:
  Result<Config> Read(std::string_view text) {
    test::WriteText(path, text);
    return Config::FromFile("~/.halvrc", "dev");
  }

  test::TemporaryFolder home;
  test::ScopedEnv env{{"HOME", home.Path()}};
  std::string path = home / ".halvrc";
};

TEST_F(CredentialsFile, IsReadAsPeopleWriteIt) {
  const std::string token(300, 't');
  const Result<Config> config = Read(
      "\uFEFF; credentials\r\n[default]\r\nhost = other\r\n\r\n[dev] # ours\r\n"
      "host=api.example:8443 ; with a port\r\n  client_token : " +
      token +
      "\r\n"
      "  client_secret = a#b;c+/==\naccess_token = \"x # y\"\naccount_key = 1-A:B\n"
      "headers_to_sign = X-A , X-B\nmax_body = 2048\ndebug = perhaps\nHOST = no");
  ASSERT_EQ(Outcome(config), "ok");
  EXPECT_THAT(*config,
              FieldsAre("api.example:8443", token, "a#b;c+/==", "x # y", "1-A:B", ElementsAre("X-A", "X-B"), 2048));
}

TEST_F(CredentialsFile, MayHaveEmptyValuesAndAnUnusableLimit) {
  for (const std::string limit : {"0", "-5", "many"}) {
    const Result<Config> config = Read("[dev]\nhost=\nclient_token=\nclient_secret=\naccess_token=\nmax_body=" + limit);
    ASSERT_EQ(Outcome(config), "ok");
    EXPECT_THAT(*config, FieldsAre("", "", "", "", "", IsEmpty(), 131072));
    EXPECT_TRUE(config->Validate().ok());
  }
}

TEST_F(CredentialsFile, FailsWithoutQuotingItsContent) {
  EXPECT_EQ(Outcome(Config::FromFile(path, "dev")),
            "loading config file: open " + path + ": no such file or directory");
  EXPECT_EQ(Outcome(Config::FromFile("/", "dev")), "loading config file: read /: is a directory");
  EXPECT_EQ(Outcome(Config::FromFile("~root/x", "dev")), "invalid path: cannot expand user-specific home dir");

  const std::tuple<std::string, Error, std::string> cases[] = {
      {"[dev]\nclient_secret hunter2", ErrFileLoad, path + ": line 2: key-value delimiter not found"},
      {"[hunter2", ErrFileLoad, path + ": line 1: unclosed section"},
      {"[Dev]\nhost=h", ErrSectionMissing, R"(section "dev" does not exist)"},
      {"\xFF\xFE[\0d\0e\0v\0]\0"s, ErrFileLoad, path + ": written in UTF-16; it must be UTF-8"},
      {"\xFE\xFF\0[\0d\0e\0v\0]"s, ErrFileLoad, path + ": written in UTF-16; it must be UTF-8"},
      {"[dev]", ErrFileOptionMissing, R"("host")"},
      {"[dev]\nhost=h\naccess_token=a", ErrFileOptionMissing, R"("client_token")"},
  };
  for (const auto& [text, sentinel, detail] : cases) {
    EXPECT_EQ(Outcome(Read(text)), sentinel.Text() + ": " + detail);
    EXPECT_TRUE(Read(text).Is(sentinel));
  }
}

TEST(CredentialsInTheEnvironment, AreNamedAfterTheSection) {
  const test::ScopedEnv env{
      {"ORBISK_HOST", ""},           {"ORBISK_CLIENT_TOKEN", "ct"}, {"ORBISK_CLIENT_SECRET", "cs"},
      {"ORBISK_ACCESS_TOKEN", "at"}, {"ORBISK_ACCOUNT_KEY", "k"},   {"ORBISK_MAX_BODY", "9"},
      {"ORBISK_DEFAULT_HOST", "h"}};
  EXPECT_THAT(*Config::FromEnv("default"), FieldsAre("", "ct", "cs", "at", "k", IsEmpty(), 9));
  EXPECT_EQ(Outcome(Config::FromEnv("Default")),
            R"(required option is missing from env: "ORBISK_DEFAULT_CLIENT_TOKEN")");
}

TEST(Credentials, RefuseAHostWithATrailingSlash) {
  EXPECT_EQ(Outcome(Config{.Host = "h/"}.Validate()), R"(host must not contain '/' at the end: "h/")");
}

}  // namespace
}  // namespace orbisk::halvoris
