// The platform's side of the notes in tests/core/provider/.
#pragma once

#include <map>
#include <string>

#include "tests/support/product/fixture.h"

namespace orbisk::test {

// The routes answer from one map of notes, so a test can check what the provider stored by looking
// into the map. Each test gets a fresh fixture, which starts with the note "hello" alone.
class NotesTest : public ProductTest {
 protected:
  // Reads the note "hello" once through each front end.
  static constexpr std::string_view kBothStyles = R"(
    data "orbisk_note" "it" { name = "hello" }
    data "orbisk_framework_note" "it" { name = "hello" }
  )";

  NotesTest() {
    sandbox.Route("POST /notes", [this](const Request& request) { return Created(Store(request)); });
    sandbox.Route("PUT /notes/{name}", [this](const Request& request) { return Ok(Store(request)); });
    sandbox.Route("GET /notes/{name}", [this](const Request& request) {
      // The cookie's value is a marker: the tracing test searches the log and the printed output
      // for it.
      return Ok(Find(notes, request.Param("name"), "note")).With("Set-Cookie", "session=c00kie-v4lue");
    });
    sandbox.Route("DELETE /notes/{name}",
                  [this](const Request& request) { return Ok(notes.extract(request.Param("name")).mapped()); });
  }

  // A configuration whose provider block holds these settings.
  static std::string With(std::string_view settings, std::string_view rest = kBothStyles) {
    return "provider \"orbisk\" {\n" + std::string(settings) + "\n}\n" + std::string(rest);
  }

  std::map<std::string, json> notes = {{"hello", {{"name", "hello"}, {"text", "world"}}}};

 private:
  // Serves creation and update alike. The key is the name in the body, not the one in the path,
  // and a note already kept under it is replaced.
  json Store(const Request& request) {
    const json note = request.Json({"name", "text"}, {"secret"});
    return notes[note["name"]] = note;
  }
};

}  // namespace orbisk::test
