#include "providers/property/properties/rule_comparison.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/json_reader.h"
#include "base/text.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using propctl::Rules;
using propctl::RulesUpdate;

// Enters objects, but not lists.
void removeNils(auto& members) {
  std::erase_if(members, [](const auto& member) { return member.second.IsNull(); });
  for (auto& [name, value] : members) {
    if (value.IsObject()) removeNils(value.MutableMembers());
  }
}

void RemoveNullOptions(Rules& rule) {
  for (propctl::RuleBehavior& behavior : rule.Behaviors) {
    if (behavior.Options) removeNils(*behavior.Options);
  }
}

void orderVariables(Rules& rule) { std::ranges::stable_sort(rule.Variables, {}, &propctl::RuleVariable::Name); }

bool SameShape(const Rules& a, const Rules& b) {
  return a.Behaviors.size() == b.Behaviors.size() && a.Criteria.size() == b.Criteria.size() &&
         a.Variables.size() == b.Variables.size() && a.Children.size() == b.Children.size();
}

// The children step aside, or each would be compared again for every rule above it.
bool EqualButForChildren(Rules& a, Rules& b) {
  auto children_of_a = std::exchange(a.Children, {});
  auto children_of_b = std::exchange(b.Children, {});
  const bool equal = DeepEqual(a, b);
  a.Children = std::move(children_of_a);
  b.Children = std::move(children_of_b);
  return equal;
}

// The members of an object that a reader has opened, but one, gathered as the text of an object of their own.
class Members {
 public:
  explicit Members(JsonReader& reader) : reader_(reader), key_(reader.FirstKey()) {}

  // Up to the member of that key, in any letter case, whose value is then the reader's next; false at the end.
  bool GatherUntil(std::string_view aside) {
    for (; key_; key_ = reader_.NextKey()) {
      if (EqualFold(*key_, aside)) return true;
      const auto needs_escape = [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < ' '; };
      plain_ = plain_ && std::ranges::none_of(*key_, needs_escape);
      text_.append(text_.size() > 1 ? ",\"" : "\"").append(*key_).append("\":");
      text_ += reader_.Skip();
    }
    return false;
  }

  // Past the value of the member set aside.
  void Next() { key_ = reader_.NextKey(); }

  // Nothing for a key that its quotes alone would not give back, or a value that does not fit.
  template <class T>
  std::optional<T> Decoded() {
    if (!plain_) return std::nullopt;
    text_ += '}';
    Result<T> decoded = Decode<T>(text_);
    if (!decoded.ok()) return std::nullopt;
    return *std::move(decoded);
  }

 private:
  JsonReader& reader_;
  std::optional<std::string_view> key_;
  std::string text_ = "{";
  bool plain_ = true;
};

// Reads two trees side by side, a rule of each at a time, and holds no more of them than the rules above the one read:
// a tree decoded whole takes several times its text. An answer of false may also mean that the texts hold something
// that only their decoding can judge, such as a fault, a member given twice, or a tree deeper than any written by hand.
class Lockstep {
 public:
  Lockstep(std::string_view old_text, std::string_view new_text) : old_(old_text), new_(new_text) {}

  bool Equal(bool with_comments) {
    if (!AtObjects()) return false;
    Members old_members(old_), new_members(new_);
    if (!old_members.GatherUntil("rules") || !new_members.GatherUntil("rules") || !EqualRules(0)) return false;
    old_members.Next();
    new_members.Next();
    if (old_members.GatherUntil("rules") || new_members.GatherUntil("rules")) return false;
    const auto old_update = old_members.Decoded<RulesUpdate>();
    const auto new_update = new_members.Decoded<RulesUpdate>();
    return old_update && new_update && (!with_comments || old_update->Comments == new_update->Comments) &&
           old_.Finish().ok() && new_.Finish().ok();
  }

 private:
  static constexpr int kDeepest = 64;
  static constexpr size_t kWholeBytes = 64 << 10;

  bool AtObjects() { return old_.Peek() == Json::Kind::kObject && new_.Peek() == Json::Kind::kObject; }

  bool EqualRules(int depth) {
    if (depth > kDeepest || !AtObjects()) return false;
    Members old_members(old_), new_members(new_);
    const bool old_children = old_members.GatherUntil("children");
    const bool new_children = new_members.GatherUntil("children");
    if (!EqualChildren(old_children, new_children, depth)) return false;
    if (old_children) old_members.Next();
    if (new_children) new_members.Next();
    if (old_members.GatherUntil("children") || new_members.GatherUntil("children")) return false;
    auto old_rule = old_members.Decoded<Rules>();
    auto new_rule = new_members.Decoded<Rules>();
    return old_rule && new_rule && rulesEqual(*old_rule, *new_rule);
  }

  // Each reader at its rule's children, if it has them.
  bool EqualChildren(bool old_given, bool new_given, int depth) {
    std::optional<bool> old_more = old_given ? FirstChild(old_) : false;
    std::optional<bool> new_more = new_given ? FirstChild(new_) : false;
    for (; old_more && new_more && *old_more && *new_more;
         old_more = old_.NextElement(), new_more = new_.NextElement()) {
      const std::string_view old_child = old_.Skip();
      if (!EqualRuleTexts(old_child, new_.Skip(), depth + 1)) return false;
    }
    return old_more && new_more && *old_more == *new_more;
  }

  // A rule of a few kilobytes, children and all, is decoded whole; a larger one is read a rule at a time in its turn.
  static bool EqualRuleTexts(std::string_view old_text, std::string_view new_text, int depth) {
    if (std::max(old_text.size(), new_text.size()) > kWholeBytes) {
      Lockstep rules(old_text, new_text);
      return rules.EqualRules(depth) && rules.old_.Finish().ok() && rules.new_.Finish().ok();
    }
    Result<Rules> old_rule = Decode<Rules>(old_text);
    Result<Rules> new_rule = Decode<Rules>(new_text);
    return old_rule.ok() && new_rule.ok() && rulesEqual(*old_rule, *new_rule);
  }

  // Whether a list has a first element, which the reader then stands at; a null list has none.
  static std::optional<bool> FirstChild(JsonReader& reader) {
    const Json::Kind kind = reader.Peek();
    if (kind == Json::Kind::kArray) return reader.FirstElement();
    if (kind != Json::Kind::kNull) return std::nullopt;
    reader.Skip();
    return false;
  }

  JsonReader old_;
  JsonReader new_;
};

}  // namespace

bool RuleTextsSurelyEqual(std::string_view old_text, std::string_view new_text, bool with_comments) {
  return Lockstep(old_text, new_text).Equal(with_comments);
}

bool diffSuppressPropertyRules(const plugin::Difference& difference) {
  const Result<bool> equal = rulesJSONEqual(difference.old_text, difference.new_text);
  if (!equal.ok()) Logger().With(kLogTag, "diffSuppressRules").Error("{}", equal.error());
  return equal.ValueOr(false);
}

Result<bool> rulesJSONEqual(std::string_view old_text, std::string_view new_text) {
  if (old_text == new_text) return true;
  if (old_text.empty() || new_text.empty()) return false;
  if (RuleTextsSurelyEqual(old_text, new_text, /*with_comments=*/true)) return true;
  RulesUpdate old_tree = TRY(Decode<RulesUpdate>(old_text).Wrap("'old' rules, unmarshal"));
  RulesUpdate new_tree = TRY(Decode<RulesUpdate>(new_text).Wrap("'new' rules, unmarshal"));
  return old_tree.Comments == new_tree.Comments && rulesEqual(old_tree.Rules, new_tree.Rules);
}

bool rulesEqual(Rules& old_rule, Rules& new_rule) {
  if (!SameShape(old_rule, new_rule)) return false;
  for (size_t i = 0; i < old_rule.Children.size(); ++i) {
    if (!rulesEqual(old_rule.Children[i], new_rule.Children[i])) return false;
  }
  for (Rules* rule : {&old_rule, &new_rule}) {
    orderVariables(*rule);
    RemoveNullOptions(*rule);
  }
  return EqualButForChildren(old_rule, new_rule);
}

Result<std::string> unifyRulesDiff(RulesUpdate update) {
  RemoveNullOptions(update.Rules);
  return Encode(update);
}

std::string compactJSON(std::string_view text) {
  Result<std::string> compact = Encode(RawJson{std::string(text)}, {.escape_html = false});
  if (!compact.ok()) Panic(compact.error().Text());
  return *std::move(compact);
}

}  // namespace orbisk::property_provider
