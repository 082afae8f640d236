// A product that exists only for the tests of the core: notes, each with a name, a text and a secret.
#pragma once

#include <string>

#include "apiclient/road/client.h"

namespace orbisk::notes {

struct Note {
  std::string Name;
  std::string Text;
  std::string Secret;

  FIELDS(FIELD(Name, "name"), FIELD(Text, "text"), FIELD(Secret, "secret").OmitEmpty());
};

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  int StatusCode = 0;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"));

  std::string Text() const { return api::TitleForm(*this); }
};

class Client : api::Client {
 public:
  explicit Client(const session::Session& session) : api::Client(session, {"Notes", api::ProblemOf<Problem>}) {}

  Status CreateNote(const Context& ctx, const Note& note) const {
    return Call(ctx, api::Operation("CreateNote").Post(api::Path("/notes")).Body(note).Accept({201}));
  }
  Result<Note> GetNote(const Context& ctx, const std::string& name) const {
    return Call<Note>(ctx, api::Operation("GetNote").Get(api::Path("/notes/{}", name)));
  }
  Result<Note> UpdateNote(const Context& ctx, const Note& note) const {
    return Call<Note>(ctx, api::Operation("UpdateNote").Put(api::Path("/notes/{}", note.Name)).Body(note));
  }
  Result<Note> DeleteNote(const Context& ctx, const std::string& name) const {
    return Call<Note>(ctx, api::Operation("DeleteNote").Delete(api::Path("/notes/{}", name)));
  }
};

}  // namespace orbisk::notes
