#include <stdexcept>

#include "base/record.h"
#include "base/validation.h"
#include "tests/toolkit/plugin/subject.h"

namespace orbisk::plugin {
namespace {

using testing::ElementsAre;

struct Server {
  std::string Host;
  std::optional<int64_t> Port;

  bool operator==(const Server&) const = default;
};

struct Pool {
  bool Enabled = false;
  double Weight = 0;
  std::vector<std::string> Tags;
  std::map<std::string, int64_t> Limits;
  std::vector<Server> Servers;
  std::optional<Server> Primary;
  std::string Note;

  bool operator==(const Pool&) const = default;
};

// What the platform answers: the pool and what it works out.
struct Status {
  std::string State;
  int64_t Size = 0;
};

Block Schema() {
  const Block server = {{"host", String().Required().Field(&Server::Host)},
                        {"port", Int().Optional().Field(&Server::Port)}};
  return {
      {"enabled", Bool().Optional().Field(&Pool::Enabled)},
      {"weight", Float().Optional().Field(&Pool::Weight)},
      {"tags", SetOf(String()).Optional().Field(&Pool::Tags)},
      {"limits", MapOf(Int()).Optional().Field(&Pool::Limits)},
      {"server", ListOf(server).Optional().Field(&Pool::Servers)},
      {"primary", ListOf(server).Optional().MaxItems(1).Field(&Pool::Primary)},
      {"note", String().Optional().Computed().Field(&Pool::Note, Only::kToState)},
      {"state", String().Computed().Field(&Status::State)},
      {"size", Int().Computed().Field(&Status::Size)},
      {"label", String().Optional()},
  };
}

TEST(PluginField, OneRowServesTheRecordFromThePlanAndTheStateFromTheRecord) {
  Pool read;
  const Subject thing({.schema = Schema(), .create = Doing([&](ResourceData& d) -> orbisk::Status {
                                             read = d.Record<Pool>();
                                             Pool answer = read;
                                             answer.Note = "kept";
                                             answer.Servers.push_back({"c", std::nullopt});
                                             TRY(d.SetRecord(answer));
                                             TRY(d.SetRecord(Status{.State = "ACTIVE", .Size = 3}));
                                             d.SetId("1");
                                             return {};
                                           })});
  const tf::Outcome outcome = thing.Apply("null", R"({
      "enabled": true, "weight": 0.5, "tags": ["x", "y"], "limits": {"a": 1}, "note": "ignored", "label": "mine",
      "server": [{"host": "a", "port": 80}, {"host": "b"}], "primary": [{"host": "p"}]})");

  EXPECT_TRUE(outcome.diagnostics.all().empty()) << testing::PrintToString(Described(outcome.diagnostics));
  // Only the rows that name a field of Pool, and of them not the one that only shows it. Null is zero.
  EXPECT_EQ(read, (Pool{.Enabled = true,
                        .Weight = 0.5,
                        .Tags = {"x", "y"},
                        .Limits = {{"a", 1}},
                        .Servers = {{"a", 80}, {"b", 0}},
                        .Primary = Server{"p", 0}}));
  EXPECT_EQ(outcome.state, thing(R"({
      "id": "1", "enabled": true, "weight": 0.5, "tags": ["x", "y"], "limits": {"a": 1}, "note": "kept",
      "label": "mine", "state": "ACTIVE", "size": 3,
      "server": [{"host": "a", "port": 80}, {"host": "b", "port": 0}, {"host": "c", "port": 0}],
      "primary": [{"host": "p", "port": 0}]})"));
}

// A list that the platform may leave out is null in the state only when it is absent.
TEST(PluginField, AnOptionalListIsNullOnlyWhenAbsent) {
  struct Names {
    std::optional<std::vector<std::string>> Aliases;
    std::string Label;
  };
  std::vector<std::optional<std::vector<std::string>>> read;
  const Subject thing({.schema = {{"aliases", ListOf(String()).Optional().Computed().Field(&Names::Aliases)},
                                  {"label", String().Optional().Field(&Names::Label)}},
                       .create = Doing([&](ResourceData& d) -> orbisk::Status {
                         Names names = d.Record<Names>();
                         read.push_back(names.Aliases);
                         if (names.Label == "absent") names.Aliases.reset();
                         if (names.Label == "empty") names.Aliases.emplace();
                         d.SetId("1");
                         return d.SetRecord(names);
                       })});
  EXPECT_EQ(thing.Apply("null", R"({"aliases": ["a"]})").state, thing(R"({"id": "1", "aliases": ["a"], "label": ""})"));
  EXPECT_EQ(thing.Apply("null", R"({"label": "absent"})").state,
            thing(R"({"id": "1", "aliases": null, "label": "absent"})"));
  EXPECT_EQ(thing.Apply("null", R"({"label": "empty"})").state,
            thing(R"({"id": "1", "aliases": [], "label": "empty"})"));
  EXPECT_EQ(read.front(), std::vector<std::string>{"a"});
}

TEST(PluginField, NullAndUnknownReadAsZero) {
  std::vector<Pool> read;
  const Subject thing({.schema = Schema(), .customize_diff = [&](const Context&, ResourceDiff& d, const Meta&) {
                         read.push_back(d.Record<Pool>());
                         return orbisk::Status();
                       }});
  thing.Plan("null", R"({"note": "?", "tags": ["a", "?"], "server": [{"host": "?"}]})");
  thing.Plan("null", R"({"primary": []})");
  EXPECT_THAT(read, ElementsAre(Pool{.Tags = {"a", ""}, .Servers = {Server{"", 0}}}, Pool{}));
}

TEST(PluginField, AnUpdateKeepsWhatThePlanLeavesZeroAndUnchanged) {
  const Pool current{.Enabled = true, .Weight = 2, .Tags = {"stored"}, .Note = "n"};
  Pool sent;
  const Subject thing({.schema = Schema(), .update = Doing([&](ResourceData& d) {
                                             sent = d.Record<Pool>();
                                             d.KeepUnplanned(current, sent, {"weight", "tags", "enabled"});
                                             return orbisk::Status();
                                           })});
  // The weight was never configured and stays so; the tags were removed, and so change.
  thing.Apply(R"({"id": "1", "tags": ["old"], "label": "a"})", R"({"label": "b"})");
  EXPECT_EQ(sent, (Pool{.Enabled = true, .Weight = 2}));
}

// A value that the platform may leave out keeps what the state holds while it is absent, where it would otherwise
// become null.
TEST(PluginField, ARowThatSkipsAnAbsentFieldLeavesTheStateAsItIs) {
  struct Answer {
    std::optional<int64_t> Version;
    std::optional<std::string> Note;
  };
  Answer answer;
  const Subject thing(
      {.schema = {{"version", Int().Computed().Field(&Answer::Version, {.way = Only::kToState, .skip_absent = true})},
                  {"note", String().Computed().Field(&Answer::Note, Only::kToState)}},
       .read = Doing([&](ResourceData& d) { return d.SetRecord(answer); })});
  const auto read = [&] { return thing->Read(Context(), thing(R"({"id": "1", "version": 3, "note": "n"})"), Meta()); };
  EXPECT_EQ(read().state, thing(R"({"id": "1", "version": 3, "note": null})"));
  answer = {.Version = 4, .Note = "m"};
  EXPECT_EQ(read().state, thing(R"({"id": "1", "version": 4, "note": "m"})"));
  EXPECT_THROW((void)String().Field(&Pool::Note, {.skip_absent = true}), std::logic_error);
  // An absent block is written as no block, never skipped.
  EXPECT_THROW((void)ListOf(Block()).Field(&Pool::Primary, {.skip_absent = true}), std::logic_error);
}

// A JSON document that the user writes goes to the record and back to the state as its text stands, spacing and
// order of members included; an absent one is empty.
TEST(PluginField, RawJsonIsCarriedAsItsTextBothWays) {
  struct Document {
    RawJson Body;
  };
  std::vector<std::string> read;
  const Subject thing({.schema = {{"body", String().Optional().Field(&Document::Body)}},
                       .create = Doing([&](ResourceData& d) -> orbisk::Status {
                         Document document = d.Record<Document>();
                         read.push_back(document.Body.text);
                         if (document.Body.text.empty()) document.Body.text = R"({"b":2, "a": [1]})";
                         d.SetId("1");
                         return d.SetRecord(document);
                       })});
  EXPECT_EQ(thing.Apply("null", R"({"body": "{ \"z\": 1,\n  \"a\": null }"})").state,
            thing(R"({"id": "1", "body": "{ \"z\": 1,\n  \"a\": null }"})"));
  EXPECT_EQ(thing.Apply("null", "{}").state, thing(R"({"id": "1", "body": "{\"b\":2, \"a\": [1]}"})"));
  EXPECT_THAT(read, ElementsAre("{ \"z\": 1,\n  \"a\": null }", ""));
}

// An ID of the platform's is held with its prefix, whichever way it goes and however it was given.
TEST(PluginField, APrefixedRowCarriesTheIDWithItsPrefixBothWays) {
  struct Place {
    std::string GroupID;
    std::optional<std::string> ParentID;
    std::string Label;
  };
  const Block schema = {
      {"group_id", String().Optional().Field(&Place::GroupID, {.prefix = "grp_"})},
      {"parent_id", String().Optional().Field(&Place::ParentID, {.prefix = "grp_"})},
      {"label", String().Optional().Field(&Place::Label)},
  };
  std::vector<std::pair<std::string, std::optional<std::string>>> read;
  const Subject thing({.schema = schema, .create = Doing([&](ResourceData& d) -> orbisk::Status {
                                           Place place = d.Record<Place>();
                                           read.emplace_back(place.GroupID, place.ParentID);
                                           if (!place.Label.empty()) place = {"7", "grp_8", place.Label};
                                           d.SetId("1");
                                           return d.SetRecord(place);
                                         })});
  EXPECT_EQ(thing.Apply("null", R"({"group_id": "12", "parent_id": "grp_3"})").state,
            thing(R"({"id": "1", "group_id": "grp_12", "parent_id": "grp_3", "label": ""})"));
  // Empty stays empty, and the prefix alone, which names nothing, is empty.
  EXPECT_EQ(thing.Apply("null", R"({"group_id": ""})").state,
            thing(R"({"id": "1", "group_id": "", "parent_id": "", "label": ""})"));
  EXPECT_EQ(thing.Apply("null", R"({"group_id": "grp_", "parent_id": "grp_"})").state,
            thing(R"({"id": "1", "group_id": "", "parent_id": "", "label": ""})"));
  // The platform's answer, with and without the prefix.
  EXPECT_EQ(thing.Apply("null", R"({"label": "answer"})").state,
            thing(R"({"id": "1", "group_id": "grp_7", "parent_id": "grp_8", "label": "answer"})"));
  using Read = std::pair<std::string, std::optional<std::string>>;
  EXPECT_THAT(read, ElementsAre(Read{"grp_12", "grp_3"}, Read{"", ""}, Read{"", ""}, Read{"", ""}));
  EXPECT_THROW((void)Int().Field(&Pool::Weight, {.prefix = "grp_"}), std::logic_error);
}

struct Login {
  std::string User;
  std::string Password;
  std::string Token;

  FIELDS(FIELD(User, "user"), FIELD(Password, "password").Secret(), FIELD(Token, "token"));
};

// A sensitive value reaches no log through the text of a record that holds it: the row that pairs it with a field of
// a record's table, which logs show, is refused unless that field is declared secret.
TEST(PluginField, ASensitiveRowPairsOnlyWithAFieldThatTheRecordMasks) {
  const auto block = [](const Attribute& attribute) { return Block{{"it", attribute}}; };
  EXPECT_NO_THROW(block(String().Sensitive().Field(&Login::Password)));
  EXPECT_NO_THROW(block(String().Field(&Login::Token)));
  EXPECT_NO_THROW(block(String().Sensitive().Field(&Pool::Note)));  // A record without a table has no text.
  for (const Attribute& attribute :
       {String().Sensitive().Field(&Login::Token), String().Field(&Pool::Note).Field(&Login::Token).Sensitive()}) {
    try {
      (void)block(attribute);
      ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& refused) {
      EXPECT_STREQ(refused.what(),
                   "it is sensitive, but the record that it pairs with shows its field in logs: declare the field "
                   "Secret()");
    }
  }
}

// The rows say what an update over the current record keeps, which attributes of a record change, and which must be
// there before it is read.
TEST(PluginField, RowsKeepFieldsOverTheCurrentRecordAndNameTheirChangesAndWhatMustBeThere) {
  const Block schema = {
      {"enabled", Bool().Optional().Field(&Pool::Enabled, {.keep = Keep::kZero})},
      {"weight", Float().Optional().Field(&Pool::Weight, {.present = true, .keep = Keep::kUnplanned})},
      {"tags", SetOf(String()).Optional().Field(&Pool::Tags, {.keep = Keep::kUnplanned})},
      {"limits", MapOf(Int()).Optional().Field(&Pool::Limits, {.keep = Keep::kZero})},
      {"note", String().Optional().Computed().Field(&Pool::Note, {.way = Only::kToState, .present = true})},
      {"label", String().Optional().Field(&Status::State, {.present = true})},
  };
  const Pool current{
      .Enabled = true, .Weight = 2, .Tags = {"stored"}, .Limits = {{"a", 1}}, .Servers = {{"s", 1}}, .Note = "n"};
  Pool sent;
  std::vector<std::string_view> changed;
  const Subject thing({.schema = schema, .update = Doing([&](ResourceData& d) {
                                           sent = d.Record(current);
                                           changed = d.ChangedFields<Pool>();
                                           return orbisk::Status();
                                         })});
  // The weight was never configured and stays so; the tags were removed, and so change; the limits were removed,
  // and yet are kept; the note and the servers, which the plan does not carry, stay as they are.
  thing.Apply(R"({"id": "1", "tags": ["old"], "limits": {"b": 2}, "label": "a"})", R"({"label": "b"})");
  EXPECT_EQ(sent, (Pool{.Enabled = true, .Weight = 2, .Limits = {{"a", 1}}, .Servers = {{"s", 1}}, .Note = "n"}));
  EXPECT_THAT(changed, ElementsAre("limits", "tags"));
  // Only rows that carry their field into the record.
  EXPECT_THAT(PresentFields(schema, typeid(Pool)), ElementsAre("weight"));
  EXPECT_THAT(PresentFields(schema, typeid(Status)), ElementsAre("label"));
}

// A record whose checks the client runs before any request.
struct Port {
  int64_t Number = 0;
  std::string Name;

  FIELDS(FIELD(Number, "number").Max(65535), FIELD(Name, "name").Required());
};

struct Listener {
  std::string Protocol;
  std::optional<Port> Health;
  std::vector<Port> Ports;
  std::vector<std::string> Hosts;
  std::string Filled;  // By the callback: no row carries it.

  FIELDS(FIELD(Protocol, "protocol").OneOf({"HTTP"}), FIELD(Health, "health").Nested(), FIELD(Ports, "ports").Nested(),
         FIELD(Hosts, "hosts").Each().Length(0, 3), FIELD(Filled, "filled").Required());
};

Block ListenerSchema() {
  const Block port = {{"number", Int().Optional().Field(&Port::Number)},
                      {"name", String().Optional().Field(&Port::Name)}};
  return {{"protocol", String().Optional().Field(&Listener::Protocol)},
          {"health", ListOf(port).Optional().MaxItems(1).Field(&Listener::Health)},
          {"ports", ListOf(port).Optional().Field(&Listener::Ports)},
          {"hosts", ListOf(String()).Optional().Field(&Listener::Hosts)}};
}

// What the configuration of the tests below gives, and the client refuses.
Listener RefusedListener() {
  return {.Protocol = "TCP",
          .Health = Port{.Number = 70000},
          .Ports = {{.Number = 1, .Name = "a"}, {.Number = 70000, .Name = "b"}},
          .Hosts = {"abcd"}};
}

std::vector<std::string> Found(const tf::Value& config) {
  const Block schema = ListenerSchema();
  std::vector<std::string> found;
  for (const Finding& finding : FindingsAt(schema, typeid(Listener), orbisk::Validate(RefusedListener()), config)) {
    found.push_back(fmt::format("{}: {}", finding.attribute, finding.message));
  }
  return found;
}

TEST(PluginField, FindingsOfARecordAreFiledAtTheAttributesThatCarryTheirFields) {
  using tf::Value;
  const auto port = [](Value number, Value name) { return Value::Object({{"number", number}, {"name", name}}); };
  const Value known = Value::Object({{"protocol", "TCP"},
                                     {"health", Value::List({port(70000, Value())})},
                                     {"ports", Value::List({port(1, "a"), port(70000, "b")})},
                                     {"hosts", Value::List({"abcd"})}});
  EXPECT_THAT(Found(known),
              ElementsAre("health.name: cannot be blank", "health.number: must be no greater than 65535",
                          "hosts[0]: the length must be no more than 3",
                          "ports[1].number: must be no greater than 65535", "protocol: must be a valid value: `HTTP`"));

  // A value not yet known postpones the findings of its own block, which a check may read, and no other.
  const Value later = Value::Object({{"protocol", "TCP"},
                                     {"health", Value::List({port(70000, Value::Unknown())})},
                                     {"ports", Value::List({port(1, "a"), port(Value::Unknown(), "b")})},
                                     {"hosts", Value::List({"abcd"})}});
  EXPECT_THAT(Found(later),
              ElementsAre("hosts[0]: the length must be no more than 3", "protocol: must be a valid value: `HTTP`"));
  const Value unknown_list =
      Value::Object({{"protocol", "TCP"}, {"ports", Value::Unknown()}, {"hosts", known["hosts"]}});
  EXPECT_THAT(Found(unknown_list),
              ElementsAre("health.name: cannot be blank", "health.number: must be no greater than 65535",
                          "hosts[0]: the length must be no more than 3", "protocol: must be a valid value: `HTTP`"));
  const Value unknown_protocol = Value::Object({{"protocol", Value::Unknown()},
                                                {"health", known["health"]},
                                                {"ports", known["ports"]},
                                                {"hosts", known["hosts"]}});
  EXPECT_THAT(Found(unknown_protocol),
              ElementsAre("health.name: cannot be blank", "health.number: must be no greater than 65535",
                          "ports[1].number: must be no greater than 65535"));
}

// Requests that wrap the record which the rows make, as one of their own fields does not: embedded, nested under a
// name, and in a list.
struct Embedding {
  std::string Region;
  Listener Body;

  FIELDS(FIELD(Region, "region").Required(), EMBED(Body));
};

struct Nesting {
  std::string Region;
  Listener Body;

  FIELDS(FIELD(Region, "region").Required(), FIELD(Body, "listener").Nested().ReportAs("listener"));
};

struct Listing {
  std::string Region;
  std::vector<Listener> Bodies;

  FIELDS(FIELD(Region, "region").Required(), FIELD(Bodies, "listeners").Nested());
};

TEST(PluginField, TheRefusalOfARequestNamesTheFindingsOfTheRecordThatItWrapsAtItsRows) {
  using tf::Value;
  const Block region = {
      {"region", String().Optional().Field(&Embedding::Region).Field(&Nesting::Region).Field(&Listing::Region)}};
  const Block schema = region.With(ListenerSchema());
  const auto port = [](Value number, Value name) { return Value::Object({{"number", number}, {"name", name}}); };
  const Value config = Value::Object({{"region", ""},
                                      {"protocol", "TCP"},
                                      {"health", Value::List({port(70000, Value())})},
                                      {"ports", Value::List({port(1, "a"), port(70000, "b")})},
                                      {"hosts", Value::List({"abcd"})}});
  // The request's own value first; the wrapped record's without `filled`, which no row carries.
  const std::string named =
      "region: cannot be blank\nhealth.name: cannot be blank\nhealth.number: must be no greater than 65535\n"
      "hosts[0]: the length must be no more than 3\nports[1].number: must be no greater than 65535\n"
      "protocol: must be a valid value: `HTTP`\n\n";
  const auto refused = [&]<class Request>(const Request& request) {
    return NamingRefusedValues(schema,
                               CarryingFindings(Error("refused"), record::TypeOf<Request>(), orbisk::Validate(request)),
                               config, CheckedBy::kApply);
  };
  for (const Error& error : {refused(Embedding{.Body = RefusedListener()}), refused(Nesting{.Body = RefusedListener()}),
                             refused(Listing{.Bodies = {RefusedListener()}})}) {
    EXPECT_EQ(error.Summary(), "refused");
    EXPECT_THAT(std::string(error.Detail()), testing::StartsWith(named));
    EXPECT_EQ(error.Attribute(), "region");
  }

  // The plan warns of the record that the rows make, and of a request only what its own rows carry: the record that
  // it wraps is the callback's, which a record made from the rows leaves empty.
  std::vector<std::string> planned;
  const Nesting nesting = RecordFrom<Nesting>(schema, config);
  for (const Finding& finding : FindingsAt(schema, typeid(Nesting), orbisk::Validate(nesting), config)) {
    planned.push_back(fmt::format("{}: {}", finding.attribute, finding.message));
  }
  EXPECT_THAT(planned, ElementsAre("region: cannot be blank"));
}

// A record whose findings name elements of a set, keys of a map and one of a pair.
struct Target {
  std::string Name;
  std::string Zone;
  int64_t Weight = 0;
  std::string Secret;

  FIELDS(FIELD(Name, "name"), FIELD(Zone, "zone"), FIELD(Weight, "weight").Required().Min(1).Max(100),
         FIELD(Secret, "secret").Secret());
};

struct Route {
  std::string Format;
  std::optional<std::string> Delimiter;
  std::vector<Target> Targets;
  std::map<std::string, std::string> Headers;

  FIELDS(FIELD(Format, "format")
             .OneOf({"CSV", "JSON"})
             .OneOf({"CSV"})
             .When([](const Self& r) { return r.Delimiter.has_value(); })
             .Paired(),
         FIELD(Delimiter, "delimiter")
             .Check([](const std::optional<std::string>& d) { return d ? Error("must be blank") : orbisk::Status(); })
             .When([](const Self& r) { return r.Format == "JSON"; }),
         FIELD(Targets, "targets").Nested(), FIELD(Headers, "headers").Each().Length(0, 3));
};

Block RouteSchema() {
  const Block target = {{"name", String().Optional().Field(&Target::Name)},
                        {"zone", String().Optional().Field(&Target::Zone)},
                        {"weight", Int().Optional().Field(&Target::Weight)},
                        {"secret", String().Optional().Sensitive().Field(&Target::Secret)}};
  return {{"format", String().Optional().Field(&Route::Format)},
          {"delimiter", String().Optional().Field(&Route::Delimiter)},
          {"targets", SetOf(target).Optional().Field(&Route::Targets)},
          {"headers", MapOf(String()).Optional().Field(&Route::Headers)}};
}

// Routes in a set, each with its set of targets.
struct Routes {
  std::vector<Route> All;

  FIELDS(FIELD(All, "routes").Nested());
};

TEST(PluginField, FindingsNameWhatTheConfigurationWrites) {
  using tf::Value;
  const Block schema = RouteSchema();
  const auto target = [](Value name, Value zone, int64_t weight, Value secret = "s") {
    return Value::Object({{"name", name}, {"zone", zone}, {"weight", weight}, {"secret", secret}});
  };
  const auto found = [&](const Value& config) {
    const Route route = RecordFrom<Route>(schema, config);
    std::vector<std::string> all;
    for (const Finding& finding : FindingsAt(schema, typeid(Route), orbisk::Validate(route), config)) {
      all.push_back(fmt::format("{}: {}", finding.attribute, finding.message));
    }
    return all;
  };
  // A set's element by the first member that no other element shares, or by all that it sets; a blank weight by
  // the bound that it is outside; a key as a configuration writes it; a pair at the member that it refuses.
  const Value config = Value::Object({
      {"format", "JSON"},
      {"delimiter", ","},
      {"targets", Value::Set({target("a", "eu", 1), target("b", "eu", 0), target("c", "us", 1), target("", "us", 0)})},
      {"headers", Value::Object({{"Host", "long"}, {"X", "ok"}})},
  });
  EXPECT_THAT(found(config),
              ElementsAre("delimiter: must be blank", R"(headers["Host"]: the length must be no more than 3)",
                          R"(targets[name = "b"].weight: must be no less than 1)",
                          R"(targets[zone = "us"].weight: must be no less than 1)"));
  // Where no other finding tells the pair, the one of the pair is told.
  EXPECT_THAT(found(Value::Object({{"format", "CSV2"}, {"delimiter", ","}})),
              ElementsAre("format: must be a valid value: `CSV` or `JSON`"));
  // Not by the very value refused, nor where the set holds no other.
  EXPECT_THAT(found(Value::Object({{"targets", Value::Set({target("a", "eu", 200), target("a", "us", 1)})}})),
              ElementsAre(R"(targets[zone = "eu"].weight: must be no greater than 100)"));
  EXPECT_THAT(found(Value::Object({{"targets", Value::Set({target("a", "eu", 200)})}})),
              ElementsAre("targets.weight: must be no greater than 100"));
  // Where only the value refused tells it apart, that value tells it, beside the others that it sets.
  EXPECT_THAT(found(Value::Object({{"targets", Value::Set({target("a", "eu", 200), target("a", "eu", 1)})}})),
              ElementsAre(R"(targets[name = "a", weight = 200, zone = "eu"].weight: must be no greater than 100)"));
  // A member that another element leaves unset tells nothing apart of it.
  EXPECT_THAT(found(Value::Object({{"targets", Value::Set({target("", "eu", 200), target("b", "eu", 1)})}})),
              ElementsAre(R"(targets[weight = 200, zone = "eu"].weight: must be no greater than 100)"));
  // What the others but the one refused tell apart together, they tell.
  EXPECT_THAT(found(Value::Object(
                  {{"targets", Value::Set({target("a", "eu", 200), target("a", "us", 1), target("b", "eu", 1)})}})),
              ElementsAre(R"(targets[name = "a", zone = "eu"].weight: must be no greater than 100)"));
  // A secret tells nothing apart, and what none tells apart goes by its position.
  EXPECT_THAT(found(Value::Object({{"targets", Value::Set({target("", "", 0, "x"), target("", "", 0, "y")})}})),
              ElementsAre("targets[0].weight: must be no less than 1", "targets[1].weight: must be no less than 1"));

  // An element of a set in an element of another, each told apart within its own set.
  const Block routes = {{"routes", SetOf(RouteSchema()).Optional().Field(&Routes::All)}};
  const Value nested = Value::Object(
      {{"routes", Value::Set({
                      Value::Object({{"format", "JSON"},
                                     {"targets", Value::Set({target("a", "eu", 200), target("b", "eu", 1)})}}),
                      Value::Object({{"format", "CSV"}, {"targets", Value::Set({target("a", "eu", 1)})}}),
                  })}});
  std::vector<std::string> in_nested;
  for (const Finding& finding :
       FindingsAt(routes, typeid(Routes), orbisk::Validate(RecordFrom<Routes>(routes, nested)), nested)) {
    in_nested.push_back(fmt::format("{}: {}", finding.attribute, finding.message));
  }
  EXPECT_THAT(in_nested,
              ElementsAre(R"(routes[format = "JSON"].targets[name = "a"].weight: must be no greater than 100)"));

  // The apply's refusal keeps the client's words, and names the attributes in its detail and path.
  const Route route = RecordFrom<Route>(schema, config);
  const Error refusal = CarryingFindings(Error("struct validation: Delimiter: must be blank."), record::TypeOf<Route>(),
                                         orbisk::Validate(route));
  const Error named = NamingRefusedValues(schema, refusal, config, CheckedBy::kApply);
  EXPECT_EQ(named.Summary(), "struct validation: Delimiter: must be blank.");
  EXPECT_THAT(std::string(named.Detail()), testing::StartsWith("delimiter: must be blank\nheaders[\"Host\"]: "));
  EXPECT_EQ(named.Attribute(), "delimiter");
  EXPECT_EQ(NamingRefusedValues(schema, Error("other"), config, CheckedBy::kApply).Attribute(), "");

  // A create's refusal, as the toolkit gives it.
  const Subject thing({.schema = RouteSchema(), .create = Doing([](ResourceData& d) -> orbisk::Status {
                                                  const Route wanted = d.Record<Route>();
                                                  return CarryingFindings(Error("refused"), record::TypeOf<Route>(),
                                                                          orbisk::Validate(wanted));
                                                })});
  const tf::Outcome outcome = thing.Apply("null", R"({"format": "CSV", "headers": {"Host": "long"}})");
  ASSERT_EQ(outcome.diagnostics.all().size(), 1);
  EXPECT_EQ(outcome.diagnostics.all()[0].path.Text(), "headers.Host");
  EXPECT_EQ(outcome.diagnostics.all()[0].summary, "refused");
  EXPECT_THAT(outcome.diagnostics.all()[0].detail, testing::EndsWith("and sent no such request."));

  // A data source's, which has no apply: its read checked them.
  const auto source =
      Register("thing", [] {
        return DataSource{.schema = RouteSchema(), .read = Doing([](ResourceData& d) -> orbisk::Status {
                                                     const Route wanted = d.Record<Route>();
                                                     return CarryingFindings(Error("refused"), record::TypeOf<Route>(),
                                                                             orbisk::Validate(wanted));
                                                   })};
      }).build();
  const tf::Diagnostics read =
      source->Read(Context(), ValueUnder(source->schema(), R"({"format": "CSV", "headers": {"Host": "long"}})"), Meta())
          .diagnostics;
  ASSERT_EQ(read.all().size(), 1);
  EXPECT_EQ(read.all()[0].path.Text(), "headers.Host");
  EXPECT_EQ(read.all()[0].detail,
            "headers[\"Host\"]: the length must be no more than 3\n\nThe read checks this value before it gives "
            "anything, and stopped there.");
}

}  // namespace
}  // namespace orbisk::plugin
