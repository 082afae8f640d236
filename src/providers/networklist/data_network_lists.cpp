// orbisk_networklist_network_lists: one network list by its ID, or those of a name and type, as attributes, as JSON
// and as a table.
#include "apiclient/networklist/lists.h"
#include "core/setters.h"
#include "core/text_output.h"
#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {
namespace {

using namespace plugin;
using networklist::GetNetworkListsResponse;
using networklist::GetNetworkListsResponseListElement;
using Filter = networklist::GetNetworkListsRequest;
using One = networklist::GetNetworkListRequest;
using List = networklist::GetNetworkListResponse;

// Templates files the template under this key and SetOutputs renders by it, so both go through the
// constant.
constexpr char kTemplateKey[] = "networkListsDS";

// `name`, `type` and the request side of `network_list_id` only fill requests, so a read does not
// overwrite them. `contract_id` and `group_id` are tied to the single-list answer alone and get no
// value from a filtered read, while `sync_point` is tied to both kinds of answer.
Block Schema() {
  return {
      {"name",
       String()
           .Optional()
           .Field(&Filter::Name, Only::kToRecord)
           .Description("Only the lists of this name, matched exactly; left aside when `network_list_id` is set")},
      {"type", String()
                   .Optional()
                   .Validate(tf::StringInSlice({"IP", "GEO"}))
                   .Field(&Filter::Type, Only::kToRecord)
                   .Description("Only the lists of this type, IP or GEO; left aside when `network_list_id` is set")},
      {"network_list_id", String()
                              .Optional()
                              .Computed()
                              .Field(&One::UniqueID, {.way = Only::kToRecord, .blank_is_unset = true})
                              .Field(&List::UniqueID, Only::kToState)
                              .Description("The ID of a specific network list to retrieve. If not supplied, "
                                           "information about all network lists will be returned.")
                              .PageNote("An empty value is taken as not supplied.")},
      {"contract_id", String().Computed().Field(&List::ContractID).Description("Contract ID")},
      {"group_id", Int().Computed().Field(&List::GroupID).Description("Group ID")},
      {"json", String().Computed().Description(
                   "The answer as an indented JSON document: the one list with its elements when `network_list_id` "
                   "is set, else `{\"networkLists\": [...]}` with every list read")},
      {"output_text", String().Computed().Description("Text Export representation")},
      {"list", ListOf(String()).Computed().Description(
                   "The IDs of the lists read, in the platform's order; only `network_list_id` when it is set")},
      {"sync_point", Int()
                         .Computed()
                         .Field(&List::SyncPoint)
                         .Field(&GetNetworkListsResponseListElement::SyncPoint)
                         .Description("Sync Point identifies each version of the network list, which increments each "
                                      "time it's modified")},
  };
}

// Rows are parted by a comma, written before each element but the first, and columns by "|". Two
// lists give "a|1_A|IP|3|5|false,b|2_B|GEO|1|2|true". The six columns follow the order of the
// titles, and the separators are the ones that SetOutputs passes to the renderer.
OutputTemplates Templates() {
  return {{kTemplateKey,
           {.TemplateName = "networkLists",
            .TemplateType = "TABULAR",
            .TableTitle = "Name|ID|Type|ElementCount|SyncPoint|ReadOnly",
            .TemplateString = "{{range $index, $element := .NetworkLists}}{{if $index}},{{end}}{{.Name}}|{{.UniqueID}}|"
                              "{{.Type}}|{{.ElementCount}}|{{.SyncPoint}}|{{.ReadOnly}}{{end}}"}}};
}

// What the template sees of the lists.
Json TemplateData(const GetNetworkListsResponse& lists) {
  // An answer without the list field is treated like an empty one and gives an empty array. The
  // keys must match the names after the dots in the template, not the attribute names of the
  // schema.
  Json::Array elements;
  for (const GetNetworkListsResponseListElement& list :
       lists.NetworkLists.value_or(std::vector<GetNetworkListsResponseListElement>())) {
    elements.emplace_back(Json::Object{{"Name", list.Name},
                                       {"UniqueID", list.UniqueID},
                                       {"Type", list.Type},
                                       {"ElementCount", list.ElementCount},
                                       {"SyncPoint", list.SyncPoint},
                                       {"ReadOnly", list.ReadOnly}});
  }
  return Json(Json::Object{{"NetworkLists", Json(std::move(elements))}});
}

// `answer` and `lists` are separate because the JSON shows the platform's answer in full, while
// the table needs the common list form. The first failure ends the call, and attributes set before
// it stay set in `d`.
Status SetOutputs(const Context& ctx, ResourceData& d, record::Ref answer, const GetNetworkListsResponse& lists,
                  const std::vector<std::string>& ids) {
  const std::string json = TRY(Encode(answer, kTwoBlanks));
  TRY(SetAttrs(d, {{"json", json}}));
  if (Status set = SetAttrs(d, {{"list", ids}}); !set.ok()) {
    ctx.Log().Error("error setting 'list': {}", set.error());
    return set;
  }
  const std::string text = TRY(RenderTemplates(Templates(), kTemplateKey, TemplateData(lists), {",", "|"}));
  return SetAttrs(d, {{"output_text", text}});
}

// Reads by ID. The answer has another type than the elements of a filtered read, so it is copied
// into a list of one and the same table code serves both.
Status ReadOne(const Context& ctx, ResourceData& d, const networklist::Client& client, const One& one) {
  const auto list = TRY(Logged(ctx, "GetNetworkList", client.GetNetworkList(ctx, one)));
  d.SetId(list.UniqueID);
  TRY(d.SetRecord(list));
  // Designated initializers must keep the order in which the members are declared, so a field
  // added here has to go in its declared place.
  const GetNetworkListsResponse summary{.NetworkLists = std::vector<GetNetworkListsResponseListElement>{{
                                            .ElementCount = list.ElementCount,
                                            .Name = list.Name,
                                            .NetworkListType = list.NetworkListType,
                                            .ReadOnly = list.ReadOnly,
                                            .Shared = list.Shared,
                                            .SyncPoint = list.SyncPoint,
                                            .Type = list.Type,
                                            .UniqueID = list.UniqueID,
                                            .Description = list.Description,
                                        }}};
  // The JSON is made from `list`, which carries the elements, and not from `summary`, which leaves
  // them out.
  return SetOutputs(ctx, d, list, summary, {list.UniqueID});
}

Status ReadFiltered(const Context& ctx, ResourceData& d, const networklist::Client& client, const Filter& filter) {
  const auto lists = TRY(Logged(ctx, "GetNetworkLists", client.GetNetworkLists(ctx, filter)));
  std::vector<std::string> ids;
  // Collects the IDs in the order of the answer; a missing list field counts as no lists.
  for (const auto& list : lists.NetworkLists.value_or(std::vector<GetNetworkListsResponseListElement>())) {
    ids.push_back(list.UniqueID);
  }
  // With "1_A" and "2_B" read, the data source takes the ID "1_A" and the sync point of that list.
  // When nothing matches, neither is set here, but the outputs below are still written, with an
  // empty `list`. A non-empty `ids` also proves that the optional holds a value, which the `->`
  // below relies on.
  if (!ids.empty()) {
    d.SetId(ids.front());
    TRY(d.SetRecord(lists.NetworkLists->front()));
  }
  // The same answer serves as the JSON source and as the table source.
  return SetOutputs(ctx, d, lists, lists, ids);
}

Status dataSourceNetworkListRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const One one = d.Record<One>();
  const networklist::Client client = Client(meta);
  // An ID takes precedence: name and type are not even read from the configuration then. A blank
  // ID counts as unset and leads to the filtered read.
  if (!one.UniqueID.empty()) return ReadOne(ctx, d, client, one);
  return ReadFiltered(ctx, d, client, d.Record<Filter>());
}

DataSource dataSourceNetworkList() {
  return {
      .schema = Schema(),
      .read = dataSourceNetworkListRead,
      .description = "Read one network list, or every list of a name or a type, as IDs, JSON and a text table",
      .log = {kLogTag, "dataSourceNetworkList"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewNetworkListsDataSource() { return plugin::Build(dataSourceNetworkList); }

}  // namespace orbisk::networklist_provider
