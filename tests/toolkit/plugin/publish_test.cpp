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

std::string Asked(const tf::MemberSchema& member) {
  return member.page && member.page->asked ? member.page->asked().taken : "";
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
  EXPECT_EQ(Asked(Member(top, "scheme")), "");  // The accepted values say it all.
  EXPECT_EQ(Asked(Member(top, "other_scheme")), "a value that is empty or one of `http` or `https`");
  EXPECT_EQ(Asked(Member(top, "path")), "a value that is not empty and of at most 8 bytes");
  EXPECT_EQ(Member(top, "port").page, nullptr);    // Never carried into the record.
  EXPECT_EQ(Member(top, "status").page, nullptr);  // Nobody sets it.
}

struct Key {
  std::string Name;

  FIELDS(FIELD(Name, "name").Required());
};

struct Holder {
  std::optional<Key> Carried;
  std::optional<Key> Checked;
  int64_t Filter = 0;

  FIELDS(FIELD(Carried, "carried").OmitEmpty(), FIELD(Checked, "checked").OmitEmpty().Nested(),
         FIELD(Filter, "filter").Required().Min(3));
};

// A page says a check only where the request that carries the value runs it: not inside a record that the request
// carries unchecked, nor a refusal of a blank value that the row never carries.
TEST(PluginPublish, SaysOnlyTheChecksThatTheRequestRuns) {
  const Block key{{"name", String().Required().Field(&Key::Name)}};
  const tf::Schema schema = Publish(Block{
      {"carried", ListOf(key).Optional().MaxItems(1).Field(&Holder::Carried)},
      {"checked", ListOf(key).Optional().MaxItems(1).Field(&Holder::Checked)},
      {"filter", Int().Optional().Field(&Holder::Filter, {.read_first = "the holder", .blank_is_unset = true})},
  });
  const tf::BlockSchema& top = *schema.block;
  EXPECT_TRUE(Member(top, "carried").page->unchecked_inside);
  EXPECT_TRUE(Member(top, "checked").page == nullptr || !Member(top, "checked").page->unchecked_inside);
  // The block's own rows bind the key's checks either way; the page leaves them out where the holder does not run them.
  EXPECT_EQ(Asked(Member(*Member(top, "carried").type.element->object, "name")), "a value that is not empty");
  const tf::MemberPage::Asked filter = Member(top, "filter").page->asked();
  EXPECT_EQ(filter.taken, "a value that is zero or no less than 3");
  EXPECT_TRUE(filter.after_a_read);
  EXPECT_EQ(filter.read_first, "the holder");
}

// A value that the callback's getter refuses blank is said by its kind, by whoever refuses it, and joined with what
// its record asks.
TEST(PluginPublish, SaysWhatTheGetterRefusesByWhoRefusesIt) {
  using By = Attribute::BlankRefusedBy;
  const tf::Schema schema = Publish(Block{
      {"count", Int().Required().RefusesBlank()},
      {"names", SetOf(String()).Required().RefusesBlank(By::kCreate)},
      {"path", String().Required().RefusesBlank().Field(&Endpoint::Path)},
  });
  const tf::BlockSchema& top = *schema.block;
  const tf::MemberPage::Asked count = Member(top, "count").page->asked();
  EXPECT_EQ(count.taken, "a value that is not zero");
  EXPECT_FALSE(count.by_create);
  const tf::MemberPage::Asked names = Member(top, "names").page->asked();
  EXPECT_EQ(names.taken, "a value that is not empty");
  EXPECT_TRUE(names.by_create);
  EXPECT_EQ(Asked(Member(top, "path")), "a value that is not empty and of at most 8 bytes");
}

// A row whose field the record cannot be read without refuses a blank value as the getters do, where its record
// asks only a bound of it, or nothing.
TEST(PluginPublish, SaysThatAFieldReadPresentIsRefusedBlank) {
  const tf::Schema schema = Publish(Block{
      {"port", Int().Required().Field(&Endpoint::Port, {.way = Only::kToRecord, .present = true})},
      {"path", String().Required().Field(&Endpoint::Path, {.way = Only::kToRecord, .present = true})},
      {"free_port", Int().Optional().Field(&Endpoint::Port, Only::kToRecord)},
      {"status", String().Required().Field(&Endpoint::Status,
                                           {.way = Only::kToRecord, .present = true, .read_first = "the endpoint"})},
  });
  const tf::BlockSchema& top = *schema.block;
  const tf::MemberPage::Asked port = Member(top, "port").page->asked();
  EXPECT_EQ(port.taken, "a value that is not zero and no greater than 65535");
  EXPECT_FALSE(port.by_create);
  EXPECT_EQ(Asked(Member(top, "path")), "a value that is not empty and of at most 8 bytes");
  EXPECT_EQ(Asked(Member(top, "free_port")), "a value that is no greater than 65535");
  EXPECT_FALSE(port.after_a_read);
  // Read present once the callback has read something else: the page names what.
  const tf::MemberPage::Asked status = Member(top, "status").page->asked();
  EXPECT_EQ(status.taken, "a value that is not empty");
  EXPECT_TRUE(status.after_a_read);
  EXPECT_EQ(status.read_first, "the endpoint");
}

// A record holds an ID written as its prefix alone as an empty one: where the value is refused blank, the page says
// that the prefix alone is refused too, and nowhere else.
TEST(PluginPublish, SaysThatThePrefixAloneOfAValueRefusedBlankIsEmpty) {
  const tf::Schema schema = Publish(Block{
      {"path", String().Required().Field(&Endpoint::Path, {.prefix = "pth_"})},
      {"status",
       String().Required().Field(&Endpoint::Status, {.way = Only::kToRecord, .present = true, .prefix = "st_"})},
      {"scheme", String().Optional().Field(&Endpoint::Scheme, {.prefix = "sch_"})},
  });
  const tf::BlockSchema& top = *schema.block;
  EXPECT_EQ(Asked(Member(top, "path")),
            "a value that is not empty and of at most 8 bytes, and reads the prefix `pth_` alone as empty");
  EXPECT_EQ(Asked(Member(top, "status")), "a value that is not empty, and reads the prefix `st_` alone as empty");
  EXPECT_EQ(Asked(Member(top, "scheme")), "a value that is empty or one of `http` or `https`");
}

}  // namespace
}  // namespace orbisk::plugin
