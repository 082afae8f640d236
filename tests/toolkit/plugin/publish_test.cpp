#include "base/record.h"
#include "tests/toolkit/plugin/subject.h"

namespace orbisk::plugin {
namespace {

const tf::MemberSchema& Member(const tf::BlockSchema& block, std::string_view name) {
  const auto found = std::ranges::find(block.members, name, &tf::MemberSchema::name);
  if (found == block.members.end()) Panic(fmt::format("no member {}", name));
  return *found;
}

std::vector<std::string> Accepted(const tf::MemberSchema& member) {
  return member.page && member.page->accepted ? member.page->accepted->values : std::vector<std::string>();
}

TEST(PluginPublish, TellsThePageWhatReplacesTheObjectAndWhichValuesAreTaken) {
  const Block rule{{"kind", String().Required().ForceNew().Validate(tf::StringInSlice({"a", "b"}, true))}};
  const tf::Schema schema = Publish(Block{
      {"name", String().Required().ForceNew()},
      {"codes", SetOf(Int().Validate(tf::IntInSlice({301, 302}))).Optional()},
      {"note", String().Optional().PageNote("Travels with the next change.")},
      {"rule", ListOf(rule).Optional()},
      {"text", String().Optional().Validate(tf::StringLenAtLeast(1)).Validate(tf::StringInSlice({"x"}))},
      {"plain", String().Optional().Validate(tf::StringLenAtLeast(1))},
  });
  const tf::BlockSchema& top = *schema.block;
  EXPECT_TRUE(Member(top, "name").page->replaces);
  EXPECT_EQ(Accepted(Member(top, "name")), std::vector<std::string>());
  EXPECT_EQ(Accepted(Member(top, "codes")), (std::vector<std::string>{"301", "302"}));
  EXPECT_TRUE(Member(top, "codes").page->accepted_of_elements);
  EXPECT_FALSE(Member(top, "codes").page->replaces);
  EXPECT_EQ(Member(top, "note").page->note, "Travels with the next change.");
  EXPECT_EQ(Accepted(Member(top, "text")), std::vector<std::string>{"x"});
  EXPECT_FALSE(Member(top, "text").page->accepted_of_elements);
  EXPECT_EQ(Member(top, "plain").page, nullptr);
  EXPECT_EQ(Member(top, "rule").page, nullptr);

  const tf::MemberSchema& kind = Member(*Member(top, "rule").type.element->object, "kind");
  EXPECT_TRUE(kind.page->replaces);
  EXPECT_EQ(Accepted(kind), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(kind.page->accepted->ignore_case);
}

struct Endpoint {
  std::string Scheme, Path, Status;
  int64_t Port = 0;

  FIELDS(FIELD(Scheme, "scheme").OneOf({"http", "https"}), FIELD(Path, "path").Required().Length(1, 8),
         FIELD(Port, "port").Max(65535), FIELD(Status, "status").Required());
};

std::vector<std::string> Asked(const tf::MemberSchema& member) {
  std::vector<std::string> asked;
  if (member.page && member.page->asked) {
    for (const auto& rule : member.page->asked()) asked.push_back(rule.words);
  }
  return asked;
}

TEST(PluginPublish, TellsThePageWhatTheRecordAsksOfAValueThatTheSchemaDoesNot) {
  const tf::Schema schema = Publish(Block{
      {"scheme", String().Optional().Validate(tf::StringInSlice({"http", "https"})).Field(&Endpoint::Scheme)},
      {"other_scheme", String().Optional().Validate(tf::StringInSlice({"http", "ftp"})).Field(&Endpoint::Scheme)},
      {"path", String().Required().Field(&Endpoint::Path)},
      {"port", Int().Optional().Field(&Endpoint::Port, Only::kToState)},
      {"status", String().Computed().Field(&Endpoint::Status)},
  });
  const tf::BlockSchema& top = *schema.block;
  EXPECT_EQ(Asked(Member(top, "scheme")), std::vector<std::string>());  // The accepted values say it all.
  EXPECT_EQ(Asked(Member(top, "other_scheme")), std::vector<std::string>{"empty or one of `http` or `https`"});
  EXPECT_EQ(Asked(Member(top, "path")), (std::vector<std::string>{"not empty", "empty or of 1 to 8 bytes"}));
  EXPECT_EQ(Member(top, "port").page, nullptr);    // Never carried into the record.
  EXPECT_EQ(Member(top, "status").page, nullptr);  // Nobody sets it.
}

}  // namespace
}  // namespace orbisk::plugin
