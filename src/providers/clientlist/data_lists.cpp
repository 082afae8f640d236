// orbisk_clientlist_lists: the client lists of a name and of some types, as blocks, as JSON and as a table. The ID is
// the digest of the JSON, so it changes with anything in any list.
#include "base/digest.h"
#include "core/getters.h"
#include "core/setters.h"
#include "core/text_output.h"
#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {
namespace {

using namespace plugin;
using clientlist::ClientList;

constexpr char kTemplateKey[] = "clientListsDS";

Block Schema() {
  const Block list = {
      {"name", String().Optional().Description("The name of the client list")},
      {"type", String().Optional().Description("The type of the client list")},
      {"notes", String().Computed().Description("The client list notes")},
      {"tags", ListOf(String()).Computed().Description("The client list tags")},
      {"list_id", String().Computed().Description("The ID of the client list.")},
      {"version", Int().Computed().Description("The current version of the client list.")},
      {"items_count", Int().Computed().Description("The number of items that a client list contains.")},
      {"create_date", String().Computed().Description("The client list creation date.")},
      {"created_by", String().Computed().Description("The username of the user who created the client list.")},
      {"update_date", String().Computed().Description("The date of last update.")},
      {"updated_by", String().Computed().Description("The username of the user that updated the client list last.")},
      {"production_activation_status",
       String().Computed().Description("The activation status in production environment.")},
      {"staging_activation_status", String().Computed().Description("The activation status in staging environment.")},
      {"list_type", String().Computed().Description("The client list type.")},
      {"shared", Bool().Computed().Description("Whether the client list is shared.")},
      {"read_only", Bool().Computed().Description("Whether the client is editable for the authenticated user.")},
      {"deprecated", Bool().Computed().Description("Whether the client list was removed.")},
  };
  return {
      {"name", String().Optional()},
      {"type", SetOf(String().Validate(tf::StringInSlice(ListTypes()))).Optional()},
      {"list_ids", ListOf(String()).Computed().Description("A set of client list ids.")},
      {"lists", ListOf(list).Computed().Description("A set of client lists.")},
      {"json", String().Computed().Description("JSON representation of the client lists.")},
      {"output_text", String().Computed().Description("Tabular representation of the client lists.")},
  };
}

OutputTemplates InitTemplates() {
  return {{kTemplateKey,
           {.TemplateName = "clientLists",
            .TemplateType = "TABULAR",
            .TableTitle = "ListId|Name|Tags|Type|ItemsCount|Version|ReadOnly|UpdateDate|Notes",
            .TemplateString = "{{range $index, $element := .Content}}{{if $index}}<<>>{{end}}{{.ListID}}>><<{{.Name}}"
                              ">><<{{.Tags}}>><<{{.Type}}>><<{{.ItemsCount}}>><<{{.Version}}>><<{{.ReadOnly}}>><<"
                              "{{.UpdateDate}}>><<{{.Notes}}{{end}}"}}};
}

Json TemplateData(const std::vector<ClientList>& lists) {
  Json::Array content;
  for (const ClientList& list : lists) {
    const clientlist::ListContent& it = list.Content;
    Json::Array tags;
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

tf::Value mapClientListsToSchema(const std::vector<ClientList>& lists) {
  std::vector<tf::Value> blocks;
  for (const ClientList& list : lists) {
    const clientlist::ListContent& it = list.Content;
    blocks.push_back(tf::Value::Object({{"name", it.Name},
                                        {"type", it.Type},
                                        {"notes", it.Notes},
                                        {"tags", it.Tags},
                                        {"list_id", it.ListID},
                                        {"version", it.Version},
                                        {"items_count", it.ItemsCount},
                                        {"create_date", it.CreateDate},
                                        {"created_by", it.CreatedBy},
                                        {"update_date", it.UpdateDate},
                                        {"updated_by", it.UpdatedBy},
                                        {"production_activation_status", it.ProductionActivationStatus},
                                        {"staging_activation_status", it.StagingActivationStatus},
                                        {"list_type", it.ListType},
                                        {"shared", it.Shared},
                                        {"read_only", it.ReadOnly},
                                        {"deprecated", it.Deprecated}}));
  }
  return tf::Value::List(std::move(blocks));
}

Status dataSourceClientListRead(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "dataSourceClientListRead");
  const std::string name = d.String("name");
  const std::vector<std::string> types = d.Strings("type");
  const auto answer =
      TRY(Logged(ctx, "GetClientLists", Client(meta).GetClientLists(ctx, {.Type = types, .Name = name})));
  const std::vector<ClientList> lists = answer.Content.value_or(std::vector<ClientList>());
  TRY(SetAttrs(d, {{"lists", mapClientListsToSchema(lists)}}));
  const std::string json = TRY(Encode(answer.Content, kTwoBlanks));
  TRY(SetAttrs(d, {{"json", json}}));
  std::vector<std::string> ids;
  for (const ClientList& list : lists) ids.push_back(list.Content.ListID);
  if (Status set = SetAttrs(d, {{"list_ids", ids}}); !set.ok()) {
    ctx.Log().Error("error setting 'list_ids': {}", set.error());
    return set;
  }
  const std::string text =
      RenderTemplates(InitTemplates(), kTemplateKey, TemplateData(lists), {"<<>>", ">><<", true}).ValueOr("");
  TRY(SetAttrs(d, {{"output_text", text}}));
  d.SetId(Hex(Sha1(json)));
  return {};
}

}  // namespace

DataSource dataSourceClientLists() { return {.schema = Schema(), .read = dataSourceClientListRead}; }

}  // namespace orbisk::clientlist_provider
