// The policy's two tables, record by record and member by member, against what each record and member must be: one
// row for each of the 49 records and each of the 25 members, each column a behaviour that the tables drive.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <ranges>

#include "apiclient/imaging/policy.h"
#include "base/text.h"

namespace orbisk::imaging {
namespace {

using testing::StartsWith;

// One record. `json` sets every field, with its keys in field order; `refused` is a document that the record's
// decoding refuses with `failure`; `findings` are what the checks file for a record decoded from {}.
struct RecordRow {
  std::string_view type;
  std::string_view json;
  std::string_view refused;
  std::string_view failure;
  std::string_view findings;
};

constexpr RecordRow kRecords[] = {
    {"Append",
     R"({"gravity":"North","gravityPriority":"horizontal","image":{"type":"Box"},"preserveMinorDimension":true,)"
     R"("transformation":"Append"})",
     R"({"image":"u"})", "unmarshalling Append: 'image' field on Append should be a map",
     "Image: cannot be blank; Transformation: cannot be blank."},
    {"AspectCrop",
     R"({"allowExpansion":false,"height":1.5,"transformation":"AspectCrop","width":2,"xPosition":0.5,)"
     R"("yPosition":{"var":"y"}})",
     R"({"allowExpansion":"yes"})", "unmarshalling BooleanVariableInline: a text cannot be read as a flag",
     "Transformation: cannot be blank."},
    {"BackgroundColor", R"({"color":"#fff","transformation":"BackgroundColor"})", R"({"color":1})",
     "unmarshalling StringVariableInline: a number cannot be read as a text",
     "Color: cannot be blank; Transformation: cannot be blank."},
    {"Blur", R"({"sigma":2.5,"transformation":"Blur"})", R"({"sigma":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"ChromaKey",
     R"({"hue":180,"hueFeather":0.1,"hueTolerance":0.2,"lightnessFeather":0.3,"lightnessTolerance":0.4,)"
     R"("saturationFeather":0.5,"saturationTolerance":0.6,"transformation":"ChromaKey"})",
     R"({"hue":true})", "unmarshalling NumberVariableInline: a flag cannot be read as a number",
     "Transformation: cannot be blank."},
    {"Composite",
     R"({"gravity":"Center","image":{"url":"u"},"placement":"Over","scale":0.5,"scaleDimension":"width",)"
     R"("transformation":"Composite","xPosition":10,"yPosition":-10})",
     R"({"image":{"type":"Square"}})", "unmarshalling Composite: invalid image type: Square",
     "Image: cannot be blank; Transformation: cannot be blank."},
    {"Compound", R"({"transformation":"Compound","transformations":[{"degrees":90,"transformation":"Rotate"}]})",
     R"({"transformations":[{"transformation":"Unknown"}]})",
     "unmarshalling transformation list: unsupported transformation type: Unknown", "Transformation: cannot be blank."},
    {"Contrast", R"({"brightness":0.1,"contrast":0.2,"transformation":"Contrast"})", R"({"contrast":[]})",
     "unmarshalling NumberVariableInline: a list cannot be read as a number", "Transformation: cannot be blank."},
    {"Crop",
     R"({"allowExpansion":true,"gravity":"South","height":100,"transformation":"Crop","width":200,"xPosition":1,)"
     R"("yPosition":2})",
     R"({"height":1.5})", "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"FaceCrop",
     R"({"algorithm":"dnn","confidence":0.5,"failGravity":"East","focus":"allFaces","gravity":"West","height":100,)"
     R"("padding":1.5,"style":"zoom","transformation":"FaceCrop","width":100})",
     R"({"algorithm":1})",
     "unmarshalling FaceCropAlgorithmVariableInline: a number cannot be read as FaceCropAlgorithm",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"FeatureCrop",
     R"({"failGravity":"North","featureRadius":8,"gravity":"South","height":100,"maxFeatures":32,)"
     R"("minFeatureQuality":0.1,"padding":2,"style":"fill","transformation":"FeatureCrop","width":100})",
     R"({"style":false})", "unmarshalling FeatureCropStyleVariableInline: a flag cannot be read as FeatureCropStyle",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"FitAndFill",
     R"({"fillTransformation":{"transformation":"Shear"},"height":100,"transformation":"FitAndFill","width":100})",
     R"({"fillTransformation":{"transformation":"Unknown"}})",
     "unmarshalling FitAndFill: invalid transformation type: Unknown",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"Goop", R"({"chaos":0.3,"density":100,"power":0.5,"seed":42,"transformation":"Goop"})", R"({"seed":"1"})",
     "unmarshalling IntegerVariableInline: a text cannot be read as a 32-bit integer",
     "Transformation: cannot be blank."},
    {"Grayscale", R"({"transformation":"Grayscale","type":"Rec709"})", R"({"type":1})",
     "unmarshalling GrayscaleTypeVariableInline: a number cannot be read as GrayscaleType",
     "Transformation: cannot be blank."},
    {"HSL", R"({"hue":10,"lightness":1,"saturation":0.5,"transformation":"HSL"})", R"({"lightness":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"HSV", R"({"hue":10,"saturation":0.5,"transformation":"HSV","value":1})", R"({"value":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"IfDimension",
     R"({"default":{"transformation":"Blur"},"dimension":"both","equal":{"transformation":"Mirror"},)"
     R"("greaterThan":{"transformation":"Shear"},"lessThan":{"transformation":"Trim"},"transformation":"IfDimension",)"
     R"("value":300})",
     R"({"lessThan":[]})", "unmarshalling IfDimension: 'lessThan' field on IfDimension should be a map",
     "Transformation: cannot be blank; Value: cannot be blank."},
    {"IfOrientation",
     R"({"default":{"transformation":"Blur"},"landscape":{"transformation":"Mirror"},)"
     R"("portrait":{"transformation":"Shear"},"square":{"transformation":"Trim"},"transformation":"IfOrientation"})",
     R"({"square":null})", "unmarshalling IfOrientation: 'square' field on IfOrientation should be a map",
     "Transformation: cannot be blank."},
    {"MaxColors", R"({"colors":16,"transformation":"MaxColors"})", R"({"colors":2147483648})",
     "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Colors: cannot be blank; Transformation: cannot be blank."},
    {"Mirror", R"({"horizontal":true,"transformation":"Mirror","vertical":false})", R"({"vertical":"true"})",
     "unmarshalling BooleanVariableInline: a text cannot be read as a flag", "Transformation: cannot be blank."},
    {"MonoHue", R"({"hue":90,"transformation":"MonoHue"})", R"({"hue":{"var":2}})",
     "unmarshalling NumberVariableInline: an object cannot be read as a number", "Transformation: cannot be blank."},
    {"MpQuery", R"({"allowedTransformations":["Crop","IfOrientation"],"query":{"var":"q"},"transformation":"MpQuery"})",
     R"({"query":"q"})", "unmarshalling QueryVariableInline: a text is no variable reference",
     "AllowedTransformations: cannot be blank; Query: cannot be blank; Transformation: cannot be blank."},
    {"Opacity", R"({"opacity":0.5,"transformation":"Opacity"})", R"({"opacity":"half"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Opacity: cannot be blank; Transformation: cannot be blank."},
    {"RegionOfInterestCrop",
     R"({"gravity":"Center","height":100,"regionOfInterest":{"x":1,"y":2},"style":"crop",)"
     R"("transformation":"RegionOfInterestCrop","width":100})",
     R"({"regionOfInterest":{"height":1}})", "unmarshalling RegionOfInterestCrop: invalid shape type",
     "Height: cannot be blank; RegionOfInterest: cannot be blank; Transformation: cannot be blank; Width: cannot be "
     "blank."},
    {"RelativeCrop", R"({"east":1,"north":2,"south":3,"transformation":"RelativeCrop","west":4})", R"({"north":0.5})",
     "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Transformation: cannot be blank."},
    {"RemoveColor", R"({"color":"#000","feather":0.1,"tolerance":0.2,"transformation":"RemoveColor"})",
     R"({"color":false})", "unmarshalling StringVariableInline: a flag cannot be read as a text",
     "Color: cannot be blank; Transformation: cannot be blank."},
    {"Resize", R"({"aspect":"fit","height":100,"transformation":"Resize","type":"downsize","width":200})",
     R"({"aspect":3})", "unmarshalling ResizeAspectVariableInline: a number cannot be read as ResizeAspect",
     "Transformation: cannot be blank."},
    {"Rotate", R"({"degrees":90,"transformation":"Rotate"})", R"({"degrees":"90"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Degrees: cannot be blank; Transformation: cannot be blank."},
    {"Scale", R"({"height":0.5,"transformation":"Scale","width":2})", R"({"height":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Height: cannot be blank; Transformation: cannot be blank; Width: cannot be blank."},
    {"Shear", R"({"transformation":"Shear","xShear":0.1,"yShear":0.2})", R"({"xShear":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},
    {"Trim", R"({"fuzz":0.08,"padding":2,"transformation":"Trim"})", R"({"padding":1.5})",
     "unmarshalling IntegerVariableInline: a number cannot be read as a 32-bit integer",
     "Transformation: cannot be blank."},
    {"UnsharpMask", R"({"gain":1,"sigma":2,"threshold":0.5,"transformation":"UnsharpMask"})", R"({"gain":"x"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number", "Transformation: cannot be blank."},

    // The twins after the breakpoints draw what they nest from the kinds offered there.
    {"CompositePost",
     R"({"gravity":"Center","image":{"transformation":{"transformation":"Blur"},"type":"Circle"},"placement":"Under",)"
     R"("scale":2,"scaleDimension":"height","transformation":"Composite","xPosition":1,"yPosition":2})",
     R"({"image":{"type":"Box","transformation":{"transformation":"Crop"}}})",
     "unmarshalling CompositePost: unmarshalling BoxImageTypePost: invalid transformation type: Crop",
     "Image: cannot be blank; Transformation: cannot be blank."},
    {"CompoundPost", R"({"transformation":"Compound","transformations":[{"transformation":"Blur"}]})",
     R"({"transformations":[{"transformation":"Crop"}]})",
     "unmarshalling post breakpoint transformation list: unsupported transformation type: Crop",
     "Transformation: cannot be blank."},
    {"IfDimensionPost",
     R"({"default":{"transformation":"Blur"},"dimension":"width","equal":{"transformation":"Mirror"},)"
     R"("greaterThan":{"transformation":"Grayscale"},"lessThan":{"transformation":"HSL"},)"
     R"("transformation":"IfDimension","value":300})",
     R"({"default":{"transformation":"Crop"}})", "unmarshalling IfDimensionPost: invalid transformation type: Crop",
     "Transformation: cannot be blank; Value: cannot be blank."},
    {"IfOrientationPost",
     R"({"default":{"transformation":"Blur"},"landscape":{"transformation":"Mirror"},)"
     R"("portrait":{"transformation":"Grayscale"},"square":{"transformation":"HSL"},"transformation":"IfOrientation"})",
     R"({"portrait":{"transformation":"Rotate"}})",
     "unmarshalling IfOrientationPost: invalid transformation type: Rotate", "Transformation: cannot be blank."},

    {"BoxImageType",
     R"({"color":"#fff","height":10,"transformation":{"degrees":90,"transformation":"Rotate"},"type":"Box",)"
     R"("width":20})",
     R"({"transformation":"Blur"})",
     "unmarshalling BoxImageType: 'transformation' field on BoxImageType should be a map", "Type: cannot be blank."},
    {"BoxImageTypePost",
     R"({"color":"#fff","height":10,"transformation":{"sigma":1,"transformation":"Blur"},"type":"Box","width":20})",
     R"({"transformation":{"transformation":"Crop"}})",
     "unmarshalling BoxImageTypePost: invalid transformation type: Crop", "Type: cannot be blank."},
    {"CircleImageType",
     R"({"color":"#000","diameter":50,"transformation":{"transformation":"Shear"},"type":"Circle","width":50})",
     R"({"transformation":{}})", "unmarshalling CircleImageType: transformation should contain 'transformation' field",
     "Type: cannot be blank."},
    {"CircleImageTypePost",
     R"({"color":"#000","diameter":50,"transformation":{"transformation":"Mirror"},"type":"Circle","width":50})",
     R"({"transformation":{"transformation":1}})",
     "unmarshalling CircleImageTypePost: 'transformation' field on transformation entry should be a string",
     "Type: cannot be blank."},
    {"TextImageType",
     R"({"fill":"#fff","size":12,"stroke":"#000","strokeSize":1,"text":{"var":"caption"},)"
     R"("transformation":{"transformation":"Trim"},"type":"Text","typeface":"Arial"})",
     R"({"size":"big"})",
     "unmarshalling TextImageType: unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Text: cannot be blank; Type: cannot be blank."},
    {"TextImageTypePost",
     R"({"fill":"#fff","size":12,"stroke":"#000","strokeSize":1,"text":"hi",)"
     R"("transformation":{"transformation":"Grayscale"},"type":"Text","typeface":"Arial"})",
     R"({"transformation":{"transformation":"Trim"}})",
     "unmarshalling TextImageTypePost: invalid transformation type: Trim",
     "Text: cannot be blank; Type: cannot be blank."},
    {"URLImageType",
     R"({"transformation":{"transformation":"Resize"},"type":"URL","url":"https://a.example.com/i.png"})",
     R"({"url":5})",
     "unmarshalling URLImageType: unmarshalling StringVariableInline: a number cannot be read as a text",
     "URL: cannot be blank."},
    {"URLImageTypePost",
     R"({"transformation":{"transformation":"Contrast"},"type":"URL","url":"https://a.example.com/i.png"})",
     R"({"transformation":{"transformation":"Resize"}})",
     "unmarshalling URLImageTypePost: invalid transformation type: Resize", "URL: cannot be blank."},

    {"CircleShapeType", R"({"center":{"x":1,"y":2},"radius":3})", R"({"radius":"r"})",
     "unmarshalling NumberVariableInline: a text cannot be read as a number",
     "Center: cannot be blank; Radius: cannot be blank."},
    {"PointShapeType", R"({"x":1,"y":2})", R"({"x":true})",
     "unmarshalling NumberVariableInline: a flag cannot be read as a number",
     "X: cannot be blank; Y: cannot be blank."},
    {"PolygonShapeType", R"({"points":[{"x":0,"y":0},{"x":1,"y":1},{"x":0,"y":1}]})", R"({"points":{}})",
     "an object cannot be read as a list of points", "Points: cannot be blank."},
    {"RectangleShapeType", R"({"anchor":{"x":0,"y":0},"height":10,"width":20})", R"({"anchor":[]})",
     "a list cannot be read as PointShapeType",
     "Anchor: cannot be blank; Height: cannot be blank; Width: cannot be blank."},
    {"UnionShapeType", R"({"shapes":[{"x":1,"y":2},{"center":{"x":0,"y":0},"radius":1}]})", R"({"shapes":[{"y":1}]})",
     "invalid shape type", "Shapes: cannot be blank."},
};

// Every record of the table, twins included, by its type name.
std::map<std::string, std::pair<const KindRow*, bool>> AllRecords() {
  std::map<std::string, std::pair<const KindRow*, bool>> records;
  for (const Family family : {Family::kTransformation, Family::kImage, Family::kShape}) {
    for (const KindRow& row : KindRows(family)) {
      records[row.TypeName(false)] = {&row, false};
      if (row.lists == Lists::kTwin) records[row.TypeName(true)] = {&row, true};
    }
  }
  return records;
}

Json Reversed(const Json& json) {
  Json::Object members(json.Members().rbegin(), json.Members().rend());
  return Json(std::move(members));
}

bool Set(const FieldRow& field, const FieldValue& value) {
  return field.holds == Holds::kTag ? !value.text.empty() : value.present;
}

TEST(PolicyTable, EachRecordEncodesInFieldOrderDecodesBackAndChecksItsRules) {
  const auto records = AllRecords();
  ASSERT_EQ(records.size(), 49);
  ASSERT_EQ(std::size(kRecords), 49);
  for (const RecordRow& c : kRecords) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(records.contains(std::string(c.type)));
    const auto [row, post] = records.at(std::string(c.type));
    const Json json = MUST(Json::Parse(c.json));

    // The keys come out in field order whatever order they came in, and every field is set.
    const Node node = MUST(DecodeNode(*row, post, Reversed(json)));
    EXPECT_EQ(MUST(EncodeNode(node)).Dump(), c.json);
    for (size_t i = 0; i < row->fields.size(); ++i) {
      EXPECT_TRUE(Set(row->fields[i], node.fields[i])) << row->fields[i].name;
    }
    EXPECT_EQ(MUST(DecodeNode(*row, post, json)), node);
    EXPECT_TRUE(CheckNode(node).empty()) << CheckNode(node).Text();

    const auto refused = DecodeNode(*row, post, MUST(Json::Parse(c.refused)));
    ASSERT_FALSE(refused.ok()) << c.refused;
    EXPECT_EQ(refused.error().Text(), c.failure);
    if (row->HasSlots()) {
      EXPECT_TRUE(refused.error().Is(ErrUnmarshal(*row, post)));
    }

    EXPECT_EQ(CheckNode(MUST(DecodeNode(*row, post, Json(Json::Object{})))).Text(), c.findings);
  }
}

// One member; `literal` decodes as its literal and comes back byte for byte, `refused` is no value of it, and
// `findings` are what the checks file for `checked`.
struct MemberRow {
  MemberId id;
  std::string_view type;
  std::string_view values;  // The enumeration's, in order.
  std::string_view literal;
  std::string_view refused;
  std::string_view checked;
  std::string_view findings;
};

constexpr std::string_view kGravities = "North NorthEast NorthWest South SouthEast SouthWest Center East West";
constexpr std::string_view kQualities = "high mediumHigh medium mediumLow low";
constexpr std::string_view kInvalid = "Value: must be a valid value.";

constexpr MemberRow kMembers[] = {
    {MemberId::kAppendGravityPriority, "AppendGravityPriorityVariableInline", "horizontal vertical", R"("vertical")",
     "5", R"("diagonal")", kInvalid},
    {MemberId::kBoolean, "BooleanVariableInline", "", "true", R"("true")", "false", ""},
    {MemberId::kCompositePlacement, "CompositePlacementVariableInline", "Over Under Mask Stencil", R"("Mask")", "1",
     R"("over")", kInvalid},
    {MemberId::kCompositePostPlacement, "CompositePostPlacementVariableInline", "Over Under Mask Stencil",
     R"("Stencil")", "true", R"("Overlay")", kInvalid},
    {MemberId::kCompositePostScaleDimension, "CompositePostScaleDimensionVariableInline", "width height", R"("height")",
     "[]", R"("Width")", kInvalid},
    {MemberId::kCompositeScaleDimension, "CompositeScaleDimensionVariableInline", "width height", R"("width")",
     R"({"var":[]})", R"("both")", kInvalid},
    {MemberId::kFaceCropAlgorithm, "FaceCropAlgorithmVariableInline", "cascade dnn", R"("cascade")", "0", R"("cnn")",
     kInvalid},
    {MemberId::kFaceCropFocus, "FaceCropFocusVariableInline", "allFaces biggestFace", R"("biggestFace")", "false",
     R"("allfaces")", kInvalid},
    {MemberId::kFaceCropStyle, "FaceCropStyleVariableInline", "crop fill zoom", R"("fill")", "2", R"("fit")", kInvalid},
    {MemberId::kFeatureCropStyle, "FeatureCropStyleVariableInline", "crop fill zoom", R"("zoom")", "2", R"("Crop")",
     kInvalid},
    {MemberId::kGravityPost, "GravityPostVariableInline", kGravities, R"("SouthWest")", "1", R"("north")", kInvalid},
    {MemberId::kGravity, "GravityVariableInline", kGravities, R"("NorthEast")", "1", R"("Middle")", kInvalid},
    {MemberId::kGrayscaleType, "GrayscaleTypeVariableInline", "Rec601 Rec709 Brightness Lightness", R"("Lightness")",
     "601", R"("rec601")", kInvalid},
    {MemberId::kIfDimensionDimension, "IfDimensionDimensionVariableInline", "width height both", R"("both")", "1",
     R"("depth")", kInvalid},
    {MemberId::kIfDimensionPostDimension, "IfDimensionPostDimensionVariableInline", "width height both", R"("height")",
     "1", R"("Both")", kInvalid},
    {MemberId::kInteger, "IntegerVariableInline", "", "-2147483648", "300.0", "-1", ""},
    {MemberId::kNumber, "NumberVariableInline", "", "0.25", R"("0.25")", "-1e300", ""},
    {MemberId::kOutputImagePerceptualQuality, "OutputImagePerceptualQualityVariableInline", kQualities,
     R"("mediumHigh")", "80", R"("highest")", kInvalid},
    {MemberId::kOutputVideoPerceptualQuality, "OutputVideoPerceptualQualityVariableInline", kQualities,
     R"("mediumLow")", "80", R"("High")", kInvalid},
    {MemberId::kOutputVideoVideoAdaptiveQuality, "OutputVideoVideoAdaptiveQualityVariableInline", kQualities,
     R"("low")", "80", R"("lowest")", kInvalid},
    {MemberId::kQuery, "QueryVariableInline", "", R"({"var":"q"})", R"("q")", R"({"var":""})",
     "Name: cannot be blank."},
    {MemberId::kRegionOfInterestCropStyle, "RegionOfInterestCropStyleVariableInline", "crop fill zoom", R"("crop")",
     "1", R"("zoom in")", kInvalid},
    {MemberId::kResizeAspect, "ResizeAspectVariableInline", "fit fill ignore", R"("ignore")", "1", R"("stretch")",
     kInvalid},
    {MemberId::kResizeType, "ResizeTypeVariableInline", "normal upsize downsize", R"("upsize")", "1", R"("up")",
     kInvalid},
    {MemberId::kString, "StringVariableInline", "", R"("#fff")", "1", R"("")", ""},
};

TEST(PolicyTable, EachMemberHoldsItsLiteralOrAReferenceAndChecksItsValues) {
  ASSERT_EQ(Members().size(), 25);
  ASSERT_EQ(std::size(kMembers), 25);
  for (const MemberRow& c : kMembers) {
    SCOPED_TRACE(c.type);
    const Member& member = MemberOf(c.id);
    EXPECT_EQ(member.type, c.type);
    EXPECT_EQ(member.sentinel.Text(), fmt::format("unmarshalling {}", c.type));
    EXPECT_EQ(fmt::format("{}", fmt::join(member.values, " ")), c.values);

    for (const std::string_view json : {c.literal, std::string_view(R"({"var":"v"})")}) {
      const MemberValue value = MUST(DecodeMember(member, MUST(Json::Parse(json))));
      EXPECT_EQ(MUST(EncodeMember(member, value)).Dump(), json);
      EXPECT_TRUE(CheckMember(member, value).empty()) << json;
    }
    for (const std::string_view allowed : member.values) {
      const MemberValue value = MUST(DecodeMember(member, Json(allowed)));
      EXPECT_TRUE(CheckMember(member, value).empty()) << allowed;
    }

    const auto refused = DecodeMember(member, MUST(Json::Parse(c.refused)));
    ASSERT_FALSE(refused.ok()) << c.refused;
    EXPECT_THAT(refused.error().Text(), StartsWith(fmt::format("unmarshalling {}: ", c.type)));
    EXPECT_TRUE(refused.error().Is(member.sentinel));
    for (const Member& other : Members()) {
      if (&other != &member) {
        EXPECT_FALSE(refused.error().Is(other.sentinel)) << other.type;
      }
    }

    EXPECT_EQ(CheckMember(member, MUST(DecodeMember(member, MUST(Json::Parse(c.checked))))).Text(), c.findings);
  }
}

// The whole-number and number members stand where the Parts count them: 38 and 51 fields, twins counted apart,
// with the output's quality among the whole numbers.
TEST(PolicyTable, MembersStandInTheCountedFields) {
  std::map<MemberId, int> held;
  for (const auto& [name, record] : AllRecords()) {
    const auto [row, post] = record;
    for (const FieldRow& field : row->fields) {
      if (field.holds == Holds::kMember) ++held[field.MemberFor(post)];
    }
  }
  EXPECT_EQ(held[MemberId::kInteger] + 1, 38);
  EXPECT_EQ(held[MemberId::kNumber], 51);
}

}  // namespace
}  // namespace orbisk::imaging
