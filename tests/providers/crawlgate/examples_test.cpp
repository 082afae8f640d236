// The examples of the bot-management resources, as the reference shows them, with the documents beside them: each
// applies against the stand-in, plans nothing more afterwards, and is destroyed. A variable that an example declares
// is given a text.
#include <filesystem>
#include <regex>

#include "tests/providers/crawlgate/fixture.h"

namespace orbisk::test {
namespace {

namespace fs = std::filesystem;

class CrawlgateExamples : public CrawlgateTest {};

TEST_F(CrawlgateExamples, ApplyAsShownWithTheDocumentsBesideThem) {
  std::string config;
  int documents = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(fs::path(ORBISK_EXAMPLES) / "resources")) {
    if (!folder.path().filename().string().starts_with("orbisk_crawlgate_")) continue;
    const std::string example = ReadText(folder.path() / "resource.tf");
    config += example + "\n";
    static const std::regex variable(R"re(variable "([a-z_]+)")re");
    for (std::sregex_iterator it(example.begin(), example.end(), variable), end; it != end; ++it) {
      terraform.Env["TF_VAR_" + (*it)[1].str()] = "example-" + (*it)[1].str();
    }
    static const std::regex read(R"re(file\("\$\{path\.module\}/([^"/]+)"\))re");
    for (std::sregex_iterator it(example.begin(), example.end(), read), end; it != end; ++it) {
      const fs::path document = folder.path() / (*it)[1].str();
      ASSERT_TRUE(fs::exists(document)) << document;
      terraform.Write(document.filename().string(), ReadText(document));
      ++documents;
    }
  }
  EXPECT_EQ(documents, 20);
  Apply(config);
  Destroy();
}

}  // namespace
}  // namespace orbisk::test
