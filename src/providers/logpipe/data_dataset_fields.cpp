// orbisk_logpipe_dataset_fields: the fields that a stream can log, of all products or of one. The ID is a digest of
// the fields as they came, so that it changes with any of their values or their order.
#include "apiclient/logpipe/listing.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "providers/logpipe/descriptions.h"
#include "providers/logpipe/product.h"

namespace orbisk::logpipe_provider {
namespace {

using namespace plugin;
using logpipe::DataSetField;

// Fetches data set fields, narrowed to one product when product_id is given, and stores them in
// the computed dataset_fields list. The read builds the request, passes the returned fields to
// SetRecords, which relies on the member bindings in the schema, then renders those same fields as
// text and uses the MD5 sum of that text as the ID. The list and the ID therefore come from a
// single response.
Attribute Computed(Attribute attribute, std::string description) {
  return attribute.Computed().Description(std::move(description));
}

Block Schema() {
  return {
      // INTENDED: the description names the stream, although the attribute holds a product.
      {"product_id", String().Optional().Description(about::kStreamID)},
      {"dataset_fields",
       ListOf(
           Block{
               {"dataset_field_id", Computed(Int(), "Identifies the field").Field(&DataSetField::DatasetFieldID)},
               {"dataset_field_description",
                Computed(String(), "Describes the data set field").Field(&DataSetField::DatasetFieldDescription)},
               {"dataset_field_json_key", Computed(String(), "Specifies the JSON key for the field in a log line")
                                              .Field(&DataSetField::DatasetFieldJsonKey)},
               {"dataset_field_name",
                Computed(String(), "A name of the data set field").Field(&DataSetField::DatasetFieldName)},
               {"dataset_field_group",
                Computed(String(), "A name of the group for data set field").Field(&DataSetField::DatasetFieldGroup)},
           })
           .Computed()
           .Description("Provides information about groups of dataset fields available in a given template")},
  };
}

// As "[map[dataset_field_description:d dataset_field_group:g dataset_field_id:1 ...] map[...]]", keys in order.
std::string Rendered(const std::vector<DataSetField>& fields) {
  std::vector<std::string> blocks;
  for (const DataSetField& field : fields) {
    // These are the same five members that the schema binds. One added to the schema but not here
    // could change without changing the ID, while any edit to this format gives a new ID to fields
    // that have not changed.
    blocks.push_back(fmt::format(
        "map[dataset_field_description:{} dataset_field_group:{} dataset_field_id:{} dataset_field_json_key:{} "
        "dataset_field_name:{}]",
        field.DatasetFieldDescription, field.DatasetFieldGroup, field.DatasetFieldID, field.DatasetFieldJsonKey,
        field.DatasetFieldName));
  }
  // With no fields the text is "[]", so an empty listing still gets an ID.
  return "[" + Join(blocks, " ") + "]";
}

Status dataSourceDatasetFieldsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Listing dataset fields");
  logpipe::GetDatasetFieldsRequest request;
  // The result is kept rather than passed to TRY, because a missing product_id is a normal case:
  // ProductID is then left as the request was constructed.
  Result<std::string> product = GetStringValue("product_id", d);
  if (product.ok()) {
    request.ProductID = *product;
  } else if (!product.error().Is(ErrAttributeAbsent)) {
    // Any failure other than absence ends the read here, before a request is sent.
    return product.error();
  }
  const logpipe::DataSets sets = TRY(Client(meta).GetDatasetFields(ctx, request));
  TRY(d.SetRecords("dataset_fields", sets.DataSetFields).Wrap("{}", ErrValueSet));
  // Depends on the order of the fields as well as their values, so sorting them before this point
  // would alter the ID.
  d.SetId(GetMd5Sum(Rendered(sets.DataSetFields)));
  return {};
}

DataSource dataSourceDatasetFields() {
  return {
      .schema = Schema(),
      .read = dataSourceDatasetFieldsRead,
      .description = "List the data set fields that log streams can collect, of all products or of one",
      .log = {kDataLogTag, "dataSourceDatasetFields"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewDatasetFieldsDataSource() {
  return plugin::Build(dataSourceDatasetFields);
}

}  // namespace orbisk::logpipe_provider
