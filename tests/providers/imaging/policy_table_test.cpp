// The 49 records of the policy's table and its 25 members, one row each: the block that the schema makes of the
// record at every depth where it stands, with each attribute's check, and what the writer makes of a block that sets
// every attribute, which is also the record's encoding in field order.
//
// In the schema column, "name:check" is a value attribute with its "_var" twin (check: text, int, float, bool, or
// the allowed values), "name=selector" a block of at most one element and "name=[selector]" a list of blocks, where
// the selector is pre, post, image, shape or point; "!" marks what is required.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "apiclient/imaging/policy.h"
#include "base/text.h"
#include "providers/imaging/policy_schema.h"
#include "providers/imaging/policy_writer.h"
#include "toolkit/plugin/definition.h"

namespace orbisk::imaging_provider {
namespace {

using imaging::Node;
using plugin::Block;

enum class Place { kBefore, kAfter, kImage, kImageAfter, kShape };

struct Row {
  std::string_view record;  // Its type name, as in the decoding failures.
  std::string_view block;   // The kind block that stands for it.
  Place place;
  std::string_view schema;
  std::string_view config;  // The kind block's attributes, as JSON.
  std::string_view json;    // What the writer makes of them.
};

constexpr Row kRows[] = {
    {"Append", "append", Place::kBefore,
     "gravity:gravity gravity_priority:[horizontal vertical] image=image! preserve_minor_dimension:bool",
     R"({"gravity_var":"g","gravity_priority":"vertical","image":[{"url_image":[{"url":"u"}]}],)"
     R"("preserve_minor_dimension":"True"})",
     R"({"gravity":{"var":"g"},"gravityPriority":"vertical","image":{"type":"URL","url":"u"},)"
     R"("preserveMinorDimension":true,"transformation":"Append"})"},
    {"AspectCrop", "aspect_crop", Place::kBefore,
     "allow_expansion:bool height:float width:float x_position:float y_position:float",
     R"({"allow_expansion":"f","height":"1.5","width":"0x1p-2","x_position":"1_000","y_position_var":"y"})",
     R"({"allowExpansion":false,"height":1.5,"transformation":"AspectCrop","width":0.25,"xPosition":1000,)"
     R"("yPosition":{"var":"y"}})"},
    {"BackgroundColor", "background_color", Place::kBefore, "color:text", R"({"color":"#fff","color_var":"c"})",
     R"({"color":"#fff","transformation":"BackgroundColor"})"},
    {"Blur", "blur", Place::kBefore, "sigma:float", R"({"sigma":"2"})", R"({"sigma":2,"transformation":"Blur"})"},
    {"ChromaKey", "chroma_key", Place::kBefore,
     "hue:float hue_feather:float hue_tolerance:float lightness_feather:float lightness_tolerance:float "
     "saturation_feather:float saturation_tolerance:float",
     R"({"hue":"1","hue_feather":"2","hue_tolerance":"3","lightness_feather":"4","lightness_tolerance":"5",)"
     R"("saturation_feather":"6","saturation_tolerance_var":"s"})",
     R"({"hue":1,"hueFeather":2,"hueTolerance":3,"lightnessFeather":4,"lightnessTolerance":5,"saturationFeather":6,)"
     R"("saturationTolerance":{"var":"s"},"transformation":"ChromaKey"})"},
    {"Composite", "composite", Place::kBefore,
     "gravity:gravity image=image! placement:[Over Under Mask Stencil] scale:float scale_dimension:[width height] "
     "x_position:int y_position:int",
     R"({"gravity":"West","image":[{"box_image":[{"color":"#000"}]}],"placement":"Mask","scale":"0.5",)"
     R"("scale_dimension":"height","x_position":"-3","y_position_var":"y"})",
     R"({"gravity":"West","image":{"color":"#000","type":"Box"},"placement":"Mask","scale":0.5,)"
     R"("scaleDimension":"height","transformation":"Composite","xPosition":-3,"yPosition":{"var":"y"}})"},
    {"Compound", "compound", Place::kBefore, "transformations=[pre]",
     R"({"transformations":[{"blur":[{}]},{},{"crop":[{"width":"1","height":"2"}]}]})",
     R"({"transformation":"Compound","transformations":[{"transformation":"Blur"},null,)"
     R"({"height":2,"transformation":"Crop","width":1}]})"},
    {"Contrast", "contrast", Place::kBefore, "brightness:float contrast:float",
     R"({"brightness":"-1","contrast_var":"c"})",
     R"({"brightness":-1,"contrast":{"var":"c"},"transformation":"Contrast"})"},
    {"Crop", "crop", Place::kBefore,
     "allow_expansion:bool gravity:gravity height:int width:int x_position:int y_position:int",
     R"({"allow_expansion":"true","gravity":"North","gravity_var":"g","height":"5","width_var":"w",)"
     R"("x_position":"7","y_position":"8"})",
     R"({"allowExpansion":true,"gravity":"North","height":5,"transformation":"Crop","width":{"var":"w"},)"
     R"("xPosition":7,"yPosition":8})"},
    {"FaceCrop", "face_crop", Place::kBefore,
     "algorithm:[cascade dnn] confidence:float fail_gravity:gravity focus:[allFaces biggestFace] gravity:gravity "
     "height:int padding:float style:crop-style width:int",
     R"({"algorithm":"dnn","confidence":"0.5","fail_gravity":"South","focus":"allFaces","gravity_var":"g",)"
     R"("height":"10","padding":"1.5","style":"zoom","width":"20"})",
     R"({"algorithm":"dnn","confidence":0.5,"failGravity":"South","focus":"allFaces","gravity":{"var":"g"},)"
     R"("height":10,"padding":1.5,"style":"zoom","transformation":"FaceCrop","width":20})"},
    {"FeatureCrop", "feature_crop", Place::kBefore,
     "fail_gravity:gravity feature_radius:float gravity:gravity height:int max_features:int "
     "min_feature_quality:float padding:float style:crop-style width:int",
     R"({"fail_gravity":"East","feature_radius":"8","gravity":"Center","height":"10","max_features":"32",)"
     R"("min_feature_quality":"0.1","padding":"0.5","style":"fill","width":"20"})",
     R"({"failGravity":"East","featureRadius":8,"gravity":"Center","height":10,"maxFeatures":32,)"
     R"("minFeatureQuality":0.1,"padding":0.5,"style":"fill","transformation":"FeatureCrop","width":20})"},
    {"FitAndFill", "fit_and_fill", Place::kBefore, "fill_transformation=pre height:int width:int",
     R"({"fill_transformation":[{"blur":[{"sigma":"3"}]}],"height":"10","width":"20"})",
     R"({"fillTransformation":{"sigma":3,"transformation":"Blur"},"height":10,"transformation":"FitAndFill",)"
     R"("width":20})"},
    {"Goop", "goop", Place::kBefore, "chaos:float density:int power:float seed:int",
     R"({"chaos":"0.3","density":"100","power":"0.5","seed_var":"s"})",
     R"({"chaos":0.3,"density":100,"power":0.5,"seed":{"var":"s"},"transformation":"Goop"})"},
    {"Grayscale", "grayscale", Place::kBefore, "type:[Rec601 Rec709 Brightness Lightness]", R"({"type":"Rec709"})",
     R"({"transformation":"Grayscale","type":"Rec709"})"},
    {"HSL", "hsl", Place::kBefore, "hue:float lightness:float saturation:float",
     R"({"hue":"90","lightness":"1.1","saturation":"0.9"})",
     R"({"hue":90,"lightness":1.1,"saturation":0.9,"transformation":"HSL"})"},
    {"HSV", "hsv", Place::kBefore, "hue:float saturation:float value:float",
     R"({"hue":"90","saturation":"0.9","value":"1.2"})",
     R"({"hue":90,"saturation":0.9,"transformation":"HSV","value":1.2})"},
    {"IfDimension", "if_dimension", Place::kBefore,
     "default=pre dimension:[width height both] equal=pre greater_than=pre less_than=pre value:int",
     R"({"default":[{"blur":[{}]}],"dimension":"both","equal":[{"mono_hue":[{"hue":"1"}]}],)"
     R"("greater_than":[{"opacity":[{"opacity":"0.5"}]}],"less_than":[{"crop":[{"height":"1","width":"2"}]}],)"
     R"("value":"300"})",
     R"({"default":{"transformation":"Blur"},"dimension":"both","equal":{"hue":1,"transformation":"MonoHue"},)"
     R"("greaterThan":{"opacity":0.5,"transformation":"Opacity"},"lessThan":{"height":1,"transformation":"Crop",)"
     R"("width":2},"transformation":"IfDimension","value":300})"},
    {"IfOrientation", "if_orientation", Place::kBefore, "default=pre landscape=pre portrait=pre square=pre",
     R"({"default":[{"blur":[{}]}],"landscape":[{"grayscale":[{}]}],"portrait":[{"mirror":[{"horizontal":"1"}]}],)"
     R"("square":[{"trim":[{"padding":"2"}]}]})",
     R"({"default":{"transformation":"Blur"},"landscape":{"transformation":"Grayscale"},)"
     R"("portrait":{"horizontal":true,"transformation":"Mirror"},"square":{"padding":2,"transformation":"Trim"},)"
     R"("transformation":"IfOrientation"})"},
    {"MaxColors", "max_colors", Place::kBefore, "colors:int", R"({"colors":"16"})",
     R"({"colors":16,"transformation":"MaxColors"})"},
    {"Mirror", "mirror", Place::kBefore, "horizontal:bool vertical:bool", R"({"horizontal":"T","vertical":"no"})",
     R"({"horizontal":true,"transformation":"Mirror","vertical":false})"},
    {"MonoHue", "mono_hue", Place::kBefore, "hue:float", R"({"hue_var":"h"})",
     R"({"hue":{"var":"h"},"transformation":"MonoHue"})"},
    {"MpQuery", "mp_query", Place::kBefore, "allowed_transformations:texts! query_var!",
     R"({"allowed_transformations":["Crop","NotAKind"],"query":"ignored","query_var":"q"})",
     R"({"allowedTransformations":["Crop","NotAKind"],"query":{"var":"q"},"transformation":"MpQuery"})"},
    {"Opacity", "opacity", Place::kBefore, "opacity:float", R"({"opacity":"0.5"})",
     R"({"opacity":0.5,"transformation":"Opacity"})"},
    {"RegionOfInterestCrop", "region_of_interest_crop", Place::kBefore,
     "gravity:gravity height:int region_of_interest=shape! style:crop-style width:int",
     R"({"gravity":"NorthWest","height":"10","region_of_interest":[{"rectangle_shape":[{"anchor":[{"x":"1",)"
     R"("y":"2"}],"height":"3","width":"4"}]}],"style":"crop","width":"20"})",
     R"({"gravity":"NorthWest","height":10,"regionOfInterest":{"anchor":{"x":1,"y":2},"height":3,"width":4},)"
     R"("style":"crop","transformation":"RegionOfInterestCrop","width":20})"},
    {"RelativeCrop", "relative_crop", Place::kBefore, "east:int north:int south:int west:int",
     R"({"east":"1","north":"-2","south_var":"s","west":"4"})",
     R"({"east":1,"north":-2,"south":{"var":"s"},"transformation":"RelativeCrop","west":4})"},
    {"RemoveColor", "remove_color", Place::kBefore, "color:text feather:float tolerance:float",
     R"({"color":"#fff","feather":"0.1","tolerance":"0.2"})",
     R"({"color":"#fff","feather":0.1,"tolerance":0.2,"transformation":"RemoveColor"})"},
    {"Resize", "resize", Place::kBefore, "aspect:[fit fill ignore] height:int type:[normal upsize downsize] width:int",
     R"({"aspect":"ignore","height":"10","type":"downsize","width":"20"})",
     R"({"aspect":"ignore","height":10,"transformation":"Resize","type":"downsize","width":20})"},
    {"Rotate", "rotate", Place::kBefore, "degrees:float", R"({"degrees":"-90"})",
     R"({"degrees":-90,"transformation":"Rotate"})"},
    {"Scale", "scale", Place::kBefore, "height:float width:float", R"({"height":"1.5","width":"2"})",
     R"({"height":1.5,"transformation":"Scale","width":2})"},
    {"Shear", "shear", Place::kBefore, "x_shear:float y_shear:float", R"({"x_shear":"0.1","y_shear_var":"y"})",
     R"({"transformation":"Shear","xShear":0.1,"yShear":{"var":"y"}})"},
    {"Trim", "trim", Place::kBefore, "fuzz:float padding:int", R"({"fuzz":"0.08","padding":"4"})",
     R"({"fuzz":0.08,"padding":4,"transformation":"Trim"})"},
    {"UnsharpMask", "unsharp_mask", Place::kBefore, "gain:float sigma:float threshold:float",
     R"({"gain":"2","sigma":"1","threshold":"0.05"})",
     R"({"gain":2,"sigma":1,"threshold":0.05,"transformation":"UnsharpMask"})"},

    {"CompositePost", "composite", Place::kAfter,
     "gravity:gravity image=image! placement:[Over Under Mask Stencil] scale:float scale_dimension:[width height] "
     "x_position:int y_position:int",
     R"({"gravity":"SouthWest","image":[{"text_image":[{"text":"t","transformation":[{"blur":[{}]}]}]}],)"
     R"("placement":"Under","scale":"2","scale_dimension":"width","x_position":"1","y_position":"2"})",
     R"({"gravity":"SouthWest","image":{"text":"t","transformation":{"transformation":"Blur"},"type":"Text"},)"
     R"("placement":"Under","scale":2,"scaleDimension":"width","transformation":"Composite","xPosition":1,)"
     R"("yPosition":2})"},
    {"CompoundPost", "compound", Place::kAfter, "transformations=[post]",
     R"({"transformations":[{"composite":[{"image":[{"url_image":[{"url":"u"}]}]}]}]})",
     R"({"transformation":"Compound","transformations":[{"image":{"type":"URL","url":"u"},)"
     R"("transformation":"Composite"}]})"},
    {"IfDimensionPost", "if_dimension", Place::kAfter,
     "default=post dimension:[width height both] equal=post greater_than=post less_than=post value:int",
     R"({"dimension":"width","default":[{"hsl":[{"hue":"1"}]}],"value":"5"})",
     R"({"default":{"hue":1,"transformation":"HSL"},"dimension":"width","transformation":"IfDimension","value":5})"},
    {"IfOrientationPost", "if_orientation", Place::kAfter, "default=post landscape=post portrait=post square=post",
     R"({"square":[{"compound":[{}]}]})",
     R"({"square":{"transformation":"Compound"},"transformation":"IfOrientation"})"},

    {"BoxImageType", "box_image", Place::kImage, "color:text height:int transformation=pre width:int",
     R"({"color":"#000","height":"10","transformation":[{"crop":[{"height":"1","width":"2"}]}],"width_var":"w"})",
     R"({"color":"#000","height":10,"transformation":{"height":1,"transformation":"Crop","width":2},"type":"Box",)"
     R"("width":{"var":"w"}})"},
    {"CircleImageType", "circle_image", Place::kImage, "color:text diameter:int transformation=pre width:int",
     R"({"color_var":"c","diameter":"10","width":"20"})",
     R"({"color":{"var":"c"},"diameter":10,"type":"Circle","width":20})"},
    {"TextImageType", "text_image", Place::kImage,
     "fill:text size:float stroke:text stroke_size:float text:text transformation=pre typeface:text",
     R"({"fill":"#fff","size":"12.5","stroke":"#000","stroke_size":"1","text":"<a&b>","typeface":"Arial"})",
     R"({"fill":"#fff","size":12.5,"stroke":"#000","strokeSize":1,"text":"\u003ca\u0026b\u003e","type":"Text",)"
     R"("typeface":"Arial"})"},
    {"URLImageType", "url_image", Place::kImage, "transformation=pre url:text", R"({"url_var":"u"})",
     R"({"type":"URL","url":{"var":"u"}})"},
    {"BoxImageTypePost", "box_image", Place::kImageAfter, "color:text height:int transformation=post width:int",
     R"({"transformation":[{"if_orientation":[{"default":[{"blur":[{}]}]}]}]})",
     R"({"transformation":{"default":{"transformation":"Blur"},"transformation":"IfOrientation"},"type":"Box"})"},
    {"CircleImageTypePost", "circle_image", Place::kImageAfter, "color:text diameter:int transformation=post width:int",
     R"({"diameter":"5"})", R"({"diameter":5,"type":"Circle"})"},
    {"TextImageTypePost", "text_image", Place::kImageAfter,
     "fill:text size:float stroke:text stroke_size:float text:text transformation=post typeface:text",
     R"({"text_var":"t"})", R"({"text":{"var":"t"},"type":"Text"})"},
    {"URLImageTypePost", "url_image", Place::kImageAfter, "transformation=post url:text",
     R"({"url":"u","transformation":[{"opacity":[{"opacity":"1"}]}]})",
     R"({"transformation":{"opacity":1,"transformation":"Opacity"},"type":"URL","url":"u"})"},

    {"CircleShapeType", "circle_shape", Place::kShape, "center=point! radius:float",
     R"({"center":[{"x":"1","y_var":"y"}],"radius":"3"})", R"({"center":{"x":1,"y":{"var":"y"}},"radius":3})"},
    {"PointShapeType", "point_shape", Place::kShape, "x:float y:float", R"({"x":"1.5","y":"-2"})",
     R"({"x":1.5,"y":-2})"},
    {"PolygonShapeType", "polygon_shape", Place::kShape, "points=[point]!",
     R"({"points":[{"x":"0","y":"0"},{},{"x":"1","y":"2"}]})",
     R"({"points":[{"x":0,"y":0},{"x":null,"y":null},{"x":1,"y":2}]})"},
    {"RectangleShapeType", "rectangle_shape", Place::kShape, "anchor=point! height:float width:float",
     R"({"anchor":[{}],"height":"1","width":"2"})", R"({"anchor":{"x":null,"y":null},"height":1,"width":2})"},
    {"UnionShapeType", "union_shape", Place::kShape, "shapes=[shape]!",
     R"({"shapes":[{"point_shape":[{"x":"1","y":"2"}]},{"union_shape":[{"shapes":[{"circle_shape":[{"center":)"
     R"([{"x":"0","y":"0"}],"radius":"1"}]}]}]}]})",
     R"({"shapes":[{"x":1,"y":2},{"shapes":[{"center":{"x":0,"y":0},"radius":1}]}]})"},
};

// What a selector offers, in table order: the block names, and the rows that they stand for.
std::vector<const Row*> Offered(std::string_view selector) {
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
  const auto [own, shared] = kSelectors.at(selector);
  std::vector<const Row*> rows;
  for (const Row& row : kRows) {
    if (row.place == own || (own != shared && row.place == shared && kBoth.contains(row.block))) {
      rows.push_back(&row);
    }
  }
  return rows;
}

std::string Summary(const tf::Diagnostics& diagnostics) {
  return diagnostics.all().empty() ? std::string() : diagnostics.all().front().summary;
}

// The check of a text attribute, told by what it accepts.
std::string CheckOf(const plugin::Definition& attribute) {
  if (attribute.validators.empty()) return "text";
  if (attribute.validators.size() > 1) return "several checks";
  const tf::Validator& check = attribute.validators.front();
  const auto accepts = [&](std::string_view text) { return Summary(check(tf::Value(text), tf::Path())).empty(); };
  if (accepts("true") && !accepts("1")) return "bool";
  if (accepts("1.5") && accepts("1e3")) return "float";
  if (accepts("7") && !accepts("1.5")) return "int";
  const std::string refusal = Summary(check(tf::Value("?"), tf::Path()));
  const size_t from = refusal.find('[');
  const std::string values = refusal.substr(from, refusal.find(']') - from + 1);
  if (values == "[North NorthEast NorthWest South SouthEast SouthWest Center East West]") return "gravity";
  if (values == "[crop fill zoom]") return "crop-style";
  return values;
}

std::string SelectorOf(const Block& block) {
  const auto& members = block.definition().members;
  if (members.empty()) return "none";
  const auto has = [&](std::string_view name) { return block.definition().Find(name) != nullptr; };
  if (has("x") && has("y")) return "point";
  if (has("append")) return "pre";
  if (has("background_color")) return "post";
  if (has("box_image")) return "image";
  if (has("circle_shape")) return "shape";
  return "unknown";
}

const Block& ElementOf(const plugin::Definition& attribute) { return *attribute.element->block; }

bool IsBlockList(const plugin::Definition& attribute) {
  return attribute.kind == plugin::Kind::kList && attribute.element && attribute.element->block;
}

// The schema column of a kind block, and a finding for each twin that is not the plain copy of its attribute.
std::string Render(const Block& block, std::vector<std::string>& findings) {
  std::vector<std::string> parts;
  for (const auto& [name, attribute] : block.definition().members) {
    const plugin::Definition& d = attribute.definition();
    if (d.computed || d.force_new || d.sensitive || !d.default_value.IsNull()) findings.push_back(name + " is more");
    const std::string required = d.required ? "!" : "";
    if (IsBlockList(d)) {
      const std::string selector = SelectorOf(ElementOf(d));
      parts.push_back(name + "=" + (d.max_items == 1 ? selector : "[" + selector + "]") + required);
    } else if (d.kind == plugin::Kind::kList) {
      parts.push_back(name + ":texts" + required);
    } else if (name.ends_with("_var")) {
      const auto* value = block.definition().Find(std::string_view(name).substr(0, name.size() - 4));
      if (!value) {
        parts.push_back(name + required);
      } else if (d.required || !d.validators.empty() || d.description != value->second.definition().description) {
        findings.push_back(name + " is no plain twin");
      }
    } else {
      if (!block.definition().Find(name + "_var")) findings.push_back(name + " has no twin");
      parts.push_back(name + ":" + CheckOf(d) + required);
    }
  }
  return Join(parts, " ");
}

// The schema column with the selectors that hold nothing at this depth.
std::string ExpectedAt(std::string_view schema, int budget) {
  if (budget >= 2) return std::string(schema);
  std::string expected(schema);
  for (const std::string_view selector : {"=pre", "=post", "=image", "=shape", "=[pre]", "=[post]", "=[shape]"}) {
    const std::string none = selector.starts_with("=[") ? "=[none]" : "=none";
    for (size_t at = expected.find(selector); at != std::string::npos; at = expected.find(selector, at + 1)) {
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
  std::map<std::string_view, std::set<int>> budgets;  // Of each record, where it was met.
  std::map<std::string_view, Block> deepest;          // Each record's block at the highest budget met.

  void Selector(const Block& selector, std::string_view name, int budget) {
    const std::vector<const Row*> rows = Offered(name);
    if (budget < 1) {
      EXPECT_TRUE(selector.definition().members.empty()) << name << " at " << budget;
      return;
    }
    std::vector<std::string> expected;
    for (const Row* row : rows) expected.emplace_back(row->block);
    std::vector<std::string> offered;
    for (const auto& member : selector.definition().members) offered.push_back(member.first);
    std::ranges::sort(expected);
    EXPECT_EQ(offered, expected) << name << " at " << budget;
    for (const Row* row : rows) {
      const auto* member = selector.definition().Find(row->block);
      if (!member) continue;
      const plugin::Definition& kind = member->second.definition();
      EXPECT_TRUE(kind.optional && kind.max_items == 0) << row->record;
      Kind(*row, ElementOf(kind), budget - 1);
    }
  }

 private:
  void Kind(const Row& row, const Block& block, int budget) {
    if (!budgets[row.record].insert(budget).second) return;
    if (!deepest.contains(row.record)) deepest.emplace(row.record, block);
    std::vector<std::string> findings;
    EXPECT_EQ(Render(block, findings), ExpectedAt(row.schema, budget)) << row.record << " at " << budget;
    EXPECT_THAT(findings, testing::IsEmpty()) << row.record;
    for (const auto& [name, attribute] : block.definition().members) {
      if (!IsBlockList(attribute.definition())) continue;
      const Block& nested = ElementOf(attribute.definition());
      if (SelectorOf(nested) == "point") {
        EXPECT_EQ(Render(nested, findings), "x:float y:float") << row.record << " " << name;
        continue;
      }
      Selector(nested, NamedSelector(row, name), budget - 1);
    }
  }

  // The selector that the row names for one of its blocks; an image after the breakpoints offers its own kinds.
  static std::string NamedSelector(const Row& row, const std::string& attribute) {
    for (const std::string& part : Split(row.schema, " ")) {
      if (!part.starts_with(attribute + "=")) continue;
      std::string selector = part.substr(attribute.size() + 1);
      if (selector.ends_with('!')) selector.pop_back();
      if (selector.starts_with('[')) selector = selector.substr(1, selector.size() - 2);
      return selector == "image" && row.place == Place::kAfter ? "post-image" : selector;
    }
    ADD_FAILURE() << row.record << " has no block " << attribute;
    return "none";
  }
};

const Block& SelectorUnder(const Block& policy, std::string_view list) {
  return ElementOf(policy.definition().Find(list)->second.definition());
}

TEST(PolicyTable, EachRecordIsItsBlockAtEachDepth) {
  ASSERT_EQ(std::size(kRows), 49);
  const Block policy = ImagePolicyBlock(kPolicyDepth);
  Walk walk;
  walk.Selector(SelectorUnder(policy, "transformations"), "pre", kPolicyDepth - 1);
  walk.Selector(SelectorUnder(policy, "post_breakpoint_transformations"), "post", kPolicyDepth - 1);
  for (const Row& row : kRows) {
    const bool transformation = row.place == Place::kBefore || row.place == Place::kAfter;
    EXPECT_EQ(walk.budgets[row.record], (transformation ? std::set{1, 3, 5} : std::set{1, 3})) << row.record;
  }
}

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
    default:
      return tf::Value();
  }
}

// The policy block that holds the kind block where its row stands, and the way back to its record.
std::string PolicyHolding(const Row& row) {
  const std::string kind = fmt::format(R"({{"{}":[{}]}})", row.block, row.config);
  switch (row.place) {
    case Place::kBefore:
      return fmt::format(R"({{"transformations":[{}]}})", kind);
    case Place::kAfter:
      return fmt::format(R"({{"post_breakpoint_transformations":[{}]}})", kind);
    case Place::kImage:
      return fmt::format(R"({{"transformations":[{{"append":[{{"image":[{}]}}]}}]}})", kind);
    case Place::kImageAfter:
      return fmt::format(R"({{"post_breakpoint_transformations":[{{"composite":[{{"image":[{}]}}]}}]}})", kind);
    case Place::kShape:
      break;
  }
  return fmt::format(R"({{"transformations":[{{"region_of_interest_crop":[{{"region_of_interest":[{}]}}]}}]}})", kind);
}

const Node& Nested(const Node& node, std::string_view key) {
  const auto& fields = node.row->fields;
  const size_t at = std::ranges::find(fields, key, &imaging::FieldRow::key) - fields.begin();
  return node.fields.at(at).nodes.at(0);
}

Result<Node> RecordOf(const Row& row) {
  const tf::Value block = ValueOf(TRY(Json::Parse(PolicyHolding(row))));
  const imaging::PolicyInputImage policy = TRY(ImagePolicyFrom(block));
  const bool after = row.place == Place::kAfter || row.place == Place::kImageAfter;
  const Node& outer = after ? policy.PostBreakpointTransformations.items.at(0) : policy.Transformations.items.at(0);
  switch (row.place) {
    case Place::kImage:
    case Place::kImageAfter:
      return Nested(outer, "image");
    case Place::kShape:
      return Nested(outer, "regionOfInterest");
    default:
      return outer;
  }
}

TEST(PolicyTable, TheWriterFillsEachFieldOfEachRecord) {
  for (const Row& row : kRows) {
    const auto node = RecordOf(row);
    ASSERT_TRUE(node.ok()) << row.record << ": " << node.error().Text();
    EXPECT_EQ(node->TypeName(), row.record);
    EXPECT_EQ(MUST(imaging::EncodeNode(*node)).Dump(), row.json) << row.record;
  }
}

// Each member where one of its fields stands: the check of its attribute and what the writer makes of a text.
struct MemberRow {
  std::string_view type;
  std::string_view record;  // Or "output" and "video output", the policies' own blocks.
  std::string_view attribute;
  std::string_view check;
  std::vector<std::pair<std::string_view, std::string_view>> written;  // Text, then its JSON.
};

const std::vector<MemberRow>& MemberRows() {
  static const std::vector<MemberRow> rows = {
      {"AppendGravityPriorityVariableInline",
       "Append",
       "gravity_priority",
       "[horizontal vertical]",
       {{"vertical", R"("vertical")"}, {"diagonal", R"("diagonal")"}}},
      {"BooleanVariableInline",
       "Crop",
       "allow_expansion",
       "bool",
       {{"True", "true"}, {"1", "true"}, {"t", "true"}, {"FALSE", "false"}, {"0", "false"}, {"yes", "false"}}},
      {"CompositePlacementVariableInline",
       "Composite",
       "placement",
       "[Over Under Mask Stencil]",
       {{"Stencil", R"("Stencil")"}}},
      {"CompositePostPlacementVariableInline",
       "CompositePost",
       "placement",
       "[Over Under Mask Stencil]",
       {{"over", R"("over")"}}},
      {"CompositePostScaleDimensionVariableInline",
       "CompositePost",
       "scale_dimension",
       "[width height]",
       {{"height", R"("height")"}}},
      {"CompositeScaleDimensionVariableInline",
       "Composite",
       "scale_dimension",
       "[width height]",
       {{"width", R"("width")"}}},
      {"FaceCropAlgorithmVariableInline", "FaceCrop", "algorithm", "[cascade dnn]", {{"cascade", R"("cascade")"}}},
      {"FaceCropFocusVariableInline",
       "FaceCrop",
       "focus",
       "[allFaces biggestFace]",
       {{"biggestFace", R"("biggestFace")"}}},
      {"FaceCropStyleVariableInline", "FaceCrop", "style", "crop-style", {{"crop", R"("crop")"}}},
      {"FeatureCropStyleVariableInline", "FeatureCrop", "style", "crop-style", {{"zoom", R"("zoom")"}}},
      {"GravityPostVariableInline", "CompositePost", "gravity", "gravity", {{"NorthEast", R"("NorthEast")"}}},
      {"GravityVariableInline", "Crop", "gravity", "gravity", {{"north", R"("north")"}}},
      {"GrayscaleTypeVariableInline",
       "Grayscale",
       "type",
       "[Rec601 Rec709 Brightness Lightness]",
       {{"Lightness", R"("Lightness")"}}},
      {"IfDimensionDimensionVariableInline",
       "IfDimension",
       "dimension",
       "[width height both]",
       {{"height", R"("height")"}}},
      {"IfDimensionPostDimensionVariableInline",
       "IfDimensionPost",
       "dimension",
       "[width height both]",
       {{"both", R"("both")"}}},
      {"IntegerVariableInline",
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
      {"NumberVariableInline",
       "Blur",
       "sigma",
       "float",
       {{"1e3", "1000"}, {"-0x1p-2", "-0.25"}, {"1_000.5", "1000.5"}, {".5", "0.5"}, {"abc", "0"}}},
      {"OutputImagePerceptualQualityVariableInline",
       "output",
       "perceptual_quality",
       "[high mediumHigh medium mediumLow low]",
       {{"mediumLow", R"("mediumLow")"}}},
      {"OutputVideoPerceptualQualityVariableInline",
       "video output",
       "perceptual_quality",
       "[high mediumHigh medium mediumLow low]",
       {{"low", R"("low")"}}},
      {"OutputVideoVideoAdaptiveQualityVariableInline",
       "video output",
       "video_adaptive_quality",
       "[high mediumHigh medium mediumLow low]",
       {{"high", R"("high")"}}},
      // Only ever a variable: the attribute is the twin alone, and a literal is not read.
      {"QueryVariableInline", "MpQuery", "query_var", "", {{"q", R"({"var":"q"})"}}},
      {"RegionOfInterestCropStyleVariableInline",
       "RegionOfInterestCrop",
       "style",
       "crop-style",
       {{"fill", R"("fill")"}}},
      {"ResizeAspectVariableInline", "Resize", "aspect", "[fit fill ignore]", {{"fit", R"("fit")"}}},
      {"ResizeTypeVariableInline", "Resize", "type", "[normal upsize downsize]", {{"upsize", R"("upsize")"}}},
      {"StringVariableInline", "BackgroundColor", "color", "text", {{"0", R"("0")"}, {"a&b", R"("a\u0026b")"}}},
  };
  return rows;
}

const Row& RowOf(std::string_view record) {
  const auto found = std::ranges::find(kRows, record, &Row::record);
  EXPECT_NE(found, std::end(kRows)) << record;
  return *found;
}

// The block that holds the member's attribute, where the policy block holds it at its greatest depth.
const Block& HolderOf(const MemberRow& member) {
  static const Block image = ImagePolicyBlock(kPolicyDepth), video = VideoPolicyBlock(kPolicyDepth);
  if (member.record == "output") return SelectorUnder(image, "output");
  if (member.record == "video output") return SelectorUnder(video, "output");
  static const std::map<std::string_view, Block> kinds = [] {
    Walk walk;
    walk.Selector(SelectorUnder(image, "transformations"), "pre", kPolicyDepth - 1);
    walk.Selector(SelectorUnder(image, "post_breakpoint_transformations"), "post", kPolicyDepth - 1);
    return walk.deepest;
  }();
  return kinds.at(member.record);
}

// What the writer makes of the attribute set to the text alone, as JSON.
Result<std::string> Written(const MemberRow& member, std::string_view text) {
  const std::string attribute = fmt::format(R"({{"{}":"{}"}})", member.attribute, text);
  Json written;
  if (member.record == "output" || member.record == "video output") {
    const tf::Value policy = ValueOf(TRY(Json::Parse(fmt::format(R"({{"output":[{}]}})", attribute))));
    const std::string json =
        member.record == "output" ? TRY(Encode(TRY(ImagePolicyFrom(policy)))) : TRY(Encode(VideoPolicyFrom(policy)));
    written = TRY(Json::Parse(json))["output"];
  } else {
    Row row = RowOf(member.record);
    row.config = attribute;
    written = TRY(imaging::EncodeNode(TRY(RecordOf(row))));
  }
  // The field's key is the attribute's name in lower camel case.
  for (const auto& [name, value] : written.Members()) {
    if (AttributeName(name) == member.attribute || AttributeName(name) + "_var" == member.attribute) {
      return value.Dump();
    }
  }
  return Errorf("nothing written for {}", member.attribute);
}

TEST(PolicyTable, EachMemberChecksAndConvertsItsText) {
  ASSERT_EQ(MemberRows().size(), imaging::Members().size());
  for (const imaging::Member& member : imaging::Members()) {
    const auto row = std::ranges::find(MemberRows(), member.type, &MemberRow::type);
    ASSERT_NE(row, MemberRows().end()) << member.type;
    const auto* attribute = HolderOf(*row).definition().Find(row->attribute);
    ASSERT_NE(attribute, nullptr) << row->type;
    if (!row->check.empty()) {
      EXPECT_EQ(CheckOf(attribute->second.definition()), row->check) << row->type;
    }
    for (const auto& [text, json] : row->written) {
      EXPECT_EQ(Written(*row, text).ValueOr("failed"), json) << row->type << " " << text;
    }
  }
}

}  // namespace
}  // namespace orbisk::imaging_provider
