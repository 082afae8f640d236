// The JSON of the table's records. Decoding chooses the kind of each slot first, by the slot's exact key, and then
// reads every field, its key matched exactly or else ignoring case.
#include <cmath>

#include "apiclient/imaging/kinds.h"
#include "base/json_number.h"
#include "base/text.h"

namespace orbisk::imaging {
namespace {

using enum Holds;

#define KIND_SENTINEL(name) \
  Sentinel { "unmarshalling " name }
constexpr Sentinel kKindSentinels[] = {
    KIND_SENTINEL("Append"),
    KIND_SENTINEL("Composite"),
    KIND_SENTINEL("CompositePost"),
    KIND_SENTINEL("BoxImageType"),
    KIND_SENTINEL("BoxImageTypePost"),
    KIND_SENTINEL("CircleImageType"),
    KIND_SENTINEL("CircleImageTypePost"),
    KIND_SENTINEL("TextImageType"),
    KIND_SENTINEL("TextImageTypePost"),
    KIND_SENTINEL("URLImageType"),
    KIND_SENTINEL("URLImageTypePost"),
    KIND_SENTINEL("FitAndFill"),
    KIND_SENTINEL("IfDimension"),
    KIND_SENTINEL("IfDimensionPost"),
    KIND_SENTINEL("IfOrientation"),
    KIND_SENTINEL("IfOrientationPost"),
    KIND_SENTINEL("RegionOfInterestCrop"),
};
#undef KIND_SENTINEL

// The kinds of the shape rule, in the order that it tries their keys.
constexpr std::pair<std::string_view, std::string_view> kShapeKeys[] = {
    {"radius", "circle"}, {"x", "point"}, {"points", "polygon"}, {"anchor", "rectangle"}, {"shapes", "union"}};

std::string_view KindName(const Json& json) {
  static constexpr std::string_view kNames[] = {"null", "a flag", "a number", "a text", "a list", "an object"};
  return kNames[static_cast<size_t>(json.kind())];
}

const Json* FindExactly(const Json& object, std::string_view key) { return object.Find(key); }

// The exact key, or else the last that differs from it in letter case only.
const Json* FindField(const Json& object, std::string_view key) {
  if (const Json* exact = object.Find(key)) return exact;
  const Json* folded = nullptr;
  for (const auto& [name, value] : object.Members()) {
    if (EqualFold(name, key)) folded = &value;
  }
  return folded;
}

const KindRow* ShapeOf(const Json& object) {
  for (const auto& [key, shape] : kShapeKeys) {
    if (object.Find(key)) return ShapeNamed(shape);
  }
  return nullptr;
}

// The choices word their failures without a sentinel: the record that holds the slot puts its own in front.
Error SlotFailure(std::string_view key, const Node& node) {
  return Errorf("'{}' field on {} should be a map", key, node.TypeName());
}

bool PostOf(const KindRow& row, bool context) { return context && row.lists == Lists::kTwin; }

// The kind that a slot's content names, which the content is then read as.
Result<const KindRow*> ChooseTransformation(const Json& value, bool post) {
  const Json* name = value.Find("transformation");
  if (!name) return Error("transformation should contain 'transformation' field");
  if (!name->IsString()) return Error("'transformation' field on transformation entry should be a string");
  const KindRow* row = TransformationNamed(name->String(), post);
  if (!row) return Errorf("invalid transformation type: {}", name->String());
  return row;
}

Result<const KindRow*> ChooseImage(const Json& value) {
  std::string type;
  if (const Json* given = value.Find("type")) {
    if (!given->IsString()) return Error("'type' field on image should be a string");
    type = given->String();
  } else if (value.Find("url")) {
    type = "URL";
  } else {
    return Error("missing image type");
  }
  const KindRow* row = ImageTyped(LowerCase(type));
  if (!row) return Errorf("invalid image type: {}", type);
  return row;
}

Result<const KindRow*> ChooseSlot(const Node& node, const FieldRow& field, const Json& value) {
  if (!value.IsObject()) return SlotFailure(field.key, node);
  if (field.holds == kImage) return ChooseImage(value);
  if (field.holds == kTransformation) return ChooseTransformation(value, node.post);
  if (const KindRow* shape = ShapeOf(value)) return shape;
  return Error("invalid shape type");
}

Result<Node> DecodeShape(const Json& json);

Status DecodeShapes(const Json& json, std::vector<Node>& into) {
  if (json.IsNull()) return {};
  if (!json.IsArray()) return Errorf("{} cannot be read as a list of shapes", KindName(json));
  for (const Json& element : json.Elements()) {
    if (element.IsNull()) {
      into.emplace_back();
      continue;
    }
    if (!element.IsObject()) return Errorf("{} cannot be read as a shape", KindName(element));
    into.push_back(TRY(DecodeShape(element)));
  }
  return {};
}

Result<Node> DecodeShape(const Json& json) {
  const KindRow* shape = ShapeOf(json);
  if (!shape) return Error("invalid shape type");
  return DecodeNode(*shape, false, json);
}

Status DecodeTexts(const Json& json, std::vector<std::string>& into) {
  if (json.IsNull()) return {};
  if (!json.IsArray()) return Errorf("{} cannot be read as a list of texts", KindName(json));
  for (const Json& element : json.Elements()) {
    if (!element.IsString() && !element.IsNull()) return Errorf("{} cannot be read as a text", KindName(element));
    into.push_back(element.String());
  }
  return {};
}

Status DecodePoints(const Json& json, std::vector<Node>& into) {
  if (json.IsNull()) return {};
  if (!json.IsArray()) return Errorf("{} cannot be read as a list of points", KindName(json));
  for (const Json& element : json.Elements()) {
    if (element.IsNull()) {
      into.push_back(Node::Of(*ShapeNamed("point"), false));
      continue;
    }
    into.push_back(TRY(DecodeNode(*ShapeNamed("point"), false, element)));
  }
  return {};
}

// One field's value; `chosen` is the kind of a slot, when its exact key chose one.
Status DecodeField(const Node& node, const FieldRow& field, const KindRow* chosen, const Json& value,
                   FieldValue& into) {
  if (value.IsNull() && field.holds != kTag) return {};
  into.present = true;
  switch (field.holds) {
    case kTag:
      if (!value.IsString() && !value.IsNull()) return Errorf("{} cannot be read as {}", KindName(value), field.name);
      into.text = value.String();
      return {};
    case kMember:
      into.member = TRY(DecodeMember(MemberOf(field.MemberFor(node.post)), value));
      return {};
    case kTransformation:
    case kImage:
    case kShape:
      if (!chosen) return Errorf("no kind was chosen for the field {} of {}", field.name, node.TypeName());
      into.nodes = {TRY(DecodeNode(*chosen, PostOf(*chosen, node.post), value))};
      return {};
    case kPoint:
      into.nodes = {TRY(DecodeNode(*ShapeNamed("point"), false, value))};
      return {};
    case kTransformations:
      return DecodeTransformations(value, node.post, into.nodes);
    case kQueryNames:
      return DecodeTexts(value, into.texts);
    case kPoints:
      return DecodePoints(value, into.nodes);
    case kShapes:
      return DecodeShapes(value, into.nodes);
  }
  return {};
}

Status DecodeFields(const Json& json, Node& node) {
  if (!json.IsObject()) return Errorf("{} cannot be read as {}", KindName(json), node.TypeName());
  std::vector<const KindRow*> chosen(node.fields.size());
  for (size_t i = 0; i < node.fields.size(); ++i) {
    const FieldRow& field = node.row->fields[i];
    const bool slot = field.holds == kTransformation || field.holds == kImage || field.holds == kShape;
    if (!slot) continue;
    if (const Json* value = FindExactly(json, field.key)) chosen[i] = TRY(ChooseSlot(node, field, *value));
  }
  for (size_t i = 0; i < node.fields.size(); ++i) {
    const FieldRow& field = node.row->fields[i];
    const Json* value = FindField(json, field.key);
    if (field.holds == kTag) node.fields[i].text.clear();
    if (value) TRY(DecodeField(node, field, chosen[i], *value, node.fields[i]));
  }
  return {};
}

Result<Json> EncodeField(const Node& node, const FieldRow& field, const FieldValue& value) {
  switch (field.holds) {
    case kTag:
      return Json(value.text);
    case kMember:
      return EncodeMember(MemberOf(field.MemberFor(node.post)), value.member);
    case kTransformation:
    case kImage:
    case kShape:
    case kPoint:
      if (value.nodes.empty()) return Json();
      return EncodeNode(value.nodes.front());
    case kTransformations:
    case kPoints:
    case kShapes:
      return EncodeTransformations(value.nodes);
    case kQueryNames:
      return Json(Json::Array(value.texts.begin(), value.texts.end()));
  }
  return Json();
}

bool IsEmpty(const FieldRow& field, const FieldValue& value) {
  if (field.holds == kTag) return value.text.empty();
  if (!value.present) return true;
  switch (field.holds) {
    case kTransformations:
    case kPoints:
    case kShapes:
      return value.nodes.empty();
    case kQueryNames:
      return value.texts.empty();
    default:
      return false;
  }
}

}  // namespace

const Sentinel& ErrUnmarshal(const KindRow& row, bool post) {
  const std::string name = row.TypeName(post);
  for (const Sentinel& sentinel : kKindSentinels) {
    if (sentinel.Text().substr(14) == name) return sentinel;
  }
  Panic(name + " has no decoder of its own");
}

Json NormalizeNumbers(const Json& json) {
  switch (json.kind()) {
    case Json::Kind::kNumber: {
      const auto number = json_number::ToDouble(json.NumberText());
      return number ? Json(*number) : json;
    }
    case Json::Kind::kArray: {
      Json::Array elements;
      for (const Json& element : json.Elements()) elements.push_back(NormalizeNumbers(element));
      return Json(std::move(elements));
    }
    case Json::Kind::kObject: {
      Json::Object members;
      for (const auto& [key, value] : json.Members()) members.emplace_back(key, NormalizeNumbers(value));
      return Json(std::move(members));
    }
    default:
      return json;
  }
}

Result<Node> DecodeNode(const KindRow& row, bool post, const Json& json) {
  Node node = Node::Of(row, post);
  Status status = DecodeFields(json, node);
  if (status.ok()) return node;
  if (!row.HasSlots()) return status.error();
  return Errorf("{}: {}", ErrUnmarshal(row, post), status.error().Text());
}

Result<Json> EncodeNode(const Node& node) {
  Json::Object members;
  for (size_t i = 0; i < node.fields.size(); ++i) {
    const FieldRow& field = node.row->fields[i];
    const FieldValue& value = node.fields[i];
    if (!field.always && IsEmpty(field, value)) continue;
    if (!value.present && field.holds != kTag) {
      members.emplace_back(std::string(field.key), Json());
      continue;
    }
    members.emplace_back(std::string(field.key), TRY(EncodeField(node, field, value)));
  }
  return Json(std::move(members));
}

Status DecodeTransformations(const Json& json, bool post, std::vector<Node>& into) {
  const Sentinel& sentinel = post ? ErrUnmarshalPostBreakpointTransformationList : ErrUnmarshalTransformationList;
  if (json.IsNull()) return {};
  if (!json.IsArray()) return Errorf("{}: {} cannot be read as a list of transformations", sentinel, KindName(json));
  for (const Json& element : json.Elements()) {
    if (!element.IsObject() && !element.IsNull()) {
      return Errorf("{}: {} cannot be read as a transformation", sentinel, KindName(element));
    }
  }
  for (const Json& element : json.Elements()) {
    const Json* name = element.Find("transformation");
    if (!name) return Errorf("{}: transformation should contain 'transformation' field", sentinel);
    if (!name->IsString()) {
      return Errorf("{}: 'transformation' field on transformation entry should be a string", sentinel);
    }
    const KindRow* row = TransformationNamed(name->String(), post);
    if (!row) return Errorf("{}: unsupported transformation type: {}", sentinel, name->String());
    auto node = DecodeNode(*row, post && row->lists == Lists::kTwin, NormalizeNumbers(element));
    if (!node.ok()) return Errorf("{}: {}", sentinel, node.error().Text());
    into.push_back(std::move(*node));
  }
  return {};
}

Result<Json> EncodeTransformations(const std::vector<Node>& nodes) {
  Json::Array elements;
  for (const Node& node : nodes) elements.push_back(node.row ? TRY(EncodeNode(node)) : Json());
  return Json(std::move(elements));
}

}  // namespace orbisk::imaging
