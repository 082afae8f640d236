#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "tests/core/terraform/notes_fixture.h"

namespace orbisk::test {
namespace {

using namespace testing;

const std::string kCannotRead = "error reading Orbisk Halvoris configuration: ";

// Each source has credentials of its own, so the sandbox can tell which one signed.
class CredentialSources : public NotesTest {
 protected:
  CredentialSources() {
    std::erase_if(terraform.Env, [](const auto& variable) { return variable.first.starts_with("ORBISK_"); });
  }

  Credentials Accepted(size_t max_body = 131072) {
    Credentials credentials = Credentials::Random();
    credentials.MaxBody = max_body;
    sandbox.Accept(credentials);
    return credentials;
  }

  // Good for a section of the file and for the `config` block.
  static std::string Keys(const Credentials& credentials, const std::string& host) {
    return fmt::format("host = \"{}\"\nclient_token = \"{}\"\nclient_secret = \"{}\"\naccess_token = \"{}\"\n", host,
                       credentials.ClientToken, credentials.ClientSecret, credentials.AccessToken);
  }
  std::string Keys(const Credentials& credentials) const { return Keys(credentials, sandbox.Host()); }

  static std::string ConfigBlock(const std::string& keys) { return "config {\n" + keys + "\n}\n"; }

  void Export(const std::string& prefix, const Credentials& credentials) {
    terraform.Env[prefix + "_HOST"] = sandbox.Host();
    terraform.Env[prefix + "_CLIENT_TOKEN"] = credentials.ClientToken;
    terraform.Env[prefix + "_CLIENT_SECRET"] = credentials.ClientSecret;
    terraform.Env[prefix + "_ACCESS_TOKEN"] = credentials.AccessToken;
  }

  // The client token with which each front end signs.
  std::vector<std::string> Signatories(std::string_view settings, std::string_view rest = kBothStyles) {
    sandbox.ClearRequests();
    Plan(With(settings, rest));
    std::vector<std::string> tokens;
    for (const Request& request : sandbox.Requests()) tokens.push_back(request.ClientToken);
    return tokens;
  }

  static auto Both(const Credentials& credentials) {
    return ElementsAre(credentials.ClientToken, credentials.ClientToken);
  }
};

TEST_F(CredentialSources, TheEnvironmentWinsOverTheBlockAndTheBlockOverTheFile) {
  const Credentials file = Accepted(), block = Accepted(), environment = Accepted();
  terraform.Write(".halvrc", "[default]\n" + Keys(file));
  EXPECT_THAT(Signatories(""), Both(file));
  EXPECT_THAT(Signatories(ConfigBlock(Keys(block))), Both(block));

  Export("ORBISK", environment);
  EXPECT_THAT(Signatories(ConfigBlock(Keys(block))), Both(environment));

  terraform.Env.erase("ORBISK_ACCESS_TOKEN");
  EXPECT_THAT(Signatories(""), Both(file));
}

TEST_F(CredentialSources, TheSectionChoosesBothVariablesAndFileSection) {
  const Credentials file = Accepted(), environment = Accepted();
  terraform.Write(".halvrc", "[default]\n" + Keys(Accepted()) + "[dev]\n" + Keys(file));
  Export("ORBISK", Accepted());
  EXPECT_THAT(Signatories(R"(config_section = "dev")"), Both(file));

  Export("ORBISK_DEV", environment);
  EXPECT_THAT(Signatories(R"(config_section = "dev")"), Both(environment));
}

TEST_F(CredentialSources, ThePathComesFromTheBlockOrElseFromTheEnvironment) {
  const Credentials named = Accepted(), variable = Accepted(), home = Accepted();
  terraform.Write("named.ini", "[default]\n" + Keys(named));
  terraform.Write("variable.ini", "[default]\n" + Keys(variable));
  terraform.Env["HALVRC"] = "variable.ini";
  EXPECT_THAT(Signatories(R"(halvrc = "~/named.ini")"), Both(named));
  EXPECT_THAT(Signatories(""), Both(variable));

  // An empty path is unset only in the plugin style; the framework style goes to the default file.
  EXPECT_THAT(PlanFails(With(R"(halvrc = "")")),
              HasError("configuring context failed", StartsWith(kCannotRead + "loading config file: ")));
  terraform.Write(".halvrc", "[default]\n" + Keys(home));
  EXPECT_THAT(Signatories(R"(halvrc = "")"), UnorderedElementsAre(variable.ClientToken, home.ClientToken));
}

// The sandbox would complain of a POST whose signature covered another part of the body.
TEST_F(CredentialSources, TheBlockSetsTheAccountAndHowMuchIsSigned) {
  const std::string note = R"(resource "orbisk_note" "it" { name = "longer than ten bytes" })";
  ApplyOnly(With(ConfigBlock(Keys(Accepted(10)) + "max_body = 10\naccount_key = \"1-AB:2\""), note));
  EXPECT_EQ(sandbox.Writes().at(0).Target, "/notes?accountSwitchKey=1-AB%3A2");

  terraform.Forget("orbisk_note.it");
  ApplyOnly(With(ConfigBlock(Keys(Accepted()) + "max_body = -1"), note));
  EXPECT_EQ(sandbox.Writes().at(1).Target, "/notes");
}

// The sandbox signs the two headers too, so it would refuse a request that left them out.
TEST_F(CredentialSources, TheFileAlsoNamesHeadersToSign) {
  Credentials credentials = Credentials::Random();
  credentials.HeadersToSign = {"Content-Type", "User-Agent"};
  credentials.MaxBody = 8;
  sandbox.Accept(credentials);
  terraform.Write(".halvrc", "[default]\n" + Keys(credentials) +
                                 "headers_to_sign = User-Agent , Content-Type\nmax_body = 8\naccount_key = 1-AB\n");
  ApplyOnly(With("", R"(resource "orbisk_note" "it" { name = "longer than eight bytes" })"));
  EXPECT_EQ(sandbox.Writes().at(0).Target, "/notes?accountSwitchKey=1-AB");
}

TEST_F(CredentialSources, EachMistakeInReadingThemHasItsMessage) {
  const Credentials good = Accepted();
  terraform.Write("good.ini", "[default]\n" + Keys(good) + "[slash]\n" + Keys(good, "api.example/") +
                                  "[short]\nhost = api.example\naccess_token = a\n");
  terraform.Write("broken.ini", "[default]\nclient_secret s3cr3t\n");
  const std::string slash = R"(host must not contain '/' at the end: "api.example/")";
  const std::pair<std::string, std::string> cases[] = {
      {R"(halvrc = "~someone/.halvrc")", "invalid path: "},
      {R"(halvrc = "broken.ini")", "loading config file: "},
      {R"(halvrc = "/dev/zero")", "loading config file: read /dev/zero: not a regular file"},
      {"halvrc = \"good.ini\"\nconfig_section = \"Default\"", "provided config section does not exist: "},
      {"halvrc = \"good.ini\"\nconfig_section = \"short\"",
       R"(required option is missing from halvrc: "client_token")"},
      {"halvrc = \"good.ini\"\nconfig_section = \"slash\"", slash},
      {ConfigBlock(Keys(good, "api.example/")), slash},
  };
  for (const auto& [settings, cause] : cases) {
    const Diagnostics diagnostics = PlanFails(With(settings));
    EXPECT_THAT(diagnostics, SizeIs(1)) << settings;
    EXPECT_THAT(diagnostics, HasError(AllOf(StartsWith(kCannotRead + cause), Not(HasSubstr("s3cr3t"))), ""));
  }

  // A complete environment that is wrong does not fall back on the file.
  Export("ORBISK", good);
  terraform.Env["ORBISK_HOST"] = "api.example/";
  EXPECT_THAT(PlanFails(With(R"(halvrc = "good.ini")")), HasError(kCannotRead + slash, ""));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// Most often the credentials were meant to come from elsewhere, so the detail says where else they are looked for.
TEST_F(CredentialSources, AMissingFileNamesTheOtherSources) {
  const std::string missing = kCannotRead + "loading config file: open " + (terraform.Folder() / ".halvrc").string() +
                              ": no such file or directory";
  const auto naming = [](const std::string& prefix) {
    return fmt::format(
        "The credentials come first from the environment variables {0}HOST, {0}CLIENT_TOKEN, "
        "{0}CLIENT_SECRET and {0}ACCESS_TOKEN, when all four are set, then from a config block in the "
        "provider block, with host, client_token, client_secret and access_token, in place of halvrc "
        "and config_section; the file is read only when neither gives them.",
        prefix);
  };
  terraform.Env["ORBISK_HOST"] = sandbox.Host();
  EXPECT_THAT(PlanFails(With("")), AllOf(SizeIs(1), HasError(missing, naming("ORBISK_"))));
  EXPECT_THAT(PlanFails(With(R"(config_section = "dev")")), AllOf(SizeIs(1), HasError(missing, naming("ORBISK_DEV_"))));

  // The framework style, which alone reads the default file here, heads it as all its failures, and says the same.
  terraform.Write("variable.ini", "[default]\n" + Keys(Accepted()));
  terraform.Env["HALVRC"] = "variable.ini";
  EXPECT_THAT(PlanFails(With(R"(halvrc = "")")),
              AllOf(SizeIs(1), HasError("configuring context failed", missing + "\n\n" + naming("ORBISK_"))));
}

// Terraform configures the provider for a plan too, and leaves unknown there what only the apply will know, such as
// the output of an object that the same run makes.
TEST_F(CredentialSources, ASettingKnownOnlyAtApplyIsNamedWhereTheCredentialsWouldComeFromIt) {
  const std::string later = "terraform_data.later.output";
  const std::string rest = R"(resource "terraform_data" "later" { input = "h" })" + std::string(kBothStyles);
  const Credentials known = Accepted();
  const auto detail = [](bool naming_the_variables) {
    return std::string(
               "Terraform configures the provider for a plan as well as for an apply, and the credentials are read "
               "then, so they must be known before anything is applied. Take them from values known at plan, such "
               "as variables") +
           (naming_the_variables ? ", or from the environment variables ORBISK_HOST, ORBISK_CLIENT_TOKEN, "
                                   "ORBISK_CLIENT_SECRET and ORBISK_ACCESS_TOKEN, which come first"
                                 : "") +
           "; or apply what they depend on beforehand, with `terraform apply -target=<address>`.";
  };
  const std::string one_unknown = ConfigBlock(Keys(known, "${" + later + "}"));
  const std::string two_unknown =
      fmt::format("config {{\nhost = {0}\naccess_token = {0}\nclient_token = \"c\"\nclient_secret = \"s\"\n}}", later);
  const std::string whole_unknown =
      fmt::format("dynamic \"config\" {{\nfor_each = {} == \"\" ? [] : [1]\ncontent {{\n{}}}\n}}", later, Keys(known));
  const std::pair<std::string, std::string> cases[] = {
      {one_unknown, "config.host is"},
      {two_unknown, "config.access_token and config.host are"},
      {whole_unknown, "config is"},
      {"halvrc = " + later, "halvrc is"},
  };
  terraform.Write(".halvrc", "[default]\n" + Keys(Accepted()));  // Not read: the block or the path comes first.
  for (const auto& [settings, unknown] : cases) {
    EXPECT_THAT(PlanFails(With(settings, rest)),
                AllOf(SizeIs(1), HasError(kCannotRead + unknown + " not known until apply", detail(true))))
        << settings;
  }
  // The section chooses the variables too, so they are not named.
  EXPECT_THAT(PlanFails(With("config_section = " + later, rest)),
              HasError(kCannotRead + "config_section is not known until apply", detail(false)));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // Complete variables come first, and what the block would have given does not count.
  const Credentials environment = Accepted();
  Export("ORBISK", environment);
  EXPECT_THAT(Signatories(one_unknown, rest), Both(environment));
  EXPECT_THAT(PlanFails(With("config_section = " + later, rest)),
              HasError(kCannotRead + "config_section is not known until apply", detail(false)));
}

// The way out that the refusal names, followed: what the credentials depend on is applied alone, and then every plan
// has them.
TEST_F(CredentialSources, WhatTheCredentialsDependOnAppliedFirstLetsEveryPlanHaveThem) {
  const Credentials known = Accepted();
  const std::string settings = ConfigBlock(Keys(known, "${terraform_data.later.output}"));
  const std::string rest =
      fmt::format(R"(resource "terraform_data" "later" {{ input = "{}" }})", sandbox.Host()) + std::string(kBothStyles);
  EXPECT_THAT(PlanFails(With(settings, rest)), HasError(HasSubstr("config.host is not known until apply"),
                                                        HasSubstr("`terraform apply -target=<address>`")));
  const Outcome first = terraform.Apply({"-target=terraform_data.later"});
  ASSERT_TRUE(first.Succeeded()) << first;
  EXPECT_THAT(Signatories(settings, rest), Both(known));
}

// Written as a browser shows it. Before any request, and in the same words whichever source gave it.
TEST_F(CredentialSources, AHostThatNoRequestCouldReachIsRefusedWhenTheProviderIsConfigured) {
  const Credentials good = Accepted();
  const std::string host = "https://" + sandbox.Host();
  const std::string refusal = kCannotRead + "host must not begin with a scheme such as 'https://': \"" + host + "\"";
  terraform.Write("scheme.ini", "[default]\n" + Keys(good, host));
  EXPECT_THAT(PlanFails(With(R"(halvrc = "scheme.ini")")), HasError(refusal, ""));
  EXPECT_THAT(PlanFails(With(ConfigBlock(Keys(good, host)))), HasError(refusal, ""));
  Export("ORBISK", good);
  terraform.Env["ORBISK_HOST"] = host;
  EXPECT_THAT(PlanFails(kBothStyles), HasError(refusal, ""));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// As a program that keeps the secrets elsewhere might, once for each reading.
TEST_F(CredentialSources, APipeCanHandThemOver) {
  const Credentials piped = Accepted();
  const std::string pipe = terraform.Folder() / "pipe.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string text = "[default]\n" + Keys(piped);
  std::signal(SIGPIPE, SIG_IGN);  // A reader may go before the end.
  std::atomic<bool> done = false;
  std::thread writer([&] {
    while (!done) {
      const int fd = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);  // Waits for a reader.
      for (size_t written = 0; !done && written < text.size();) {
        const ssize_t size = write(fd, text.data() + written, text.size() - written);
        if (size <= 0) break;
        written += size;
      }
      close(fd);
    }
  });
  EXPECT_THAT(Signatories(R"(halvrc = "pipe.ini")"), Both(piped));
  done = true;
  close(open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));  // Lets the writer see that it is done.
  writer.join();
}

// Both front ends take what one reading gave.
TEST_F(CredentialSources, APipeWrittenOnceConfiguresBothFrontEnds) {
  const Credentials piped = Accepted();
  const std::string pipe = terraform.Folder() / "pipe.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string text = "[default]\n" + Keys(piped);
  std::signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] {
    const int fd = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  });
  EXPECT_THAT(Signatories(R"(halvrc = "pipe.ini")"), Both(piped));
  writer.join();
}

TEST_F(CredentialSources, AWrongBlockIsRefusedBeforeAnythingIsRead) {
  const std::string block = ConfigBlock(Keys(Accepted()));
  EXPECT_THAT(PlanFails(With(block + R"(halvrc = "a.ini")")), HasError("conflicts with halvrc"));
  EXPECT_THAT(PlanFails(With(block + R"(config_section = "dev")")), HasError("conflicts with config_section"));
  EXPECT_THAT(PlanFails(With(block + ConfigBlock(Keys(Accepted())))), HasError("Too many"));

  const Diagnostics diagnostics = PlanFails(With(ConfigBlock(Keys(Credentials(), ""))));
  for (const std::string name : {"host", "client_token", "client_secret", "access_token"}) {
    EXPECT_THAT(diagnostics, HasError("Attribute cannot be empty", "Attribute " + name + " cannot be empty"));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(CredentialSources, WhatOnlyARequestCanRevealFailsTheRequest) {
  Credentials wrong = Accepted();
  wrong.ClientSecret = "mistyped";
  Export("ORBISK", wrong);
  EXPECT_THAT(PlanFails(kBothStyles), HasError("Title: Unauthorized"));
  EXPECT_THAT(sandbox.TakeComplaints(), Not(IsEmpty()));

  sandbox.ClearRequests();
  terraform.Env.erase("SSL_CERT_FILE");
  EXPECT_THAT(PlanFails(kBothStyles), HasError("certificate"));

  terraform.Env["ORBISK_HOST"] = "";
  EXPECT_THAT(PlanFails(kBothStyles), HasError("no host"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
