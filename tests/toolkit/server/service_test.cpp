#include "toolkit/server/service.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>

#include "tests/toolkit/server/sample_type.h"
#include "toolkit/server/messages.h"
#include "toolkit/server/proto/tfplugin5.pb.h"

namespace orbisk {

class Meta {
 public:
  std::string front_end;
};

namespace test {
namespace {

namespace proto = tf::proto;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using tf::Value;

using Callback = std::function<tf::Outcome(const Context&, const Meta&)>;

class Scripted : public tf::ResourceType {
 public:
  Scripted(tf::Schema schema, const Callback& callback) : schema_(std::move(schema)), callback_(callback) {}

  const tf::Schema& schema() const override { return schema_; }
  bool LegacyTypeSystem() const override { return true; }
  tf::Diagnostics Validate(const Value&) const override { return {}; }
  Result<Json> Upgrade(int64_t, Json stored) const override { return stored; }
  tf::Outcome Read(const Context& ctx, const Value&, const Meta& meta) const override { return callback_(ctx, meta); }
  tf::Outcome Plan(const Context& ctx, const tf::Change&, const Meta& meta) const override {
    return callback_(ctx, meta);
  }
  tf::Outcome Apply(const Context& ctx, const tf::Change&, const Meta& meta) const override {
    return callback_(ctx, meta);
  }
  tf::Outcome Import(const Context& ctx, const std::string&, const Meta& meta) const override {
    return callback_(ctx, meta);
  }

 private:
  tf::Schema schema_;
  const Callback& callback_;
};

std::vector<std::string> Texts(const auto& response) {
  std::vector<std::string> texts;
  for (const auto& found : response.diagnostics()) {
    texts.push_back(found.detail().empty() ? found.summary() : found.summary() + ": " + found.detail());
  }
  return texts;
}

// Two front ends, "first" and "second", each with one resource type of its own name.
class ServiceTest : public testing::Test {
 protected:
  tf::FrontEnd FrontEnd(std::string_view name) {
    const auto configure = [=, this](const Context&, const Value&,
                                     std::string_view) -> Result<std::shared_ptr<const Meta>> {
      events_.push_back(fmt::format("configure {}", name));
      if (name == failing_) return Error("no credentials");
      return std::make_shared<const Meta>(Meta{std::string(name)});
    };
    const auto build = [=, this] {
      events_.push_back(fmt::format("build {}", name));
      return std::make_unique<Scripted>(schema_, callback_);
    };
    return {.configure = configure, .types = {.resources = {{name, build}}}};
  }

  template <class Response>
  Response Call(const std::string& method, const std::string& request = "") {
    Response response;
    std::string bytes;
    for (const tf::Piece& piece : methods_.at("/tfplugin5.Provider/" + method)(request)) {
      std::visit([&](std::string_view text) { bytes += text; }, piece);
    }
    EXPECT_TRUE(response.ParseFromString(bytes));
    // The schema's answer alone is made a type at a time, in another order of fields.
    if (method != "GetSchema") {
      EXPECT_TRUE(bytes == response.SerializeAsString()) << "not the message written whole";
    }
    return response;
  }

  std::vector<std::string> Configure() { return Texts(Call<proto::DiagnosticsResponse>("Configure")); }

  std::vector<std::string> Read(const std::string& type, const std::string& packed = "", const std::string& text = "") {
    proto::ReadRequest request;
    request.set_type_name(type);
    request.mutable_state()->set_message_pack(packed);
    request.mutable_state()->set_json(text);
    return Texts(Call<proto::ReadResponse>("ReadResource", request.SerializeAsString()));
  }

  std::vector<std::string> Upgrade(int64_t version, const std::string& stored) {
    proto::UpgradeRequest request;
    request.set_type_name("first");
    request.set_version(version);
    stored.empty() ? request.mutable_raw_state()->add_flat_map("") : request.mutable_raw_state()->set_json(stored);
    return Texts(Call<proto::ValueResponse>("UpgradeResourceState", request.SerializeAsString()));
  }

  std::vector<std::string> events_;
  std::string failing_;
  tf::Schema schema_{.version = 2, .block = SampleType().object};
  Callback callback_ = [](const Context&, const Meta& meta) { return tf::Outcome{{}, Error(meta.front_end)}; };
  const std::unique_ptr<tf::Multiplexer> multiplexer_ =
      *tf::Multiplexer::Of({.front_ends = {FrontEnd("first"), FrontEnd("second")}});
  tf::Service service_{*multiplexer_, SystemClock};
  const tf::Methods methods_ = service_.AllMethods();
};

TEST_F(ServiceTest, TypesAreBuiltOnFirstUseAndGetTheMetaOfTheirFrontEnd) {
  EXPECT_THAT(Configure(), IsEmpty());
  EXPECT_THAT(Read("second"), ElementsAre("second"));
  EXPECT_THAT(Read("second"), ElementsAre("second"));
  EXPECT_THAT(Read("first"), ElementsAre("first"));
  EXPECT_THAT(events_, ElementsAre("configure first", "configure second", "build second", "build first"));
}

TEST_F(ServiceTest, TheSchemaCallKeepsOnlyTheTypesThatWereBuiltBeforeIt) {
  EXPECT_THAT(Configure(), IsEmpty());
  EXPECT_THAT(Read("first"), ElementsAre("first"));
  EXPECT_EQ(Call<proto::GetSchemaResponse>("GetSchema").resources_size(), 2);
  EXPECT_EQ(Call<proto::GetSchemaResponse>("GetSchema").resources_size(), 2);
  EXPECT_THAT(Read("second"), ElementsAre("second"));
  EXPECT_THAT(events_, ElementsAre("configure first", "configure second", "build first", "build second", "build second",
                                   "build second"));
}

TEST_F(ServiceTest, ConfigurationStopsAtTheFirstFailure) {
  failing_ = "first";
  EXPECT_THAT(Configure(), ElementsAre("no credentials"));
  EXPECT_THAT(events_, ElementsAre("configure first"));
  EXPECT_THAT(Read("second"), ElementsAre(HasSubstr("The provider is not configured")));
}

TEST_F(ServiceTest, OnlyAResourceAndADataSourceMayShareAName) {
  tf::FrontEnd data{.types = {.data_sources = {{"thing"}}}};
  EXPECT_TRUE(tf::Multiplexer::Of({.front_ends = {FrontEnd("thing"), data}}).ok());
  EXPECT_EQ(tf::Multiplexer::Of({.front_ends = {data, data}}).error().Text(), "duplicate key: thing");
  EXPECT_FALSE(tf::Multiplexer::Of({.front_ends = {FrontEnd("thing"), FrontEnd("thing")}}).ok());
}

TEST_F(ServiceTest, BadRequestsGetDiagnostics) {
  Configure();
  EXPECT_THAT(Read("third\xff"), ElementsAre(R"(Unknown resource type: This provider has no resource "third\xff".)"));
  EXPECT_THAT(Read("first", "\x81\xa1s\x01"),
              ElementsAre("Invalid MessagePack in the state: s: expected a string, found a number"));
  EXPECT_THAT(Read("first", "", R"({"s":)"), ElementsAre(HasSubstr("Invalid JSON in the state: ")));
  EXPECT_THAT(Read("first", "", R"({"s":"fine"})"), ElementsAre("first"));
  EXPECT_THAT(Texts(Call<proto::ReadResponse>("ReadResource", "\x0a\xff")),
              ElementsAre(HasSubstr("Malformed request")));
}

TEST_F(ServiceTest, StatesThatCannotBeUpgradedGetDiagnostics) {
  EXPECT_THAT(Upgrade(2, "{}"), IsEmpty());
  EXPECT_THAT(Upgrade(3, "{}"), ElementsAre(HasSubstr("schema version 3, and this provider knows versions up to 2")));
  EXPECT_THAT(Upgrade(-1, "{}"), ElementsAre(HasSubstr("invalid schema version")));
  EXPECT_THAT(Upgrade(0, ""), ElementsAre(HasSubstr("flat-map form")));
  // Version 2 is the schema's, whose states are read without an upgrade.
  for (const int version : {0, 2}) {
    EXPECT_THAT(Upgrade(version, "{"), ElementsAre(HasSubstr("Cannot read the stored state: invalid JSON")));
    EXPECT_THAT(Upgrade(version, std::string(100'000, '[')), ElementsAre(HasSubstr("levels deep")));
    EXPECT_THAT(Upgrade(version, R"({"n":"many"})"),
                ElementsAre("Cannot read the stored state: n: expected a number, found a string"));
  }
}

// A large value is answered in pieces, without being written out again: the pieces must make the very bytes of the
// message written whole (Call checks them), whatever else the answer holds.
TEST_F(ServiceTest, ALargeValueIsAnsweredAsTheWholeMessageWouldBe) {
  Configure();
  for (const size_t size : {10, 200'000}) {
    SCOPED_TRACE(size);
    callback_ = [size](const Context&, const Meta&) {
      tf::Outcome outcome{.state = Value::Object({{"s", std::string(size, 'x')}}),
                          .requires_replace = {tf::Path().Attribute("s")}};
      outcome.diagnostics.AddWarning("careful");
      return outcome;
    };
    proto::ChangeRequest change;
    change.set_type_name("first");
    change.set_private_data("private");
    const auto plan = Call<proto::PlanResponse>("PlanResourceChange", change.SerializeAsString());
    EXPECT_GT(plan.state().message_pack().size(), size);
    EXPECT_EQ(plan.requires_replace_size(), 1);
    EXPECT_EQ(plan.private_data(), "private");
    EXPECT_THAT(Texts(plan), ElementsAre("careful"));
    const auto apply = Call<proto::ApplyResponse>("ApplyResourceChange", change.SerializeAsString());
    EXPECT_EQ(apply.state().message_pack(), plan.state().message_pack());
    EXPECT_THAT(Read("first"), ElementsAre("careful"));
    EXPECT_THAT(Upgrade(2, R"({"s":")" + std::string(size, 'x') + R"(","gone":1})"), IsEmpty());
    // The large value's bytes go out as they were encoded, between the bytes before and after them.
    const tf::Answer pieces = methods_.at("/tfplugin5.Provider/PlanResourceChange")(change.SerializeAsString());
    ASSERT_EQ(pieces.size(), size > 100'000 ? 3 : 1);
    if (pieces.size() == 3) {
      EXPECT_TRUE(std::get<std::string>(pieces[1]) == plan.state().message_pack());
    }
  }
}

// A request comes in parts of any size, empty ones among them; the message is read across them, and none is kept.
TEST(Request, IsReadAcrossItsParts) {
  proto::ChangeRequest sent;
  sent.set_type_name("first");
  sent.mutable_prior()->set_message_pack(std::string(100'000, 'p'));
  sent.mutable_config()->set_json("{}");
  sent.set_private_data("private");
  const std::string bytes = sent.SerializeAsString();
  const auto parts = [&](size_t size, size_t end, std::vector<std::weak_ptr<const void>>& held) {
    std::vector<tf::Request::Part> parts;
    for (size_t at = 0; at < end; at += size) {
      auto part = std::make_shared<const std::string>(bytes.substr(at, std::min(size, end - at)));
      held.push_back(part);
      parts.push_back({*part, std::move(part)});
      parts.emplace_back();
    }
    return tf::Request(std::move(parts));
  };
  for (const size_t size : {size_t{1}, size_t{7}, size_t{8192}, bytes.size()}) {
    SCOPED_TRACE(size);
    std::vector<std::weak_ptr<const void>> held;
    proto::ChangeRequest received;
    ASSERT_TRUE(tf::Parse(parts(size, bytes.size(), held), received));
    EXPECT_TRUE(received.SerializeAsString() == bytes);
    EXPECT_TRUE(std::ranges::all_of(held, &std::weak_ptr<const void>::expired));
    EXPECT_FALSE(tf::Parse(parts(size, bytes.size() - 1, held), received)) << "a request cut short";
  }
}

// The values that a change carries are taken aside where they lie, in parts of any size, and the rest read as the
// message. Of a value given twice, each field that comes again counts; the parts are let go with the values.
TEST(Request, CarriesItsValuesWhereTheyLie) {
  const tf::Schema schema{.block = SampleType().object};
  const Value prior = Value::Object({{"s", std::string(100'000, 'p')}, {"n", 7}});
  const Value planned = Value::Object({{"s", "planned"}, {"b", true}});
  proto::ChangeRequest sent;
  sent.set_type_name("first");
  EXPECT_TRUE(tf::ToMessage(prior, schema, *sent.mutable_prior()).all().empty());
  sent.mutable_planned()->set_json(R"({"s":"replaced"})");
  sent.mutable_config()->set_json(R"({"s":"configured"})");
  sent.set_private_data("private");
  proto::ChangeRequest again;
  EXPECT_TRUE(tf::ToMessage(planned, schema, *again.mutable_planned()).all().empty());
  const std::string bytes = sent.SerializeAsString() + "H"s + again.SerializeAsString();  // Field 9: unknown.
  for (const size_t size : {size_t{1}, size_t{7}, size_t{8192}, bytes.size()}) {
    SCOPED_TRACE(size);
    std::vector<std::weak_ptr<const void>> held;
    std::vector<tf::Request::Part> parts;
    for (size_t at = 0; at < bytes.size(); at += size) {
      auto part = std::make_shared<const std::string>(bytes.substr(at, size));
      held.push_back(part);
      parts.push_back({*part, std::move(part)});
    }
    tf::Carrying<proto::ChangeRequest, 2, 3, 4> received;
    ASSERT_TRUE(tf::Parse(tf::Request(parts), received));
    EXPECT_EQ(received.message.type_name(), "first");
    EXPECT_EQ(received.message.private_data(), "private");
    EXPECT_FALSE(received.message.has_prior() || received.message.has_planned() || received.message.has_config());
    auto& [prior_bytes, planned_bytes, config_bytes] = received.values;
    EXPECT_EQ(*tf::FromBytes(std::move(prior_bytes), schema, "prior state"),
              *tf::FromMessage(sent.prior(), schema, ""));
    EXPECT_EQ(*tf::FromBytes(std::move(planned_bytes), schema, "planned state"),
              *tf::FromMessage(again.planned(), schema, ""));
    EXPECT_EQ(tf::FromBytes(std::move(config_bytes), schema, "configuration")->At("s"), Value("configured"));
    parts.clear();
    received = {};
    EXPECT_TRUE(std::ranges::all_of(held, &std::weak_ptr<const void>::expired));
  }
  for (size_t size = 0; size < bytes.size(); size += 997) {
    tf::Carrying<proto::ChangeRequest, 2, 3, 4> received;
    EXPECT_FALSE(tf::Parse(tf::Request(bytes.substr(0, size) + ""), received)) << "a request cut short";
  }
}

TEST_F(ServiceTest, AnExceptionBecomesADiagnosticInValidUtf8) {
  Configure();
  callback_ = [](const Context&, const Meta&) -> tf::Outcome { Panic("caf\xe9 is closed"); };
  EXPECT_THAT(Read("first"), ElementsAre("caf\uFFFD is closed"));
}

TEST_F(ServiceTest, PathsKeepIndexZeroAndStopAtASet) {
  Configure();
  callback_ = [](const Context&, const Meta&) {
    return tf::Outcome{.requires_replace = {tf::Path().Attribute("a").Index(0).Key("").SetElement(1).Attribute("b")}};
  };
  proto::ChangeRequest request;
  request.set_type_name("first");
  const auto steps =
      Call<proto::PlanResponse>("PlanResourceChange", request.SerializeAsString()).requires_replace(0).steps();
  ASSERT_EQ(steps.size(), 3);
  EXPECT_EQ(steps[0].attribute(), "a");
  EXPECT_TRUE(steps[1].has_index());
  EXPECT_TRUE(steps[2].has_key());
}

TEST_F(ServiceTest, StopCancelsTheCallsUnderWayAndCloseAlsoLaterOnes) {
  Configure();
  std::latch started(1);
  callback_ = [&](const Context& ctx, const Meta&) {
    started.count_down();
    return tf::Outcome{{}, ctx.Sleep(30s)};
  };
  auto waiting = std::async(std::launch::async, [&] { return Read("first"); });
  started.wait();
  Call<proto::Empty>("Stop");
  EXPECT_THAT(waiting.get(), ElementsAre("context canceled"));

  callback_ = [](const Context& ctx, const Meta&) { return tf::Outcome{{}, ctx.Err()}; };
  EXPECT_THAT(Read("first"), IsEmpty());
  service_.Close();
  Call<proto::Empty>("Stop");
  EXPECT_THAT(Read("first"), ElementsAre("context canceled"));
}

int CountEntries(const proto::Block& block) {
  int count = block.attributes_size();
  for (const auto& nested : block.blocks()) count += 1 + CountEntries(nested.block());
  return count;
}

TEST_F(ServiceTest, ASharedBlockIsPublishedInEveryPlaceWithThatPlacesDescription) {
  tf::Type shape = ObjectOf({{"leaf", CollectionOf(tf::Type::Kind::kMap, ObjectOf({{"a"}, {"b"}}))}});
  for (int level = 0; level < 13; ++level) {
    const tf::Type list = CollectionOf(tf::Type::Kind::kList, shape);
    shape = ObjectOf({{"left", list, "To the left", true}, {"right", list, "To the right", true}});
  }
  schema_.block = shape.object;

  const auto response = Call<proto::GetSchemaResponse>("GetSchema");
  ASSERT_EQ(response.resources_size(), 2);
  const proto::Block* block = &response.resources(1).schema().block();
  EXPECT_EQ(CountEntries(*block), 3 * (1 << 13) - 2);
  for (; block->blocks_size() > 0; block = &block->blocks(1).block()) {
    EXPECT_EQ(block->blocks(0).block().description(), "To the left");
    EXPECT_EQ(block->blocks(1).block().description(), "To the right");
  }
  EXPECT_EQ(block->attributes(0).type(), R"(["map",["object",{"a":"string","b":"string"}]])");
}

}  // namespace
}  // namespace test
}  // namespace orbisk
