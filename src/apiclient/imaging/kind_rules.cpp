// The checks of the table's records. Every field is visited; a field's first failing rule, or else the findings of
// what it holds, is filed under its model name. The elements of a transformation list are left to the platform.
#include <algorithm>

#include "apiclient/imaging/kinds.h"

namespace orbisk::imaging {
namespace {

using enum Holds;

FieldErrors Blank() { return {.message = "cannot be blank"}; }
FieldErrors Invalid() { return {.message = "must be a valid value"}; }

// Findings are keyed by position in the whole list with absent elements counted, so an absent
// element followed by a faulty one gives a finding under "1".
FieldErrors CheckElements(const std::vector<Node>& nodes) {
  FieldErrors findings;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].row) continue;
    if (FieldErrors element = CheckNode(nodes[i]); !element.empty()) {
      findings.nested.emplace(std::to_string(i), std::move(element));
    }
  }
  return findings;
}

// The match is exact and an empty name passes: {"Blur", "", "blur"} yields one finding, under "2".
FieldErrors CheckQueryNames(const std::vector<std::string>& names) {
  FieldErrors findings;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty() && std::ranges::find(QueryNames(), names[i]) == QueryNames().end()) {
      findings.nested.emplace(std::to_string(i), Invalid());
    }
  }
  return findings;
}

// Empty text is blank only under kIs; a kIsOrEmpty tag may be empty, but any other text must still
// equal the row's tag.
FieldErrors CheckTag(const FieldRow& field, const KindRow& row, const std::string& text) {
  if (text.empty()) return field.rule == Rule::kIs ? Blank() : FieldErrors();
  return text == row.tag ? FieldErrors() : Invalid();
}

// Only a literal above 1 fails.
bool AboveOne(const MemberValue& value) { return value.Value && value.Value->Float() > 1; }

FieldErrors CheckField(const Node& node, const FieldRow& field, const FieldValue& value) {
  if (field.holds == kTag) return CheckTag(field, *node.row, value.text);
  const bool empty_list = (field.holds == kQueryNames && value.texts.empty()) ||
                          ((field.holds == kPoints || field.holds == kShapes) && value.nodes.empty());
  // A list that is present but has no elements counts as blank, just as an absent one does.
  if (field.rule == Rule::kRequired && (!value.present || empty_list)) return Blank();
  if (!value.present) return {};
  switch (field.holds) {
    case kMember:
      if (field.rule == Rule::kAtMostOne && AboveOne(value.member)) return {.message = "must be no greater than 1"};
      // A twin may use a different member for the same field, so the node's post flag picks which
      // one judges the value.
      return CheckMember(MemberOf(field.MemberFor(node.post)), value.member);
    case kTransformation:
    case kImage:
    case kShape:
    case kPoint:
      return value.nodes.empty() ? FieldErrors() : CheckNode(value.nodes.front());
    case kQueryNames:
      return CheckQueryNames(value.texts);
    case kPoints:
    case kShapes:
      return CheckElements(value.nodes);
    default:
      return {};
  }
}

}  // namespace

// Pairs node.fields[i] with row->fields[i], so the row must be set and the node may not have more
// fields than it; Node::Of gives that shape. Nested records come back here through CheckField, so
// the findings form a tree that follows the record.
FieldErrors CheckNode(const Node& node) {
  FieldErrors findings;
  for (size_t i = 0; i < node.fields.size(); ++i) {
    if (FieldErrors finding = CheckField(node, node.row->fields[i], node.fields[i]); !finding.empty()) {
      findings.nested.emplace(node.row->fields[i].name, std::move(finding));
    }
  }
  return findings;
}

}  // namespace orbisk::imaging
