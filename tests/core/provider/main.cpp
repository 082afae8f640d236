// The provider with nothing but the notes, on the real clock.
#include "base/os.h"
#include "core/cache.h"
#include "core/entry_point.h"
#include "core/getters.h"
#include "core/meta.h"
#include "core/setters.h"
#include "tests/core/provider/notes.h"
#include "tests/support/test_limits.h"
#include "toolkit/framework/resource.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::notes {
namespace {

using namespace plugin;

constexpr std::string_view kLogTag = "NOTES";

// An unset text or secret reads as an empty string here, so the request cannot tell the two apart.
Note Planned(const ResourceData& d) { return {d.String("name"), d.String("text"), d.String("secret")}; }

Status resourceNoteRead(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, __func__);
  // Looks the note up by ID, which the create sets to the note's name. A failed request returns
  // here, before any attribute is written.
  const Note note = TRY(Client(meta.Session()).GetNote(ctx, d.Id()));
  return SetAttrs(d, {{"text", note.Text}, {"secret", note.Secret}});
}

Status resourceNoteCreate(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, __func__);
  TRY(Client(meta.Session()).CreateNote(ctx, Planned(d)));
  // Must come before the read, which finds the note by this ID. It also comes after the request,
  // so a create that fails sets no ID, while a read that fails afterwards leaves the ID set.
  d.SetId(d.String("name"));
  return resourceNoteRead(ctx, d, meta);
}

Status resourceNoteUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  // Sends all the fields, changed or not, and drops the note that comes back. The name in the path
  // is still that of the stored note, since a new name forces a replacement instead of an update.
  return Client(meta.Session()).UpdateNote(ctx, Planned(d)).status();
}

Status resourceNoteDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  return Client(meta.Session()).DeleteNote(ctx, d.Id()).status();
}

Resource resourceNote() {
  // The name is also the ID and part of the request path, so without ForceNew an update would
  // address a note under its new name.
  return {.schema = {{"name", String().Required().ForceNew().Description("The note's name, unique in the diary")},
                     {"text", String().Optional().Description("What the note says")},
                     {"secret", String().Optional().Sensitive().Description("What the note keeps to itself")}},
          .create = resourceNoteCreate,
          .read = resourceNoteRead,
          .update = resourceNoteUpdate,
          .remove = resourceNoteDelete,
          .timeouts = {.fallback = 1min},
          .description = "A note in the diary"};
}

Status dataSourceNoteRead(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, __func__);
  // The getter treats an empty name as absent, so the inner TRY returns before any request is
  // made.
  const Note note = TRY(Client(meta.Session()).GetNote(ctx, TRY(GetStringValue("name", d))));
  // Leaves out the secret, which the schema from Lookup does not declare; setting an undeclared
  // key is a failure.
  return SetAttrs(d, {{"text", note.Text}});
}

Status dataSourceCachedNoteRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string name = TRY(GetStringValue("name", d));
  // A hit answers without a request. Whatever the reason for a failed lookup, the note is read in
  // the ordinary way.
  if (const auto text = cache::Get<std::string>(ctx, "notes", name); text.ok()) return d.Set("text", *text);
  TRY(dataSourceNoteRead(ctx, d, meta));
  // The read above has put the text into `d`, from where it is stored under the note's name for
  // the next lookup.
  const Status stored = cache::Set(ctx, "notes", name, d.String("text"));
  // With the cache disabled the read still succeeds; other failures to store are passed on.
  return stored.Is(cache::ErrCacheDisabled) ? Status() : stored;
}

Block Lookup() {
  return {{"name", String().Required().Description("The note's name")},
          {"text", String().Computed().Description("What the note says")}};
}

// Both plugin data sources share this schema and differ only in the callback, so their results can
// be compared directly.
DataSource NoteLookup(Callback read) { return {.schema = Lookup(), .read = read, .description = "Reads a note"}; }

struct NoteModel {
  framework::Attr<std::string> Name;
  framework::Attr<std::string> Text;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Required().Description("The note's name"),
             ATTRIBUTE(Text, "text").Computed().Description("What the note says"));
};

class NoteDataSource final : public framework::DataSource<NoteModel> {
 public:
  static constexpr std::string_view kDescription = "Reads a note";

 private:
  Status Read(const Context& call, NoteModel& data) override {
    const Context ctx = meta().WithLog(call, kLogTag, __func__);
    // A failed request returns before Fill, so the model is then left as it came. The note's
    // secret has no attribute in the model.
    framework::Fill(data, TRY(Client(meta().Session()).GetNote(ctx, *data.Name)));
    return {};
  }
};

constexpr tf::Listed<tf::ResourceType> kResources[] = {{"orbisk_note", plugin::Built<resourceNote>}};
// The lambdas capture nothing, which lets them stand in a constexpr table; each names the callback
// that sets its data source apart.
constexpr tf::Listed<tf::DataSourceType> kDataSources[] = {
    {"orbisk_note", [] { return plugin::Build([] { return NoteLookup(dataSourceNoteRead); }); }},
    {"orbisk_cached_note", [] { return plugin::Build([] { return NoteLookup(dataSourceCachedNoteRead); }); }},
};
constexpr tf::Listed<tf::DataSourceType> kFrameworkDataSources[] = {
    {"orbisk_framework_note", framework::Build<NoteDataSource>}};
constexpr session::SecretMember kSecrets[] = {{"secret"}};

constexpr Subprovider kSubprovider = {.plugin = {.resources = kResources, .data_sources = kDataSources},
                                      .framework = {.data_sources = kFrameworkDataSources},
                                      .secrets = kSecrets};

}  // namespace
}  // namespace orbisk::notes

int main(int argc, char** argv) {
  // The first product is empty, so the provider is also started with one that brings no resources,
  // data sources or secrets.
  std::vector<orbisk::Subprovider> products = {{}, orbisk::notes::kSubprovider};
  // Adds the same product again, so that each of its type names is offered twice.
  if (orbisk::os::LookupEnv("NOTES_TWICE")) products.push_back(orbisk::notes::kSubprovider);
  return orbisk::Main(argc, argv, products, {}, orbisk::test::LimitsFromEnv());
}
