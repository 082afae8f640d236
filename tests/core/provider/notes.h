// A product that exists only for the tests of the core: notes, each with a name, a text and a secret.
#pragma once

#include <string>

#include "apiclient/road/client.h"

namespace orbisk::notes {

struct Note {
  std::string Name;
  std::string Text;
  std::string Secret;

  // An empty secret is left out of the body, while an empty text is sent.
  FIELDS(FIELD(Name, "name"), FIELD(Text, "text"), FIELD(Secret, "secret").OmitEmpty());
};

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  // Has no entry in FIELDS, so it is not one of the members named for the JSON body.
  int StatusCode = 0;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"));

  std::string Text() const { return api::TitleForm(*this); }
};

// Only the create lists a status to accept; the others keep the default of Op.
inline constexpr api::Op kCreateNote{.name = "CreateNote", .method = "POST", .path = "/notes", .accept = {201}};
inline constexpr api::Op kGetNote{.name = "GetNote", .method = "GET", .path = "/notes/{}"};
inline constexpr api::Op kUpdateNote{.name = "UpdateNote", .method = "PUT", .path = "/notes/{}"};
inline constexpr api::Op kDeleteNote{.name = "DeleteNote", .method = "DELETE", .path = "/notes/{}"};

// The base is private, so callers get these four methods and not the general Call.
class Client : api::Client {
 public:
  explicit Client(const session::Session& session) : api::Client(session, {"Notes", api::ProblemOf<Problem>}) {}

  // Returns a bare status, so a caller that wants the stored note has to read it afterwards.
  Status CreateNote(const Context& ctx, const Note& note) const { return Call(ctx, kCreateNote, {.body = note}); }
  Result<Note> GetNote(const Context& ctx, const std::string& name) const {
    return Call<Note>(ctx, kGetNote, {.path = {name}});
  }
  Result<Note> UpdateNote(const Context& ctx, const Note& note) const {
    // The name goes out twice, in the path to address the note and in the body as one of its
    // fields.
    return Call<Note>(ctx, kUpdateNote, {.path = {note.Name}, .body = note});
  }
  Result<Note> DeleteNote(const Context& ctx, const std::string& name) const {
    return Call<Note>(ctx, kDeleteNote, {.path = {name}});
  }
};

}  // namespace orbisk::notes
