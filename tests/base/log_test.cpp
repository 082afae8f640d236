/*
 * Checks the text that Logger writes: which levels pass, how entries of several lines and attached
 * fields look, and how records and secrets are shown. CapturedLog takes a level setting and a
 * callable and returns what was logged meanwhile, which is compared whole. In most expected texts
 * a T stands where the last test looks for the time stamp.
 */
#include "base/log.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/record.h"
#include "tests/support/captured_log.h"

namespace orbisk {
namespace {

using test::CapturedLog;

TEST(Log, FollowsTerraformsLevel) {
  // Each text puts one more level in front of the one before, in the order the calls are made
  // below.
  const std::string error = "[ERROR] T e\n", warn = "[WARN] T w\n" + error, info = "[INFO] T i\n" + warn,
                    debug = "[DEBUG] T d\n" + info, trace = "[TRACE] T t\n" + debug;
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, info}, {"", info},     {"trace", trace}, {"Debug", debug},
      {"Info", info},       {"warn", warn}, {"ERROR", error}, {"json", trace}};
  for (const auto& [setting, expected] : cases) {
    // The logger is made before CapturedLog gets the setting, so the level must be looked up when
    // an entry is written.
    const std::string written = CapturedLog(setting, [log = Logger()] {
      log.Trace("t");
      log.Debug("d");
      log.Info("i");
      log.Warn("w");
      log.Error("e");
    });
    EXPECT_EQ(written, expected) << setting.value_or("unset");
  }
}

TEST(Log, EveryLineOfAnEntryCarriesItsLevel) {
  const Logger log = Logger().With("id", 7).With("error", Error("a\nb"));
  // The fields follow the first line, and the later line repeats the level with a bar. The
  // carriage return and the last newline are dropped.
  EXPECT_EQ(CapturedLog("info", [&] { log.Error("{}\r\npanic: no\n", "first"); }),
            "[ERROR] T first: id=7 error=\"a\\nb\"\n[ERROR]  | panic: no\n");
}

struct Key {
  std::string Name;
  double Weight = 0;

  FIELDS(FIELD(Name, "name"), FIELD(Weight, "weight").OmitEmpty());
};

struct Secret {
  std::string Value;

  FIELDS(FIELD(Value, "value"));
  // A log uses this text in place of the record's JSON, so "s" does not appear.
  std::string Text() const { return "****"; }
};

TEST(Log, WritesARecordAsItsTextOrElseItsJson) {
  const Logger log = Logger().With("key", Key{"k"});
  const std::string written = CapturedLog("debug", [&] {
    log.Debug("{} {} {}", Key{"a", 1.5}, Secret{"s"}, 3);
    // Infinity has no JSON form. The entry is still written, with the reason in place of the
    // message and its fields kept.
    log.Info("{}", Key{"b", std::numeric_limits<double>::infinity()});
  });
  EXPECT_EQ(written,
            "[DEBUG] T {\"name\":\"a\",\"weight\":1.5} **** 3: key=\"{\\\"name\\\":\\\"k\\\"}\"\n"
            "[INFO] T (not written: the number inf cannot be written as JSON): key=\"{\\\"name\\\":\\\"k\\\"}\"\n");
}

struct Probe {
  std::string Name;
  std::string Password;
  std::optional<std::string> Key;

  FIELDS(FIELD(Name, "name"), FIELD(Password, "password").OmitEmpty().Secret(), FIELD(Key, "key").Secret());
};

struct Account {
  std::map<std::string, std::string> Tokens;
  // Embedded, so its fields stand beside tokens in the JSON and not under a name of their own.
  Probe Own;
  std::vector<Probe> Probes;

  FIELDS(FIELD(Tokens, "tokens").Secret(), EMBED(Own), FIELD(Probes, "probes"));
};

// Secrets travel; a log shows that they are there, and never what they are.
TEST(Log, MasksEverySecretThatIsNotEmptyAtEveryDepth) {
  // In plain the password is empty and left out, and the key is present but empty, so neither is
  // masked.
  const Probe plain{.Name = "a", .Key = ""}, secret{.Name = "b", .Password = "pw", .Key = "k"};
  const Account account{.Tokens = {{"t", "token"}}, .Own = secret, .Probes = {plain, secret}};
  EXPECT_EQ(Encode(account).ValueOr(""), R"({"tokens":{"t":"token"},"name":"b","password":"pw","key":"k",)"
                                         R"("probes":[{"name":"a","key":""},{"name":"b","password":"pw","key":"k"}]})");
  const std::string probes = R"([{"name":"a","key":""},{"name":"b","password":"[masked]","key":"[masked]"}])";
  const std::string masked =
      R"({"tokens":"[masked]","name":"b","password":"[masked]","key":"[masked]","probes":)" + probes + "}";
  EXPECT_EQ(TextOf(account), masked);
  // Empty secrets show as they are: {} for the map and null for the unset key.
  EXPECT_EQ(TextOf(Account()), R"({"tokens":{},"name":"","key":null,"probes":[]})");
  const std::string written =
      CapturedLog("debug", [&] { Logger().With("probe", secret).Debug("{} {}", account, std::vector{plain, secret}); });
  EXPECT_EQ(written, "[DEBUG] T " + masked + " " + probes +
                         R"(: probe="{\"name\":\"b\",\"password\":\"[masked]\",\"key\":\"[masked]\"}")" + "\n");
}

TEST(Log, StampsTheTimeInTheChosenLayout) {
  const std::pair<std::optional<std::string>, const char*> cases[] = {
      {std::nullopt, "20[0-9]{2}/[0-9]{2}/[0-9]{2} (0[1-9]|1[0-2]):[0-9]{2}:[0-9]{2}"},
      {"", "20[0-9-]{8}T[0-9:]{8}\\.[0-9]{3}Z"},
      {"15h", "[0-9]{2}h"}};
  for (const auto& [layout, stamp] : cases) {
    const std::string written = CapturedLog("info", [&] {
      // Set inside the captured call, so the layout is in force when the entry is written.
      const test::ScopedEnv env{{"ORBISK_TS_FORMAT", layout}};
      Logger().Info("x");
    });
    EXPECT_THAT(written, testing::MatchesRegex(fmt::format("\\[INFO\\] {} x\n", stamp)));
  }
}

}  // namespace
}  // namespace orbisk
