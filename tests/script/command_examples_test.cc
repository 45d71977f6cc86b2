// Every example a reader is shown, in `kirimine-cli commands WORD` and in the
// tables of docs/language.md, passes the check pass as written: pasted into a
// program of the example folder, it is not refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/cp932.h"
#include "procmem/fake_process_service.h"
#include "script/command_listing.h"
#include "script/command_table.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// ".\mem\check.bin" as a path inside the scratch folder.
std::string folderPath(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name.starts_with("./") ? name.substr(2) : name;
}

// The example column of the command tables under "## Commands by family".
std::vector<std::string> languagePageExamples() {
  std::ifstream in(std::string(KIRIMINE_SOURCE_DIR) + "/docs/language.md", std::ios::binary);
  std::vector<std::string> out;
  bool inFamilies = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("## ")) inFamilies = line == "## Commands by family";
    if (!inFamilies || !line.starts_with("| `")) continue;
    std::size_t cell = line.find(" | `");
    if (cell == std::string::npos) continue;
    std::size_t end = line.find("` |", cell + 4);
    if (end != std::string::npos) out.push_back(line.substr(cell + 4, end - cell - 4));
  }
  return out;
}

class CommandExamples : public InterpreterTest {
 public:
  void SetUp() override {
    InterpreterTest::SetUp();
    t.platform.processes = &game;
    game.addProcess(40, "/usr/lib/kirimine/kirimine-demo-game");
  }

  // The check pass over the line as a whole program, with the files that its
  // file arguments name in place (the check asks for them to exist).
  int check(const std::string& line) {
    const std::vector<std::string> w = words(line);
    if (w.empty()) return -1;
    if (const CommandSpec* c = findCommand(w[0])) {
      for (std::size_t i = 0; i < c->args.size() && i + 1 < w.size(); ++i)
        if (std::string("fon").find(c->args[i]) != std::string::npos) t.folder.write(folderPath(w[i + 1]), "data");
    }
    t.writeProgram("x", utf8ToCp932(line));
    app().setProgram(".\\def\\avt5x.def");
    t.sink.shown.clear();
    return app().checkPass();
  }

  FakeProcessService game;
};

TEST_F(CommandExamples, EveryListedExamplePassesTheCheck) {
  const std::vector<std::string> lines = exampleLines();
  EXPECT_EQ(lines.size(), kCommandTable.size() + 2 * kKeywordTable.size());
  for (const std::string& line : lines) EXPECT_EQ(check(line), 0) << line << " " << (shown().empty() ? "" : shown()[0]);
}

TEST_F(CommandExamples, EveryExampleOfTheLanguagePagePassesTheCheck) {
  const std::vector<std::string> lines = languagePageExamples();
  EXPECT_GT(lines.size(), 70u) << "the tables of the language page were not found";
  for (const std::string& line : lines)
    EXPECT_EQ(check(line), 0) << line << " " << (shown().empty() ? "" : cp932ToUtf8(shown()[0]));
}

TEST_F(CommandExamples, AWrongFormFailsTheCheck) {
  EXPECT_EQ(check("tr RGU 0 100"), 2);  // after tr the register is two hex digits
  EXPECT_EQ(check("dbt %u100"), 11);  // an unsigned register is no entry index
  EXPECT_EQ(check("tr2 RGU 100 0"), 0);
}

}  // namespace
}  // namespace kirimine::testing
