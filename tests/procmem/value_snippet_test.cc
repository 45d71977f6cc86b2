// The program lines of a found value, run as a menu item runs them against
// the demo game: the number typed into the input box lands in the game.
#include "procmem/value_snippet.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/demo_game/launcher.h"
#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

class ValueSnippet : public InterpreterTest {
 public:
  void SetUp() override {
    InterpreterTest::SetUp();
    t.folder.write("records.txt", demo::kDemoRecords);
    t.folder.write("mem/digits.bin", std::string(72, '\0'));
    t.folder.write("mem/v10001024.bin", "");
    game = std::make_unique<demo::DemoGame>(name, (t.folder.path() / "records.txt").string());
    ASSERT_TRUE(game->ready());
  }
  std::string firstPerson() {
    std::string all = game->records();
    return all.substr(0, all.find('\n'));
  }

  std::string name = demo::uniqueGameName("KVS");
  std::unique_ptr<demo::DemoGame> game;
};

TEST_F(ValueSnippet, TheTypedNumberIsWrittenToTheFoundAddress) {
  std::optional<Bytes> lines = valueSnippet(name, *parseWatchedValue("0x10001024:u32"));
  ASSERT_TRUE(lines);
  app().setInputText("23456");
  ASSERT_EQ(run(*lines), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{msg::kSnippetWritten});
  EXPECT_EQ(firstPerson(), "person 0 織田信長 age=48 ability=95 house=1 troops=23456");
}

// A byte is stored as a byte: the age beside it is left alone.
TEST_F(ValueSnippet, ANarrowValueIsWrittenInItsOwnWidth) {
  std::optional<Bytes> lines = valueSnippet(name, *parseWatchedValue("0x10001020:u8"));
  ASSERT_TRUE(lines);
  t.folder.write("mem/v10001020.bin", "");
  app().setInputText("60");
  ASSERT_EQ(run(*lines), 0);
  EXPECT_EQ(firstPerson(), "person 0 織田信長 age=60 ability=95 house=1 troops=12000");
}

// Full-width digits (４２ in Shift-JIS), as the input method sends them, get
// a message of their own.
TEST_F(ValueSnippet, WhatIsNoNumberChangesNothing) {
  std::optional<Bytes> lines = valueSnippet(name, *parseWatchedValue("0x10001024:u32"));
  const std::vector<std::pair<Bytes, Bytes>> cases = {{"12x", msg::kSnippetDigitsOnly},
                                                      {"\x82\x53\x82\x51", msg::kSnippetHalfWidth}};
  for (const auto& [input, message] : cases) {
    app().setInputText(input);
    run(*lines);
    EXPECT_EQ(shown(), std::vector<Bytes>{message}) << input;
    EXPECT_EQ(firstPerson(), "person 0 織田信長 age=48 ability=95 house=1 troops=12000") << input;
  }
}

TEST(ValueSnippetKinds, OnlyWhatTheIdiomCanFill) {
  for (const char* kind : {"u8", "u16", "u32", "i32"})
    EXPECT_TRUE(valueSnippet("G.EXE", *parseWatchedValue(std::string("0x1000:") + kind))) << kind;
  for (const char* kind : {"u64", "f32", "f64", "text4", "bytes4"})
    EXPECT_FALSE(valueSnippet("G.EXE", *parseWatchedValue(std::string("0x1000:") + kind))) << kind;
}

}  // namespace
}  // namespace kirimine::testing
