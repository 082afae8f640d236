/*
 * Builds the nested schema blocks of the image and the video policy. The image block's
 * transformation lists are generated from the rows of kinds and fields: Selector makes a block
 * with one list for each kind offered, Kind makes the block of one kind, and AddField turns a
 * field into attributes, going back to Selector where the field holds further kinds. A budget that
 * falls at each step ends this recursion. Finished blocks are kept in caches guarded by a mutex
 * and reused wherever the same kind, side of the breakpoints and budget recur. The output,
 * variable and breakpoint blocks, and the whole video block, are written out by hand.
 */
#include "providers/imaging/policy_schema.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

#include "apiclient/imaging/policy.h"
#include "providers/imaging/field_descriptions.h"
#include "providers/imaging/value_checks.h"

namespace orbisk::imaging_provider {
namespace {

using namespace plugin;
using imaging::Family;
using imaging::FieldRow;
using imaging::Holds;
using imaging::KindRow;
using imaging::Literal;

// What each kind block does.
std::string_view KindDescription(std::string_view kind) {
  // Keyed by the row's type name, as in field_descriptions.cpp, not by the block name. The order
  // of the entries has no effect on the schema, whose order comes from SlotKinds.
  static constexpr std::pair<std::string_view, std::string_view> kDescriptions[] = {
      {"Append", "Places an image beside the source image."},
      {"AspectCrop", "Crops or expands the image to an aspect ratio."},
      {"BackgroundColor", "Places a transparent image on a background color."},
      {"Blur", "Applies a Gaussian blur to the image."},
      {"ChromaKey", "Makes the colors within a volume of the HSL color space transparent."},
      {"Composite", "Lays another image over or under the source image."},
      {"Compound", "A nested list of transformations."},
      {"Contrast", "Adjusts both the contrast and brightness of an image."},
      {"Crop", "Crops an image."},
      {"FaceCrop", "Crops around the faces that it detects."},
      {"FeatureCrop", "Crops around the prominent features that it finds."},
      {"FitAndFill", "Fits the image into a box and fills the edges from a transformed copy."},
      {"Goop", "Distorts the image by moving the points of a grid at random."},
      {"Grayscale", "Restricts image color to shades of gray only."},
      {"HSL", "Adjusts hue, saturation and lightness."},
      {"HSV", "Adjusts hue, saturation and value."},
      {"IfDimension", "Chooses transformations by an image dimension."},
      {"IfOrientation", "Chooses transformations by the image's orientation."},
      {"MpQuery", "Applies the transformations that a query parameter of the request names."},
      {"MaxColors", "Limits the number of colors."},
      {"Mirror", "Flips an image horizontally, vertically, or both."},
      {"MonoHue", "Sets every hue to one hue."},
      {"Opacity", "Changes the transparency."},
      {"RegionOfInterestCrop", "Crops around an area of interest."},
      {"RelativeCrop", "Shrinks or expands each side relative to the image's size."},
      {"RemoveColor", "Makes one color transparent."},
      {"Resize", "Resizes to absolute dimensions."},
      {"Rotate", "Rotate the image around its center by indicating the degrees of rotation."},
      {"Scale", "Changes the image's size to different dimensions relative to its starting size."},
      {"Shear", "Slants the image into a parallelogram."},
      {"Trim", "Automatically crops uniform backgrounds from the edges of an image."},
      {"UnsharpMask", "Sharpens edges with an unsharp mask."},
      {"BoxImageType", "A rectangular box, with a specified color and applied transformation."},
      {"CircleImageType", "A circle of a given diameter, with a color and an applied transformation."},
      {"TextImageType",
       "A snippet of text. Defines font family and size, fill color, and outline stroke width and color."},
      {"URLImageType", "An image loaded from a URL."},
      {"CircleShapeType", "Defines a circle with a specified `radius` from its `center` point."},
      {"PointShapeType", "A point, by its `x` and `y` in pixels."},
      {"PolygonShapeType", "Defines a polygon from a series of connected points."},
      {"RectangleShapeType",
       "Defines a rectangle's `width` and `height` relative to an `anchor` point at the top left corner."},
      {"UnionShapeType", "A shape combined from other shapes."},
  };
  const auto found = std::ranges::find(kDescriptions, kind, &std::pair<std::string_view, std::string_view>::first);
  // A kind without an entry gives an empty view, and Described then leaves its block without a
  // description.
  return found == std::end(kDescriptions) ? std::string_view() : found->second;
}

// Lets callers pass on the result of a lookup unchecked: an empty text returns the attribute as it
// came, without calling Description.
Attribute Described(Attribute attribute, std::string_view description) {
  return description.empty() ? attribute : attribute.Description(std::string(description));
}

// Makes owned strings of the views, as StringInSlice is given a vector of strings. An empty span
// gives an empty vector.
std::vector<std::string> Texts(std::span<const std::string_view> values) { return {values.begin(), values.end()}; }

// Flags and numbers are String attributes too, and only the validator tells them apart, so 85 is
// held as the text "85" and checked for its form. The result is already Optional, and callers add
// just the description.
Attribute LiteralAttribute(const imaging::Member& member) {
  switch (member.literal) {
    case Literal::kFlag:
      return String().Optional().Validate(ValidateIsTypeBool);
    case Literal::kInteger:
      return String().Optional().Validate(ValidateIsTypeInt);
    case Literal::kNumber:
      return String().Optional().Validate(ValidateIsTypeFloat);
    case Literal::kEnumeration:
      // MemberWords in policy_documents.cpp words its note from the same list of values, so a
      // value added to the member appears in both.
      return String().Optional().Validate(tf::StringInSlice(Texts(member.values)));
    default:
      // A literal without a rule of its own takes any text.
      return String().Optional();
  }
}

// Declared ahead because the calls form a circle: AddField calls Selector, which reaches AddField
// again through Kind and BuildKind. Point is likewise built through BuildKind.
Block Selector(Family family, bool post, int budget);
Block Point();

// Appends no attribute for a tag, one or two for a value-or-variable member, and one list for
// anything nested. The budget is lowered here only where the field leads to another Selector.
void AddField(const KindRow& row, const FieldRow& field, bool post, int budget, std::vector<Block::Member>& out) {
  const std::string name = AttributeName(field.key);
  const bool required = field.rule == imaging::Rule::kRequired;
  const std::string_view description = FieldDescription(row.name, field.key);
  // Applies the field's rule and description to a nested attribute and appends it under the
  // field's name. It returns nothing, so each case can both call it and leave the function in one
  // return statement. Members do not pass through here, since their value may come from either of
  // two attributes.
  const auto nested = [&](Attribute attribute) {
    out.emplace_back(name, Described(required ? attribute.Required() : attribute.Optional(), description));
  };
  switch (field.holds) {
    // The name of the enclosing block already tells the kind.
    case Holds::kTag:
      return;
    case Holds::kMember: {
      // The member is chosen by the side of the breakpoints, so one field can have a different
      // literal check before and after them.
      const imaging::Member& member = imaging::MemberOf(field.MemberFor(post));
      // Without a literal form the variable is the only way to give the value, so the "_var"
      // attribute is required and no plain one exists.
      if (member.literal == Literal::kNone) {
        out.emplace_back(name + "_var", Described(String().Required(), description));
        return;
      }
      // The pair shares one description, as both set the same field. A member with the key
      // "hueFeather" would give "hue_feather" for the literal and "hue_feather_var" for the
      // variable's name.
      out.emplace_back(name, Described(LiteralAttribute(member), description));
      out.emplace_back(name + "_var", Described(String().Optional(), description));
      return;
    }
    case Holds::kTransformation:
      return nested(ListOf(Selector(Family::kTransformation, post, budget - 1)).MaxItems(1));
    case Holds::kImage:
      return nested(ListOf(Selector(Family::kImage, post, budget - 1)).MaxItems(1));
    case Holds::kShape:
      // Shapes have one set of kinds for both sides, so post is fixed to false. Passing it on
      // would make Memo build and keep a second, equal block under another key.
      return nested(ListOf(Selector(Family::kShape, false, budget - 1)).MaxItems(1));
    case Holds::kPoint:
      return nested(ListOf(Point()).MaxItems(1));
    case Holds::kTransformations:
      // No MaxItems here, unlike the single transformation above: this field holds a list of any
      // length.
      return nested(ListOf(Selector(Family::kTransformation, post, budget - 1)));
    case Holds::kQueryNames:
      return nested(ListOf(String()));
    case Holds::kPoints:
      return nested(ListOf(Point()));
    case Holds::kShapes:
      return nested(ListOf(Selector(Family::kShape, false, budget - 1)));
  }
}

// Members follow the order of the row's fields. This builds anew at each call; Kind and Point are
// the ones that keep the result.
Block BuildKind(const KindRow& row, bool post, int budget) {
  std::vector<Block::Member> members;
  for (const FieldRow& field : row.fields) AddField(row, field, post, budget, members);
  return Block(std::move(members));
}

// Blocks are immutable, so that one of each kind and budget serves every place that it stands in.
template <class Build>
Block Memo(const void* row, bool post, int budget, Build build) {
  // These statics exist once for each Build type, so Kind and Selector, which pass different
  // lambdas, have separate caches. That is why the address may be a kind's row in one and a slot's
  // list in the other without the keys ever mixing.
  static std::mutex mutex;
  using Key = std::tuple<const void*, bool, int>;
  static auto* const blocks = new std::map<Key, Block>;  // Never destroyed, as the types that hold them are not.
  {
    // The lock covers only the lookup and is released before build runs. Building a Selector
    // reaches further Selectors through the same cache, and std::mutex cannot be locked again by
    // the thread that holds it, so a lock kept across build would hang.
    const std::lock_guard lock(mutex);
    if (const auto found = blocks->find({row, post, budget}); found != blocks->end()) return found->second;
  }
  Block block = build();
  const std::lock_guard lock(mutex);
  // Two threads may miss the same key and both build it. try_emplace keeps the block stored first
  // and drops the later one, so both callers still return the stored block.
  return blocks->try_emplace({row, post, budget}, std::move(block)).first->second;
}

// The row's address is its identity in the cache, so rows must be passed by reference from the
// table; a copied row would be built again under a new key.
Block Kind(const KindRow& row, bool post, int budget) {
  return Memo(&row, post, budget, [&] { return BuildKind(row, post, budget); });
}

// Takes no budget, as a point ends the recursion. The row named "point" must exist, since the
// result of the lookup is dereferenced at once, and it must hold no point itself, as that would
// enter this static's initialization a second time.
Block Point() {
  static const Block point = BuildKind(*imaging::ShapeNamed("point"), false, 0);
  return point;
}

Block Selector(Family family, bool post, int budget) {
  // The floor of the recursion. The attribute that leads here still exists, but its block has no
  // members.
  if (budget < 1) return Block();
  // The address of the slot's list stands for the family. It is stable because SlotKinds builds
  // its lists once. post remains in the key because the image list is one for both sides while its
  // blocks may differ.
  return Memo(SlotKinds(family, post).data(), post, budget, [&] {
    std::vector<Block::Member> members;
    for (const KindRow* row : SlotKinds(family, post)) {
      // Only a kTwin kind carries post further down. Any other kind is built with false, and so is
      // everything nested in it, which lets it share the cached block of the list before the
      // breakpoints: with budget 4 on either side, it is the entry for false and 3.
      members.emplace_back(
          KindBlockName(*row),
          Described(ListOf(Kind(*row, post && row->lists == imaging::Lists::kTwin, budget - 1)).Optional(),
                    KindDescription(row->name)));
    }
    return Block(std::move(members));
  });
}

// Keeps the order of the rows apart from the one move below. The pointers refer to the rows
// themselves, so Kind sees the same addresses for a kind offered on both sides.
std::vector<const KindRow*> Offered(Family family, bool post) {
  std::vector<const KindRow*> rows;
  for (const KindRow& row : imaging::KindRows(family)) {
    // Drops a row only when all three hold: the slot is after the breakpoints, the family is
    // transformations, and the kind is marked kBefore.
    if (!post || family != Family::kTransformation || row.lists != imaging::Lists::kBefore) rows.push_back(&row);
  }
  // INTENDED: a slot that sets MpQuery and one of MaxColors, Mirror or MonoHue is an MpQuery, as the order in which
  // the kinds have always been tried puts it before them.
  const auto named = [&](std::string_view name) { return std::ranges::find(rows, name, &KindRow::name); };
  // Rotating moves MpQuery to the place of MaxColors and shifts those between by one: MaxColors,
  // Mirror, MonoHue, MpQuery becomes MpQuery, MaxColors, Mirror, MonoHue. MaxColors must be in the
  // list ahead of MpQuery for the range to be valid. A list without MpQuery is left alone.
  if (const auto query = named("MpQuery"); query != rows.end()) std::rotate(named("MaxColors"), query, query + 1);
  return rows;
}

// Serves both policy blocks, so a change here alters the image and the video schema together.
Block Variable() {
  return {
      {"default_value",
       String().Required().Description(
           "The value used when no query parameter sets the variable; one of the enum options when there are "
           "any.")},
      {"enum_options", ListOf(Block{{"id", String().Required().Description("The option's identifier.")},
                                    {"value", String().Required().Description("The option's value.")}})
                           .Optional()
                           .Description("The values that the variable may take, each with its identifier.")},
      {"name", String().Required().Description("The variable's name, which is also the query parameter that sets it.")},
      {"postfix", String().Optional().Description("Text added after the variable's value.")},
      {"prefix", String().Optional().Description("Text added before the variable's value.")},
      {"type", String()
                   .Required()
                   .Validate(tf::StringInSlice(Texts(imaging::kVariableTypes)))
                   .Description("The type of the variable's value.")}};
}

// The order of the widths makes no difference to EqualPolicies, which sorts them before comparing.
Block Breakpoints() {
  return {{"widths", ListOf(Int()).Optional().Description("The widths in pixels, such as [320, 640, 1280].")}};
}

// For the output blocks written by hand: gives the literal's attribute only, so the caller must
// list the matching "_var" attribute itself, which AddField does for the generated kinds.
Attribute Member(imaging::MemberId id) { return LiteralAttribute(imaging::MemberOf(id)); }

Block OutputImage() {
  using imaging::MemberId;
  // A number held as text, which the validator reads as an integer and checks against the two
  // bounds.
  return {{"adaptive_quality", String()
                                   .Optional()
                                   .Validate(StringAsIntBetween(1, 100))
                                   .Description("The quality served when a slow connection is detected.")},
          {"allow_pristine_on_downsize",
           String()
               .Optional()
               .Validate(ValidateIsTypeBool)
               .Description("Whether a pristine image wider than the breakpoint may be served when it has the fewest "
                            "bytes.")},
          {"allowed_formats",
           ListOf(String()).Optional().Description("The image formats allowed for results made for a browser.")},
          {"forced_formats",
           ListOf(String()).Optional().Description("Further formats forced for the `mpFormat` query parameter.")},
          {"perceptual_quality",
           Member(MemberId::kOutputImagePerceptualQuality).Description(about::kImagePerceptualQuality)},
          {"perceptual_quality_var", String().Optional().Description(about::kImagePerceptualQuality)},
          {"perceptual_quality_floor", String()
                                           .Optional()
                                           .Validate(StringAsIntBetween(1, 100))
                                           .Description("The lowest quality that the perceptual quality may choose.")},
          {"prefer_modern_formats",
           String()
               .Optional()
               .Validate(ValidateIsTypeBool)
               .Description("Whether modern formats are preferred over the format with the fewest bytes.")},
          {"quality", Member(MemberId::kInteger).Description(about::kImageQuality)},
          {"quality_var", String().Optional().Description(about::kImageQuality)}};
}

// Three pairs of a literal and a variable. The placeholder URL is a plain String without a
// validator, while the two qualities take their permitted values from their members.
Block OutputVideo() {
  using imaging::MemberId;
  return {{"perceptual_quality",
           Member(MemberId::kOutputVideoPerceptualQuality).Description(about::kVideoPerceptualQuality)},
          {"perceptual_quality_var", String().Optional().Description(about::kVideoPerceptualQuality)},
          {"placeholder_video_url", String().Optional().Description(about::kPlaceholderVideoUrl)},
          {"placeholder_video_url_var", String().Optional().Description(about::kPlaceholderVideoUrl)},
          {"video_adaptive_quality",
           Member(MemberId::kOutputVideoVideoAdaptiveQuality).Description(about::kVideoAdaptiveQuality)},
          {"video_adaptive_quality_var", String().Optional().Description(about::kVideoAdaptiveQuality)}};
}

}  // namespace

// Puts an underscore before each capital, so "regionOfInterest" becomes "region_of_interest". It
// suits keys that start in lower case and have no run of capitals: "URL" would become "_u_r_l",
// which is why type names go through KindBlockName.
std::string AttributeName(std::string_view key) {
  std::string name;
  for (const char c : key) {
    // The cast matters here and below, because the character functions are undefined for negative
    // values, which a plain char can have.
    if (std::isupper(static_cast<unsigned char>(c))) name += '_';
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

std::string KindBlockName(const KindRow& row) {
  std::string_view type = row.name;
  // Only image and shape kinds lose the suffix; a transformation's name is kept whole.
  if (row.family != Family::kTransformation && type.ends_with("Type")) type.remove_suffix(4);
  std::string name;
  for (size_t i = 0; i < type.size(); ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(type[i]));
    // A capital starts a word after a character that is not a capital, or as the last capital of a
    // run when a lower-case letter follows. The first character never does, so no name begins with
    // an underscore.
    const bool starts_word = upper && i > 0 &&
                             (!std::isupper(static_cast<unsigned char>(type[i - 1])) ||
                              (i + 1 < type.size() && std::islower(static_cast<unsigned char>(type[i + 1]))));
    if (starts_word) name += '_';
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(type[i])));
  }
  return name;
}

// The lists are built on the first call and never change, so the spans stay valid and their
// addresses can serve Selector as cache keys. post matters to transformations alone.
std::span<const KindRow* const> SlotKinds(Family family, bool post) {
  static const std::vector<const KindRow*> kinds[] = {Offered(Family::kTransformation, false),
                                                      Offered(Family::kTransformation, true),
                                                      Offered(Family::kImage, false), Offered(Family::kShape, false)};
  switch (family) {
    case Family::kTransformation:
      return kinds[post ? 1 : 0];
    case Family::kImage:
      return kinds[2];
    case Family::kShape:
      break;
  }
  return kinds[3];
}

// Each level of kinds costs two of the budget, one in Selector and one in AddField. With 5, the
// lists here get Selector at 4, its kinds 3, the nested Selector 2, its kinds 1, and the next
// Selector 0, which is empty: two levels of kinds. With 1, both transformation lists hold empty
// blocks.
Block ImagePolicyBlock(int budget) {
  return {{"breakpoints", ListOf(Breakpoints()).Optional().MaxItems(1).Description(about::kBreakpoints)},
          {"hosts", ListOf(String()).Optional().Description(about::kHosts)},
          {"output",
           ListOf(OutputImage())
               .Optional()
               .MaxItems(1)
               .Description("The quality and formats of each derivative image; without it, formats for all browsers at "
                            "quality 85.")},
          {"post_breakpoint_transformations",
           ListOf(Selector(Family::kTransformation, true, budget - 1))
               .Optional()
               .Description("Post-processing Transformations are applied to the image after image and quality "
                            "settings have been applied.")},
          {"rollout_duration", String()
                                   .Optional()
                                   .Validate(StringAsIntBetween(3600, 604800))
                                   .Description("Seconds over which a new policy version rolls out on production.")},
          {"serve_stale_duration",
           String()
               .Optional()
               .Validate(StringAsIntBetween(0, 2592000))
               .Description("Seconds during which images of the previous policy version may still be served.")},
          {"transformations", ListOf(Selector(Family::kTransformation, false, budget - 1))
                                  .Optional()
                                  .Description("Set of image transformations to apply to the source image. If "
                                               "unspecified, no operations are performed.")},
          {"variables",
           ListOf(Variable())
               .Optional()
               .Description("Variables that transformations can use and the query parameters of a request can set.")}};
}

// Has the same signature as ImagePolicyBlock, so either fits one function type. The budget goes
// unnamed because no list here nests kinds, and there is no depth to limit.
Block VideoPolicyBlock(int) {
  return {
      {"breakpoints", ListOf(Breakpoints()).Optional().MaxItems(1).Description(about::kBreakpoints)},
      {"hosts", ListOf(String()).Optional().Description(about::kHosts)},
      {"output", ListOf(OutputVideo())
                     .Optional()
                     .MaxItems(1)
                     .Description("Dictates the output quality that are created for each resized video.")},
      {"rollout_duration",
       String()
           .Optional()
           .Validate(StringAsIntBetween(3600, 604800))
           .Description("The amount of time in seconds that the policy takes to rollout. During the rollout an "
                        "increasing proportion of images/videos will begin to use the new policy instead of the "
                        "cached images/videos from the previous version. This value has no effect on the staging "
                        "network.")},
      {"variables",
       ListOf(Variable())
           .Optional()
           .Description(
               "Declares variables for use within the policy. Any variable declared here can be invoked throughout "
               "transformations as a [Variable](#variable) object, so that you don't have to specify values separately. "
               "You can also pass in these variable names and values dynamically as query parameters in the image's "
               "request URL.")}};
}

}  // namespace orbisk::imaging_provider
