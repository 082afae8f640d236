/*
 * Runs a small template language, in the style of Go's text/template, over a JSON value. Parser
 * turns the whole text into a tree of Nodes, and Executor then walks the tree and appends to
 * `out`. An expression goes from Evaluate to Operand for a path, variable or literal, or to Call
 * for a function. The current value, `dot`, is passed down as an argument, while variables sit in
 * one map for the whole run. An error on the way ends the render, and the output so far is
 * dropped.
 */
#include "core/text_template.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/text.h"

namespace orbisk {
namespace {

// One action's words: operands and the name of a function.
using Words = std::vector<std::string>;

// A kText node uses `text` alone; the other kinds keep their expression in `words`. `body` and
// `otherwise` belong to kRange and kIf, and an empty variable name means that the range declares
// none.
struct Node {
  enum class Kind { kText, kPrint, kRange, kIf };
  Kind kind = Kind::kText;
  std::string text;
  Words words;
  std::string index_variable;
  std::string element_variable;
  std::vector<Node> body;
  std::vector<Node> otherwise;
};

// Splits at blanks outside quotes. A quoted word keeps its quotes, by which Evaluate and Operand
// later tell a literal from a name: join .ids ", " gives the three words join, .ids and ", ".
Result<Words> ActionWords(std::string_view action) {
  Words words;
  for (size_t at = 0; at < action.size();) {
    if (action[at] == ' ' || action[at] == '\t' || action[at] == '\n') {
      ++at;
    } else if (action[at] == '"') {
      // A backslash takes the next character with it, so an escaped quote does not end the text.
      // That step may carry `end` past the action, hence >= in the check below.
      size_t end = at + 1;
      while (end < action.size() && action[end] != '"') end += action[end] == '\\' ? 2 : 1;
      // fmt prints a doubled brace as one, so the message shows the action between {{ and }}.
      if (end >= action.size()) return Errorf("unterminated quoted text in {{{{{}}}}}", action);
      words.emplace_back(action.substr(at, end + 1 - at));
      at = end + 1;
    } else {
      const size_t end = std::min(action.find_first_of(" \t\n", at), action.size());
      words.emplace_back(action.substr(at, end - at));
      at = end;
    }
  }
  if (words.empty()) return Error("empty action in template");
  return words;
}

// A recursive descent with one cursor, `at_`: Action calls Sequence for a nested body, and each
// call goes on where the last one stopped. The parser holds only a view, so the text has to
// outlive it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Up to an "end" or an "else" when nested, or to the end of the text.
  Result<std::vector<Node>> Sequence(std::string* stopped_by) {
    std::vector<Node> nodes;
    while (at_ < text_.size()) {
      const size_t open = text_.find("{{", at_);
      // Text before the next action becomes a node of its own, and the cursor then stands at the
      // "{{" or at the end: "a{{.b}}c" gives a text, a print and a text.
      if (open != at_) {
        const size_t end = open == std::string_view::npos ? text_.size() : open;
        nodes.push_back({.text = std::string(text_.substr(at_, end - at_))});
        at_ = end;
        continue;
      }
      const size_t close = text_.find("}}", open);
      if (close == std::string_view::npos) return Error("unclosed action in template");
      const std::string_view action = TrimSpace(text_.substr(open + 2, close - open - 2));
      // Moved past the action before it is parsed, because Action may read a nested body from
      // here.
      at_ = close + 2;
      if (action == "end" || action == "else") {
        // A null `stopped_by` marks the outermost sequence, where there is no block to close.
        if (!stopped_by) return Errorf("unexpected {{{{{}}}}} in template", action);
        *stopped_by = std::string(action);
        return nodes;
      }
      nodes.push_back(TRY(Action(action)));
    }
    if (stopped_by) return Error("missing {{end}} in template");
    return nodes;
  }

 private:
  Result<Node> Action(std::string_view action) {
    Words words = TRY(ActionWords(action));
    if (words.front() != "range" && words.front() != "if") return Node{.kind = Node::Kind::kPrint, .words = words};
    Node node{.kind = words.front() == "range" ? Node::Kind::kRange : Node::Kind::kIf};
    words.erase(words.begin());
    // Takes the variables and ":=" off the front, so that only the value's expression is left in
    // `words`.
    if (node.kind == Node::Kind::kRange) TRY(Declarations(words, node));
    if (words.empty()) return Errorf("{} without a value in template", action);
    node.words = std::move(words);
    std::string stop;
    node.body = TRY(Sequence(&stop));
    if (stop == "else") {
      node.otherwise = TRY(Sequence(&stop));
      if (stop != "end") return Error("two {{else}} in one action of template");
    }
    return node;
  }

  // "$index, $element :=" or "$element :=".
  static Status Declarations(Words& words, Node& node) {
    // "$i, $e := .items" arrives as the words "$i,", "$e", ":=" and ".items", so the comma is
    // still attached to the first name. A single name takes the element, not the index. Without
    // ":=" the words are left as they are.
    const auto assign = std::ranges::find(words, ":=");
    if (assign == words.end()) return {};
    std::vector<std::string> names(words.begin(), assign);
    words.erase(words.begin(), assign + 1);
    for (std::string& name : names) {
      if (name.ends_with(',')) name.pop_back();
      if (!name.starts_with('$')) return Errorf("{} is not a variable in template", name);
    }
    if (names.size() == 1)
      node.element_variable = names[0];
    else if (names.size() == 2)
      std::tie(node.index_variable, node.element_variable) = std::tie(names[0], names[1]);
    else
      return Error("range declares too many variables in template");
    return {};
  }

  std::string_view text_;
  size_t at_ = 0;
};

// Texts appear without quotes, also inside a collection: ["a","b"] prints as [a b]. Members are
// sorted by key, so {"b":1,"a":2} prints as map[a:2 b:1].
std::string Print(const Json& value) {
  switch (value.kind()) {
    case Json::Kind::kNull:
      return "<no value>";
    case Json::Kind::kBool:
      return value.Bool() ? "true" : "false";
    case Json::Kind::kNumber:
      return std::string(value.NumberText());
    case Json::Kind::kString:
      return value.String();
    case Json::Kind::kArray: {
      std::vector<std::string> elements;
      for (const Json& element : value.Elements()) elements.push_back(Print(element));
      return "[" + Join(elements, " ") + "]";
    }
    case Json::Kind::kObject: {
      std::map<std::string, std::string> members;
      for (const auto& [key, member] : value.Members()) members[key] = Print(member);
      std::vector<std::string> pairs;
      for (const auto& [key, member] : members) pairs.push_back(key + ":" + member);
      return "map[" + Join(pairs, " ") + "]";
    }
  }
  return {};
}

// Decides which branch an "if" takes and whether a "range" has anything to go over. The text
// "false" is true, since it is not empty.
bool Truth(const Json& value) {
  switch (value.kind()) {
    case Json::Kind::kNull:
      return false;
    case Json::Kind::kBool:
      return value.Bool();
    case Json::Kind::kNumber:
      return value.Float() != 0;
    case Json::Kind::kString:
      return !value.String().empty();
    case Json::Kind::kArray:
      return !value.Elements().empty();
    case Json::Kind::kObject:
      return !value.Members().empty();
  }
  return false;
}

Result<int64_t> Whole(const Json& value, std::string_view function) {
  if (const auto number = value.Int()) return *number;
  return Errorf("{} takes a whole number, not {}", function, Print(value));
}

Result<std::string> Text(const Json& value, std::string_view function) {
  if (value.IsString()) return value.String();
  return Errorf("{} takes a text, not {}", function, Print(value));
}

// Offsets count bytes. For "abcdef", 2 and 5 give "cde"; a negative start reads from the
// beginning, so -1 and 3 give "abc"; a negative or too large end reads to the end, so 2 and -1
// give "cdef"; an end before the start gives an empty text.
Json Substring(int64_t start, int64_t end, const std::string& text) {
  const auto size = static_cast<int64_t>(text.size());
  if (start < 0) return text.substr(0, static_cast<size_t>(std::clamp<int64_t>(end, 0, size)));
  // substr throws for a start beyond the size; at the size it gives an empty text.
  start = std::min(start, size);
  if (end < 0 || end > size) return text.substr(static_cast<size_t>(start));
  return end < start ? std::string() : text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

Result<Json> Call(std::string_view name, const std::vector<Json>& args) {
  // Each function runs this before it indexes `args`, which is not bounds-checked.
  const auto arity = [&](size_t count) -> Status {
    if (args.size() != count) return Errorf("{} takes {} arguments, not {}", name, count, args.size());
    return {};
  };
  if (name == "join") {
    TRY(arity(2));
    std::vector<std::string> texts;
    // The list comes first and the separator second. An element that is not a text, such as a
    // number, fails the call.
    for (const Json& element : args[0].Elements()) texts.push_back(TRY(Text(element, name)));
    return Json(Join(texts, TRY(Text(args[1], name))));
  }
  if (name == "quote") {
    TRY(arity(1));
    return Json("\"" + TRY(Text(args[0], name)) + "\"");
  }
  if (name == "marshal") {
    TRY(arity(1));
    return Json(args[0].Dump());
  }
  if (name == "dash") {
    TRY(arity(1));
    const int64_t number = TRY(Whole(args[0], name));
    return Json(number == 0 ? std::string("-") : std::to_string(number));
  }
  if (name == "substring") {
    TRY(arity(3));
    return Substring(TRY(Whole(args[0], name)), TRY(Whole(args[1], name)), TRY(Text(args[2], name)));
  }
  if (name == "splitprefix") {
    TRY(arity(2));
    Json::Object parts;
    // The separator comes first: splitprefix "_" "1024_EDGE" gives {"_0":"1024","_1":"EDGE"}. The
    // size is read before the part is added, so the numbering starts at 0.
    for (const std::string& part : Split(TRY(Text(args[1], name)), TRY(Text(args[0], name)))) {
      parts.emplace_back("_" + std::to_string(parts.size()), part);
    }
    return Json(std::move(parts));
  }
  if (name == "replace") {
    TRY(arity(3));
    // A template gives what to look for, then its replacement, then the text; ReplaceAll takes the
    // text first.
    return Json(ReplaceAll(TRY(Text(args[2], name)), TRY(Text(args[0], name)), TRY(Text(args[1], name))));
  }
  return Errorf("function \"{}\" not defined", name);
}

class Executor {
 public:
  // "$" stays the root even inside a range, where `dot` is the element.
  explicit Executor(const Json& root) { variables_["$"] = root; }

  Status Run(const std::vector<Node>& nodes, const Json& dot) {
    for (const Node& node : nodes) TRY(RunOne(node, dot));
    return {};
  }

  std::string out;

 private:
  Status RunOne(const Node& node, const Json& dot) {
    switch (node.kind) {
      case Node::Kind::kText:
        out += node.text;
        return {};
      case Node::Kind::kPrint:
        out += Print(TRY(Evaluate(node.words, dot)));
        return {};
      case Node::Kind::kIf:
        return Run(Truth(TRY(Evaluate(node.words, dot))) ? node.body : node.otherwise, dot);
      case Node::Kind::kRange:
        return Range(node, TRY(Evaluate(node.words, dot)), dot);
    }
    return {};
  }

  Status Range(const Node& node, const Json& over, const Json& dot) {
    // An empty collection or null runs the "else" branch with the outer `dot`. So does a false
    // scalar: 0 ends up here, while 5 reaches the error below.
    if (!Truth(over)) return Run(node.otherwise, dot);
    const auto each = [&](const Json& index, const Json& element) -> Status {
      if (!node.index_variable.empty()) variables_[node.index_variable] = index;
      if (!node.element_variable.empty()) variables_[node.element_variable] = element;
      return Run(node.body, element);
    };
    if (over.IsArray()) {
      for (size_t i = 0; i < over.Elements().size(); ++i) TRY(each(Json(i), over.Elements()[i]));
      return {};
    }
    if (!over.IsObject()) return Errorf("range can't iterate over {}", Print(over));
    // Sorted by key, so the output does not depend on the order of the members in the JSON.
    std::map<std::string, const Json*> members;
    for (const auto& [key, member] : over.Members()) members[key] = &member;
    for (const auto& [key, member] : members) TRY(each(Json(key), *member));
    return {};
  }

  // The first word's first characters decide: a path, variable, quoted text or whole number is an
  // operand and has to stand alone; anything else names a function. Arguments are operands
  // themselves, so calls do not nest.
  Result<Json> Evaluate(const Words& words, const Json& dot) {
    const std::string& first = words.front();
    if (first.starts_with('.') || first.starts_with('$') || first.starts_with('"') || IsNumber(first)) {
      if (words.size() > 1) return Errorf("can't give arguments to {} in template", first);
      return Operand(first, dot);
    }
    std::vector<Json> args;
    for (size_t i = 1; i < words.size(); ++i) args.push_back(TRY(Operand(words[i], dot)));
    return Call(first, args);
  }

  // A lone "-" is no number, as nothing is left after the sign.
  static bool IsNumber(std::string_view word) {
    if (word.starts_with('-')) word.remove_prefix(1);
    return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
  }

  Result<Json> Operand(const std::string& word, const Json& dot) {
    // ActionWords has made sure of both quotes, which are cut off here. Only the escaped quote is
    // unescaped; other backslashes stay as written.
    if (word.starts_with('"')) return Json(ReplaceAll(word.substr(1, word.size() - 2), "\\\"", "\""));
    if (IsNumber(word)) return Json(TRY(ParseInt(word)));
    std::string_view path = word;
    Json value = dot;
    if (word.starts_with('$')) {
      // "$e.Name" splits into the variable "$e" and the path ".Name". Without a dot, `dot_at` is
      // the word's size and the path is left empty, which gives the variable's own value.
      const size_t dot_at = std::min(word.find('.'), word.size());
      const auto variable = variables_.find(word.substr(0, dot_at));
      if (variable == variables_.end()) return Errorf("undefined variable {} in template", word.substr(0, dot_at));
      value = variable->second;
      path.remove_prefix(dot_at);
    }
    for (const std::string& field : Split(path, ".")) {
      // A leading dot makes an empty first field; skipping it makes "." alone the current value.
      if (field.empty()) continue;
      if (!value.IsObject()) return Errorf("can't evaluate field {} in {}", field, Print(value));
      value = value[field];
    }
    return value;
  }

  // Not scoped to a block: a range's variables keep their last values after it ends, and an inner
  // range that reuses a name overwrites the outer one's.
  std::map<std::string, Json> variables_;
};

}  // namespace

Result<std::string> ExecuteTemplate(std::string_view text, const Json& data) {
  Parser parser(text);
  // The whole text is parsed before anything runs, so a syntax error fails the render even in a
  // branch that the data would not take.
  const std::vector<Node> nodes = TRY(parser.Sequence(nullptr));
  Executor executor(data);
  TRY(executor.Run(nodes, data));
  return std::move(executor.out);
}

}  // namespace orbisk
