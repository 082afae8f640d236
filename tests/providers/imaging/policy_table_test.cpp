// The policy's two tables, record by record and member by member, against what each record and member must be: one
// row for each of the 49 records and each of the 25 members, each column a behaviour that the tables drive: the block
// that the schema makes of a record at every depth where it stands, with each attribute's check; what the writer
// makes of a block that sets every attribute; the encoding in field order, decoding back, and the checks.
//
// In the schema column, "name:check" is a value attribute with its "_var" twin (check: text, int, float, bool, or
// the allowed values), "name=selector" a block of at most one element and "name=[selector]" a list of blocks, where
// the selector is pre, post, image, shape or point; "!" marks what is required.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

#include "apiclient/imaging/policy.h"
#include "base/text.h"
#include "providers/imaging/policy_schema.h"
#include "providers/imaging/policy_writer.h"
#include "toolkit/plugin/definition.h"

namespace orbisk::imaging_provider {
namespace {

using namespace imaging;
using plugin::Block;
using testing::StartsWith;

// Where a record's kind block stands in a policy block.
enum class Place { kBefore, kAfter, kImage, kImageAfter, kShape };

// One record. `schema` is its block; the writer makes `written` of a block that sets `config`. `json` sets every
// field, with its keys in field order; `refused` is a document that the record's decoding refuses with `failure`;
// `findings` are what the checks file for a record decoded from {}.
struct RecordRow {
  // The key into AllRecords and the name that `TypeName` must give. A twin ends in "Post" here,
  // while its JSON carries the plain name: CompositePost is written with
  // "transformation":"Composite".
  std::string_view type;
  // A twin shares its block name with the plain record, as both composites do, so the block name
  // alone does not pick a row; `place` has to go with it.
  std::string_view block;
  // Decides which selectors offer the row (Offered) and which policy block the writer is handed to
  // reach it (PolicyHolding).
  Place place;
  // Compared as one string with what Render makes of the real block, so the order of the entries
  // counts as well as their content. The row describes a block with depth to spare; ExpectedAt
  // derives the shallow form.
  std::string_view schema;
  // Numbers and flags are written as texts here, since ValueOf turns any JSON scalar but a text
  // into a null value. Where an attribute and its "_var" twin are both set, the expected result is
  // the literal: "color":"#fff" beside "color_var":"c" gives "#fff".
  std::string_view config;
  // Compared byte for byte with the encoder's output, so the keys stand in field order and there
  // is no spacing. Attributes that the config leaves out are absent, while an empty list element
  // stays: {} among transformations becomes null, and an empty point becomes {"x":null,"y":null}.
  std::string_view written;
  // Has to be in the encoder's own compact form, because the test compares the re-encoded text
  // with it and also pastes it into a policy document that must come back unchanged.
  std::string_view json;
  // One wrong value is enough, and the rest of the record may be missing: decoding does not ask
  // for required fields, which are the checks' business.
  std::string_view refused;
  // The whole error text, not a part of it. It shows how far the error is wrapped: a bad number in
  // Blur names the member alone, one in TextImageType names the record first and then the member.
  std::string_view failure;
  // Names the required fields as the checks report them, in one line. A record whose tag is
  // required lists it too, as "Transformation" or "Type"; the URL images and the shapes have no
  // such finding.
  std::string_view findings;
};

// The rows also pin how texts are read. In AspectCrop "f" becomes false, "0x1p-2" becomes 0.25 and
// "1_000" becomes 1000; in Mirror "no" becomes false. MpQuery sets both "query" and "query_var",
// and just the reference is written. Offered keeps the order of these rows and hands out pointers
// to them, which stay valid because the array has static storage.
constexpr RecordRow kRecords[] = {
    {"Append", "append", Place::kBefore,
     "gravity:gravity gravity_priority:[horizontal vertical] image=image! preserve_minor_dimension:bool",
     R"({"gravity_var":"g","gravity_priority":"vertical","image":[{"url_image":[{"url":"u"}]}],)"
     R"("preserve_minor_dimension":"True"})",
     R"({"gravity":{"var":"g"},"gravityPriority":"vertical","image":{"type":"URL","url":"u"},)"
     R"("preserveMinorDimension":true,"transformation":"Append"})",
     R"({"gravity":"North","gravityPriority":"horizontal","image":{"type":"Box"},"preserveMinorDimension":true,)"
     R"("transformation":"Append"})",
     R"({"image":"u"})", "unmarshalling Append: 'image' field on Append should be a map",
     "Image: cannot be blank; Transformation: cannot be blank."},
    {"AspectCrop", "aspect_crop", Place::kBefore,
     "allow_expansion:bool height:float width:float x_position:float y_position:float",
     R"({"allow_expansion":"f","height":"1.5","width":"0x1p-2","x_position":"1_000","y_position_var":"y"})",
     R"({"allowExpansion":false,"height":1.5,"transformation":"AspectCrop","width":0.25,"xPosition":1000,)"
     R"("yPosition":{"var":"y"}})",
     R"({"allowExpansion":false,"height":1.5,"transformation":"AspectCrop","width":2,"xPosition":0.5,)"
     R"("yPosition":{"var":"y"}})",
     R"({"allowExpansion":"yes"})", "unmarshalling BooleanVariableInline: a text cannot be read as a flag",
     "Transformation: cannot be blank."},
    {"BackgroundColor", "background_color", Place::kBefore, "color:text", R"({"color":"#fff","color_var":"c"})",
     R"({"color":"#fff","transformation":"BackgroundColor"})", R"({"color":"#fff","transformation":"BackgroundColor"})",
     R"({"color":1})", "unmarshalling StringVariableInline: a number cannot be read as a text",
     "Color: cannot be blank; Transformation: cannot be blank."},
    {"Blur", "blur", Place::kBefore, "sigma:float", R"({"sigma":"2"})", R"({"sigma":2,"transformation":"Blur"})",
     R"({"sigma":2.5,"transformation":"Blur"})", R"({"sigma":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"ChromaKey", "chroma_key", Place::kBefore,
     "hue:float hue_feather:float hue_tolerance:float lightness_feather:float lightness_tolerance:float "
     "saturation_feather:float saturation_tolerance:float",
     R"({"hue":"1","hue_feather":"2","hue_tolerance":"3","lightness_feather":"4","lightness_tolerance":"5",)"
     R"("saturation_feather":"6","saturation_tolerance_var":"s"})",
     R"({"hue":1,"hueFeather":2,"hueTolerance":3,"lightnessFeather":4,"lightnessTolerance":5,"saturationFeather":6,)"
     R"("saturationTolerance":{"var":"s"},"transformation":"ChromaKey"})",
     R"({"hue":180,"hueFeather":0.1,"hueTolerance":0.2,"lightnessFeather":0.3,"lightnessTolerance":0.4,)"
     R"("saturationFeather":0.5,"saturationTolerance":0.6,"transformation":"ChromaKey"})",
     R"({"hue":true})", "unmarshalling NumberVariableInline: a flag cannot be read as a number",
     "Transformation: cannot be blank."},
    {"Composite", "composite", Place::kBefore,
     "gravity:gravity image=image! placement:[Over Under Mask Stencil] scale:float scale_dimension:[width height] "
     "x_position:int y_position:int",
     R"({"gravity":"West","image":[{"box_image":[{"color":"#000"}]}],"placement":"Mask","scale":"0.5",)"
     R"("scale_dimension":"height","x_position":"-3","y_position_var":"y"})",
     R"({"gravity":"West","image":{"color":"#000","type":"Box"},"placement":"Mask","scale":0.5,)"
     R"("scaleDimension":"height","transformation":"Composite","xPosition":-3,"yPosition":{"var":"y"}})",
     R"({"gravity":"Center","image":{"url":"u"},"placement":"Over","scale":0.5,"scaleDimension":"width",)"
     R"("transformation":"Composite","xPosition":10,"yPosition":-10})",
     R"({"image":{"type":"Square"}})", "unmarshalling Composite: invalid image type: Square",
     "Image: cannot be blank; Transformation: cannot be blank."},
    {"Compound", "compound", Place::kBefore, "transformations=[pre]",
     R"({"transformations":[{"blur":[{}]},{},{"crop":[{"width":"1","height":"2"}]}]})",
     R"({"transformation":"Compound","transformations":[{"transformation":"Blur"},null,)"
     R"({"height":2,"transformation":"Crop","width":1}]})",
     R"({"transformation":"Compound","transformations":[{"degrees":90,"transformation":"Rotate"}]})",
     R"({"transformations":[{"transformation":"Unknown"}]})",
     "unmarshalling transformation list: unsupported transformation type: Unknown", "Transformation: cannot be blank."},
    {"Contrast", "contrast", Place::kBefore, "brightness:float contrast:float",
     R"({"brightness":"-1","contrast_var":"c"})",
     R"({"brightness":-1,"contrast":{"var":"c"},"transformation":"Contrast"})",
     R"({"brightness":0.1,"contrast":0.2,"transformation":"Contrast"})", R"({"contrast":[]})",
     "unmarshalling NumberVariableInline: a list cannot be read as a number", "Transformation: cannot be blank."},
    {"Crop", "crop", Place::kBefore,
     "allow_expansion:bool gravity:gravity height:int width:int x_position:int y_position:int",
     R"({"allow_expansion":"true","gravity":"North","gravity_var":"g","height":"5","width_var":"w",)"
     R"("x_position":"7","y_position":"8"})",
     R"({"allowExpansion":true,"gravity":"North","height":5,"transformation":"Crop","width":{"var":"w"},)"
     R"("xPosition":7,"yPosition":8})",
     R"({"allowExpansion":true,"gravity":"South","height":100,"transformation":"Crop","width":200,"xPosition":1,)"
     R"("yPosition":2})",
     R"({"height":1.5})", "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"FaceCrop", "face_crop", Place::kBefore,
     "algorithm:[cascade dnn] confidence:float fail_gravity:gravity focus:[allFaces biggestFace] gravity:gravity "
     "height:int padding:float style:crop-style width:int",
     R"({"algorithm":"dnn","confidence":"0.5","fail_gravity":"South","focus":"allFaces","gravity_var":"g",)"
     R"("height":"10","padding":"1.5","style":"zoom","width":"20"})",
     R"({"algorithm":"dnn","confidence":0.5,"failGravity":"South","focus":"allFaces","gravity":{"var":"g"},)"
     R"("height":10,"padding":1.5,"style":"zoom","transformation":"FaceCrop","width":20})",
     R"({"algorithm":"dnn","confidence":0.5,"failGravity":"East","focus":"allFaces","gravity":"West","height":100,)"
     R"("padding":1.5,"style":"zoom","transformation":"FaceCrop","width":100})",
     R"({"algorithm":1})",
     "unmarshalling FaceCropAlgorithmVariableInline: a number cannot be read as FaceCropAlgorithm",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"FeatureCrop", "feature_crop", Place::kBefore,
     "fail_gravity:gravity feature_radius:float gravity:gravity height:int max_features:int "
     "min_feature_quality:float padding:float style:crop-style width:int",
     R"({"fail_gravity":"East","feature_radius":"8","gravity":"Center","height":"10","max_features":"32",)"
     R"("min_feature_quality":"0.1","padding":"0.5","style":"fill","width":"20"})",
     R"({"failGravity":"East","featureRadius":8,"gravity":"Center","height":10,"maxFeatures":32,)"
     R"("minFeatureQuality":0.1,"padding":0.5,"style":"fill","transformation":"FeatureCrop","width":20})",
     R"({"failGravity":"North","featureRadius":8,"gravity":"South","height":100,"maxFeatures":32,)"
     R"("minFeatureQuality":0.1,"padding":2,"style":"fill","transformation":"FeatureCrop","width":100})",
     R"({"style":false})", "unmarshalling FeatureCropStyleVariableInline: a flag cannot be read as FeatureCropStyle",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"FitAndFill", "fit_and_fill", Place::kBefore, "fill_transformation=pre height:int width:int",
     R"({"fill_transformation":[{"blur":[{"sigma":"3"}]}],"height":"10","width":"20"})",
     R"({"fillTransformation":{"sigma":3,"transformation":"Blur"},"height":10,"transformation":"FitAndFill",)"
     R"("width":20})",
     R"({"fillTransformation":{"transformation":"Shear"},"height":100,"transformation":"FitAndFill","width":100})",
     R"({"fillTransformation":{"transformation":"Unknown"}})",
     "unmarshalling FitAndFill: invalid transformation type: Unknown",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"Goop", "goop", Place::kBefore, "chaos:float density:int power:float seed:int",
     R"({"chaos":"0.3","density":"100","power":"0.5","seed_var":"s"})",
     R"({"chaos":0.3,"density":100,"power":0.5,"seed":{"var":"s"},"transformation":"Goop"})",
     R"({"chaos":0.3,"density":100,"power":0.5,"seed":42,"transformation":"Goop"})", R"({"seed":"1"})",
     "unmarshalling IntegerVariableInline: a text cannot be read as a 32-bit integer",
     "Transformation: cannot be blank."},
    {"Grayscale", "grayscale", Place::kBefore, "type:[Rec601 Rec709 Brightness Lightness]", R"({"type":"Rec709"})",
     R"({"transformation":"Grayscale","type":"Rec709"})", R"({"transformation":"Grayscale","type":"Rec709"})",
     R"({"type":1})", "unmarshalling GrayscaleTypeVariableInline: a number cannot be read as GrayscaleType",
     "Transformation: cannot be blank."},
    {"HSL", "hsl", Place::kBefore, "hue:float lightness:float saturation:float",
     R"({"hue":"90","lightness":"1.1","saturation":"0.9"})",
     R"({"hue":90,"lightness":1.1,"saturation":0.9,"transformation":"HSL"})",
     R"({"hue":10,"lightness":1,"saturation":0.5,"transformation":"HSL"})", R"({"lightness":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"HSV", "hsv", Place::kBefore, "hue:float saturation:float value:float",
     R"({"hue":"90","saturation":"0.9","value":"1.2"})",
     R"({"hue":90,"saturation":0.9,"transformation":"HSV","value":1.2})",
     R"({"hue":10,"saturation":0.5,"transformation":"HSV","value":1})", R"({"value":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"IfDimension", "if_dimension", Place::kBefore,
     "default=pre dimension:[width height both] equal=pre greater_than=pre less_than=pre value:int",
     R"({"default":[{"blur":[{}]}],"dimension":"both","equal":[{"mono_hue":[{"hue":"1"}]}],)"
     R"("greater_than":[{"opacity":[{"opacity":"0.5"}]}],"less_than":[{"crop":[{"height":"1","width":"2"}]}],)"
     R"("value":"300"})",
     R"({"default":{"transformation":"Blur"},"dimension":"both","equal":{"hue":1,"transformation":"MonoHue"},)"
     R"("greaterThan":{"opacity":0.5,"transformation":"Opacity"},"lessThan":{"height":1,"transformation":"Crop",)"
     R"("width":2},"transformation":"IfDimension","value":300})",
     R"({"default":{"transformation":"Blur"},"dimension":"both","equal":{"transformation":"Mirror"},)"
     R"("greaterThan":{"transformation":"Shear"},"lessThan":{"transformation":"Trim"},"transformation":"IfDimension",)"
     R"("value":300})",
     R"({"lessThan":[]})", "unmarshalling IfDimension: 'lessThan' field on IfDimension should be a map",
     "Transformation: cannot be blank; Value: cannot be blank."},
    {"IfOrientation", "if_orientation", Place::kBefore, "default=pre landscape=pre portrait=pre square=pre",
     R"({"default":[{"blur":[{}]}],"landscape":[{"grayscale":[{}]}],"portrait":[{"mirror":[{"horizontal":"1"}]}],)"
     R"("square":[{"trim":[{"padding":"2"}]}]})",
     R"({"default":{"transformation":"Blur"},"landscape":{"transformation":"Grayscale"},)"
     R"("portrait":{"horizontal":true,"transformation":"Mirror"},"square":{"padding":2,"transformation":"Trim"},)"
     R"("transformation":"IfOrientation"})",
     R"({"default":{"transformation":"Blur"},"landscape":{"transformation":"Mirror"},)"
     R"("portrait":{"transformation":"Shear"},"square":{"transformation":"Trim"},"transformation":"IfOrientation"})",
     R"({"square":null})", "unmarshalling IfOrientation: 'square' field on IfOrientation should be a map",
     "Transformation: cannot be blank."},
    {"MaxColors", "max_colors", Place::kBefore, "colors:int", R"({"colors":"16"})",
     R"({"colors":16,"transformation":"MaxColors"})", R"({"colors":16,"transformation":"MaxColors"})",
     R"({"colors":2147483648})", "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Colors: cannot be blank; Transformation: cannot be blank."},
    {"Mirror", "mirror", Place::kBefore, "horizontal:bool vertical:bool", R"({"horizontal":"T","vertical":"no"})",
     R"({"horizontal":true,"transformation":"Mirror","vertical":false})",
     R"({"horizontal":true,"transformation":"Mirror","vertical":false})", R"({"vertical":"true"})",
     "unmarshalling BooleanVariableInline: a text cannot be read as a flag", "Transformation: cannot be blank."},
    {"MonoHue", "mono_hue", Place::kBefore, "hue:float", R"({"hue_var":"h"})",
     R"({"hue":{"var":"h"},"transformation":"MonoHue"})", R"({"hue":90,"transformation":"MonoHue"})",
     R"({"hue":{"var":2}})", "unmarshalling NumberVariableInline: an object cannot be read as a number",
     "Transformation: cannot be blank."},
    {"MpQuery", "mp_query", Place::kBefore, "allowed_transformations:texts! query_var!",
     R"({"allowed_transformations":["Crop","NotAKind"],"query":"ignored","query_var":"q"})",
     R"({"allowedTransformations":["Crop","NotAKind"],"query":{"var":"q"},"transformation":"MpQuery"})",
     R"({"allowedTransformations":["Crop","IfOrientation"],"query":{"var":"q"},"transformation":"MpQuery"})",
     R"({"query":"q"})", "unmarshalling QueryVariableInline: a text is no variable reference",
     "AllowedTransformations: cannot be blank; Query: cannot be blank; Transformation: cannot be blank."},
    {"Opacity", "opacity", Place::kBefore, "opacity:float", R"({"opacity":"0.5"})",
     R"({"opacity":0.5,"transformation":"Opacity"})", R"({"opacity":0.5,"transformation":"Opacity"})",
     R"({"opacity":"half"})", "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Opacity: cannot be blank; Transformation: cannot be blank."},
    {"RegionOfInterestCrop", "region_of_interest_crop", Place::kBefore,
     "gravity:gravity height:int region_of_interest=shape! style:crop-style width:int",
     R"({"gravity":"NorthWest","height":"10","region_of_interest":[{"rectangle_shape":[{"anchor":[{"x":"1",)"
     R"("y":"2"}],"height":"3","width":"4"}]}],"style":"crop","width":"20"})",
     R"({"gravity":"NorthWest","height":10,"regionOfInterest":{"anchor":{"x":1,"y":2},"height":3,"width":4},)"
     R"("style":"crop","transformation":"RegionOfInterestCrop","width":20})",
     R"({"gravity":"Center","height":100,"regionOfInterest":{"x":1,"y":2},"style":"crop",)"
     R"("transformation":"RegionOfInterestCrop","width":100})",
     R"({"regionOfInterest":{"height":1}})", "unmarshalling RegionOfInterestCrop: invalid shape type",
     "Height: cannot be blank; RegionOfInterest: cannot be blank; Transformation: cannot be blank; Width: cannot be "
     "blank."},
    {"RelativeCrop", "relative_crop", Place::kBefore, "east:int north:int south:int west:int",
     R"({"east":"1","north":"-2","south_var":"s","west":"4"})",
     R"({"east":1,"north":-2,"south":{"var":"s"},"transformation":"RelativeCrop","west":4})",
     R"({"east":1,"north":2,"south":3,"transformation":"RelativeCrop","west":4})", R"({"north":0.5})",
     "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Transformation: cannot be blank."},
    {"RemoveColor", "remove_color", Place::kBefore, "color:text feather:float tolerance:float",
     R"({"color":"#fff","feather":"0.1","tolerance":"0.2"})",
     R"({"color":"#fff","feather":0.1,"tolerance":0.2,"transformation":"RemoveColor"})",
     R"({"color":"#000","feather":0.1,"tolerance":0.2,"transformation":"RemoveColor"})", R"({"color":false})",
     "unmarshalling StringVariableInline: a flag cannot be read as a text",
     "Color: cannot be blank; Transformation: cannot be blank."},
    {"Resize", "resize", Place::kBefore, "aspect:[fit fill ignore] height:int type:[normal upsize downsize] width:int",
     R"({"aspect":"ignore","height":"10","type":"downsize","width":"20"})",
     R"({"aspect":"ignore","height":10,"transformation":"Resize","type":"downsize","width":20})",
     R"({"aspect":"fit","height":100,"transformation":"Resize","type":"downsize","width":200})", R"({"aspect":3})",
     "unmarshalling ResizeAspectVariableInline: a number cannot be read as ResizeAspect",
     "Transformation: cannot be blank."},
    {"Rotate", "rotate", Place::kBefore, "degrees:float", R"({"degrees":"-90"})",
     R"({"degrees":-90,"transformation":"Rotate"})", R"({"degrees":90,"transformation":"Rotate"})",
     R"({"degrees":"90"})", "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Degrees: cannot be blank; Transformation: cannot be blank."},
    {"Scale", "scale", Place::kBefore, "height:float width:float", R"({"height":"1.5","width":"2"})",
     R"({"height":1.5,"transformation":"Scale","width":2})", R"({"height":0.5,"transformation":"Scale","width":2})",
     R"({"height":"x"})", "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"Shear", "shear", Place::kBefore, "x_shear:float y_shear:float", R"({"x_shear":"0.1","y_shear_var":"y"})",
     R"({"transformation":"Shear","xShear":0.1,"yShear":{"var":"y"}})",
     R"({"transformation":"Shear","xShear":0.1,"yShear":0.2})", R"({"xShear":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"Trim", "trim", Place::kBefore, "fuzz:float padding:int", R"({"fuzz":"0.08","padding":"4"})",
     R"({"fuzz":0.08,"padding":4,"transformation":"Trim"})", R"({"fuzz":0.08,"padding":2,"transformation":"Trim"})",
     R"({"padding":1.5})", "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Transformation: cannot be blank."},
    {"UnsharpMask", "unsharp_mask", Place::kBefore, "gain:float sigma:float threshold:float",
     R"({"gain":"2","sigma":"1","threshold":"0.05"})",
     R"({"gain":2,"sigma":1,"threshold":0.05,"transformation":"UnsharpMask"})",
     R"({"gain":1,"sigma":2,"threshold":0.5,"transformation":"UnsharpMask"})", R"({"gain":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},

    // The twins after the breakpoints draw what they nest from the kinds offered there.
    {"CompositePost", "composite", Place::kAfter,
     "gravity:gravity image=image! placement:[Over Under Mask Stencil] scale:float scale_dimension:[width height] "
     "x_position:int y_position:int",
     R"({"gravity":"SouthWest","image":[{"text_image":[{"text":"t","transformation":[{"blur":[{}]}]}]}],)"
     R"("placement":"Under","scale":"2","scale_dimension":"width","x_position":"1","y_position":"2"})",
     R"({"gravity":"SouthWest","image":{"text":"t","transformation":{"transformation":"Blur"},"type":"Text"},)"
     R"("placement":"Under","scale":2,"scaleDimension":"width","transformation":"Composite","xPosition":1,)"
     R"("yPosition":2})",
     R"({"gravity":"Center","image":{"transformation":{"transformation":"Blur"},"type":"Circle"},"placement":"Under",)"
     R"("scale":2,"scaleDimension":"height","transformation":"Composite","xPosition":1,"yPosition":2})",
     R"({"image":{"type":"Box","transformation":{"transformation":"Crop"}}})",
     "unmarshalling CompositePost: unmarshalling BoxImageTypePost: invalid transformation type: Crop",
     "Image: cannot be blank; Transformation: cannot be blank."},
    {"CompoundPost", "compound", Place::kAfter, "transformations=[post]",
     R"({"transformations":[{"composite":[{"image":[{"url_image":[{"url":"u"}]}]}]}]})",
     R"({"transformation":"Compound","transformations":[{"image":{"type":"URL","url":"u"},)"
     R"("transformation":"Composite"}]})",
     R"({"transformation":"Compound","transformations":[{"transformation":"Blur"}]})",
     R"({"transformations":[{"transformation":"Crop"}]})",
     "unmarshalling post breakpoint transformation list: unsupported transformation type: Crop",
     "Transformation: cannot be blank."},
    {"IfDimensionPost", "if_dimension", Place::kAfter,
     "default=post dimension:[width height both] equal=post greater_than=post less_than=post value:int",
     R"({"dimension":"width","default":[{"hsl":[{"hue":"1"}]}],"value":"5"})",
     R"({"default":{"hue":1,"transformation":"HSL"},"dimension":"width","transformation":"IfDimension","value":5})",
     R"({"default":{"transformation":"Blur"},"dimension":"width","equal":{"transformation":"Mirror"},)"
     R"("greaterThan":{"transformation":"Grayscale"},"lessThan":{"transformation":"HSL"},)"
     R"("transformation":"IfDimension","value":300})",
     R"({"default":{"transformation":"Crop"}})", "unmarshalling IfDimensionPost: invalid transformation type: Crop",
     "Transformation: cannot be blank; Value: cannot be blank."},
    {"IfOrientationPost", "if_orientation", Place::kAfter, "default=post landscape=post portrait=post square=post",
     R"({"square":[{"compound":[{}]}]})",
     R"({"square":{"transformation":"Compound"},"transformation":"IfOrientation"})",
     R"({"default":{"transformation":"Blur"},"landscape":{"transformation":"Mirror"},)"
     R"("portrait":{"transformation":"Grayscale"},"square":{"transformation":"HSL"},"transformation":"IfOrientation"})",
     R"({"portrait":{"transformation":"Rotate"}})",
     "unmarshalling IfOrientationPost: invalid transformation type: Rotate", "Transformation: cannot be blank."},

    {"BoxImageType", "box_image", Place::kImage, "color:text height:int transformation=pre width:int",
     R"({"color":"#000","height":"10","transformation":[{"crop":[{"height":"1","width":"2"}]}],"width_var":"w"})",
     R"({"color":"#000","height":10,"transformation":{"height":1,"transformation":"Crop","width":2},"type":"Box",)"
     R"("width":{"var":"w"}})",
     R"({"color":"#fff","height":10,"transformation":{"degrees":90,"transformation":"Rotate"},"type":"Box",)"
     R"("width":20})",
     R"({"transformation":"Blur"})",
     "unmarshalling BoxImageType: 'transformation' field on BoxImageType should be a map", "Type: cannot be blank."},
    {"BoxImageTypePost", "box_image", Place::kImageAfter, "color:text height:int transformation=post width:int",
     R"({"transformation":[{"if_orientation":[{"default":[{"blur":[{}]}]}]}]})",
     R"({"transformation":{"default":{"transformation":"Blur"},"transformation":"IfOrientation"},"type":"Box"})",
     R"({"color":"#fff","height":10,"transformation":{"sigma":1,"transformation":"Blur"},"type":"Box","width":20})",
     R"({"transformation":{"transformation":"Crop"}})",
     "unmarshalling BoxImageTypePost: invalid transformation type: Crop", "Type: cannot be blank."},
    {"CircleImageType", "circle_image", Place::kImage, "color:text diameter:int transformation=pre width:int",
     R"({"color_var":"c","diameter":"10","width":"20"})",
     R"({"color":{"var":"c"},"diameter":10,"type":"Circle","width":20})",
     R"({"color":"#000","diameter":50,"transformation":{"transformation":"Shear"},"type":"Circle","width":50})",
     R"({"transformation":{}})", "unmarshalling CircleImageType: transformation should contain 'transformation' field",
     "Type: cannot be blank."},
    {"CircleImageTypePost", "circle_image", Place::kImageAfter, "color:text diameter:int transformation=post width:int",
     R"({"diameter":"5"})", R"({"diameter":5,"type":"Circle"})",
     R"({"color":"#000","diameter":50,"transformation":{"transformation":"Mirror"},"type":"Circle","width":50})",
     R"({"transformation":{"transformation":1}})",
     "unmarshalling CircleImageTypePost: 'transformation' field on transformation entry should be a string",
     "Type: cannot be blank."},
    {"TextImageType", "text_image", Place::kImage,
     "fill:text size:float stroke:text stroke_size:float text:text transformation=pre typeface:text",
     R"({"fill":"#fff","size":"12.5","stroke":"#000","stroke_size":"1","text":"<a&b>","typeface":"Arial"})",
     R"({"fill":"#fff","size":12.5,"stroke":"#000","strokeSize":1,"text":"\u003ca\u0026b\u003e","type":"Text",)"
     R"("typeface":"Arial"})",
     R"({"fill":"#fff","size":12,"stroke":"#000","strokeSize":1,"text":{"var":"caption"},)"
     R"("transformation":{"transformation":"Trim"},"type":"Text","typeface":"Arial"})",
     R"({"size":"big"})",
     "unmarshalling TextImageType: unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Text: cannot be blank; Type: cannot be blank."},
    {"TextImageTypePost", "text_image", Place::kImageAfter,
     "fill:text size:float stroke:text stroke_size:float text:text transformation=post typeface:text",
     R"({"text_var":"t"})", R"({"text":{"var":"t"},"type":"Text"})",
     R"({"fill":"#fff","size":12,"stroke":"#000","strokeSize":1,"text":"hi",)"
     R"("transformation":{"transformation":"Grayscale"},"type":"Text","typeface":"Arial"})",
     R"({"transformation":{"transformation":"Trim"}})",
     "unmarshalling TextImageTypePost: invalid transformation type: Trim",
     "Text: cannot be blank; Type: cannot be blank."},
    {"URLImageType", "url_image", Place::kImage, "transformation=pre url:text", R"({"url_var":"u"})",
     R"({"type":"URL","url":{"var":"u"}})",
     R"({"transformation":{"transformation":"Resize"},"type":"URL","url":"https://a.example.com/i.png"})",
     R"({"url":5})",
     "unmarshalling URLImageType: unmarshalling StringVariableInline: a number cannot be read as a text",
     "URL: cannot be blank."},
    {"URLImageTypePost", "url_image", Place::kImageAfter, "transformation=post url:text",
     R"({"url":"u","transformation":[{"opacity":[{"opacity":"1"}]}]})",
     R"({"transformation":{"opacity":1,"transformation":"Opacity"},"type":"URL","url":"u"})",
     R"({"transformation":{"transformation":"Contrast"},"type":"URL","url":"https://a.example.com/i.png"})",
     R"({"transformation":{"transformation":"Resize"}})",
     "unmarshalling URLImageTypePost: invalid transformation type: Resize", "URL: cannot be blank."},

    {"CircleShapeType", "circle_shape", Place::kShape, "center=point! radius:float",
     R"({"center":[{"x":"1","y_var":"y"}],"radius":"3"})", R"({"center":{"x":1,"y":{"var":"y"}},"radius":3})",
     R"({"center":{"x":1,"y":2},"radius":3})", R"({"radius":"r"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Center: cannot be blank; Radius: cannot be blank."},
    {"PointShapeType", "point_shape", Place::kShape, "x:float y:float", R"({"x":"1.5","y":"-2"})",
     R"({"x":1.5,"y":-2})", R"({"x":1,"y":2})", R"({"x":true})",
     "unmarshalling NumberVariableInline: a flag cannot be read as a number",
     "X: cannot be blank; Y: cannot be blank."},
    {"PolygonShapeType", "polygon_shape", Place::kShape, "points=[point]!",
     R"({"points":[{"x":"0","y":"0"},{},{"x":"1","y":"2"}]})",
     R"({"points":[{"x":0,"y":0},{"x":null,"y":null},{"x":1,"y":2}]})",
     R"({"points":[{"x":0,"y":0},{"x":1,"y":1},{"x":0,"y":1}]})", R"({"points":{}})",
     "an object cannot be read as a list of points", "Points: cannot be blank."},
    {"RectangleShapeType", "rectangle_shape", Place::kShape, "anchor=point! height:float width:float",
     R"({"anchor":[{}],"height":"1","width":"2"})", R"({"anchor":{"x":null,"y":null},"height":1,"width":2})",
     R"({"anchor":{"x":0,"y":0},"height":10,"width":20})", R"({"anchor":[]})",
     "a list cannot be read as PointShapeType",
     "Anchor: cannot be blank; Height: cannot be blank; Width: cannot be blank."},
    {"UnionShapeType", "union_shape", Place::kShape, "shapes=[shape]!",
     R"({"shapes":[{"point_shape":[{"x":"1","y":"2"}]},{"union_shape":[{"shapes":[{"circle_shape":[{"center":)"
     R"([{"x":"0","y":"0"}],"radius":"1"}]}]}]}]})",
     R"({"shapes":[{"x":1,"y":2},{"shapes":[{"center":{"x":0,"y":0},"radius":1}]}]})",
     R"({"shapes":[{"x":1,"y":2},{"center":{"x":0,"y":0},"radius":1}]})", R"({"shapes":[{"y":1}]})",
     "invalid shape type", "Shapes: cannot be blank."},
};

// Every record of the table, twins included, by its type name.
std::map<std::string, std::pair<const KindRow*, bool>> AllRecords() {
  // Built from the model's own tables rather than from kRecords, so that the two can be held
  // against each other. The flag of the pair tells the twin from the plain record, as both share
  // one KindRow.
  std::map<std::string, std::pair<const KindRow*, bool>> records;
  for (const Family family : {Family::kTransformation, Family::kImage, Family::kShape}) {
    // The map keeps the address of each row, so the rows that KindRows hands out have to outlive
    // this loop.
    for (const KindRow& row : KindRows(family)) {
      records[row.TypeName(false)] = {&row, false};
      // Only a row marked kTwin gives a second entry, under its other type name. A kind that
      // stands in both lists with one record is entered once.
      if (row.lists == Lists::kTwin) records[row.TypeName(true)] = {&row, true};
    }
  }
  return records;
}

// Turns round the top level alone; nested objects keep their order. The member list is copied from
// its reverse iterators, so the input is left as it was.
Json Reversed(const Json& json) {
  Json::Object members(json.Members().rbegin(), json.Members().rend());
  return Json(std::move(members));
}

// A tag field keeps its name in `text`, so an empty text means that it is unset; other fields
// carry a flag of their own. Asking `present` of a tag would ask the wrong member.
bool Set(const FieldRow& field, const FieldValue& value) {
  return field.holds == Holds::kTag ? !value.text.empty() : value.present;
}

TEST(PolicyTable, EachRecordEncodesInFieldOrderDecodesBackAndChecksItsRules) {
  const auto records = AllRecords();
  // Both sides have to count 49. With that, and each row found in the model below, a record added
  // to the model without a row here fails at once instead of going untested.
  ASSERT_EQ(records.size(), 49);
  ASSERT_EQ(std::size(kRecords), 49);
  for (const RecordRow& c : kRecords) {
    SCOPED_TRACE(c.type);
    // Checked first because `at` throws on a missing key, which would end the test without naming
    // the type.
    ASSERT_TRUE(records.contains(std::string(c.type)));
    const auto [row, post] = records.at(std::string(c.type));
    const Json json = MUST(Json::Parse(c.json));

    // The keys come out in field order whatever order they came in, and every field is set.
    const Node node = MUST(DecodeNode(*row, post, Reversed(json)));
    EXPECT_EQ(MUST(EncodeNode(node)).Dump(), c.json);
    // `node.fields` runs parallel to `row->fields`, one value for each field at the same index. A
    // field left out of the row's JSON fails here, which keeps the samples complete when the model
    // gains a field.
    for (size_t i = 0; i < row->fields.size(); ++i) {
      EXPECT_TRUE(Set(row->fields[i], node.fields[i])) << row->fields[i].name;
    }
    // The same document in its plain order has to give an equal node, so equality does not depend
    // on how the keys came in.
    EXPECT_EQ(MUST(DecodeNode(*row, post, json)), node);
    // Each sample is valid as well as decodable, so a finding here means either a wrong sample or
    // a rule that became stricter.
    EXPECT_TRUE(CheckNode(node).empty()) << CheckNode(node).Text();

    const auto refused = DecodeNode(*row, post, MUST(Json::Parse(c.refused)));
    ASSERT_FALSE(refused.ok()) << c.refused;
    EXPECT_EQ(refused.error().Text(), c.failure);
    // The record's own sentinel is expected just where it has slots. Blur, for one, fails with its
    // member's error and nothing around it, as its `failure` text shows.
    if (row->HasSlots()) {
      EXPECT_TRUE(refused.error().Is(ErrUnmarshal(*row, post)));
    }

    // An empty object decodes, and every required field then turns up as a finding; the text is
    // compared whole, so a rule added or dropped shows here.
    EXPECT_EQ(CheckNode(MUST(DecodeNode(*row, post, Json(Json::Object{})))).Text(), c.findings);

    // In a policy's lists a kind is chosen by its name from those that the list offers, and comes back the same.
    if (row->family != Family::kTransformation) continue;
    // The index is `after`. A twin gives {false, true}, a kind of both lists {true, true}, and a
    // kind of the first list alone {true, false}.
    const bool in_list[] = {!post, post || row->lists == Lists::kBoth};
    for (const bool after : {false, true}) {
      if (!in_list[after]) continue;
      // The document is laid out exactly as the encoder would write it, since the round trip below
      // compares text with text.
      const std::string document =
          fmt::format(R"({{"{}":[{}]}})", after ? "postBreakpointTransformations" : "transformations", c.json);
      // Here the kind is picked from its name in the JSON, whereas DecodeNode above was told the
      // row. For CompositePost the name is "Composite", and only the list it stands in makes it
      // the twin.
      const auto policy = Decode<PolicyInputImage>(document);
      ASSERT_TRUE(policy.ok()) << document << ": " << policy.error().Text();
      // A failed encoding becomes an empty text, which cannot equal the document, so it fails here
      // instead of stopping the run.
      EXPECT_EQ(Encode(*policy).ValueOr(""), document);
      const auto& items = after ? policy->PostBreakpointTransformations.items : policy->Transformations.items;
      // The node from the list has to equal the one decoded directly, which also proves that the
      // list chose the right row and not just one that encodes alike.
      EXPECT_EQ(items.front(), node) << document;
    }
  }
}

// One member; `literal` decodes as its literal and comes back byte for byte, `refused` is no value of it, and
// `findings` are what the checks file for `checked`. The schema and the writer take one of its fields at `attribute`.
struct MemberRow {
  // Looks the member up through MemberOf. Twins that hold the same values, such as kGravity and
  // kGravityPost, still have a row each, because their types and errors differ.
  MemberId id;
  // Also the name in the error: the member's sentinel must read "unmarshalling " and then this
  // text.
  std::string_view type;
  // Joined with spaces, and compared twice: with the model's values here and, in brackets, with
  // the list that the schema's check prints. Empty for a member that is no enumeration.
  std::string_view values;  // The enumeration's, in order.
  // For enumerations this includes the JSON quotes, since the encoded text is compared as it
  // stands.
  std::string_view literal;
  // A value of the wrong JSON kind, or for the integer one that is no whole number in its own
  // form: 300.0 is refused. A misspelt enumeration value does not belong here, because it decodes.
  std::string_view refused;
  // Has to decode, so that the checks are what judges it. The enumerations use a near miss, such
  // as "over" for "Over", which shows that letter case counts.
  std::string_view checked;
  // Empty where the members have no rule of their own: false, -1, -1e300 and an empty text pass
  // without a finding.
  std::string_view findings;
  // HolderOf and Written treat the two output names apart and take any other text as the type of a
  // row in kRecords.
  std::string_view record;     // Where one of its fields stands, or "output" and "video output", the policies' own.
  // The Terraform name and not the JSON key. For the query it is "query_var", as that block offers
  // the reference alone.
  std::string_view attribute;  // Its attribute there, whose check is `check`, or else the enumeration's values.
  // One of the names that CheckOf gives. For enumerations it stays empty, and the expected check
  // is built from `values` instead.
  std::string_view check;
  // The second text is JSON, or "failed" where no result comes back. The writer does not validate:
  // "over" goes out as "over", though the schema's check would refuse it.
  std::vector<std::pair<std::string_view, std::string_view>> written;  // A text, and what the writer makes of it.
};

// The order counts, because the joined list is compared as one text with the model and with the
// schema's refusal.
constexpr std::string_view kGravities = "North NorthEast NorthWest South SouthEast SouthWest Center East West";
// Shared by the three quality members of the image and video outputs, which are separate members
// with the same five values.
constexpr std::string_view kQualities = "high mediumHigh medium mediumLow low";
// What the checks file for a text outside an enumeration. The value has decoded by then, so this
// is a finding and not a decoding error.
constexpr std::string_view kInvalid = "Value: must be a valid value.";

// A plain const array, since the `written` vectors keep it from being constexpr on their account.
// The conversions worth knowing stand in the integer row: a sign and leading zeros are accepted
// ("-007" gives -7), what is no whole number gives 0 ("85x", "1.5", "+-7"), and a value beyond 32
// bits stops at the nearest limit, so "2147483648" gives 2147483647. For flags, "1", "t" and
// "True" give true, and "yes" gives false.
const MemberRow kMembers[] = {
    {MemberId::kAppendGravityPriority,
     "AppendGravityPriorityVariableInline",
     "horizontal vertical",
     R"("vertical")",
     "5",
     R"("diagonal")",
     kInvalid,
     "Append",
     "gravity_priority",
     "",
     {{"vertical", R"("vertical")"}, {"diagonal", R"("diagonal")"}}},
    {MemberId::kBoolean,
     "BooleanVariableInline",
     "",
     "true",
     R"("true")",
     "false",
     "",
     "Crop",
     "allow_expansion",
     "bool",
     {{"True", "true"}, {"1", "true"}, {"t", "true"}, {"FALSE", "false"}, {"0", "false"}, {"yes", "false"}}},
    {MemberId::kCompositePlacement,
     "CompositePlacementVariableInline",
     "Over Under Mask Stencil",
     R"("Mask")",
     "1",
     R"("over")",
     kInvalid,
     "Composite",
     "placement",
     "",
     {{"Stencil", R"("Stencil")"}}},
    {MemberId::kCompositePostPlacement,
     "CompositePostPlacementVariableInline",
     "Over Under Mask Stencil",
     R"("Stencil")",
     "true",
     R"("Overlay")",
     kInvalid,
     "CompositePost",
     "placement",
     "",
     {{"over", R"("over")"}}},
    {MemberId::kCompositePostScaleDimension,
     "CompositePostScaleDimensionVariableInline",
     "width height",
     R"("height")",
     "[]",
     R"("Width")",
     kInvalid,
     "CompositePost",
     "scale_dimension",
     "",
     {{"height", R"("height")"}}},
    {MemberId::kCompositeScaleDimension,
     "CompositeScaleDimensionVariableInline",
     "width height",
     R"("width")",
     R"({"var":[]})",
     R"("both")",
     kInvalid,
     "Composite",
     "scale_dimension",
     "",
     {{"width", R"("width")"}}},
    {MemberId::kFaceCropAlgorithm,
     "FaceCropAlgorithmVariableInline",
     "cascade dnn",
     R"("cascade")",
     "0",
     R"("cnn")",
     kInvalid,
     "FaceCrop",
     "algorithm",
     "",
     {{"cascade", R"("cascade")"}}},
    {MemberId::kFaceCropFocus,
     "FaceCropFocusVariableInline",
     "allFaces biggestFace",
     R"("biggestFace")",
     "false",
     R"("allfaces")",
     kInvalid,
     "FaceCrop",
     "focus",
     "",
     {{"biggestFace", R"("biggestFace")"}}},
    {MemberId::kFaceCropStyle,
     "FaceCropStyleVariableInline",
     "crop fill zoom",
     R"("fill")",
     "2",
     R"("fit")",
     kInvalid,
     "FaceCrop",
     "style",
     "",
     {{"crop", R"("crop")"}}},
    {MemberId::kFeatureCropStyle,
     "FeatureCropStyleVariableInline",
     "crop fill zoom",
     R"("zoom")",
     "2",
     R"("Crop")",
     kInvalid,
     "FeatureCrop",
     "style",
     "",
     {{"zoom", R"("zoom")"}}},
    {MemberId::kGravityPost,
     "GravityPostVariableInline",
     kGravities,
     R"("SouthWest")",
     "1",
     R"("north")",
     kInvalid,
     "CompositePost",
     "gravity",
     "",
     {{"NorthEast", R"("NorthEast")"}}},
    {MemberId::kGravity,
     "GravityVariableInline",
     kGravities,
     R"("NorthEast")",
     "1",
     R"("Middle")",
     kInvalid,
     "Crop",
     "gravity",
     "",
     {{"north", R"("north")"}}},
    {MemberId::kGrayscaleType,
     "GrayscaleTypeVariableInline",
     "Rec601 Rec709 Brightness Lightness",
     R"("Lightness")",
     "601",
     R"("rec601")",
     kInvalid,
     "Grayscale",
     "type",
     "",
     {{"Lightness", R"("Lightness")"}}},
    {MemberId::kIfDimensionDimension,
     "IfDimensionDimensionVariableInline",
     "width height both",
     R"("both")",
     "1",
     R"("depth")",
     kInvalid,
     "IfDimension",
     "dimension",
     "",
     {{"height", R"("height")"}}},
    {MemberId::kIfDimensionPostDimension,
     "IfDimensionPostDimensionVariableInline",
     "width height both",
     R"("height")",
     "1",
     R"("Both")",
     kInvalid,
     "IfDimensionPost",
     "dimension",
     "",
     {{"both", R"("both")"}}},
    {MemberId::kInteger,
     "IntegerVariableInline",
     "",
     "-2147483648",
     "300.0",
     "-1",
     "",
     "Crop",
     "height",
     "int",
     {{"+7", "7"},
      {"-007", "-7"},
      {"85x", "0"},
      {"1.5", "0"},
      {"+-7", "0"},
      {"2147483648", "2147483647"},
      {"-2147483649", "-2147483648"}}},
    {MemberId::kNumber,
     "NumberVariableInline",
     "",
     "0.25",
     R"("0.25")",
     "-1e300",
     "",
     "Blur",
     "sigma",
     "float",
     {{"1e3", "1000"},
      {"-0x1p-2", "-0.25"},
      {"1_000.5", "1000.5"},
      {".5", "0.5"},
      {"abc", "0"},
      // The checks take these, and JSON cannot hold them.
      {"inf", "failed"},
      {"-Infinity", "failed"},
      {"NaN", "failed"}}},
    {MemberId::kOutputImagePerceptualQuality,
     "OutputImagePerceptualQualityVariableInline",
     kQualities,
     R"("mediumHigh")",
     "80",
     R"("highest")",
     kInvalid,
     "output",
     "perceptual_quality",
     "",
     {{"mediumLow", R"("mediumLow")"}}},
    {MemberId::kOutputVideoPerceptualQuality,
     "OutputVideoPerceptualQualityVariableInline",
     kQualities,
     R"("mediumLow")",
     "80",
     R"("High")",
     kInvalid,
     "video output",
     "perceptual_quality",
     "",
     {{"low", R"("low")"}}},
    {MemberId::kOutputVideoVideoAdaptiveQuality,
     "OutputVideoVideoAdaptiveQualityVariableInline",
     kQualities,
     R"("low")",
     "80",
     R"("lowest")",
     kInvalid,
     "video output",
     "video_adaptive_quality",
     "",
     {{"high", R"("high")"}}},
    {MemberId::kQuery,
     "QueryVariableInline",
     "",
     R"({"var":"q"})",
     R"("q")",
     R"({"var":""})",
     "Name: cannot be blank.",
     "MpQuery",
     "query_var",
     "",
     {{"q", R"({"var":"q"})"}}},
    {MemberId::kRegionOfInterestCropStyle,
     "RegionOfInterestCropStyleVariableInline",
     "crop fill zoom",
     R"("crop")",
     "1",
     R"("zoom in")",
     kInvalid,
     "RegionOfInterestCrop",
     "style",
     "",
     {{"fill", R"("fill")"}}},
    {MemberId::kResizeAspect,
     "ResizeAspectVariableInline",
     "fit fill ignore",
     R"("ignore")",
     "1",
     R"("stretch")",
     kInvalid,
     "Resize",
     "aspect",
     "",
     {{"fit", R"("fit")"}}},
    {MemberId::kResizeType,
     "ResizeTypeVariableInline",
     "normal upsize downsize",
     R"("upsize")",
     "1",
     R"("up")",
     kInvalid,
     "Resize",
     "type",
     "",
     {{"upsize", R"("upsize")"}}},
    {MemberId::kString,
     "StringVariableInline",
     "",
     R"("#fff")",
     "1",
     R"("")",
     "",
     "BackgroundColor",
     "color",
     "text",
     {{"0", R"("0")"}, {"a&b", R"("a\u0026b")"}}},
};

TEST(PolicyTable, EachMemberHoldsItsLiteralOrAReferenceAndChecksItsValues) {
  // The model and the table are both held to 25, so a member added to the model needs a row here
  // before this test passes again.
  ASSERT_EQ(Members().size(), 25);
  ASSERT_EQ(std::size(kMembers), 25);
  for (const MemberRow& c : kMembers) {
    SCOPED_TRACE(c.type);
    const Member& member = MemberOf(c.id);
    EXPECT_EQ(member.type, c.type);
    // The sentinel carries the type's name and nothing more; a refusal's text goes on after it
    // with the reason.
    EXPECT_EQ(member.sentinel.Text(), fmt::format("unmarshalling {}", c.type));
    EXPECT_EQ(fmt::format("{}", fmt::join(member.values, " ")), c.values);

    // Both forms are tried on every member: its literal, and a reference to a variable. The query
    // has just the second, so its literal is itself a reference.
    for (const std::string_view json : {c.literal, std::string_view(R"({"var":"v"})")}) {
      const MemberValue value = MUST(DecodeMember(member, MUST(Json::Parse(json))));
      EXPECT_EQ(MUST(EncodeMember(member, value)).Dump(), json);
      EXPECT_TRUE(CheckMember(member, value).empty()) << json;
    }
    // Goes through each value of the enumeration, not the sample alone. For members without values
    // the loop does not run.
    for (const std::string_view allowed : member.values) {
      const MemberValue value = MUST(DecodeMember(member, Json(allowed)));
      EXPECT_TRUE(CheckMember(member, value).empty()) << allowed;
    }

    const auto refused = DecodeMember(member, MUST(Json::Parse(c.refused)));
    ASSERT_FALSE(refused.ok()) << c.refused;
    // The start alone is compared, because the reason that follows differs with the kind of the
    // refused value; the record table pins whole texts.
    EXPECT_THAT(refused.error().Text(), StartsWith(fmt::format("unmarshalling {}: ", c.type)));
    EXPECT_TRUE(refused.error().Is(member.sentinel));
    // Each refusal has to match its own sentinel and no other. Members are told apart by address,
    // as twins such as the two gravities could otherwise be taken for one another.
    for (const Member& other : Members()) {
      if (&other != &member) {
        EXPECT_FALSE(refused.error().Is(other.sentinel)) << other.type;
      }
    }

    // Decoding has to succeed first: "diagonal" is read as a text and then draws the finding. That
    // keeps a wrong value apart from a wrong JSON kind.
    EXPECT_EQ(CheckMember(member, MUST(DecodeMember(member, MUST(Json::Parse(c.checked))))).Text(), c.findings);
  }
}

// The whole-number and number members stand where the Parts count them: 38 and 51 fields, twins counted apart,
// with the output's quality among the whole numbers.
TEST(PolicyTable, MembersStandInTheCountedFields) {
  // A member not met yet starts from 0, as operator[] puts a zero in for a new key, so no entry
  // has to be made beforehand.
  std::map<MemberId, int> held;
  for (const auto& [name, record] : AllRecords()) {
    const auto [row, post] = record;
    for (const FieldRow& field : row->fields) {
      // Fields that hold tags, nodes or lists are passed over. MemberFor takes the twin flag
      // because the same field of one KindRow can hold a different member on each side, such as
      // kGravity and kGravityPost.
      if (field.holds == Holds::kMember) ++held[field.MemberFor(post)];
    }
  }
  // The records hold 37 whole numbers, for instance four in Crop and four in RelativeCrop. The
  // output's quality is in no kind record, so it is added by hand.
  EXPECT_EQ(held[MemberId::kInteger] + 1, 38);
  EXPECT_EQ(held[MemberId::kNumber], 51);
}

// What a selector offers, in table order: the block names, and the rows that they stand for.
std::vector<const RecordRow*> Offered(std::string_view selector) {
  // The first place is the selector's own, the second one from which it borrows. Equal places mean
  // that nothing is borrowed; "post" alone has two, taking its four twins and also kinds from the
  // rows before the breakpoints.
  static const std::map<std::string_view, std::pair<Place, Place>> kSelectors = {
      {"pre", {Place::kBefore, Place::kBefore}},
      {"post", {Place::kAfter, Place::kBefore}},
      {"image", {Place::kImage, Place::kImage}},
      {"post-image", {Place::kImageAfter, Place::kImageAfter}},
      {"shape", {Place::kShape, Place::kShape}}};
  // The kinds that stand in both lists, once in each.
  static const std::set<std::string_view> kBoth = {
      "background_color", "blur",   "chroma_key", "contrast", "goop",         "grayscale",   "hsl", "hsv",
      "max_colors",       "mirror", "mono_hue",   "opacity",  "remove_color", "unsharp_mask"};
  // `at` throws for a name that is no key. "point" is none, since a point block has no kinds to
  // choose from; Walk deals with points before it asks.
  const auto [own, shared] = kSelectors.at(selector);
  std::vector<const RecordRow*> rows;
  for (const RecordRow& row : kRecords) {
    // Without the test for `shared`, "post" would offer "blur" no row at all, and without kBoth it
    // would offer "crop". The test for `own != shared` states that a selector with one place
    // borrows nothing.
    if (row.place == own || (own != shared && row.place == shared && kBoth.contains(row.block))) {
      rows.push_back(&row);
    }
  }
  return rows;
}

// An empty text stands for "no diagnostics", which CheckOf reads as acceptance. Just the first
// diagnostic is looked at.
std::string Summary(const tf::Diagnostics& diagnostics) {
  return diagnostics.all().empty() ? std::string() : diagnostics.all().front().summary;
}

// The check of a text attribute, told by what it accepts.
std::string CheckOf(const plugin::Definition& attribute) {
  if (attribute.validators.empty()) return "text";
  // More than one validator gives a text that no schema column contains, so the comparison fails
  // with a telling word.
  if (attribute.validators.size() > 1) return "several checks";
  const tf::Validator& check = attribute.validators.front();
  const auto accepts = [&](std::string_view text) { return Summary(check(tf::Value(text), tf::Path())).empty(); };
  // The schema takes "true" but not "1" as a flag, though the writer reads "1" as true; refusing
  // "1" is what sets this check apart from those that take numbers.
  if (accepts("true") && !accepts("1")) return "bool";
  // "1e3" is asked beside "1.5" so that only a check that takes both fractions and exponents
  // counts as a float.
  if (accepts("1.5") && accepts("1e3")) return "float";
  if (accepts("7") && !accepts("1.5")) return "int";
  // What is left should be an enumeration, whose refusal prints its values in brackets. "?" is in
  // none of them, so it draws that message.
  const std::string refusal = Summary(check(tf::Value("?"), tf::Path()));
  const size_t from = refusal.find('[');
  // With no bracket the refusal itself is returned, so an unknown check appears word for word in
  // the failed comparison.
  if (from == std::string::npos) return refusal;
  // Cuts from the opening to the closing bracket, both included, which is why 1 is added: a
  // refusal with [crop fill zoom] in it gives just that part.
  return refusal.substr(from, refusal.find(']') - from + 1);
}

// The two lists that many attributes share, by their names.
std::string Named(const std::string& check) {
  if (check == "[North NorthEast NorthWest South SouthEast SouthWest Center East West]") return "gravity";
  if (check == "[crop fill zoom]") return "crop-style";
  return check;
}

// Tells a selector by a member that marks it. "append" has to be asked before "background_color":
// the kinds before the breakpoints include both, those after them just the second.
std::string SelectorOf(const Block& block) {
  const auto& members = block.definition().members;
  // A selector below the last depth has no members; ExpectedAt writes the same word for it.
  if (members.empty()) return "none";
  const auto has = [&](std::string_view name) { return block.definition().Find(name) != nullptr; };
  // A point is no choice of kinds but a block with two values, so it is known by both of its
  // attributes.
  if (has("x") && has("y")) return "point";
  if (has("append")) return "pre";
  if (has("background_color")) return "post";
  if (has("box_image")) return "image";
  if (has("circle_shape")) return "shape";
  return "unknown";
}

// Follows two pointers without a test, so the attribute has to be a list of blocks: ask
// IsBlockList first, or know it from the schema. The reference lives as long as the definition
// does.
const Block& ElementOf(const plugin::Definition& attribute) { return *attribute.element->block; }

// A list of plain texts, such as allowed_transformations, is a list too but has no block in its
// element, and Render shows it as "texts".
bool IsBlockList(const plugin::Definition& attribute) {
  return attribute.kind == plugin::Kind::kList && attribute.element && attribute.element->block;
}

// The schema column of a kind block, and a finding for each twin that is not the plain copy of its attribute.
std::string Render(const Block& block, std::vector<std::string>& findings) {
  std::vector<std::string> parts;
  for (const auto& [name, attribute] : block.definition().members) {
    const plugin::Definition& d = attribute.definition();
    // The schema column has no sign for these properties, so a computed, sensitive, defaulted or
    // replacing attribute has to be reported apart, or it would pass unseen.
    if (d.computed || d.force_new || d.sensitive || !d.default_value.IsNull()) findings.push_back(name + " is more");
    const std::string required = d.required ? "!" : "";
    // Every attribute and block is described, and a value's twin alike.
    if (d.description.empty()) findings.push_back(name + " is undescribed");
    if (IsBlockList(d)) {
      const std::string selector = SelectorOf(ElementOf(d));
      // A block list limited to one element gives "image=image", any other limit gives the
      // bracketed form, as in "transformations=[pre]". The "!" comes last, after the bracket.
      parts.push_back(name + "=" + (d.max_items == 1 ? selector : "[" + selector + "]") + required);
    } else if (d.kind == plugin::Kind::kList) {
      parts.push_back(name + ":texts" + required);
    } else if (name.ends_with("_var")) {
      // Takes off the 4 characters of "_var" to find the attribute that the twin belongs to:
      // "sigma_var" leads to "sigma".
      const auto* value = block.definition().Find(std::string_view(name).substr(0, name.size() - 4));
      if (!value) {
        // With no partner the reference is an attribute in its own right and gets an entry; that
        // is how "query_var!" comes into the column of MpQuery.
        parts.push_back(name + required);
      } else if (d.required || !d.validators.empty() || d.description != value->second.definition().description) {
        // A good twin adds nothing to the column, since "name:check" already promises one. It must
        // be optional, have no check of its own and repeat its partner's description.
        findings.push_back(name + " is no plain twin");
      }
    } else {
      // The other half of the pair: a value without its twin is reported from here, as there would
      // be no "_var" member to raise it.
      if (!block.definition().Find(name + "_var")) findings.push_back(name + " has no twin");
      parts.push_back(name + ":" + Named(CheckOf(d)) + required);
    }
  }
  return Join(parts, " ");
}

// The schema column with the selectors that hold nothing at this depth.
std::string ExpectedAt(std::string_view schema, int budget) {
  // From 2 upwards the nested selectors still get at least 1 and offer all their kinds, so the row
  // holds as written.
  if (budget >= 2) return std::string(schema);
  std::string expected(schema);
  // "=point" and "=[point]" are missing on purpose: a point holds values and no kinds, so it looks
  // the same at every depth.
  for (const std::string_view selector : {"=pre", "=post", "=image", "=shape", "=[pre]", "=[post]", "=[shape]"}) {
    const std::string none = selector.starts_with("=[") ? "=[none]" : "=none";
    // The search goes on from `at + 1` and not from the start, so it ends, and an entry already
    // replaced is not looked at again.
    for (size_t at = expected.find(selector); at != std::string::npos; at = expected.find(selector, at + 1)) {
      // A match counts just when the entry ends there, at a space, a "!" or the end of the text.
      // Otherwise a longer selector that begins alike would be cut in two.
      const size_t end = at + selector.size();
      if (end == expected.size() || expected[end] == ' ' || expected[end] == '!')
        expected.replace(at, selector.size(), none);
    }
  }
  return expected;
}

// Each kind where it stands in the tree, at each budget: its block against its row, then the blocks that it nests.
class Walk {
 public:
  // The keys are views of the literals in kRecords, which outlive the map. A record that was never
  // met has no entry, and reading it with operator[] then gives an empty set.
  std::map<std::string_view, std::set<int>> budgets;  // Of each record, where it was met.
  std::map<std::string_view, Block> deepest;          // Each record's block at the highest budget met.

  void Selector(const Block& selector, std::string_view name, int budget) {
    const std::vector<const RecordRow*> rows = Offered(name);
    // At this depth the schema has to stop nesting. The return also ends the recursion, which
    // would otherwise go on through kinds that hold themselves, such as compound.
    if (budget < 1) {
      EXPECT_TRUE(selector.definition().members.empty()) << name << " at " << budget;
      return;
    }
    std::vector<std::string> expected;
    for (const RecordRow* row : rows) expected.emplace_back(row->block);
    std::vector<std::string> offered;
    for (const auto& member : selector.definition().members) offered.push_back(member.first);
    // Only the expected names are sorted, as the table follows type names. The definition's
    // members are compared in the order they have, so they must already be sorted by name.
    std::ranges::sort(expected);
    EXPECT_EQ(offered, expected) << name << " at " << budget;
    for (const RecordRow* row : rows) {
      const auto* member = selector.definition().Find(row->block);
      // A missing kind has just failed the comparison of names; going on lets the other kinds be
      // tested in the same run.
      if (!member) continue;
      const plugin::Definition& kind = member->second.definition();
      // Each kind of a selector is optional and sets no upper limit on its list. The choice of one
      // kind is made by the writer and not by the schema.
      EXPECT_TRUE(kind.optional && kind.max_items == 0) << row->type;
      EXPECT_FALSE(kind.description.empty()) << row->type;
      Kind(*row, ElementOf(kind), budget - 1);
    }
  }

 private:
  void Kind(const RecordRow& row, const Block& block, int budget) {
    // A record nested by many parents is compared once at each budget. Without this the same
    // subtrees would be walked again under every kind that holds a selector.
    if (!budgets[row.type].insert(budget).second) return;
    // The first block met is kept, and later ones leave it alone. HolderOf looks up value
    // attributes in it, and those do not change with the budget: ExpectedAt alters nothing but the
    // selectors.
    if (!deepest.contains(row.type)) deepest.emplace(row.type, block);
    std::vector<std::string> findings;
    EXPECT_EQ(Render(block, findings), ExpectedAt(row.schema, budget)) << row.type << " at " << budget;
    EXPECT_THAT(findings, testing::IsEmpty()) << row.type;
    for (const auto& [name, attribute] : block.definition().members) {
      if (!IsBlockList(attribute.definition())) continue;
      const Block& nested = ElementOf(attribute.definition());
      if (SelectorOf(nested) == "point") {
        // A point ends its branch here. It has no kinds and takes nothing from the budget, so it
        // must not reach Selector, where Offered would not know its name.
        EXPECT_EQ(Render(nested, findings), "x:float y:float") << row.type << " " << name;
        continue;
      }
      // The selector's name comes from the row and not from SelectorOf, so the walk compares what
      // the row promises with what the block offers.
      Selector(nested, NamedSelector(row, name), budget - 1);
    }
  }

  // The selector that the row names for one of its blocks; an image after the breakpoints offers its own kinds.
  static std::string NamedSelector(const RecordRow& row, const std::string& attribute) {
    for (const std::string& part : Split(row.schema, " ")) {
      if (!part.starts_with(attribute + "=")) continue;
      std::string selector = part.substr(attribute.size() + 1);
      // The "!" has to go before the brackets: "points=[point]!" gives "[point]!", then "[point]",
      // then "point". The other way round, the last character cut would be the "!" and the bracket
      // would stay.
      if (selector.ends_with('!')) selector.pop_back();
      if (selector.starts_with('[')) selector = selector.substr(1, selector.size() - 2);
      // The row of a twin says "image" like the plain one, and its place decides which is meant:
      // under CompositePost it becomes "post-image", whose kinds nest "post" transformations.
      return selector == "image" && row.place == Place::kAfter ? "post-image" : selector;
    }
    ADD_FAILURE() << row.type << " has no block " << attribute;
    return "none";
  }
};

// The list has to exist in the policy, since the result of Find is followed untested. What comes
// back is a reference into `policy`, so the caller must keep that block alive and not pass a
// temporary.
const Block& SelectorUnder(const Block& policy, std::string_view list) {
  return ElementOf(policy.definition().Find(list)->second.definition());
}

TEST(PolicyTable, TheOutputAndVariablesDescribeTheirAttributes) {
  // Kept in a variable for the whole test because the loops below walk through references into it.
  const Block image = ImagePolicyBlock(kPolicyDepth);
  for (const std::string_view name : {"output", "variables"}) {
    for (const auto& [attribute, definition] : SelectorUnder(image, name).definition().members) {
      EXPECT_FALSE(definition.definition().description.empty()) << attribute;
      // For "quality_var" this looks up "quality". A name shorter than 4 characters does no harm:
      // the length wraps to a huge count, and substr then takes the whole name. The result is used
      // just for names that end in "_var".
      const auto* value = SelectorUnder(image, name).definition().Find(attribute.substr(0, attribute.size() - 4));
      if (attribute.ends_with("_var") && value) {
        EXPECT_EQ(definition.definition().description, value->second.definition().description) << attribute;
      }
    }
  }
}

TEST(PolicyTable, EachRecordIsItsBlockAtEachDepth) {
  ASSERT_EQ(std::size(kRecords), 49);
  // Has to outlive the walk, which follows references into this block.
  const Block policy = ImagePolicyBlock(kPolicyDepth);
  Walk walk;
  // One level is already spent on the policy block itself, so both lists start with kPolicyDepth -
  // 1, and the kinds in them get one less.
  walk.Selector(SelectorUnder(policy, "transformations"), "pre", kPolicyDepth - 1);
  walk.Selector(SelectorUnder(policy, "post_breakpoint_transformations"), "post", kPolicyDepth - 1);
  for (const RecordRow& row : kRecords) {
    const bool transformation = row.place == Place::kBefore || row.place == Place::kAfter;
    // The exact sets show that each record stands at every depth where it should. Transformations
    // come at 5 in the lists and at 3 and 1 inside others; images and shapes need a transformation
    // around them, so they start at 3. A record that was never reached gives an empty set and
    // fails.
    EXPECT_EQ(walk.budgets[row.type], (transformation ? std::set{1, 3, 5} : std::set{1, 3})) << row.type;
  }
}

// Builds the value that Terraform would hand over for a block written as JSON. Blocks are lists of
// objects, and attributes are texts.
tf::Value ValueOf(const Json& json) {
  switch (json.kind()) {
    case Json::Kind::kString:
      return tf::Value(json.String());
    case Json::Kind::kArray: {
      std::vector<tf::Value> elements;
      for (const Json& element : json.Elements()) elements.push_back(ValueOf(element));
      return tf::Value::List(std::move(elements));
    }
    case Json::Kind::kObject: {
      std::vector<tf::Value::Member> members;
      for (const auto& [name, member] : json.Members()) members.emplace_back(name, ValueOf(member));
      return tf::Value::Object(std::move(members));
    }
    // Numbers, flags and null all end up as a null value, as if unset. That is why the configs in
    // the tables quote their numbers: "height":5 would be lost.
    default:
      return tf::Value();
  }
}

// The policy block that holds the kind block where its row stands, and the way back to its record.
// A policy block whose slot, where a record of the place stands, holds the kind blocks given.
std::string PolicyHolding(Place place, std::string_view kinds) {
  // The outer doubled braces are literal ones and the inner pair is the argument, so `"blur":[{}]`
  // becomes `{"blur":[{}]}`. Several kinds, joined by commas, land in the same slot.
  const std::string slot = fmt::format("{{{}}}", kinds);
  switch (place) {
    case Place::kBefore:
      return fmt::format(R"({{"transformations":[{}]}})", slot);
    case Place::kAfter:
      return fmt::format(R"({{"post_breakpoint_transformations":[{}]}})", slot);
    case Place::kImage:
      // An image needs a transformation that holds one: append before the breakpoints, composite
      // after them. RecordIn relies on both keeping it under the key "image".
      return fmt::format(R"({{"transformations":[{{"append":[{{"image":[{}]}}]}}]}})", slot);
    case Place::kImageAfter:
      return fmt::format(R"({{"post_breakpoint_transformations":[{{"composite":[{{"image":[{}]}}]}}]}})", slot);
    case Place::kShape:
      // The shape goes on to the last return, so the function also ends with a value for the
      // compiler after a switch without a default.
      break;
  }
  return fmt::format(R"({{"transformations":[{{"region_of_interest_crop":[{{"region_of_interest":[{}]}}]}}]}})", slot);
}

// Gives a fragment and not a whole object, such as `"blur":[{"sigma":"2"}]`, so that two kinds can
// be put side by side in one slot.
std::string KindBlock(const RecordRow& row) { return fmt::format(R"("{}":[{}])", row.block, row.config); }

// Takes the first node of the field with this JSON key. For an unknown key the index is one past
// the last field, and `at` throws rather than reading beyond the end. The reference points into
// `node`.
const Node& Nested(const Node& node, std::string_view key) {
  const auto& fields = node.row->fields;
  const size_t at = std::ranges::find(fields, key, &imaging::FieldRow::key) - fields.begin();
  return node.fields.at(at).nodes.at(0);
}

// The record that the writer makes of the slot.
Result<Node> RecordIn(Place place, std::string_view kinds) {
  // The same road as a real plan takes from here on: a Terraform value goes in, and
  // ImagePolicyFrom makes the policy.
  const tf::Value block = ValueOf(TRY(Json::Parse(PolicyHolding(place, kinds))));
  const imaging::PolicyInputImage policy = TRY(ImagePolicyFrom(block));
  const bool after = place == Place::kAfter || place == Place::kImageAfter;
  // The slot made by PolicyHolding stands in the first and only item of one list; the other list
  // stays empty, so the choice has to follow the same places.
  const Node& outer = after ? policy.PostBreakpointTransformations.items.at(0) : policy.Transformations.items.at(0);
  switch (place) {
    case Place::kImage:
    case Place::kImageAfter:
      // Nested refers into the local `policy`, but the function returns a Result by value, so the
      // node is copied out before the policy goes.
      return Nested(outer, "image");
    case Place::kShape:
      return Nested(outer, "regionOfInterest");
    default:
      return outer;
  }
}

Result<Node> RecordOf(const RecordRow& row) { return RecordIn(row.place, KindBlock(row)); }

TEST(PolicyTable, TheWriterFillsEachFieldOfEachRecord) {
  for (const RecordRow& row : kRecords) {
    const auto node = RecordOf(row);
    ASSERT_TRUE(node.ok()) << row.type << ": " << node.error().Text();
    // The JSON of a twin and of its plain record can be the same, so the type name is what shows
    // that the writer built the right one of the two.
    EXPECT_EQ(node->TypeName(), row.type);
    // Each config sets what the schema offers or leaves out fields already covered by the plain
    // record, and the exact text shows that no unset field was written with a default.
    EXPECT_EQ(MUST(EncodeNode(*node)).Dump(), row.written) << row.type;
  }
}

// Of two kinds written in one slot, the writer takes the one that comes first in this order, whatever the order of
// the model's table.
TEST(PolicyTable, TheWriterTakesTheFirstKindOfItsOrder) {
  // The lists stand apart from kRecords because the orders differ in one place: "mp_query" comes
  // before "max_colors" here, while the table has MpQuery after MonoHue. Changing the order
  // changes which block wins in a configuration with two kinds in one slot.
  const std::pair<Place, std::vector<std::string_view>> kOrders[] = {
      {Place::kBefore, {"append",        "aspect_crop",  "background_color",
                        "blur",          "chroma_key",   "composite",
                        "compound",      "contrast",     "crop",
                        "face_crop",     "feature_crop", "fit_and_fill",
                        "goop",          "grayscale",    "hsl",
                        "hsv",           "if_dimension", "if_orientation",
                        "mp_query",      "max_colors",   "mirror",
                        "mono_hue",      "opacity",      "region_of_interest_crop",
                        "relative_crop", "remove_color", "resize",
                        "rotate",        "scale",        "shear",
                        "trim",          "unsharp_mask"}},
      {Place::kAfter,
       {"background_color", "blur", "chroma_key", "composite", "compound", "contrast", "goop", "grayscale", "hsl",
        "hsv", "if_dimension", "if_orientation", "max_colors", "mirror", "mono_hue", "opacity", "remove_color",
        "unsharp_mask"}},
      {Place::kImage, {"box_image", "circle_image", "text_image", "url_image"}},
      {Place::kShape, {"circle_shape", "point_shape", "polygon_shape", "rectangle_shape", "union_shape"}},
  };
  const std::map<Place, std::string_view> kSelectors = {
      {Place::kBefore, "pre"}, {Place::kAfter, "post"}, {Place::kImage, "image"}, {Place::kShape, "shape"}};
  for (const auto& [place, order] : kOrders) {
    const std::vector<const RecordRow*> offered = Offered(kSelectors.at(place));
    // Equal lengths make sure that no kind offered by the schema is left out of the order.
    ASSERT_EQ(offered.size(), order.size());
    // Finds the row by its block name among those offered for this place, which settles the names
    // that twins share. The name has to be there, as the result is followed untested.
    const auto row = [&](std::string_view block) { return *std::ranges::find(offered, block, &RecordRow::block); };
    // Neighbours are enough: with 32 kinds there are 31 pairs, (append, aspect_crop),
    // (aspect_crop, background_color) and so on, and together they chain the whole order. The
    // bound is written `i + 1 < size` so that an empty list would not wrap around.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      const RecordRow& first = *row(order[i]);
      // The kind that should lose is written first in the slot, so a writer that went by the
      // position in the block would pick it and fail.
      const auto node = RecordIn(place, KindBlock(*row(order[i + 1])) + "," + KindBlock(first));
      ASSERT_TRUE(node.ok()) << node.error().Text();
      EXPECT_EQ(node->TypeName(), first.type) << order[i + 1] << " beside " << order[i];
    }
  }
}

// The type has to be one of the table's. Kinds of both lists have a single row, and twins one of
// their own, so a type name finds exactly one.
const RecordRow& RowOf(std::string_view type) {
  const auto found = std::ranges::find(kRecords, type, &RecordRow::type);
  EXPECT_NE(found, std::end(kRecords)) << type;
  return *found;
}

// The block that holds the member's attribute, where the policy block holds it at its greatest depth.
const Block& HolderOf(const MemberRow& member) {
  // Static, because the function returns references into these blocks. They are also built just
  // once, however many members ask.
  static const Block image = ImagePolicyBlock(kPolicyDepth), video = VideoPolicyBlock(kPolicyDepth);
  if (member.record == "output") return SelectorUnder(image, "output");
  if (member.record == "video output") return SelectorUnder(video, "output");
  // Filled once from a full walk, whose expectations run again on that first call. The map holds
  // copies of the blocks, so it does not depend on the Walk, which ends with the lambda; `image`
  // needs no capture, being static, and has to be declared before it.
  static const std::map<std::string_view, Block> kinds = [] {
    Walk walk;
    walk.Selector(SelectorUnder(image, "transformations"), "pre", kPolicyDepth - 1);
    walk.Selector(SelectorUnder(image, "post_breakpoint_transformations"), "post", kPolicyDepth - 1);
    return walk.deepest;
  }();
  // Throws for a record that the walk did not meet, so a misspelt `record` in kMembers ends the
  // test with an error instead of a wrong block.
  return kinds.at(member.record);
}

// What the writer makes of the attribute set to the text alone, as JSON.
Result<std::string> Written(const MemberRow& member, std::string_view text) {
  // The text is put between the quotes as it stands, so samples must not contain quotes,
  // backslashes or anything else that JSON has to escape.
  const std::string attribute = fmt::format(R"({{"{}":"{}"}})", member.attribute, text);
  Json written;
  if (member.record == "output" || member.record == "video output") {
    // The policies' own attributes stand in the output block, which is a list like any other
    // block: `{"output":[{"perceptual_quality":"low"}]}`.
    const tf::Value policy = ValueOf(TRY(Json::Parse(fmt::format(R"({{"output":[{}]}})", attribute))));
    const std::string json =
        member.record == "output" ? TRY(Encode(TRY(ImagePolicyFrom(policy)))) : TRY(Encode(VideoPolicyFrom(policy)));
    // Goes through the encoded policy and reads "output" back from it, since the outputs have no
    // node to encode on their own.
    written = TRY(Json::Parse(json))["output"];
  } else {
    // A copy of the row, with its config replaced by the one attribute. Required attributes are
    // then missing, which the writer accepts; it is the checks that would object.
    RecordRow row = RowOf(member.record);
    row.config = attribute;
    written = TRY(imaging::EncodeNode(TRY(RecordOf(row))));
  }
  // The field's key is the attribute's name in lower camel case.
  for (const auto& [name, value] : written.Members()) {
    // The second comparison is for the query: its key "query" gives the attribute "query", while
    // the row asks for "query_var". For other members the first comparison finds the field.
    if (AttributeName(name) == member.attribute || AttributeName(name) + "_var" == member.attribute) {
      return value.Dump();
    }
  }
  // A field that the writer dropped is an error and not an empty text, so a row has to expect it
  // openly as "failed".
  return Errorf("nothing written for {}", member.attribute);
}

TEST(PolicyTable, EachMemberIsCheckedAndWrittenFromItsText) {
  for (const MemberRow& c : kMembers) {
    SCOPED_TRACE(c.type);
    const auto* attribute = HolderOf(c).definition().Find(c.attribute);
    ASSERT_NE(attribute, nullptr) << c.attribute;
    // The brackets give the form that CheckOf cuts out of a refusal. Named is not applied, so a
    // gravity is compared with its nine values here, and not with the short word.
    const std::string check = c.values.empty() ? std::string(c.check) : fmt::format("[{}]", c.values);
    // The query's row has neither values nor a check to compare, so only what the writer makes of
    // it is tested.
    if (c.id != MemberId::kQuery) {
      EXPECT_EQ(CheckOf(attribute->second.definition()), check);
    }
    for (const auto& [text, json] : c.written) {
      // Any error on the way counts as "failed", wherever it arose. The number row expects that
      // for "inf", "-Infinity" and "NaN", while a text such as "abc" is no error and gives 0.
      EXPECT_EQ(Written(c, text).ValueOr("failed"), json) << text;
    }
  }
}

}  // namespace
}  // namespace orbisk::imaging_provider
