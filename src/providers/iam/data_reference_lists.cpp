// orbisk_iam_contact_types, orbisk_iam_countries, orbisk_iam_states, orbisk_iam_supported_langs,
// orbisk_iam_timeout_policies and orbisk_iam_timezones: the values that the identity API supports, a family of data
// sources. Each member gives its list as the value of its one attribute; its texts and inputs are columns.
#include "apiclient/iam/reference.h"
#include "providers/iam/product.h"

namespace orbisk::iam_provider {
namespace {

using namespace plugin;
using iam::Timezone;

// One table row describes a whole data source, and the code around the table turns it into a
// schema and a read. DefineList joins the row's inputs and its list into the schema and ties the
// row to ReadList, which calls the row's fetch, writes the value under the row's key and then sets
// the ID. The fetch functions differ in how they ask the client and shape its answer into one
// value. A row must outlive the data source made from it, since the read keeps a reference to the
// row.
struct ReferenceList {
  std::string_view name;
  std::string_view log_name;
  std::string_view description;
  std::string_view key;  // Of the list.
  // Written in the rows without Computed(), which DefineList adds. Its type has to suit what fetch
  // returns: a map of integers for Policies, a set of blocks for Timezones.
  Attribute list;
  std::string_view fetching;     // Logged before the request.
  std::string_view get_failure;  // Logged when the request fails,
  std::string_view set_failure;  // and when the list cannot be written.
  // A plain function pointer, so a row cannot carry a lambda with captures. The data comes in as
  // const, which leaves all writing of state to ReadList.
  Result<tf::Value> (*fetch)(const Context& ctx, const ResourceData& d, const Meta& meta);
  // Empty in every row but that of orbisk_iam_states, whose fetch reads the country declared here.
  Block inputs;
};

// Serves both the schema of the time zone row and the conversion in Timezones, so the declared
// attributes and the filled ones cannot drift apart. Being a local static, it is built on first
// use and is ready when Lists() builds its rows.
const Block& TimezoneBlock() {
  static const Block block = {
      {"timezone", String().Computed().Description("The time zone ID").Field(&Timezone::Timezone)},
      {"description", String()
                          .Computed()
                          .Description("The description of a time zone, including the GMT +/-")
                          .Field(&Timezone::Description)},
      {"offset", String().Computed().Description("The time zone offset from GMT").Field(&Timezone::Offset)},
      {"posix", String().Computed().Description("The time zone posix").Field(&Timezone::Posix)},
  };
  return block;
}

// The client's method is a template argument, so each instance is an ordinary function that fits
// ReferenceList::fetch. It suits methods that need no input and return plain strings.
template <Result<std::vector<std::string>> (iam::Client::*List)(const Context&) const>
Result<tf::Value> Texts(const Context& ctx, const ResourceData&, const Meta& meta) {
  return tf::Value(TRY((Client(meta).*List)(ctx)));
}

// Unlike Texts, this passes an input on: with country = "US" the request holds "US". The schema
// makes the country required, so the configuration has to give one.
Result<tf::Value> States(const Context& ctx, const ResourceData& d, const Meta& meta) {
  return tf::Value(TRY(Client(meta).ListStates(ctx, {d.String("country")})));
}

// Of two policies with one name, the later one's value stays.
Result<tf::Value> Policies(const Context& ctx, const ResourceData&, const Meta& meta) {
  // Names become keys: policies A with 900 and B with 1800 give {A = 900, B = 1800}, the shape
  // that the row's MapOf(Int()) declares.
  std::vector<tf::Value::Member> policies;
  for (const iam::TimeoutPolicy& policy : TRY(Client(meta).ListTimeoutPolicies(ctx))) {
    policies.emplace_back(policy.Name, policy.Value);
  }
  return tf::Value::Object(std::move(policies));
}

// The Field bindings of TimezoneBlock say which member of a record fills which attribute, so a
// further attribute needs an entry there and no change here.
Result<tf::Value> Timezones(const Context& ctx, const ResourceData&, const Meta& meta) {
  return BlocksFrom(TimezoneBlock(), TRY(Client(meta).SupportedTimezones(ctx)));
}

// The array is static because the returned span and the references kept by DefineList point into
// it after the call. A new row also needs its name at the same position in kNames.
std::span<const ReferenceList> Lists() {
  static const ReferenceList lists[] = {
      {.name = "orbisk_iam_contact_types",
       .log_name = "dataIAMContactTypes",
       .description = "Retrieve all contact types that Orbisk supports",
       .key = "contact_types",
       .list = SetOf(String()).Description("Supported contact types"),
       .fetching = "Fetching supported contact types",
       .get_failure = "Could not get supported contact types",
       .set_failure = "Could not set contact types in state",
       .fetch = Texts<&iam::Client::SupportedContactTypes>},
      {.name = "orbisk_iam_countries",
       .log_name = "dataIAMCountries",
       .description = "List all the possible countries that Orbisk supports",
       .key = "countries",
       .list = SetOf(String()).Description("Supported countries"),
       .fetching = "Fetching supported countries",
       .get_failure = "Could not get supported countries",
       .set_failure = "Could not set countries in state",
       .fetch = Texts<&iam::Client::SupportedCountries>},
      {.name = "orbisk_iam_states",
       .log_name = "dataIAMStates",
       .description = "List US states or Canadian provinces",
       .key = "states",
       .list = SetOf(String()).Description("Supported states"),
       .fetching = "Fetching states",
       .get_failure = "Could not get states",
       .set_failure = "Could not set states in the state",
       .fetch = States,
       .inputs = {{"country", String().Required().Description("Specifies a US state or Canadian province")}}},
      // INTENDED: the doubled "supported" of these two messages stands as written.
      {.name = "orbisk_iam_supported_langs",
       .log_name = "dataIAMLanguages",
       .description = "List all the possible languages Orbisk supports",
       .key = "languages",
       .list = SetOf(String()).Description("Languages supported by Orbisk"),
       .fetching = "Fetching supported supported languages",
       .get_failure = "Could not get supported supported languages",
       .set_failure = "Could not set supported languages in state",
       .fetch = Texts<&iam::Client::SupportedLanguages>},
      {.name = "orbisk_iam_timeout_policies",
       .log_name = "dataIAMTimeoutPolicies",
       .description = "Lists all session timeout policies Orbisk supports",
       .key = "policies",
       .list = MapOf(Int()).Description("Session timeout policies"),
       .fetching = "Fetching supported timeout policies",
       .get_failure = "Could not get supported timeout policies",
       .set_failure = "Could not set timeout policies in state",
       .fetch = Policies},
      {.name = "orbisk_iam_timezones",
       .log_name = "dataIAMTimezones",
       .description = "List all the possible time zones Orbisk supports",
       .key = "timezones",
       .list = SetOf(TimezoneBlock()).Description("Supported time zones"),
       .fetching = "Fetching time zones",
       .get_failure = "could not get time zones",
       .set_failure = "could not set time zones in state",
       .fetch = Timezones},
  };
  return lists;
}

Status ReadList(const ReferenceList& list, const Context& ctx, ResourceData& d, const Meta& meta) {
  // The row's text is an argument and not the format itself, so braces in it would be printed and
  // not taken for placeholders.
  ctx.Log().Debug("{}", list.fetching);
  const auto values = list.fetch(ctx, d, meta);
  if (!values.ok()) {
    ctx.Log().With("error", values.error()).Error("{}", list.get_failure);
    return values.error();
  }
  // The key is the one under which DefineList declared the list, as both take it from the same
  // row.
  if (const Status set = d.Set(list.key, *values); !set.ok()) {
    ctx.Log().With("error", set.error()).Error("{}", list.set_failure);
    return set;
  }
  // Reached only once the list is written, so a failed read sets no ID. The ID is the row's name
  // and does not depend on the inputs: orbisk_iam_states has the same one for every country.
  d.SetId(std::string(list.name));
  return {};
}

// The lambda holds the row by reference, so the argument must be a lasting row, as those of
// Lists() are; a temporary one would dangle when the read runs. For the states row the schema
// comes to two attributes, country and states.
DataSource DefineList(const ReferenceList& list) {
  return {
      .schema = list.inputs.With({{std::string(list.key), list.list.Computed()}}),
      .read = [&list](const Context& ctx, ResourceData& d, const Meta& meta) { return ReadList(list, ctx, d, meta); },
      .description = std::string(list.description),
      .log = {kLogTag, list.log_name}};
}

// The names of the rows of Lists(), in their order.
constexpr std::string_view kNames[] = {"orbisk_iam_contact_types",    "orbisk_iam_countries",
                                       "orbisk_iam_states",           "orbisk_iam_supported_langs",
                                       "orbisk_iam_timeout_policies", "orbisk_iam_timezones"};

}  // namespace

// constinit makes the compiler insist on constant initialisation, so other files can use the
// listing during start-up whatever the order of their initialisers. That works because only names
// and functions are given here; the rows, which need run-time construction, wait until Lists() is
// called.
constinit const tf::Listing<tf::DataSourceType> kReferenceListDataSources =
    plugin::kNamedFamily<kNames, Lists, DefineList>;

}  // namespace orbisk::iam_provider
