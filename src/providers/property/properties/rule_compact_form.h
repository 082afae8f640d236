// A compact rule text proved, where it stands, to be what the encoder writes of what it decodes to, so that it is
// copied whole rather than decoded and written again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace orbisk::property_provider {

// A rule's members, as the decoder finds them: by their keys exactly, or else ignoring case. Those that the encoder
// writes are in its order, but for the children.
enum class RuleField {
  kAdvancedOverride,
  kBehaviors,
  kChildren,
  kComments,
  kCriteria,
  kCriteriaLocked,
  kName,
  kOptions,
  kUUID,
  kTemplateUuid,
  kTemplateLink,
  kCriteriaMustSatisfy,
  kOther,
};
inline constexpr std::string_view kRuleKeys[] = {
    "advancedOverride", "behaviors", "children",     "comments",     "criteria",           "criteriaLocked", "name",
    "options",          "uuid",      "templateUuid", "templateLink", "criteriaMustSatisfy"};

// Whether every string of a text is written as it stands, as most of a rule tree's are: with no escape in the text,
// nothing that the writer escapes and only valid UTF-8. (A control character has no place in a string of JSON.)
bool StringsWrittenAsTheyStand(std::string_view text, bool escape_html);

// Each walk takes a compact text, whose strings hold no escape and nothing that the writer escapes, and which is valid
// UTF-8, and tells whether it begins with what the encoder writes of what it decodes to: with no space, each object's
// keys in order and given once, and each number as it writes it. What passes is valid JSON: a control character in a
// string, or a number or a word that the reader would not take, fails.
namespace compact_form {

// Deeper objects and lists than this, below a behaviour's options, are left to be rewritten.
inline constexpr int kDepth = 64;
// How deep a list that passes may nest: the list, a behaviour, its options and kDepth more.
inline constexpr int kListDepth = kDepth + 3;
// How deep a rule that passes may nest: the rule and a list.
inline constexpr int kRuleDepth = kListDepth + 1;

// The size of the list of one or more behaviours or criteria that the text begins with, each with its members in
// the record's order, those that the encoder leaves out left out, and options of null or an object; or 0.
size_t BehaviorList(std::string_view text);

// A member's text, left unset where its field's bit is not.
struct Span {
  const char* at;
  size_t size;
};

// The size of the rule without children that the text begins with, or 0, where each of its members is given once,
// by its key exactly, and is a list of behaviours or criteria that passes as BehaviorList has it, an empty list or
// null, a string, a flag, empty options or an empty list of children. Gives the text of each member that the encoder
// writes, with its key, as it stands: a list with elements, a string but an empty one, the name, and a flag that is
// set; and the bits of their fields.
size_t LeafRule(std::string_view text, Span (&members)[std::size(kRuleKeys)], uint32_t& written);

}  // namespace compact_form
}  // namespace orbisk::property_provider
