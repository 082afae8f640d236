/*
 * Finds the text that describes a policy field in one constant table, by the record's type name
 * and the field's JSON key. A lookup tries that exact pair first, then the key under an empty
 * record name, which stands for every record. The table is only read, so lookups share no changing
 * state and may come in any order. AddField in policy_schema.cpp is a caller: it passes a kind's
 * row name with a field's key and puts the text on each attribute that it makes from the field.
 */
#include "providers/imaging/field_descriptions.h"

#include <algorithm>
#include <iterator>

namespace orbisk::imaging_provider {
namespace {

// One row of the table. The three views point at string literals, so a row owns nothing and the
// whole table can be constexpr: it is ready before any dynamic initialization runs. The function
// Described in policy_schema.cpp does not clash with this name, as each stands in the unnamed
// namespace of its own source file.
struct Described {
  // The type name with its exact case and suffix, such as "HSL" or "BoxImageType", not the block
  // name "hsl" or "box_image" that KindBlockName derives from it. An empty name marks a row that
  // serves any record without a row of its own for the key.
  std::string_view record;
  // The key as the JSON document spells it, in camel case: "xPosition", not the attribute name
  // "x_position". A row with the attribute's spelling would not be found by a lookup with the JSON
  // key, and its text would silently go missing.
  std::string_view key;
  // Must not be empty, since callers read an empty text as a field without a description. Names in
  // backquotes refer to sibling fields of the same record.
  std::string_view text;
};

// Terse, as the attributes of each kind stand at every depth of the image policy block, and each description is
// sent wherever its attribute stands.
constexpr Described kDescriptions[] = {
    {"Append", "gravity", "Where the image is added."},
    {"Append", "image", "The image to add."},
    {"Append", "gravityPriority", "The axis that decides a Center or diagonal `gravity`."},
    {"Append", "preserveMinorDimension", "Whether the minor dimension is kept."},
    {"AspectCrop", "allowExpansion", "Grow the canvas instead of cropping."},
    {"AspectCrop", "height", "Height term of the ratio."},
    {"AspectCrop", "width", "Width term of the ratio."},
    {"AspectCrop", "xPosition", "Horizontal position of the part kept."},
    {"AspectCrop", "yPosition", "Vertical position of the part kept."},
    {"BackgroundColor", "color", "Background color, as CSS hexadecimal."},
    {"Blur", "sigma", "Distance in pixels of the scattering."},
    {"ChromaKey", "hue", "Hue to remove, in degrees."},
    {"ChromaKey", "hueFeather", "Further hue range made semi-transparent."},
    {"ChromaKey", "hueTolerance", "Hue distance made fully transparent."},
    {"ChromaKey", "lightnessFeather", "Further lightness range made semi-transparent."},
    {"ChromaKey", "lightnessTolerance", "Lightest and darkest part kept."},
    {"ChromaKey", "saturationFeather", "Further saturation range made semi-transparent."},
    {"ChromaKey", "saturationTolerance", "Saturation made fully transparent."},
    {"Composite", "gravity", "Where the image is applied."},
    {"Composite", "image", "The image applied."},
    {"Composite", "placement", "Over, under, as mask or as stencil."},
    {"Composite", "scale", "Size relative to the source."},
    {"Composite", "scaleDimension", "Source dimension that `scale` uses."},
    {"Composite", "xPosition", "Horizontal offset."},
    {"Composite", "yPosition", "Vertical offset."},
    {"Compound", "transformations", "The transformations, applied in order."},
    {"Contrast", "brightness", "Brightness change, -1 to 1."},
    {"Contrast", "contrast", "Contrast change, -1 to 1."},
    {"Crop", "allowExpansion", "Grow the canvas where the crop exceeds it."},
    {"Crop", "gravity", "Frame of reference of the positions."},
    {"Crop", "height", "Pixels to crop along the y-axis."},
    {"Crop", "width", "Pixels to crop along the x-axis."},
    {"Crop", "xPosition", "X-axis position to crop from."},
    {"Crop", "yPosition", "Y-axis position to crop from."},
    {"FaceCrop", "algorithm", "Face detection method."},
    {"FaceCrop", "confidence", "Least confidence, 0 to 1, with dnn."},
    {"FaceCrop", "failGravity", "Where to crop when no face is found."},
    {"FaceCrop", "focus", "Which faces to surround."},
    {"FaceCrop", "gravity", "Where to crop around the faces."},
    {"FaceCrop", "height", "Output height in pixels."},
    {"FaceCrop", "padding", "Padding ratio of the biggest face."},
    {"FaceCrop", "style", "Crop raw, fill or zoom."},
    {"FaceCrop", "width", "Output width in pixels."},
    {"FeatureCrop", "failGravity", "Where to crop when no feature is found."},
    {"FeatureCrop", "featureRadius", "Feature size in pixels."},
    {"FeatureCrop", "gravity", "Where to crop around the features."},
    {"FeatureCrop", "height", "Output height in pixels."},
    {"FeatureCrop", "maxFeatures", "Most features taken."},
    {"FeatureCrop", "minFeatureQuality", "Least feature quality, 0 to 1."},
    {"FeatureCrop", "padding", "Padding, as a multiple of the features' box."},
    {"FeatureCrop", "style", "Crop raw, fill or zoom."},
    {"FeatureCrop", "width", "Output width in pixels."},
    {"FitAndFill", "fillTransformation", "Transformation of the copy that fills the edges."},
    {"FitAndFill", "height", "Height of the box to fit."},
    {"FitAndFill", "width", "Width of the box to fit."},
    {"Goop", "chaos", "Greatest move of a control point."},
    {"Goop", "density", "Control points along the larger side."},
    {"Goop", "power", "Exponent of the distance function."},
    {"Goop", "seed", "Seed of the distortion."},
    {"Grayscale", "type", "How colors turn gray."},
    {"HSL", "hue", "Hue rotation in degrees."},
    {"HSL", "lightness", "Lightness multiplier."},
    {"HSL", "saturation", "Saturation multiplier."},
    {"HSV", "hue", "Hue rotation in degrees."},
    {"HSV", "saturation", "Saturation multiplier."},
    {"HSV", "value", "Value multiplier."},
    {"IfDimension", "default", "Applied when no comparison branch applies."},
    {"IfDimension", "dimension", "Dimension compared."},
    {"IfDimension", "value", "Number compared with."},
    {"IfDimension", "equal", "Applied when the dimension equals `value`."},
    {"IfDimension", "greaterThan", "Applied when the dimension is greater than `value`."},
    {"IfDimension", "lessThan", "Applied when the dimension is less than `value`."},
    {"IfOrientation", "default", "Applied when no orientation branch applies."},
    {"IfOrientation", "landscape", "Applied to landscape images."},
    {"IfOrientation", "portrait", "Applied to portrait images."},
    {"IfOrientation", "square", "Applied to square images."},
    {"MaxColors", "colors", "Most colors in the palette."},
    {"Mirror", "horizontal", "Flip horizontally."},
    {"Mirror", "vertical", "Flip vertically."},
    {"MonoHue", "hue", "The hue, in degrees."},
    {"MpQuery", "allowedTransformations", "Transformations that the query may apply."},
    {"MpQuery", "query", "Name of the variable that holds the query."},
    {"Opacity", "opacity", "Alpha multiplier: 0 invisible, 1 unchanged."},
    {"RegionOfInterestCrop", "gravity", "Where to crop around the region."},
    {"RegionOfInterestCrop", "height", "Output height in pixels."},
    {"RegionOfInterestCrop", "regionOfInterest", "The region to crop around."},
    {"RegionOfInterestCrop", "style", "Crop raw, fill or zoom."},
    {"RegionOfInterestCrop", "width", "Output width in pixels."},
    {"RelativeCrop", "east", "Pixels the right side shrinks; negative grows."},
    {"RelativeCrop", "north", "Pixels the top side shrinks; negative grows."},
    {"RelativeCrop", "south", "Pixels the bottom side shrinks; negative grows."},
    {"RelativeCrop", "west", "Pixels the left side shrinks; negative grows."},
    {"RemoveColor", "color", "Color to remove, as CSS hexadecimal."},
    {"RemoveColor", "feather", "Semi-transparent range beyond the tolerance."},
    {"RemoveColor", "tolerance", "Color distance made fully transparent."},
    {"Resize", "aspect", "How the aspect ratio is kept."},
    {"Resize", "height", "Target height in pixels."},
    {"Resize", "type", "Always, only up or only down."},
    {"Resize", "width", "Target width in pixels."},
    {"Rotate", "degrees", "Degrees, clockwise when positive."},
    {"Scale", "height", "Height factor."},
    {"Scale", "width", "Width factor."},
    {"Shear", "xShear", "Shear along x, in widths."},
    {"Shear", "yShear", "Shear along y, in heights."},
    {"Trim", "fuzz", "Background variation tolerated, 0 to 1."},
    {"Trim", "padding", "Pixels of padding added."},
    {"UnsharpMask", "gain", "Emphasis of details."},
    {"UnsharpMask", "sigma", "Blur deviation in pixels."},
    {"UnsharpMask", "threshold", "Least change that is a detail."},
    {"BoxImageType", "color", "Fill color of the box."},
    {"BoxImageType", "height", "Height in pixels."},
    {"BoxImageType", "width", "Width in pixels."},
    {"CircleImageType", "color", "Fill color of the circle."},
    {"CircleImageType", "diameter", "Diameter in pixels."},
    {"CircleImageType", "width", "Width in pixels."},
    {"TextImageType", "fill", "Fill color of the text."},
    {"TextImageType", "size", "Text size in pixels."},
    {"TextImageType", "stroke", "Outline color."},
    {"TextImageType", "strokeSize", "Outline thickness in points."},
    {"TextImageType", "text", "The line of text."},
    {"TextImageType", "typeface", "Font URL (TrueType or WOFF 1) or browser font name."},
    {"URLImageType", "url", "URL of the image."},
    {"CircleShapeType", "center", "The center point."},
    {"CircleShapeType", "radius", "Radius in pixels."},
    {"PointShapeType", "x", "Horizontal position in pixels."},
    {"PointShapeType", "y", "Vertical position in pixels."},
    {"PolygonShapeType", "points", "Corners in order; the last joins the first."},
    {"RectangleShapeType", "anchor", "The top-left corner."},
    {"RectangleShapeType", "height", "Extent down from the anchor."},
    {"RectangleShapeType", "width", "Extent right of the anchor."},
    {"UnionShapeType", "shapes", "The shapes combined."},
    // Of any record: where a kind names itself under "transformation" that field is no attribute, so this is the
    // transformation that an image kind applies.
    {"", "transformation", "Transformation applied to this image."},
};

}  // namespace

// Two passes at most over the table, comparing whole strings. For "Blur" and "sigma" the first
// pass finds the row. For "BoxImageType" and "transformation" no row has that pair, so the second
// pass finds the row with the empty record name. For "Blur" and "width" both passes fail, although
// other records have a "width", because a text of one record is never lent to another. The
// returned view points at a literal and stays valid for the whole run, whatever becomes of the
// arguments.
std::string_view FieldDescription(std::string_view record, std::string_view key) {
  // The order gives a record's own row precedence over the shared one, so a specific text can be
  // added later without touching the shared row. The second element is spelled as a string_view
  // because the braced list needs one element type; a bare empty literal beside it would not
  // compile. An empty record argument just makes the same search twice.
  for (const std::string_view of : {record, std::string_view()}) {
    // A linear search, so rows may stand in any order. Were a pair listed twice, the first row
    // would win and the second would never be seen.
    const auto found = std::ranges::find_if(
        kDescriptions, [&](const Described& described) { return described.record == of && described.key == key; });
    // A hit ends both loops at once, so the shared row is not consulted when the record has its
    // own.
    if (found != std::end(kDescriptions)) return found->text;
  }
  // Finding nothing is an ordinary result and not an error: a field added to a kind without a row
  // here still gets its attribute, only without a description. The empty view is what Described in
  // policy_schema.cpp tests for.
  return {};
}

}  // namespace orbisk::imaging_provider
