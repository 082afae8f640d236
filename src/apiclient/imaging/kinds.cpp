/*
 * Declares, as constant tables, the fields of every transformation, image and shape record, and
 * offers the lookups that turn a name into its row. Small constexpr helpers build the field rows,
 * each kind gathers its rows in an array, and the three family tables point at those arrays. A
 * lookup hands out a pointer into a table, Node::Of builds an empty record from such a row, and
 * from then on a record's values are matched to its field rows by position alone. Because records
 * keep the row's address, that address also serves as the identity of the kind when two records
 * are compared.
 */
#include "apiclient/imaging/kinds.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk::imaging {
namespace {

using enum Holds;
using M = MemberId;

// The initializers in these helpers are positional and follow FieldRow's declaration: name, key,
// holds, member, post_member, always, rule. Reordering the struct's members would shift the
// meaning of each row. A tag built here is written always and must equal the kind's own tag, with
// empty text reported as blank.
constexpr FieldRow Tag() { return {"Transformation", "transformation", kTag, {}, {}, true, Rule::kIs}; }
// Leaves always and rule at their defaults, so an absent value passes the checks and only the
// member's own check applies to a present one.
constexpr FieldRow Opt(std::string_view name, std::string_view key, M member) { return {name, key, kMember, member}; }
// For a field whose member differs in the twin; MemberFor(true) then yields post, while
// MemberFor(false) still yields member.
constexpr FieldRow Opt(std::string_view name, std::string_view key, M member, M post) {
  return {name, key, kMember, member, post};
}
// Sets always together with kRequired: an absent value is still written, as null, and the checks
// report it as blank.
constexpr FieldRow Req(std::string_view name, std::string_view key, M member) {
  return {name, key, kMember, member, {}, true, Rule::kRequired};
}
// For fields that hold records or lists rather than a member; member stays at its default value,
// and the checks read it only for kMember fields. Required slots in the tables below pass always
// as true along with the rule.
constexpr FieldRow Slot(std::string_view name, std::string_view key, Holds holds, bool always = false,
                        Rule rule = Rule::kNone) {
  return {name, key, holds, {}, {}, always, rule};
}
// An optional nested transformation; leaving it out produces no finding.
constexpr FieldRow Branch(std::string_view name, std::string_view key) { return Slot(name, key, kTransformation); }

// The position of a row in its array is also the index of its value in Node::fields, so inserting
// or moving a row shifts the values of any code that uses a fixed index. Rows here and in the
// arrays below stand in order of their model names, which is why the tag sits at a different place
// in each.
constexpr FieldRow kAppend[] = {Opt("Gravity", "gravity", M::kGravity),
                                Opt("GravityPriority", "gravityPriority", M::kAppendGravityPriority),
                                Slot("Image", "image", kImage, true, Rule::kRequired),
                                Opt("PreserveMinorDimension", "preserveMinorDimension", M::kBoolean), Tag()};
// Height and Width are optional numbers here, whereas the crops below that take both require them
// as integers.
constexpr FieldRow kAspectCrop[] = {Opt("AllowExpansion", "allowExpansion", M::kBoolean),
                                    Opt("Height", "height", M::kNumber),
                                    Tag(),
                                    Opt("Width", "width", M::kNumber),
                                    Opt("XPosition", "xPosition", M::kNumber),
                                    Opt("YPosition", "yPosition", M::kNumber)};
constexpr FieldRow kBackgroundColor[] = {Req("Color", "color", M::kString), Tag()};
constexpr FieldRow kBlur[] = {Opt("Sigma", "sigma", M::kNumber), Tag()};
constexpr FieldRow kChromaKey[] = {Opt("Hue", "hue", M::kNumber),
                                   Opt("HueFeather", "hueFeather", M::kNumber),
                                   Opt("HueTolerance", "hueTolerance", M::kNumber),
                                   Opt("LightnessFeather", "lightnessFeather", M::kNumber),
                                   Opt("LightnessTolerance", "lightnessTolerance", M::kNumber),
                                   Opt("SaturationFeather", "saturationFeather", M::kNumber),
                                   Opt("SaturationTolerance", "saturationTolerance", M::kNumber),
                                   Tag()};
// Gravity, Placement and ScaleDimension name a second member for the twin. The rest, such as
// Scale, use the same one on both sides: MemberFor(true) gives kCompositePostPlacement for
// Placement but kNumber for Scale.
constexpr FieldRow kComposite[] = {
    Opt("Gravity", "gravity", M::kGravity, M::kGravityPost),
    Slot("Image", "image", kImage, true, Rule::kRequired),
    Opt("Placement", "placement", M::kCompositePlacement, M::kCompositePostPlacement),
    Opt("Scale", "scale", M::kNumber),
    Opt("ScaleDimension", "scaleDimension", M::kCompositeScaleDimension, M::kCompositePostScaleDimension),
    Tag(),
    Opt("XPosition", "xPosition", M::kInteger),
    Opt("YPosition", "yPosition", M::kInteger)};
// Holds a list, kTransformations, and not a single kTransformation, so HasSlots is false for this
// kind even though it nests others.
constexpr FieldRow kCompound[] = {Tag(), Slot("Transformations", "transformations", kTransformations)};
constexpr FieldRow kContrast[] = {Opt("Brightness", "brightness", M::kNumber), Opt("Contrast", "contrast", M::kNumber),
                                  Tag()};
constexpr FieldRow kCrop[] = {Opt("AllowExpansion", "allowExpansion", M::kBoolean),
                              Opt("Gravity", "gravity", M::kGravity),
                              Req("Height", "height", M::kInteger),
                              Tag(),
                              Req("Width", "width", M::kInteger),
                              Opt("XPosition", "xPosition", M::kInteger),
                              Opt("YPosition", "yPosition", M::kInteger)};
// The gravity fields need no second member, because the kind is listed as kBefore and
// TransformationNamed refuses it after the breakpoints.
constexpr FieldRow kFaceCrop[] = {Opt("Algorithm", "algorithm", M::kFaceCropAlgorithm),
                                  Opt("Confidence", "confidence", M::kNumber),
                                  Opt("FailGravity", "failGravity", M::kGravity),
                                  Opt("Focus", "focus", M::kFaceCropFocus),
                                  Opt("Gravity", "gravity", M::kGravity),
                                  Req("Height", "height", M::kInteger),
                                  Opt("Padding", "padding", M::kNumber),
                                  Opt("Style", "style", M::kFaceCropStyle),
                                  Tag(),
                                  Req("Width", "width", M::kInteger)};
constexpr FieldRow kFeatureCrop[] = {Opt("FailGravity", "failGravity", M::kGravity),
                                     Opt("FeatureRadius", "featureRadius", M::kNumber),
                                     Opt("Gravity", "gravity", M::kGravity),
                                     Req("Height", "height", M::kInteger),
                                     Opt("MaxFeatures", "maxFeatures", M::kInteger),
                                     Opt("MinFeatureQuality", "minFeatureQuality", M::kNumber),
                                     Opt("Padding", "padding", M::kNumber),
                                     Opt("Style", "style", M::kFeatureCropStyle),
                                     Tag(),
                                     Req("Width", "width", M::kInteger)};
// The nested transformation is optional, but its presence in the row is enough to make HasSlots
// true, whether or not a given record fills it.
constexpr FieldRow kFitAndFill[] = {Branch("FillTransformation", "fillTransformation"),
                                    Req("Height", "height", M::kInteger), Tag(), Req("Width", "width", M::kInteger)};
constexpr FieldRow kGoop[] = {Opt("Chaos", "chaos", M::kNumber), Opt("Density", "density", M::kInteger),
                              Opt("Power", "power", M::kNumber), Opt("Seed", "seed", M::kInteger), Tag()};
constexpr FieldRow kGrayscale[] = {Tag(), Opt("Type", "type", M::kGrayscaleType)};
constexpr FieldRow kHSL[] = {Opt("Hue", "hue", M::kNumber), Opt("Lightness", "lightness", M::kNumber),
                             Opt("Saturation", "saturation", M::kNumber), Tag()};
constexpr FieldRow kHSV[] = {Opt("Hue", "hue", M::kNumber), Opt("Saturation", "saturation", M::kNumber), Tag(),
                             Opt("Value", "value", M::kNumber)};
// Only Value is required; a record with none of its four branches passes the checks. Dimension is
// the one field whose member changes for the twin, while the branches change through the post flag
// of the records they hold.
constexpr FieldRow kIfDimension[] = {
    Branch("Default", "default"),
    Opt("Dimension", "dimension", M::kIfDimensionDimension, M::kIfDimensionPostDimension),
    Branch("Equal", "equal"),
    Branch("GreaterThan", "greaterThan"),
    Branch("LessThan", "lessThan"),
    Tag(),
    Req("Value", "value", M::kInteger)};
// Every branch is optional and no rule ties them together, so a record holding just its tag
// produces no finding.
constexpr FieldRow kIfOrientation[] = {Branch("Default", "default"), Branch("Landscape", "landscape"),
                                       Branch("Portrait", "portrait"), Branch("Square", "square"), Tag()};
constexpr FieldRow kMaxColors[] = {Req("Colors", "colors", M::kInteger), Tag()};
constexpr FieldRow kMirror[] = {Opt("Horizontal", "horizontal", M::kBoolean), Tag(),
                                Opt("Vertical", "vertical", M::kBoolean)};
constexpr FieldRow kMonoHue[] = {Opt("Hue", "hue", M::kNumber), Tag()};
// AllowedTransformations must hold at least one entry, since the checks treat an empty list as
// blank, and each non-empty entry must be one of QueryNames().
constexpr FieldRow kMpQuery[] = {
    Slot("AllowedTransformations", "allowedTransformations", kQueryNames, true, Rule::kRequired),
    Req("Query", "query", M::kQuery), Tag()};
constexpr FieldRow kOpacity[] = {Req("Opacity", "opacity", M::kNumber), Tag()};
// The region is a single required shape, which may itself be a union of several, so one slot can
// cover many regions.
constexpr FieldRow kRegionOfInterestCrop[] = {
    Opt("Gravity", "gravity", M::kGravity),
    Req("Height", "height", M::kInteger),
    Slot("RegionOfInterest", "regionOfInterest", kShape, true, Rule::kRequired),
    Opt("Style", "style", M::kRegionOfInterestCropStyle),
    Tag(),
    Req("Width", "width", M::kInteger)};
constexpr FieldRow kRelativeCrop[] = {Opt("East", "east", M::kInteger), Opt("North", "north", M::kInteger),
                                      Opt("South", "south", M::kInteger), Tag(), Opt("West", "west", M::kInteger)};
constexpr FieldRow kRemoveColor[] = {Req("Color", "color", M::kString), Opt("Feather", "feather", M::kNumber),
                                     Opt("Tolerance", "tolerance", M::kNumber), Tag()};
// Neither dimension is required, and no rule here asks for at least one of them.
constexpr FieldRow kResize[] = {Opt("Aspect", "aspect", M::kResizeAspect), Opt("Height", "height", M::kInteger), Tag(),
                                Opt("Type", "type", M::kResizeType), Opt("Width", "width", M::kInteger)};
constexpr FieldRow kRotate[] = {Req("Degrees", "degrees", M::kNumber), Tag()};
// Both factors are numbers, so fractions such as 0.5 fit, unlike the integer sizes of the crops.
constexpr FieldRow kScale[] = {Req("Height", "height", M::kNumber), Tag(), Req("Width", "width", M::kNumber)};
constexpr FieldRow kShear[] = {Tag(), Opt("XShear", "xShear", M::kNumber), Opt("YShear", "yShear", M::kNumber)};
// Fuzz is written out in full because none of the helpers sets kAtMostOne. A literal of 1 passes
// that rule and 1.5 fails it; an absent Fuzz is never compared.
constexpr FieldRow kTrim[] = {
    {"Fuzz", "fuzz", kMember, M::kNumber, {}, false, Rule::kAtMostOne}, Opt("Padding", "padding", M::kInteger), Tag()};
constexpr FieldRow kUnsharpMask[] = {Opt("Gain", "gain", M::kNumber), Opt("Sigma", "sigma", M::kNumber),
                                     Opt("Threshold", "threshold", M::kNumber), Tag()};

using enum Lists;
// The fourth column decides what TransformationNamed accepts with post set: kBefore rows are
// refused, kBoth and kTwin rows are found. Tags must stay unique, since the lookup returns the
// first match. Each row's span refers to a constant array above that lasts for the whole program,
// so copying a row or keeping its address is cheap and stays valid.
constexpr KindRow kTransformationRows[] = {
    {"Append", "Append", Family::kTransformation, kBefore, kAppend},
    {"AspectCrop", "AspectCrop", Family::kTransformation, kBefore, kAspectCrop},
    {"BackgroundColor", "BackgroundColor", Family::kTransformation, kBoth, kBackgroundColor},
    {"Blur", "Blur", Family::kTransformation, kBoth, kBlur},
    {"ChromaKey", "ChromaKey", Family::kTransformation, kBoth, kChromaKey},
    {"Composite", "Composite", Family::kTransformation, kTwin, kComposite},
    {"Compound", "Compound", Family::kTransformation, kTwin, kCompound},
    {"Contrast", "Contrast", Family::kTransformation, kBoth, kContrast},
    {"Crop", "Crop", Family::kTransformation, kBefore, kCrop},
    {"FaceCrop", "FaceCrop", Family::kTransformation, kBefore, kFaceCrop},
    {"FeatureCrop", "FeatureCrop", Family::kTransformation, kBefore, kFeatureCrop},
    {"FitAndFill", "FitAndFill", Family::kTransformation, kBefore, kFitAndFill},
    {"Goop", "Goop", Family::kTransformation, kBoth, kGoop},
    {"Grayscale", "Grayscale", Family::kTransformation, kBoth, kGrayscale},
    {"HSL", "HSL", Family::kTransformation, kBoth, kHSL},
    {"HSV", "HSV", Family::kTransformation, kBoth, kHSV},
    {"IfDimension", "IfDimension", Family::kTransformation, kTwin, kIfDimension},
    {"IfOrientation", "IfOrientation", Family::kTransformation, kTwin, kIfOrientation},
    {"MaxColors", "MaxColors", Family::kTransformation, kBoth, kMaxColors},
    {"Mirror", "Mirror", Family::kTransformation, kBoth, kMirror},
    {"MonoHue", "MonoHue", Family::kTransformation, kBoth, kMonoHue},
    {"MpQuery", "MpQuery", Family::kTransformation, kBefore, kMpQuery},
    {"Opacity", "Opacity", Family::kTransformation, kBoth, kOpacity},
    {"RegionOfInterestCrop", "RegionOfInterestCrop", Family::kTransformation, kBefore, kRegionOfInterestCrop},
    {"RelativeCrop", "RelativeCrop", Family::kTransformation, kBefore, kRelativeCrop},
    {"RemoveColor", "RemoveColor", Family::kTransformation, kBoth, kRemoveColor},
    {"Resize", "Resize", Family::kTransformation, kBefore, kResize},
    {"Rotate", "Rotate", Family::kTransformation, kBefore, kRotate},
    {"Scale", "Scale", Family::kTransformation, kBefore, kScale},
    {"Shear", "Shear", Family::kTransformation, kBefore, kShear},
    {"Trim", "Trim", Family::kTransformation, kBefore, kTrim},
    {"UnsharpMask", "UnsharpMask", Family::kTransformation, kBoth, kUnsharpMask},
};

// Each image has a twin.
constexpr FieldRow ImageTag() { return {"Type", "type", kTag, {}, {}, true, Rule::kIs}; }
// Shared by all four image kinds, and a kTransformation field, so HasSlots is true for every
// image.
constexpr FieldRow ImageTransformation() { return Slot("Transformation", "transformation", kTransformation); }

constexpr FieldRow kBoxImage[] = {Opt("Color", "color", M::kString), Opt("Height", "height", M::kInteger),
                                  ImageTransformation(), ImageTag(), Opt("Width", "width", M::kInteger)};
constexpr FieldRow kCircleImage[] = {Opt("Color", "color", M::kString), Opt("Diameter", "diameter", M::kInteger),
                                     ImageTransformation(), ImageTag(), Opt("Width", "width", M::kInteger)};
// Text is the one required member; the size, colours and typeface may all be left out.
constexpr FieldRow kTextImage[] = {Opt("Fill", "fill", M::kString),
                                   Opt("Size", "size", M::kNumber),
                                   Opt("Stroke", "stroke", M::kString),
                                   Opt("StrokeSize", "strokeSize", M::kNumber),
                                   Req("Text", "text", M::kString),
                                   ImageTransformation(),
                                   ImageTag(),
                                   Opt("Typeface", "typeface", M::kString)};
// The type is looser here than in the other images: it is not written when empty, and the checks
// accept both "" and "URL". Node::Of fills in only kIs tags, so a new record of this kind starts
// with empty type text.
constexpr FieldRow kURLImage[] = {
    ImageTransformation(), {"Type", "type", kTag, {}, {}, false, Rule::kIsOrEmpty}, Req("URL", "url", M::kString)};

// Name and tag differ in this family: "Box" is the value that ImageTyped matches, while
// "BoxImageType" is what TypeName builds on, giving "BoxImageTypePost" for the twin.
constexpr KindRow kImageRows[] = {
    {"BoxImageType", "Box", Family::kImage, kTwin, kBoxImage},
    {"CircleImageType", "Circle", Family::kImage, kTwin, kCircleImage},
    {"TextImageType", "Text", Family::kImage, kTwin, kTextImage},
    {"URLImageType", "URL", Family::kImage, kTwin, kURLImage},
};

// Shapes carry no tag field, so a shape record does not hold its kind as a value; only its row
// pointer tells a circle from a rectangle. Center is a kPoint, which HasSlots does not count.
constexpr FieldRow kCircleShape[] = {Slot("Center", "center", kPoint, true, Rule::kRequired),
                                     Req("Radius", "radius", M::kNumber)};
constexpr FieldRow kPointShape[] = {Req("X", "x", M::kNumber), Req("Y", "y", M::kNumber)};
// An empty list of points is reported as blank, but no smallest number of corners beyond one is
// set here.
constexpr FieldRow kPolygonShape[] = {Slot("Points", "points", kPoints, true, Rule::kRequired)};
constexpr FieldRow kRectangleShape[] = {Slot("Anchor", "anchor", kPoint, true, Rule::kRequired),
                                        Req("Height", "height", M::kNumber), Req("Width", "width", M::kNumber)};
// The elements are shapes of the same family, so a union may contain further unions, and the
// checks recurse through them.
constexpr FieldRow kUnionShape[] = {Slot("Shapes", "shapes", kShapes, true, Rule::kRequired)};

// The tags of shapes are the names that the shape rule gives.
constexpr KindRow kShapeRows[] = {
    {"CircleShapeType", "circle", Family::kShape, kBefore, kCircleShape},
    {"PointShapeType", "point", Family::kShape, kBefore, kPointShape},
    {"PolygonShapeType", "polygon", Family::kShape, kBefore, kPolygonShape},
    {"RectangleShapeType", "rectangle", Family::kShape, kBefore, kRectangleShape},
    {"UnionShapeType", "union", Family::kShape, kBefore, kUnionShape},
};

// Kept by hand beside the transformation table: 30 of its 32 names appear, with Compound and
// MpQuery left out. A kind added to the table is therefore not allowed in a query until its name
// is added here too. The order is part of what QueryNames() promises and is not alphabetical;
// ChromaKey follows Crop, for instance, so sorting it would change what callers see.
constexpr std::string_view kQueryNameList[] = {
    "Append",       "AspectCrop",  "BackgroundColor", "Blur",        "Composite",
    "Contrast",     "Crop",        "ChromaKey",       "FaceCrop",    "FeatureCrop",
    "FitAndFill",   "Goop",        "Grayscale",       "HSL",         "HSV",
    "MaxColors",    "Mirror",      "MonoHue",         "Opacity",     "RegionOfInterestCrop",
    "RelativeCrop", "RemoveColor", "Resize",          "Rotate",      "Scale",
    "Shear",        "Trim",        "UnsharpMask",     "IfDimension", "IfOrientation"};

}  // namespace

// Counts single nested records only. Lists (kTransformations, kPoints, kShapes) and kPoint do not
// qualify, so FitAndFill gives true while Compound and every shape give false. Adding a slot to a
// kind's array changes the answer with no edit here, and with it how that kind's decoding failures
// are wrapped.
bool KindRow::HasSlots() const {
  return std::ranges::any_of(fields, [](const FieldRow& field) {
    return field.holds == kTransformation || field.holds == kImage || field.holds == kShape;
  });
}

// Builds on name, not tag, and does not look at lists, so the caller decides whether asking for
// the twin's name makes sense.
std::string KindRow::TypeName(bool post) const { return std::string(name) + (post ? "Post" : ""); }

// The kShape case leaves the switch and shares the final return, so every path out of the function
// returns a table.
std::span<const KindRow> KindRows(Family family) {
  switch (family) {
    case Family::kTransformation:
      return kTransformationRows;
    case Family::kImage:
      return kImageRows;
    case Family::kShape:
      break;
  }
  return kShapeRows;
}

// Matches the tag exactly, case included, so "blur" finds nothing. The null result covers both an
// unknown name and a known one that is not offered on that side: "Crop" with post set gives null,
// "Blur" with post set gives its row.
const KindRow* TransformationNamed(std::string_view name, bool post) {
  const auto found = std::ranges::find(kTransformationRows, name, &KindRow::tag);
  if (found == std::end(kTransformationRows) || (post && found->lists == kBefore)) return nullptr;
  return found;
}

// The caller must pass text that is already lower case. Only the table's side is lowered here, so
// "url" finds the URL row and "URL" does not.
const KindRow* ImageTyped(std::string_view lowered) {
  const auto found = std::ranges::find_if(kImageRows, [&](const KindRow& row) { return ToLower(row.tag) == lowered; });
  return found == std::end(kImageRows) ? nullptr : found;
}

// Unlike image types, shape names are compared as they stand: "circle" is found and "Circle" gives
// null.
const KindRow* ShapeNamed(std::string_view name) {
  const auto found = std::ranges::find(kShapeRows, name, &KindRow::tag);
  return found == std::end(kShapeRows) ? nullptr : found;
}

std::span<const std::string_view> QueryNames() { return kQueryNameList; }

// The node keeps the address of row, so the row must outlive it, as the table's rows do; a
// temporary copy of a row would leave it dangling. Every field starts as an absent value in the
// row's order. For Rotate that gives two fields: Degrees, absent, and the tag with the text
// "Rotate".
Node Node::Of(const KindRow& row, bool post) {
  Node node{.row = &row, .post = post, .fields = std::vector<FieldValue>(row.fields.size())};
  for (size_t i = 0; i < row.fields.size(); ++i) {
    // Only the text is set and present stays false, which does no harm in the checks because they
    // handle a tag before they look at present.
    if (row.fields[i].holds == kTag && row.fields[i].rule == Rule::kIs) node.fields[i].text = row.tag;
  }
  return node;
}

// Rows are compared by address, which suffices because each kind has a single row in the tables.
// Comparing fields descends into nested records, since FieldValue's equality compares its nodes
// and so returns here. The post flag counts too: a kind and its twin differ even when their fields
// match.
bool Node::operator==(const Node& other) const {
  return row == other.row && post == other.post && fields == other.fields;
}

}  // namespace orbisk::imaging
