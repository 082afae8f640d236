/*
 * Loads credentials from a section of a file or from environment variables, and checks which hosts
 * validation accepts. Loading and validating are separate steps: loading fails on a missing option
 * or a broken file, while the form of the host matters only to Validate. The file tests write a
 * temporary file and read it through a home folder made for the test. Failures are compared as
 * whole texts, since these must not give away secrets from the file.
 */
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
  // Goes through "~", so each read also depends on HOME being expanded to the temporary folder.
  Result<Config> Read(std::string_view text) {
    test::WriteText(path, text);
    return Config::FromFile("~/.halvrc", "dev");
  }

  // Must stay the first member: the two below are set from it, and members are initialised in the
  // order of declaration.
  test::TemporaryFolder home;
  test::ScopedEnv env{{"HOME", home.Path()}};
  std::string path = home / ".halvrc";
};

TEST_F(CredentialsFile, IsReadAsPeopleWriteIt) {
  // A long value, to show that lines of this length are not cut.
  const std::string token(300, 't');
  // The text mixes a byte order mark, both kinds of line end, and "=" and ":" as separators. A ";"
  // after a blank starts a comment, but "#" and ";" inside a#b;c+/== belong to the value, as does
  // the "#" in quotes. Unknown keys are skipped, "HOST" does not replace "host", and the host
  // under [default] does not reach [dev].
  const Result<Config> config = Read(
      "\uFEFF; credentials\r\n[default]\r\nhost = other\r\n\r\n[dev] # ours\r\n"
      "host=api.example:8443 ; with a port\r\n  client_token : " +
      token +
      "\r\n"
      "  client_secret = a#b;c+/==\naccess_token = \"x # y\"\naccount_key = 1-A:B\n"
      "headers_to_sign = X-A , X-B\nmax_body = 2048\ndebug = perhaps\nHOST = no");
  ASSERT_EQ(Outcome(config), "ok");
  // FieldsAre goes by the order and number of the fields, so a field added to Config needs a
  // matcher here too.
  EXPECT_THAT(*config,
              FieldsAre("api.example:8443", token, "a#b;c+/==", "x # y", "1-A:B", ElementsAre("X-A", "X-B"), 2048));
}

// An option that is present but empty counts as given, unlike one that is absent. A limit that is
// zero, negative or no number falls back to 131072 instead of failing.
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
  // Only the user's own home is expanded; "~" followed by a name is refused before any file is
  // opened.
  EXPECT_EQ(Outcome(Config::FromFile("~root/x", "dev")), "invalid path: cannot expand user-specific home dir");

  // A broken line is reported by its number, so "hunter2" must not appear. Section names keep
  // their letter case. The UTF-16 texts need the s suffix, as they contain zero bytes at which a
  // plain literal would end. With several options absent, the first in order is named, so [dev]
  // alone reports the host.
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
  // The section "default" uses names without a section part, so ORBISK_DEFAULT_HOST is not read
  // for it, and the empty ORBISK_HOST counts as set.
  const test::ScopedEnv env{
      {"ORBISK_HOST", ""},           {"ORBISK_CLIENT_TOKEN", "ct"}, {"ORBISK_CLIENT_SECRET", "cs"},
      {"ORBISK_ACCESS_TOKEN", "at"}, {"ORBISK_ACCOUNT_KEY", "k"},   {"ORBISK_MAX_BODY", "9"},
      {"ORBISK_DEFAULT_HOST", "h"}};
  EXPECT_THAT(*Config::FromEnv("default"), FieldsAre("", "ct", "cs", "at", "k", IsEmpty(), 9));
  // With a capital letter it is a section like others, and its upper-cased name goes into the
  // variables. ORBISK_DEFAULT_HOST is then found, so the token is the first one missing.
  EXPECT_EQ(Outcome(Config::FromEnv("Default")),
            R"(required option is missing from env: "ORBISK_DEFAULT_CLIENT_TOKEN")");
}

// Each form that passes is one the session sends to; each refused is one that it would refuse, or that libcurl would
// not take as a URL's host.
TEST(Credentials, RefuseAHostThatNoRequestCouldBeSentTo) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "ok"},
      {"api.example", "ok"},
      {"API.example:8443", "ok"},
      {"127.0.0.1:", "ok"},
      {"[::1]:443", "ok"},
      {"[::1]", "ok"},
      {"h/", R"(host must not contain '/' at the end: "h/")"},
      {"https://h/", R"(host must not contain '/' at the end: "https://h/")"},
      {"https://127.0.0.1:8443", R"(host must not begin with a scheme such as 'https://': "https://127.0.0.1:8443")"},
      {"HTTP://h", R"(host must not begin with a scheme such as 'https://': "HTTP://h")"},
      {"api.example ", R"(host must not contain blanks or control characters: "api.example ")"},
      {"a\tb", R"(host must not contain blanks or control characters: "a\tb")"},
      {"h\r\n", R"(host must not contain blanks or control characters: "h\r\n")"},
      {"user@h", R"(host must not contain a user name before an '@': "***@h")"},
      {"https://ann:s3cret@h:443", R"(host must not begin with a scheme such as 'https://': "https://***@h:443")"},
      {"ann:s3cret@h/", R"(host must not contain '/' at the end: "***@h/")"},
      {"h/papi", R"(host must not contain a path: "h/papi")"},
      {"h\\x", R"(host must not contain a path: "h\\x")"},
      {"h?a=1", R"(host must not contain a query or a fragment: "h?a=1")"},
      {"h#top", R"(host must not contain a query or a fragment: "h#top")"},
      {"::1", R"(host must write an IPv6 address in brackets, as [::1]:443: "::1")"},
      {"h:443:1", R"(host must write an IPv6 address in brackets, as [::1]:443: "h:443:1")"},
      {"[::1", R"(host must close its IPv6 address with ']': "[::1")"},
      {"[::1]x", R"(host must have nothing but a port after its IPv6 address: "[::1]x")"},
      {"a]b", R"(host must not have brackets but around an IPv6 address: "a]b")"},
      {"h:https", R"(host must give its port as a number from 0 to 65535: "h:https")"},
      {"h:65536", R"(host must give its port as a number from 0 to 65535: "h:65536")"},
      {"[::1]:-1", R"(host must give its port as a number from 0 to 65535: "[::1]:-1")"},
  };
  for (const auto& [host, outcome] : cases) EXPECT_EQ(Outcome(Config{.Host = host}.Validate()), outcome) << host;
  EXPECT_TRUE(Config{.Host = "h/"}.Validate().Is(ErrHostTrailingSlash));
}

}  // namespace
}  // namespace orbisk::halvoris
