// The tape on which the comparison of rule texts reads a rule's members: each value's tokens once, in a list that the
// comparison looks at again without reading the text a second time.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_reader.h"
#include "base/json_writer.h"

namespace orbisk::property_provider::rule_tape {

// An index that stands for no token.
constexpr uint32_t kAbsent = UINT32_MAX;

// Whether two texts hold the same bytes. Most that the comparison meets are short, and are told apart here without a
// call, by words that lie within both.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  const size_t size = a.size();
  if (size != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  const auto word = [](const char* at) {
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  const auto half = [](const char* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  if (size > 16) return std::memcmp(x, y, size) == 0;
  if (size >= 8) return word(x) == word(y) && word(x + size - 8) == word(y + size - 8);
  if (size >= 4) return half(x) == half(y) && half(x + size - 4) == half(y + size - 4);
  return size == 0 || (x[0] == y[0] && x[size / 2] == y[size / 2] && x[size - 1] == y[size - 1]);
}

// A value read once, as a list of its tokens: what the comparison looks at again costs no second reading of the text.
// Strings are held as the reader decodes them, numbers as written.
class Tape {
 public:
  struct Token {
    const char* text;  // In the text read, or for an unescaped string, in the tape's own; a walked holder's own.
    uint32_t size;     // Of its text, or a list's elements, or an object's members.
    uint32_t end;      // The index past it and all that it holds.
    Json::Kind kind;
    uint32_t written = 0;  // The size of a walked holder's text.
  };

  // The members of an object that the reader has opened, at index 0, added by Key and Read until End.
  void Begin(std::string_view text) {
    text_ = text;
    used_ = 0;
    kept_used_ = 0;
    Push(Json::Kind::kObject);
  }
  void Key(std::string_view key) {
    PushString(key);
    ++tokens_.front().size;
  }
  void End() { tokens_.front().end = Size(); }

  // The whole object that the reader stands at, as Begin, Key, Read and End would put it, unless one of its members
  // has the key set aside: false then, or where the walk leaves the object to the reader, which has not moved.
  // A list or object that is written as the peer's member of the same key, as most of a rule's are in both trees, is
  // not walked again: its tokens are the peer's, and their texts, which are alike, stay in the peer's text.
  bool ReadMembers(JsonReader& reader, std::string_view text, std::string_view aside, const Tape* peer = nullptr) {
    text_ = text;
    used_ = 0;
    kept_used_ = 0;
    const std::string_view rest = reader.Rest();
    if (rest.empty() || rest.front() != '{') return false;
    int deepest = 0;
    const size_t size = Walk(rest, deepest, aside, peer);
    if (size == 0) return false;
    deepest_ = deepest;
    reader.SkipChecked(rest.substr(0, size), deepest);
    return true;
  }

  // The value that the reader stands at.
  void Read(JsonReader& reader) {
    const Json::Kind kind = reader.Peek();
    // Most values are strings, which are read here rather than in a call of their own.
    if (kind == Json::Kind::kString) return PushString(reader.ReadString());
    if (kind == Json::Kind::kArray || kind == Json::Kind::kObject) return ReadHolder(reader, kind);
    ReadOther(reader, kind);
  }

  const Token& operator[](uint32_t index) const { return tokens_[index]; }

  std::string_view Text(uint32_t index) const { return {tokens_[index].text, tokens_[index].size}; }

  // The value at that index written out, which decodes as the one read.
  void Write(uint32_t index, JsonWriter& out) const;

 private:
  static bool Within(std::string_view part, std::string_view text) {
    const std::less<const char*> before;
    return !before(part.data(), text.data()) && !before(text.data() + text.size(), part.data() + part.size());
  }

  uint32_t Size() const { return used_; }

  // A list or an object, which holds most of a rule's tokens, is walked in the text where it stands, and the reader
  // moved past it; one that the walk leaves to the reader is read as any other value.
  [[gnu::noinline]] void ReadHolder(JsonReader& reader, Json::Kind kind);

  // Puts the list or object that the text begins with on the tape, token for token as the reader would give it, and
  // tells the size of its text and how many levels it nests ("[]" is one). Zero where only the reader can tell: for a
  // text that it refuses, a string that it would unescape or mend, or one nested deeper than the walk goes; and for an
  // object with a member of the key set aside, in any letter case. All that is asked for each token is held in locals,
  // and the tape's own fields are set once at the end.
  size_t Walk(std::string_view text, int& deepest, std::string_view aside = {}, const Tape* peer = nullptr);

  // The index of the value of this tape's first member of that key if it is a list or object that was walked and whose
  // text the text from there begins with, or kAbsent.
  uint32_t HolderWritten(std::string_view key, const char* from, const char* end) const;

  [[gnu::noinline]] void ReadOther(JsonReader& reader, Json::Kind kind);

  // A number's text is in the text read, or static.
  [[gnu::always_inline]] uint32_t Push(Json::Kind kind, std::string_view text = {}) {
    if (used_ == room_) [[unlikely]]
      Grow();
    const uint32_t index = used_++;
    tokens_[index] = {.text = text.data(), .size = static_cast<uint32_t>(text.size()), .end = index + 1, .kind = kind};
    return index;
  }

  // Each object read writes over the tokens of the one before, so the list only grows.
  [[gnu::noinline]] void Grow();

  // One that the reader unescaped is held by it only until its next, and is kept.
  [[gnu::always_inline]] void PushString(std::string_view text) {
    Push(Json::Kind::kString, text.empty() || Within(text, text_) ? text : Keep(text));
  }

  [[gnu::noinline]] std::string_view Keep(std::string_view text);

  std::string_view text_;
  int deepest_ = 0;  // How deep the object read in one walk nests.
  std::vector<Token> tokens_;
  uint32_t used_ = 0;
  uint32_t room_ = 0;             // The size of tokens_, kept here as it is asked for each token.
  std::deque<std::string> kept_;  // Reused, as the tokens are: a deque keeps each string in place while it grows.
  size_t kept_used_ = 0;
};
}  // namespace orbisk::property_provider::rule_tape
