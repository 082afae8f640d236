// The image policy block as the table makes it: its size at the depth that the data source uses, and its checks.
#include "providers/imaging/policy_schema.h"

#include <gmock/gmock.h>

#include <set>
#include <tuple>

#include "base/text.h"
#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::imaging_provider {
namespace {

// Every attribute and nested block, at every depth.
size_t Entries(const tf::BlockSchema& block) {
  // The block passed in is not counted, only what it holds: two attributes and a nested block with
  // three attributes give 2 + 1 + 3 = 6.
  size_t count = 0;
  for (const tf::MemberSchema& member : block.members) {
    ++count;
    const tf::Type* type = &member.type;
    // A repeated block keeps its object one level down, in the element type, while a single one
    // has it directly. Stepping into the element first lets one test below serve both.
    if (type->element) type = type->element.get();
    if (type->object) count += Entries(*type->object);
  }
  return count;
}

// Only for repeated blocks, because the element and its object are dereferenced unchecked. The
// named member itself is not counted. An unknown name gives 0, which the sizes expected below
// would expose.
size_t EntriesUnder(const tf::BlockSchema& block, std::string_view name) {
  for (const tf::MemberSchema& member : block.members) {
    if (member.name == name) return Entries(*member.type.element->object);
  }
  return 0;
}

TEST(ImagePolicySchema, HasTheSizeThatItsDepthGives) {
  const tf::Schema schema = plugin::Publish(ImagePolicyBlock(kPolicyDepth));
  // Both sizes depend on kPolicyDepth and on the table of kinds. Kinds nest within kinds, so one
  // added attribute can raise these numbers many times over.
  EXPECT_EQ(EntriesUnder(*schema.block, "transformations"), 29085);
  EXPECT_EQ(EntriesUnder(*schema.block, "post_breakpoint_transformations"), 10790);
}

TEST(ImagePolicySchema, NamesFollowTheKeysAndKinds) {
  EXPECT_EQ(AttributeName("placeholderVideoUrl"), "placeholder_video_url");
  EXPECT_EQ(AttributeName("xPosition"), "x_position");
  const std::pair<std::string_view, std::string_view> kKinds[] = {{"HSL", "hsl"},
                                                                  {"MpQuery", "mp_query"},
                                                                  {"RegionOfInterestCrop", "region_of_interest_crop"},
                                                                  {"URL", "url_image"},
                                                                  {"Box", "box_image"}};
  for (const auto& [tag, name] : kKinds) {
    const imaging::KindRow* row = imaging::TransformationNamed(tag, false);
    // Tags that name no transformation are looked up as image types, whose keys are lower case:
    // "URL" is sought as "url" and "Box" as "box". The _image ending then comes from
    // KindBlockName, not from the tag.
    if (!row) row = imaging::ImageTyped(ToLower(tag));
    ASSERT_NE(row, nullptr) << tag;
    EXPECT_EQ(KindBlockName(*row), name);
  }
  EXPECT_EQ(SlotKinds(imaging::Family::kTransformation, false).size(), 32);
  EXPECT_EQ(SlotKinds(imaging::Family::kTransformation, true).size(), 18);
}

// The values are bits, so kBoth is 3 and a row's side is tested with a mask.
enum Where { kPre = 1, kPost = 2, kBoth = kPre | kPost };

using Names = std::set<std::string_view>;

// A block whose texts are checked as whole numbers, numbers or flags, under the names that it stands as, before the
// breakpoints, after them or both. The rows follow the blocks' builders: a kind of one field belongs to each
// transformation selector that offers it, and so has a row on each side; another kind has one row for both.
struct Checked {
  // More than one name is given where the same attributes stand under several, as the x and y of a
  // point do under point_shape, points, center and anchor.
  Names blocks;
  Where where;
  Names integers, numbers, flags;
};

const Checked kChecked[] = {
    {{"blur"}, kPre, {}, {"sigma"}, {}},
    {{"max_colors"}, kPre, {"colors"}, {}, {}},
    {{"mono_hue"}, kPre, {}, {"hue"}, {}},
    {{"opacity"}, kPre, {}, {"opacity"}, {}},
    {{"rotate"}, kPre, {}, {"degrees"}, {}},
    {{"blur"}, kPost, {}, {"sigma"}, {}},
    {{"max_colors"}, kPost, {"colors"}, {}, {}},
    {{"mono_hue"}, kPost, {}, {"hue"}, {}},
    {{"opacity"}, kPost, {}, {"opacity"}, {}},
    {{"append"}, kPre, {}, {}, {"preserve_minor_dimension"}},
    {{"aspect_crop"}, kPre, {}, {"height", "width", "x_position", "y_position"}, {"allow_expansion"}},
    {{"box_image"}, kPre, {"height", "width"}, {}, {}},
    {{"box_image"}, kPost, {"height", "width"}, {}, {}},
    {{"chroma_key"},
     kBoth,
     {},
     {"hue", "hue_feather", "hue_tolerance", "lightness_feather", "lightness_tolerance", "saturation_feather",
      "saturation_tolerance"},
     {}},
    {{"circle_image"}, kPre, {"diameter", "width"}, {}, {}},
    {{"circle_image"}, kPost, {"diameter", "width"}, {}, {}},
    {{"circle_shape"}, kPre, {}, {"radius"}, {}},
    {{"composite"}, kPre, {"x_position", "y_position"}, {"scale"}, {}},
    {{"composite"}, kPost, {"x_position", "y_position"}, {"scale"}, {}},
    {{"contrast"}, kBoth, {}, {"brightness", "contrast"}, {}},
    {{"crop"}, kPre, {"height", "width", "x_position", "y_position"}, {}, {"allow_expansion"}},
    {{"face_crop"}, kPre, {"height", "width"}, {"confidence", "padding"}, {}},
    {{"feature_crop"},
     kPre,
     {"height", "max_features", "width"},
     {"feature_radius", "min_feature_quality", "padding"},
     {}},
    {{"fit_and_fill"}, kPre, {"height", "width"}, {}, {}},
    {{"goop"}, kBoth, {"density", "seed"}, {"chaos", "power"}, {}},
    {{"hsl"}, kBoth, {}, {"hue", "lightness", "saturation"}, {}},
    {{"hsv"}, kBoth, {}, {"hue", "saturation", "value"}, {}},
    {{"if_dimension"}, kPre, {"value"}, {}, {}},
    {{"if_dimension"}, kPost, {"value"}, {}, {}},
    {{"mirror"}, kBoth, {}, {}, {"horizontal", "vertical"}},
    {{"output"}, kPre, {"quality"}, {}, {"allow_pristine_on_downsize", "prefer_modern_formats"}},
    {{"point_shape", "points", "center", "anchor"}, kPre, {}, {"x", "y"}, {}},
    {{"rectangle_shape"}, kPre, {}, {"height", "width"}, {}},
    {{"region_of_interest_crop"}, kPre, {"height", "width"}, {}, {}},
    {{"relative_crop"}, kPre, {"east", "north", "south", "west"}, {}, {}},
    {{"remove_color"}, kBoth, {}, {"feather", "tolerance"}, {}},
    {{"resize"}, kPre, {"height", "width"}, {}, {}},
    {{"scale"}, kPre, {}, {"height", "width"}, {}},
    {{"shear"}, kPre, {}, {"x_shear", "y_shear"}, {}},
    {{"text_image"}, kPre, {}, {"size", "stroke_size"}, {}},
    {{"text_image"}, kPost, {}, {"size", "stroke_size"}, {}},
    {{"trim"}, kPre, {"padding"}, {"fuzz"}, {}},
    {{"unsharp_mask"}, kBoth, {}, {"gain", "sigma", "threshold"}, {}},
};

// The attributes of a block that are checked as each kind; ranges and allowed values are none of them.
struct Found {
  Names integers, numbers, flags;
};

// Validators cannot be asked what they check, so each is run on sample texts and known by the
// words of its refusal. An attribute with several validators is still entered once per kind, since
// the results are sets.
Found ChecksOf(const plugin::Block& block) {
  Found found;
  for (const auto& [name, attribute] : block.definition().members) {
    for (const tf::Validator& validator : attribute.definition().validators) {
      const auto refusal = [&](std::string_view text) {
        const tf::Diagnostics diagnostics = validator(tf::Value(text), {});
        // An empty text means that the validator accepted the sample.
        return diagnostics.all().empty() ? std::string() : diagnostics.all().front().summary;
      };
      const std::string word = refusal("x");
      // The word "x" alone cannot tell a plain whole-number check from a range check that refuses
      // it in the same terms. The lowest 32-bit integer separates them: the plain check accepts
      // it, while a minimum such as 3600 does not.
      if (word == "incorrect attribute value type: expect int" && refusal("-2147483648").empty()) {
        found.integers.insert(name);
      }
      if (word == "incorrect attribute value type: expect float64") found.numbers.insert(name);
      if (word == "incorrect attribute value type: expect boolean") found.flags.insert(name);
    }
  }
  return found;
}

// Gives null for a plain attribute. Otherwise the pointer leads into the definition passed in, so
// it holds only while that definition lives.
const plugin::Block* NestedBlock(const plugin::Definition& attribute) {
  const plugin::Definition* object = attribute.element ? attribute.element.get() : &attribute;
  return object->block ? &*object->block : nullptr;
}

// Compares every block beneath the one walked, at every depth, with the row that names it; a block that no row names
// has no such checks. `met` holds the rows that named some block.
class CheckedWalk {
 public:
  explicit CheckedWalk(std::span<const Checked> rows) : rows_(rows) {}

  // Once post is true it stays true for everything below, so a composite nested anywhere under
  // post_breakpoint_transformations is held to the kPost row.
  void Walk(const plugin::Block& block, std::string_view name, bool post) {
    // A definition reached again under the same name and on the same side has nothing new to show,
    // and skipping it spares its whole subtree. Name and side belong to the key because either can
    // select a different row for the same definition.
    if (!visited_.emplace(&block.definition(), name, post).second) return;
    Compare(block, name, post);
    for (const auto& [member, attribute] : block.definition().members) {
      if (const plugin::Block* nested = NestedBlock(attribute.definition())) {
        Walk(*nested, member, post || member == "post_breakpoint_transformations");
      }
    }
  }

  // Points into the rows given to the constructor, not into the blocks, so it can be read after
  // the walked policy is gone.
  std::set<const Checked*> met;

 private:
  // Uses expectations rather than assertions, so one mismatch does not stop the walk. A row counts
  // as met even when its comparison fails, which keeps a wrong row apart from an unused one.
  void Compare(const plugin::Block& block, std::string_view name, bool post) {
    const Found found = ChecksOf(block);
    const Checked* row = Row(name, post);
    const Checked none{};
    const Checked& expected = row ? *row : none;
    EXPECT_EQ(found.integers, expected.integers) << name << (post ? " after the breakpoints" : "");
    EXPECT_EQ(found.numbers, expected.numbers) << name << (post ? " after the breakpoints" : "");
    EXPECT_EQ(found.flags, expected.flags) << name << (post ? " after the breakpoints" : "");
    if (row) met.insert(row);
  }

  // The first match wins. For "blur" after the breakpoints, the kPre row gives 1 & 2 = 0 and is
  // passed over, and the later kPost row gives 2 & 2 and is returned. Rows with a common name must
  // therefore not overlap in side, or the later one would never be met.
  const Checked* Row(std::string_view name, bool post) const {
    for (const Checked& row : rows_) {
      if (row.blocks.contains(name) && (row.where & (post ? kPost : kPre))) return &row;
    }
    return nullptr;
  }

  std::span<const Checked> rows_;
  // The addresses serve only as identities and are never followed.
  std::set<std::tuple<const void*, std::string, bool>> visited_;
};

TEST(ImagePolicySchema, ChecksWholeNumbersNumbersAndFlagsWhereverTheyStand) {
  CheckedWalk image(kChecked);
  image.Walk(ImagePolicyBlock(kPolicyDepth), "policy", false);
  // Catches the opposite error to the comparisons: a row whose block no longer exists, or whose
  // name is misspelt, would otherwise go unnoticed.
  EXPECT_EQ(image.met.size(), std::size(kChecked));

  size_t integers = 0, numbers = 0, flags = 0;
  for (const Checked& row : kChecked) {
    integers += row.integers.size();
    numbers += row.numbers.size();
    flags += row.flags.size();
  }
  // These totals count the table, not the blocks walked, so a kBoth row adds its names once: goop
  // gives two integers and two numbers. They change with any edit to kChecked.
  EXPECT_EQ(std::tie(integers, numbers, flags), std::make_tuple(39, 54, 7));

  // With no rows, each block of the video policy is expected to have none of the three checks. A
  // new walker also starts with an empty visited set, so addresses left from the image policy
  // cannot be taken for video blocks.
  CheckedWalk video({});
  video.Walk(VideoPolicyBlock(kPolicyDepth), "policy", false);
}

TEST(VideoPolicySchema, DescribesEachAttributeAndATwinAsItsField) {
  // Kept in a variable because output below refers into it.
  const plugin::Block policy = VideoPolicyBlock(kPolicyDepth);
  const plugin::Block& output = *NestedBlock(policy.definition().Find("output")->second.definition());
  for (const plugin::Block* block : {&policy, &output}) {
    for (const auto& [name, attribute] : block->definition().members) {
      const std::string& description = attribute.definition().description;
      EXPECT_FALSE(description.empty()) << name;
      if (name.ends_with("_var")) {
        // Cuts the four characters of "_var", so placeholder_video_url_var leads to
        // placeholder_video_url. The result is dereferenced without a test, so a twin needs its
        // field in the same block.
        const auto field = block->definition().Find(std::string_view(name).substr(0, name.size() - 4));
        EXPECT_EQ(description, field->second.definition().description) << name;
      }
    }
  }
}

}  // namespace
}  // namespace orbisk::imaging_provider
