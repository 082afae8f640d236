// The policy documents in and out of JSON, and their checks: fixtures that decode and come back byte for byte, the
// failures of the decoders with their sentinels, and the findings of validation.
#include <gmock/gmock.h>

#include "apiclient/imaging/policy.h"
#include "base/validation.h"

namespace orbisk::imaging {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Hands back the Result unopened, so that tests of refusals can read its error; those that expect
// a policy check ok() before they dereference it.
Result<PolicyInputImage> Image(std::string_view json) { return Decode<PolicyInputImage>(json); }

// Each document decodes into the kinds that it names and encodes back to the same text.
TEST(PolicyCodec, DocumentsComeBackByteForByte) {
  // Compared as they stand, the texts must have the form that Encode writes: no spaces, and the
  // keys of an object in alphabetical order. A fixture with its keys in another order would decode
  // well and still fail.
  const std::string_view kFixtures[] = {
      R"({})",
      R"({"breakpoints":{"widths":[1280,640]},"hosts":["a.example.com"],"rolloutDuration":3600})",
      // A composite of a text image with a variable, under a branch of an IfDimension.
      R"({"transformations":[{"default":{"image":{"fill":"#fff","text":{"var":"caption"},"type":"Text"},)"
      R"("transformation":"Composite","xPosition":10},"dimension":"width","transformation":"IfDimension","value":300}]})",
      // A union region of interest holding each shape.
      R"({"transformations":[{"height":100,"regionOfInterest":{"shapes":[{"center":{"x":1,"y":2},"radius":3},)"
      R"({"x":4,"y":5},{"points":[{"x":0,"y":0},{"x":1.5,"y":2}]},{"anchor":{"x":0,"y":0},"height":9,"width":8},)"
      R"({"shapes":[{"x":7,"y":7}]}]},"transformation":"RegionOfInterestCrop","width":200}]})",
      // After the breakpoints the twins stand in, and their images too.
      R"({"postBreakpointTransformations":[{"gravity":"SouthEast","image":{"transformation":{"sigma":2,)"
      R"("transformation":"Blur"},"url":"https://a.example.com/logo.png"},"placement":"Over",)"
      R"("transformation":"Composite"},{"transformation":"Compound","transformations":[{"portrait":{"opacity":0.5,)"
      R"("transformation":"Opacity"},"transformation":"IfOrientation"}]}]})",
      R"({"transformations":[{"allowedTransformations":["Crop","Resize"],"query":{"var":"q"},)"
      R"("transformation":"MpQuery"},{"fuzz":0.08,"transformation":"Trim"},{"horizontal":true,)"
      R"("transformation":"Mirror"}]})",
      R"({"output":{"allowedFormats":["webp"],"perceptualQuality":{"var":"pq"},"quality":85},)"
      R"("variables":[{"defaultValue":"x","enumOptions":[{"id":"1","value":"a"}],"name":"caption",)"
      R"("postfix":"px","type":"string"}]})",
  };
  for (const std::string_view fixture : kFixtures) {
    const auto policy = Image(fixture);
    ASSERT_TRUE(policy.ok()) << fixture << ": " << policy.error().Text();
    // No fixture reads "failed", so an encoding error shows up as a mismatch.
    EXPECT_EQ(Encode(*policy).ValueOr("failed"), fixture);
    EXPECT_TRUE(Validate(*policy).empty()) << Validate(*policy).Text();
  }
}

TEST(PolicyCodec, KindsAreChosenByTheirDiscriminators) {
  // Three ways to a kind: "BOX" matches the box image whatever its letter case, a region without a
  // type is a circle because it has a radius, and an image without a type is a URL image because
  // it has a url.
  const auto policy = Image(R"({"transformations":[{"transformation":"Append","image":{"type":"BOX"}},)"
                            R"({"transformation":"RegionOfInterestCrop","regionOfInterest":{"radius":1,"x":2}},)"
                            R"({"transformation":"Append","image":{"url":"u"}}]})");
  ASSERT_TRUE(policy.ok()) << policy.error().Text();
  const auto& items = policy->Transformations.items;
  ASSERT_EQ(items.size(), 3);
  // Fields are reached by their place in the kind's own order, here 2 for the image of an Append.
  // A member added before it shifts the index.
  EXPECT_EQ(items[0].fields[2].nodes.front().TypeName(), "BoxImageType");
  EXPECT_EQ(items[0].fields[2].nodes.front().fields[3].text, "BOX");  // Kept, so that validation refuses it.
  // The radius outweighs the x, which a point would have: radius 1 with x 2 makes a circle that
  // lacks its center.
  EXPECT_EQ(items[1].fields[2].nodes.front().TypeName(), "CircleShapeType");
  // The region keeps only the circle's keys, and the URL image keeps no type.
  EXPECT_EQ(Encode(*policy).ValueOr(""),
            R"({"transformations":[{"image":{"type":"BOX"},"transformation":"Append"},{"height":null,)"
            R"("regionOfInterest":{"center":null,"radius":1},"transformation":"RegionOfInterestCrop","width":null},)"
            R"({"image":{"url":"u"},"transformation":"Append"}]})");
  // Decoding overlooks letter case and checking does not: "BOX" was enough to choose BoxImageType,
  // but as the value of Type it is refused.
  EXPECT_EQ(CheckNode(items[0]).Text(), "Image: (Type: must be a valid value.).");
  // Required members that are missing decode without complaint, are written as null and come up
  // here. Findings run in order of member name, and those of a nested node stand in parentheses.
  EXPECT_EQ(CheckNode(items[1]).Text(),
            "Height: cannot be blank; RegionOfInterest: (Center: cannot be blank.); Width: cannot be blank.");
  EXPECT_TRUE(Validate(*policy).empty());  // The platform judges the lists' elements.

  // Lowered letter by letter as Unicode maps each, the capital dotted I becomes a plain i.
  const auto dotted = Image(R"({"transformations":[{"transformation":"Composite","image":{"type":"C\u0130RCLE"}}]})");
  // The full Unicode mapping would lower this capital to two code points, an i and a combining
  // dot, and the word would then name no kind.
  ASSERT_TRUE(dotted.ok()) << dotted.error().Text();
  EXPECT_EQ(dotted->Transformations.items[0].fields[1].nodes.front().TypeName(), "CircleImageType");
}

// A document read as its text hands each "transformations" to the list, which appends. An element of a list is read
// as an object first, and of its keys given twice the last counts.
TEST(PolicyCodec, AListGivenTwiceInADocumentKeepsBoth) {
  const auto policy = Image(R"({"transformations":[{"transformation":"Blur"}],"hosts":["a"],)"
                            R"("transformations":[{"transformation":"Mirror"}]})");
  ASSERT_TRUE(policy.ok()) << policy.error().Text();
  EXPECT_EQ(Encode(*policy).ValueOr(""),
            R"({"hosts":["a"],"transformations":[{"transformation":"Blur"},{"transformation":"Mirror"}]})");
  // The repeated key now lies within an element, so Mirror has already replaced Blur when the
  // Compound reads its list.
  const auto compound = Image(R"({"transformations":[{"transformation":"Compound","transformations":)"
                              R"([{"transformation":"Blur"}],"transformations":[{"transformation":"Mirror"}]}]})");
  ASSERT_TRUE(compound.ok()) << compound.error().Text();
  EXPECT_EQ(Encode(*compound).ValueOr(""),
            R"({"transformations":[{"transformation":"Compound","transformations":[{"transformation":"Mirror"}]}]})");
}

// A field's exact key counts, and without it the last key that differs from it in letter case only.
TEST(PolicyCodec, AnExactKeyCountsAndElseTheLastInAnyCase) {
  // Width has no exact key, so of WIDTH 1 and Width 2 the later gives 2. Height has one, which
  // gives 4 although HEIGHT 5 comes after it; letting the last key win regardless would give 5.
  Transformations list;
  ASSERT_TRUE(list.DecodeJson(MUST(Json::Parse(R"([{"transformation":"Crop","WIDTH":1,"Width":2,"Height":3,)"
                                               R"("height":4,"HEIGHT":5}])")))
                  .ok());
  EXPECT_EQ(MUST(list.EncodeJson()).Dump(), R"([{"height":4,"transformation":"Crop","width":2}])");
}

TEST(PolicyCodec, WholeNumbersInsideListsMayBeWrittenAsDoubles) {
  EXPECT_EQ(
      Encode(MUST(Image(R"({"transformations":[{"transformation":"Crop","width":3e2,"height":300.0}]})"))).ValueOr(""),
      R"({"transformations":[{"height":300,"transformation":"Crop","width":300}]})");
  // The first has a fraction; the second is whole but one more than 2147483647, the largest signed
  // 32-bit integer. Neither may be rounded or wrapped into a height.
  for (const std::string_view height : {"300.5", "2147483648"}) {
    const auto policy =
        Image(fmt::format(R"({{"transformations":[{{"transformation":"Crop","height":{}}}]}})", height));
    ASSERT_FALSE(policy.ok());
    EXPECT_THAT(policy.error().Text(),
                StartsWith("unmarshalling transformation list: unmarshalling IntegerVariableInline: "));
  }
  // Outside the lists the number stands as written.
  EXPECT_FALSE(Image(R"({"output":{"quality":85.0}})").ok());
}

TEST(PolicyCodec, FailuresNameTheirDecodersOutermostFirst) {
  struct Case {
    std::string_view json;
    std::string_view text;
    const Sentinel& sentinel;
  };
  // Decoding judges shape, and the rows mark its limits. "crop" is refused because transformations
  // are matched with their case, unlike image types. An image type of null is an error even beside
  // a url. A region with height and width but no anchor is no rectangle, and one with y alone is
  // no point. Where portrait and square are both wrong, portrait is reported.
  const Case kCases[] = {
      {R"([{"transformation":"crop"}])", "unmarshalling transformation list: unsupported transformation type: crop",
       ErrUnmarshalTransformationList},
      {R"([{"width":1}])", "unmarshalling transformation list: transformation should contain 'transformation' field",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":3}])",
       "unmarshalling transformation list: 'transformation' field on transformation entry should be a string",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"Append","gravity":5}])",
       "unmarshalling transformation list: unmarshalling Append: unmarshalling GravityVariableInline: a number "
       "cannot be read as Gravity",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"Append","image":{"type":null,"url":"u"}}])",
       "unmarshalling transformation list: unmarshalling Append: 'type' field on image should be a string",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"Composite","image":{"type":"Square"}}])",
       "unmarshalling transformation list: unmarshalling Composite: invalid image type: Square",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"Append","image":{}}])",
       "unmarshalling transformation list: unmarshalling Append: missing image type", ErrUnmarshalTransformationList},
      {R"([{"transformation":"Append","image":"u"}])",
       "unmarshalling transformation list: unmarshalling Append: 'image' field on Append should be a map",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"Composite","image":{"type":"Box","transformation":"Blur"}}])",
       "unmarshalling transformation list: unmarshalling Composite: unmarshalling BoxImageType: 'transformation' "
       "field on BoxImageType should be a map",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"FitAndFill","fillTransformation":{}}])",
       "unmarshalling transformation list: unmarshalling FitAndFill: transformation should contain 'transformation' "
       "field",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"IfOrientation","portrait":"a","square":"b"}])",
       "unmarshalling transformation list: unmarshalling IfOrientation: 'portrait' field on IfOrientation should be "
       "a map",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"RegionOfInterestCrop","regionOfInterest":{"height":1,"width":2}}])",
       "unmarshalling transformation list: unmarshalling RegionOfInterestCrop: invalid shape type",
       ErrUnmarshalTransformationList},
      {R"([{"transformation":"RegionOfInterestCrop","regionOfInterest":{"shapes":[{"y":1}]}}])",
       "unmarshalling transformation list: unmarshalling RegionOfInterestCrop: invalid shape type",
       ErrUnmarshalTransformationList},
  };
  for (const Case& c : kCases) {
    // A new list for each case, because DecodeJson appends to what the list already holds.
    Transformations list;
    const Status status = list.DecodeJson(MUST(Json::Parse(c.json)));
    ASSERT_FALSE(status.ok()) << c.json;
    EXPECT_EQ(status.error().Text(), c.text);
    EXPECT_TRUE(status.error().Is(c.sentinel));
    // Append's own sentinel is not found, even in rows whose text says "unmarshalling Append": the
    // inner decoder leaves its words in the message, while the sentinel to match is the list's.
    EXPECT_FALSE(status.error().Is(ErrUnmarshal(*TransformationNamed("Append", false), false)));
  }
}

TEST(PolicyCodec, ListsAfterTheBreakpointsOfferTheirOwnKinds) {
  PostBreakpointTransformations list;
  Status status = list.DecodeJson(MUST(Json::Parse(R"([{"transformation":"Crop"}])")));
  EXPECT_EQ(status.error().Text(),
            "unmarshalling post breakpoint transformation list: unsupported transformation "
            "type: Crop");
  // A branch is held to the same limits as the list around it, but is worded apart: "invalid"
  // where an element is "unsupported". The holder is named IfDimensionPost, though the document
  // says IfDimension.
  status =
      list.DecodeJson(MUST(Json::Parse(R"([{"transformation":"IfDimension","default":{"transformation":"Crop"}}])")));
  EXPECT_EQ(status.error().Text(),
            "unmarshalling post breakpoint transformation list: unmarshalling "
            "IfDimensionPost: invalid transformation type: Crop");
  // A failure keeps what came before it.
  status = list.DecodeJson(MUST(Json::Parse(R"([{"transformation":"Blur"},{"transformation":"Unknown"}])")));
  EXPECT_FALSE(status.ok());
  // The list also went through the two failed decodings above, so a count of one shows that they
  // left nothing in it.
  ASSERT_EQ(list.items.size(), 1);
  EXPECT_EQ(list.items[0].TypeName(), "Blur");
}

TEST(PolicyCodec, MembersHoldALiteralOrAReference) {
  struct Case {
    MemberId member;
    std::string_view json;
    std::string_view encoded;  // Empty when decoding fails.
  };
  // An object is read as a reference to a variable. The exact key var beats VAR, and without it
  // the last spelling counts, so Var "a" and VAR "b" give "b". Both {} and null become a reference
  // with a blank name. Integers are held to their text and to 32 bits here: -2147483648 passes,
  // while 300.0, 3e2 and 2147483648 are refused. A query takes no literal, so a plain string
  // fails.
  const Case kCases[] = {
      {MemberId::kGravity, R"({"var":"logo","other":1})", R"({"var":"logo"})"},
      {MemberId::kGravity, R"({"VAR":"logo"})", R"({"var":"logo"})"},
      {MemberId::kGravity, R"({"var":"a","VAR":"b"})", R"({"var":"a"})"},
      {MemberId::kGravity, R"({"Var":"a","VAR":"b"})", R"({"var":"b"})"},
      {MemberId::kGravity, "{}", R"({"var":""})"},
      {MemberId::kGravity, "null", R"({"var":""})"},
      {MemberId::kGravity, R"({"var":1})", ""},
      {MemberId::kAppendGravityPriority, R"("diagonal")", R"("diagonal")"},
      {MemberId::kAppendGravityPriority, "5", ""},
      {MemberId::kInteger, "300", "300"},
      {MemberId::kInteger, "-2147483648", "-2147483648"},
      {MemberId::kInteger, "300.0", ""},
      {MemberId::kInteger, "3e2", ""},
      {MemberId::kInteger, R"("300")", ""},
      {MemberId::kInteger, "2147483648", ""},
      {MemberId::kNumber, "0.25", "0.25"},
      {MemberId::kNumber, "0.0000001", "1e-7"},
      {MemberId::kNumber, "-0", "0"},
      {MemberId::kNumber, "1e21", "1e+21"},
      {MemberId::kNumber, "1e20", "100000000000000000000"},
      {MemberId::kNumber, "123456789012345678901", "123456789012345680000"},
      {MemberId::kNumber, "-1.5E-7", "-1.5e-7"},
      {MemberId::kBoolean, "true", "true"},
      {MemberId::kBoolean, R"("true")", ""},
      {MemberId::kString, R"("<a & b>")", R"("\u003ca \u0026 b\u003e")"},
      {MemberId::kQuery, R"("q")", ""},
  };
  for (const Case& c : kCases) {
    const Member& member = MemberOf(c.member);
    const auto value = DecodeMember(member, MUST(Json::Parse(c.json)));
    if (c.encoded.empty()) {
      ASSERT_FALSE(value.ok()) << member.type << " " << c.json;
      EXPECT_THAT(value.error().Text(), StartsWith(fmt::format("unmarshalling {}: ", member.type)));
      EXPECT_TRUE(value.error().Is(member.sentinel));
      continue;
    }
    ASSERT_TRUE(value.ok()) << member.type << " " << c.json << ": " << value.error().Text();
    // Very small and very large numbers take an exponent: 0.0000001 becomes 1e-7, and 1e20 is
    // spelled out where 1e21 is not. 123456789012345678901 has more digits than a double holds and
    // comes back as 123456789012345680000. Strings are written with <, > and & escaped.
    EXPECT_EQ(MUST(EncodeMember(member, *value)).Dump(), c.encoded) << c.json;
  }
  // With neither a name nor a literal there is nothing to write, so encoding fails. With both, as
  // in the next check, the literal is written and the name dropped.
  EXPECT_FALSE(EncodeMember(MemberOf(MemberId::kGravity), {}).ok());
  EXPECT_EQ(MUST(EncodeMember(MemberOf(MemberId::kGravity), {.Name = "n", .Value = Json("North")})).Dump(),
            R"("North")");
  // Pins the size of the member table, so a member added or removed has to be counted here too.
  EXPECT_EQ(Members().size(), 25);
}

TEST(PolicyCodec, ValidationFilesFindingsUnderModelNames) {
  struct Case {
    std::string_view json;
    std::string_view findings;
  };
  // The limits are tried from just outside: 3599 and 604801 around 3600 to 604800, and 101 above
  // 100. A rolloutDuration of 0 passes although it is below the minimum. Indexes start at 0, so
  // "bmp" is 1, and the empty format at 2 draws no finding. A string variable may lack a default
  // value; a number variable may not.
  const Case kCases[] = {
      {R"({"rolloutDuration":3599})", "RolloutDuration: must be no less than 3600."},
      {R"({"rolloutDuration":604801,"serveStaleDuration":-1})",
       "RolloutDuration: must be no greater than 604800; ServeStaleDuration: must be no less than 0."},
      {R"({"rolloutDuration":0})", ""},
      {R"({"output":{"adaptiveQuality":101,"allowedFormats":["png","bmp",""]}})",
       "Output: (AdaptiveQuality: must be no greater than 100; AllowedFormats: (1: must be a valid value.).)."},
      {R"({"variables":[{"name":"a","type":"string"},{"name":"b","type":"number"},{"type":"integer",)"
       R"("defaultValue":"1"}]})",
       "Variables: (1: (DefaultValue: cannot be blank.); 2: (Name: cannot be blank; Type: must be a valid "
       "value.).)."},
  };
  for (const Case& c : kCases) {
    const auto policy = Image(c.json);
    ASSERT_TRUE(policy.ok()) << c.json << ": " << policy.error().Text();
    EXPECT_EQ(Validate(*policy).Text(), c.findings) << c.json;
  }
}

TEST(PolicyCodec, KindsCheckTheirOwnRules) {
  struct Case {
    std::string_view json;
    std::string_view findings;
  };
  // A Compound without a list passes, and so does an opacity of 5. A fuzz may be 1 but not 1.5,
  // and a variable in its place has no number to compare. Findings reach into branches and shapes:
  // the Crop under equal lacks its width, and the point at index 2 lacks y, while two equal points
  // are accepted.
  const Case kCases[] = {
      {R"({"transformation":"Compound"})", ""},
      {R"({"transformation":"Append","image":{"type":"Text"}})", "Image: (Text: cannot be blank.)."},
      {R"({"transformation":"Append"})", "Image: cannot be blank."},
      {R"({"transformation":"MpQuery","allowedTransformations":[],"query":{"var":""}})",
       "AllowedTransformations: cannot be blank; Query: (Name: cannot be blank.)."},
      {R"({"transformation":"MpQuery","allowedTransformations":["Crop","Compound",""],"query":{"var":"q"}})",
       "AllowedTransformations: (1: must be a valid value.)."},
      {R"({"transformation":"Trim","fuzz":1})", ""},
      {R"({"transformation":"Trim","fuzz":1.5})", "Fuzz: must be no greater than 1."},
      {R"({"transformation":"Trim","fuzz":{"var":"f"}})", ""},
      {R"({"transformation":"Opacity","opacity":5})", ""},
      {R"({"transformation":"IfDimension","value":1,"equal":{"transformation":"Crop","height":1}})",
       "Equal: (Width: cannot be blank.)."},
      {R"({"transformation":"RegionOfInterestCrop","width":1,"height":1,"regionOfInterest":{"points":[{"x":1,"y":1},)"
       R"({"x":1,"y":1},{"x":2}]}})",
       "RegionOfInterest: (Points: (2: (Y: cannot be blank.).).)."},
      {R"({"transformation":"RegionOfInterestCrop","width":1,"height":1,"regionOfInterest":{"shapes":[]}})",
       "RegionOfInterest: (Shapes: cannot be blank.)."},
      {R"({"transformation":"Append","image":{"url":"u"},"gravity":"north"})",
       "Gravity: (Value: must be a valid value.)."},
  };
  for (const Case& c : kCases) {
    Transformations list;
    ASSERT_TRUE(list.DecodeJson(MUST(Json::Parse(fmt::format("[{}]", c.json)))).ok()) << c.json;
    // The element is checked directly, since Validate on a policy does not report on the elements
    // of its lists.
    EXPECT_EQ(CheckNode(list.items.front()).Text(), c.findings) << c.json;
  }
}

TEST(PolicyCodec, TagsAreComparedExactly) {
  // Built by hand to hold a tag such as "crop", which decoding refuses. Node::Of fills in the
  // proper tag: the Composite below draws no finding for it until the tag is overwritten.
  Node crop = Node::Of(*TransformationNamed("Crop", false), false);
  crop.fields[0].present = true;  // AllowExpansion, a member with neither part, which passes.
  crop.fields[3].text = "crop";
  // The width is marked present without a value and draws no finding; the height, left absent, is
  // reported.
  crop.fields[4].present = true;
  EXPECT_EQ(CheckNode(crop).Text(), "Height: cannot be blank; Transformation: must be a valid value.");
  Node composite = Node::Of(*TransformationNamed("Composite", true), true);
  EXPECT_EQ(composite.TypeName(), "CompositePost");
  EXPECT_EQ(CheckNode(composite).Text(), "Image: cannot be blank.");
  // CompositePost names the kind in messages, while its tag in documents is Composite. One must
  // not pass for the other.
  composite.fields[5].text = "CompositePost";
  EXPECT_EQ(CheckNode(composite).Text(), "Image: cannot be blank; Transformation: must be a valid value.");
  // An empty tag is reported as blank and not also as invalid.
  composite.fields[5].text.clear();
  EXPECT_EQ(CheckNode(composite).Text(), "Image: cannot be blank; Transformation: cannot be blank.");
}

TEST(PolicyCodec, ReturnedPoliciesAreChosenByTheirVideoFlag) {
  const std::string_view kImage =
      R"({"id":"p","version":1,"video":false,"transformations":[{"transformation":"Blur"}]})";
  auto output = UnmarshalPolicyOutput(MUST(Json::Parse(kImage)));
  ASSERT_TRUE(output.ok()) << output.error().Text();
  EXPECT_TRUE(std::holds_alternative<PolicyOutputImage>(*output));
  output = UnmarshalPolicyOutput(MUST(Json::Parse(R"({"id":"v","video":true,"output":{"perceptualQuality":"high"}})")));
  ASSERT_TRUE(std::holds_alternative<PolicyOutputVideo>(*output));
  // Members that the document left out are still written, as null, an empty string or 0.
  EXPECT_THAT(Encode(*output).ValueOr(""), HasSubstr(R"("rolloutInfo":null,"user":"","version":0,"video":true)"));

  // A missing flag and one of the wrong type get different messages, and the string "true" is not
  // taken for a boolean.
  EXPECT_EQ(UnmarshalPolicyOutput(MUST(Json::Parse(R"({"id":"p"})"))).error().Text(),
            "unmarshalling policy output list: policyOutput should contain 'video' field");
  EXPECT_EQ(UnmarshalPolicyOutput(MUST(Json::Parse(R"({"video":"true"})"))).error().Text(),
            "unmarshalling policy output list: 'video' field on policyOutput entry should be a boolean");
  PolicyOutputs list;
  const Status status = list.DecodeJson(MUST(Json::Parse(R"([{"video":true},{"id":"x"}])")));
  EXPECT_EQ(status.error().Text(), "unmarshalling policy output list: policyOutput should contain 'video' field");

  // Rollout times past 2038 are kept.
  output = UnmarshalPolicyOutput(MUST(Json::Parse(
      R"({"video":true,"rolloutInfo":{"startTime":4102444800,"endTime":4102448400,"rolloutDuration":3600}})")));
  ASSERT_TRUE(output.ok()) << output.error().Text();
  // The end is the start plus 3600 seconds. At 4102448400 it is well above 2147483647, so the
  // times need more than 32 signed bits.
  EXPECT_EQ(std::get<PolicyOutputVideo>(*output).RolloutInfo->EndTime, 4102448400);
  // Built in place, since a document with video true would be decoded as a PolicyOutputVideo. The
  // flag has to agree with the type that holds it.
  const PolicyOutputImage image{.ID = "p", .Video = true};
  EXPECT_THAT(Validate(image).Text(), HasSubstr("Video: must be a valid value"));
}

}  // namespace
}  // namespace orbisk::imaging
