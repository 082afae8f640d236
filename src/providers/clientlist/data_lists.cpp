// orbisk_clientlist_lists: the client lists of a name and of some types, as blocks, as JSON and as a table. The ID is
// the digest of the JSON, so it changes with anything in any list.
#include "apiclient/clientlist/lists.h"
#include "base/digest.h"
#include "core/getters.h"
#include "core/setters.h"
#include "core/text_output.h"
#include "providers/clientlist/descriptions.h"
#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {
namespace {

using namespace plugin;
using clientlist::ClientList;

// The key under which InitTemplates stores the table's template and by which the read asks for it
// again. Both uses must name the same key, or the rendering finds no template.
constexpr char kTemplateKey[] = "clientListsDS";

using Content = clientlist::ListContent;

// The inner block describes one list, and its attributes are bound to members of Content, so a
// whole vector of contents can be stored in one call. The outer attributes have no such binding:
// the read sets each computed one by its name.
Block Schema() {
  const Block list = {
      {"name", String().Optional().Description("The name of the client list").Field(&Content::Name, Only::kToState)},
      {"type", String().Optional().Description("The type of the client list").Field(&Content::Type, Only::kToState)},
      {"notes", String().Computed().Description("The client list notes").Field(&Content::Notes, Only::kToState)},
      {"tags",
       ListOf(String()).Computed().Description("The client list tags").Field(+[](const Content& list) -> tf::Value {
         // Tags may be absent in an answer, so they go through a converting function and not a
         // plain member binding. The plus sign turns the lambda into a function pointer.
         return list.Tags;
       })},
      {"list_id", String().Computed().Description(about::kListID).Field(&Content::ListID, Only::kToState)},
      {"version", Int().Computed().Description(about::kVersion).Field(&Content::Version, Only::kToState)},
      {"items_count", Int().Computed().Description(about::kItemsCount).Field(&Content::ItemsCount, Only::kToState)},
      {"create_date",
       String().Computed().Description("The client list creation date.").Field(&Content::CreateDate, Only::kToState)},
      {"created_by", String()
                         .Computed()
                         .Description("The username of the user who created the client list.")
                         .Field(&Content::CreatedBy, Only::kToState)},
      {"update_date",
       String().Computed().Description("The date of last update.").Field(&Content::UpdateDate, Only::kToState)},
      {"updated_by", String()
                         .Computed()
                         .Description("The username of the user that updated the client list last.")
                         .Field(&Content::UpdatedBy, Only::kToState)},
      {"production_activation_status", String()
                                           .Computed()
                                           .Description("The activation status in production environment.")
                                           .Field(&Content::ProductionActivationStatus, Only::kToState)},
      {"staging_activation_status", String()
                                        .Computed()
                                        .Description("The activation status in staging environment.")
                                        .Field(&Content::StagingActivationStatus, Only::kToState)},
      {"list_type", String().Computed().Description("The client list type.").Field(&Content::ListType, Only::kToState)},
      {"shared",
       Bool().Computed().Description("Whether the client list is shared.").Field(&Content::Shared, Only::kToState)},
      {"read_only", Bool()
                        .Computed()
                        .Description("Whether the client is editable for the authenticated user.")
                        .Field(&Content::ReadOnly, Only::kToState)},
      {"deprecated", Bool()
                         .Computed()
                         .Description("Whether the client list was removed.")
                         .Field(&Content::Deprecated, Only::kToState)},
  };
  // `name` and `type` are inputs only. The four computed attributes must each have a step in
  // dataSourceClientListRead, since nothing here ties them to a record.
  return {
      {"name", String().Optional().Description("Only the client lists of this name, as the platform filters them")},
      {"type", SetOf(String().Validate(tf::StringInSlice(ListTypes())))
                   .Optional()
                   .Description("Only the client lists of these types: IP, GEO, ASN, TLS_FINGERPRINT or FILE_HASH")},
      {"list_ids", ListOf(String()).Computed().Description("A set of client list ids.")},
      {"lists", ListOf(list).Computed().Description("A set of client lists.")},
      {"json", String().Computed().Description("JSON representation of the client lists.")},
      {"output_text", String().Computed().Description("Tabular representation of the client lists.")},
  };
}

// Rows are parted by "<<>>" and cells by ">><<", the same two marks that the read passes to
// RenderTemplates. The nine cells stand in the order of the nine titles, so a new column needs a
// change in both strings and a key in TemplateData. For two lists the text runs
// "A>><<first>><<...<<>>B>><<second>><<...", with no row mark before the first, because index 0
// counts as false.
OutputTemplates InitTemplates() {
  return {{kTemplateKey,
           {.TemplateName = "clientLists",
            .TemplateType = "TABULAR",
            .TableTitle = "ListId|Name|Tags|Type|ItemsCount|Version|ReadOnly|UpdateDate|Notes",
            .TemplateString = "{{range $index, $element := .Content}}{{if $index}}<<>>{{end}}{{.ListID}}>><<{{.Name}}"
                              ">><<{{.Tags}}>><<{{.Type}}>><<{{.ItemsCount}}>><<{{.Version}}>><<{{.ReadOnly}}>><<"
                              "{{.UpdateDate}}>><<{{.Notes}}{{end}}"}}};
}

// Builds the object that the template walks. The keys are the names that the template reads, such
// as ".Content" and ".ListID", and must be spelt alike in both places.
Json TemplateData(const std::vector<ClientList>& lists) {
  Json::Array content;
  for (const ClientList& list : lists) {
    const clientlist::ListContent& it = list.Content;
    Json::Array tags;
    // A list without tags gets an empty array, so that its row still has the cell.
    for (const std::string& tag : it.Tags.value_or(std::vector<std::string>())) tags.emplace_back(tag);
    content.emplace_back(Json::Object{{"ListID", it.ListID},
                                      {"Name", it.Name},
                                      {"Tags", Json(std::move(tags))},
                                      {"Type", it.Type},
                                      {"ItemsCount", it.ItemsCount},
                                      {"Version", it.Version},
                                      {"ReadOnly", it.ReadOnly},
                                      {"UpdateDate", it.UpdateDate},
                                      {"Notes", it.Notes}});
  }
  return Json(Json::Object{{"Content", Json(std::move(content))}});
}

// Keeps the order of the answer, so the block at some index in `lists` belongs to the identifier
// at the same index in `list_ids`.
std::vector<Content> mapClientListsToSchema(const std::vector<ClientList>& lists) {
  std::vector<Content> contents;
  contents.reserve(lists.size());
  for (const ClientList& list : lists) contents.push_back(list.Content);
  return contents;
}

// Makes one request and derives everything else from its answer. Each step but the rendering of
// the table ends the read when it fails.
Status dataSourceClientListRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string name = d.String("name");
  const std::vector<std::string> types = d.Strings("type");
  const auto answer = TRY(LoggedAs(ctx, "calling 'GetClientLists' failed: {}",
                                   Client(meta).GetClientLists(ctx, {.Type = types, .Name = name})));
  // An answer without content counts as no lists for the blocks, the identifiers and the table.
  // The JSON below is encoded from the answer's own optional instead, not from this vector.
  const std::vector<ClientList> lists = answer.Content.value_or(std::vector<ClientList>());
  TRY(d.SetRecords("lists", mapClientListsToSchema(lists)));
  const std::string json = TRY(Encode(answer.Content, kTwoBlanks));
  TRY(SetAttrs(d, {{"json", json}}));
  std::vector<std::string> ids;
  for (const ClientList& list : lists) ids.push_back(list.Content.ListID);
  // Unlike its neighbours, this step logs its error before returning it.
  if (Status set = SetAttrs(d, {{"list_ids", ids}}); !set.ok()) {
    ctx.Log().Error("error setting 'list_ids': {}", set.error());
    return set;
  }
  // The table is only for reading by people, so a failed rendering leaves an empty text and does
  // not fail the read.
  const std::string text =
      RenderTemplates(InitTemplates(), kTemplateKey, TemplateData(lists), {"<<>>", ">><<", true}).ValueOr("");
  TRY(SetAttrs(d, {{"output_text", text}}));
  // The digest is taken of the very text stored in `json`, as 40 hexadecimal digits. Equal answers
  // give equal IDs, but the same lists in another order give another one, as the JSON then
  // differs. It comes last, so that no ID is set when an earlier step has failed.
  d.SetId(Hex(Sha1(json)));
  return {};
}

DataSource dataSourceClientLists() {
  return {
      .schema = Schema(),
      .read = dataSourceClientListRead,
      .description = "List the client lists of a name or of some types, as IDs, blocks, JSON and a text table",
      .log = {kLogTag, "dataSourceClientList"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewListsDataSource() { return plugin::Build(dataSourceClientLists); }

}  // namespace orbisk::clientlist_provider
