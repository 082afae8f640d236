// orbisk_imaging_policy_image and orbisk_imaging_policy_video: a policy written as blocks, given back as the JSON that
// the platform takes and an ID that is that text's digest. Nothing is sent.
#include "base/digest.h"
#include "base/text.h"
#include "providers/imaging/field_descriptions.h"
#include "providers/imaging/policy_schema.h"
#include "providers/imaging/policy_writer.h"
#include "providers/imaging/product.h"

namespace orbisk::imaging_provider {
namespace {

using namespace plugin;

// What sets the image and the video policy apart; Read and Define are shared and take the rest
// from here.
struct PolicyKind {
  std::string_view name;
  std::string_view log_name;
  std::string_view description;
  std::string_view message;
  // Builds the schema of the policy block; Define passes kPolicyDepth as the budget.
  Block (*block)(int budget);
  Result<std::string> (*write)(const tf::Value& block);
};

// Building an image policy can fail, and TRY passes that error on; the video writer can fail only
// in the encoding.
Result<std::string> WriteImage(const tf::Value& block) { return Encode(TRY(ImagePolicyFrom(block)), kTwoBlanks); }

Result<std::string> WriteVideo(const tf::Value& block) { return Encode(VideoPolicyFrom(block), kTwoBlanks); }

// Must have static storage, since the read function that Define makes keeps a reference to its
// entry.
constexpr PolicyKind kKinds[] = {
    {"orbisk_imaging_policy_image", "dataPolicyImage", "Image policy", "Creating image policy json from schema",
     ImagePolicyBlock, WriteImage},
    {"orbisk_imaging_policy_video", "dataPolicyVideo", "Video policy", "Creating video policy json from schema",
     VideoPolicyBlock, WriteVideo},
};

// The text is written before anything is set, so a policy that cannot be written leaves neither
// json nor an ID.
Status Read(const PolicyKind& kind, const Context& ctx, ResourceData& d) {
  ctx.Log().Debug("{}", kind.message);
  const tf::Value policy = d.Get("policy");
  if (policy.Size() == 0) return Error("value not found: policy");
  const std::string json = TRY(kind.write(policy[size_t{0}]));
  TRY(d.Set("json", json).Wrap("setting property value"));
  // Depends on the text alone: the same policy gives the same ID on each read, and a change in the
  // writer's layout, even of blanks, gives a new one.
  d.SetId(Hex(Sha1(json)));
  return {};
}

// The list takes at most one block, which is why Read looks at the first element only.
DataSource Define(const PolicyKind& kind) {
  return {
      .schema = {{"policy",
                  ListOf(kind.block(kPolicyDepth)).Required().MaxItems(1).Description(std::string(kind.description))},
                 {"json", String().Computed().Description(about::kPolicyJson)}},
      .read = [&kind](const Context& ctx, ResourceData& d, const Meta&) { return Read(kind, ctx, d); },
      .description = fmt::format("Writes the {} that the `policy` block gives as the JSON document in `json` that the "
                                 "policy resources take, without calling the platform.",
                                 ToLower(kind.description)),
      .log = {kLogTag, kind.log_name}};
}

}  // namespace

// Calls Define for the entries of kKinds, so another kind of policy needs only a new entry there.
constinit const tf::Listing<tf::DataSourceType> kPolicyDataSources = plugin::kFamily<kKinds, Define>;

}  // namespace orbisk::imaging_provider
