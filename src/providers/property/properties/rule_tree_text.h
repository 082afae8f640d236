// The state's text of a rule tree that the platform gives, made without holding the tree whole.
#pragma once

#include <string>
#include <string_view>

#include "apiclient/propctl/rules.h"
#include "base/json.h"
#include "base/record.h"

namespace orbisk::property_provider {

// The parts of an answer that holds a tree, as GetRuleTree's and GetIncludeRuleTree's do.
struct TreeAnswer {
  const record::Type& type;
  void* answer;  // A fresh record.
  const std::string& comments;
  propctl::Rules& rules;
};

Result<std::string> ReadTreeAnswer(std::string_view text, const TreeAnswer& into, const JsonStyle& style);

// Decodes the answer's text into `answer`, but for its tree, which stays empty, and gives what
// Encode(propctl::RulesUpdate{answer.Comments, tree}, style) gives of the tree. The tree is read a rule at a time: the
// members of a rule are written as the encoder writes what they decode to, and its children follow in their turn, so
// that no more of the tree is held than the rules on the way to the one being written. An answer that does not fit its
// record fails as decoding it does, in the same words.
template <class Answer>
Result<std::string> ReadTreeAnswer(std::string_view text, Answer& answer, const JsonStyle& style = {}) {
  return ReadTreeAnswer(text, {record::TypeOf<Answer>(), &answer, answer.Comments, answer.Rules}, style);
}

}  // namespace orbisk::property_provider
