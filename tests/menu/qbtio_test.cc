/*
 * Tests two ways of reading a text file as words. readWords fills a caller's span up to its
 * capacity and returns the count. loadWords fills the app's own list, which is read back through
 * wordCount and word. Both split on white space, stop at Ctrl-Z, cut words to 99 bytes with one
 * message per file, and report a missing file through openFailed and a text open error. readWords
 * sets overflowed and stops when the span is full, while loadWords refuses a file of more than 400
 * words and leaves its list empty.
 */
#include "menu/qbtio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;
using Words = std::vector<Bytes>;

class QBTioTest : public ::testing::Test {
 protected:
  // The words of the file through readWords, with room for all of them.
  Words readAll(const Bytes& programPath) {
    std::vector<Bytes> list(500);
    int n = env.app->readWords(programPath, list);
    // A negative count is clamped to 0 before the list is trimmed to the words read.
    list.resize(static_cast<std::size_t>(std::max(n, 0)));
    return list;
  }
  // The words of the file through the own word list.
  Words loadAll(const Bytes& programPath) {
    env.app->loadWords(programPath);
    Words out;
    for (int i = 0; i < env.app->wordCount(); ++i) out.push_back(env.app->word(i));
    return out;
  }
  static std::string wordsText(int n) {
    std::string text;
    // This builds words w0, w1 and so on, with CRLF after every tenth, so 400 words make 40 lines.
    for (int i = 0; i < n; ++i) text += "w" + std::to_string(i) + (i % 10 == 9 ? "\r\n" : " ");
    return text;
  }

  testing::TestApp env;
};

TEST_F(QBTioTest, WordsAreRunsOfBytesBetweenWhiteSpace) {
  const std::string word99(99, 'k');
  struct Case {
    const char* name;
    std::string text;
    Words words;
  };
  // The separators are space, tab, LF, VT, FF and CR. The full-width space 81 40 is not one of
  // them and stays inside its word. Ctrl-Z ends the text wherever it falls, even in mid-line.
  const Case cases[] = {
      {"empty file", "", {}},
      {"blank lines", "\r\n\r\n   \n\t\n", {}},
      {"one line", "a b", {"a", "b"}},
      {"two lines", "a\r\nb\r\n", {"a", "b"}},
      {"unix lines", "a\nb\n", {"a", "b"}},
      {"every separator", " \ta\n\v\f\rb\r", {"a", "b"}},
      {"last word without line break", "menu 12\r\nend", {"menu", "12", "end"}},
      {"punctuation belongs to words", "'x' \"y z\" -1,2", {"'x'", "\"y", "z\"", "-1,2"}},
      {"full-width space inside a word", "a\x81\x40" "b \x81\x40", {"a\x81\x40" "b", "\x81\x40"}},
      {"Shift-JIS words", "\x8D\x55\x82\xDF\r\n\x96\xB6", {"\x8D\x55\x82\xDF", "\x96\xB6"}},
      {"word of 99 bytes", "x " + word99 + "\r\ny", {"x", word99, "y"}},
      // Ctrl-Z ends a text file, as the text mode of old editors wrote it.
      {"Ctrl-Z after the last line", "a b\r\n\x1A", {"a", "b"}},
      {"Ctrl-Z ends the text", "a b\x1A" "c\r\nd", {"a", "b"}},
      {"Ctrl-Z first", "\x1A" "a", {}},
      {"Ctrl-Z after a Shift-JIS word", "\x95\x90\x1A\x8F\xAB", {"\x95\x90"}},
  };
  // Both readers must give the same words, with no flag raised and no message shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.folder.write("data/w.txt", c.text);
    EXPECT_EQ(readAll(".\\data\\w.txt"), c.words);
    EXPECT_EQ(loadAll(".\\data\\w.txt"), c.words);
    EXPECT_FALSE(env.app->openFailed());
    EXPECT_FALSE(env.app->overflowed());
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

TEST_F(QBTioTest, LongWordsAreCutTo99BytesWithOneMessage) {
  const std::string head(99, 'h');
  const Words expected = {"a", head, "b", head, head};
  const Messages shown = {Bytes(msg::kWordTooLong) + ".\\data\\long.txt"};
  // For each length the cut keeps the first 99 bytes, and three long words in one file still give
  // a single message.
  for (std::size_t length : {100u, 101u, 400u}) {
    SCOPED_TRACE(length);
    std::string longWord = head + std::string(length - 99, 't');
    env.folder.write("data/long.txt", "a " + longWord + "\r\nb " + longWord + " " + longWord);
    EXPECT_EQ(readAll(".\\data\\long.txt"), expected);
    EXPECT_EQ(env.takeMessages(), shown);
    EXPECT_EQ(loadAll(".\\data\\long.txt"), expected);
    EXPECT_EQ(env.takeMessages(), shown);
  }
}

TEST_F(QBTioTest, AMissingFileShowsTextOpenErrorAndGivesNoWords) {
  env.folder.write("data/w.txt", "one two");
  // The list holds two words first, so the empty result below shows that a failed load clears it.
  ASSERT_EQ(loadAll(".\\data\\w.txt").size(), 2u);
  const Messages shown = {"text open error .\\data\\none.txt"};

  EXPECT_EQ(readAll(".\\data\\none.txt"), Words{});
  EXPECT_TRUE(env.app->openFailed());
  EXPECT_EQ(env.takeMessages(), shown);

  EXPECT_EQ(loadAll(".\\data\\none.txt"), Words{});
  EXPECT_TRUE(env.app->openFailed());
  EXPECT_EQ(env.takeMessages(), shown);
  // The failed open does not create the file.
  EXPECT_FALSE(env.folder.exists("data/none.txt"));
}

TEST_F(QBTioTest, ReadWordsStopsAtTheListsCapacity) {
  env.folder.write("list.txt", "a b\r\nc d\r\ne");
  struct Case {
    std::size_t capacity;
    Words words;
    bool overflow;
  };
  // Capacity 5 matches the file's five words exactly and is no overflow, while capacity 0
  // overflows at once.
  const Case cases[] = {
      {0, {}, true},
      {3, {"a", "b", "c"}, true},
      {4, {"a", "b", "c", "d"}, true},
      {5, {"a", "b", "c", "d", "e"}, false},
      {6, {"a", "b", "c", "d", "e"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    std::array<Bytes, 8> storage;
    storage.fill("keep");
    int n = env.app->readWords("list.txt", std::span(storage.data(), c.capacity));
    ASSERT_EQ(n, static_cast<int>(c.words.size()));
    EXPECT_EQ(Words(storage.begin(), storage.begin() + n), c.words);
    // Slots past the count keep 'keep', so readWords writes no further than the words it read.
    for (std::size_t i = static_cast<std::size_t>(n); i < storage.size(); ++i) EXPECT_EQ(storage[i], "keep") << i;
    EXPECT_EQ(env.app->overflowed(), c.overflow);
    Messages shown;
    // The overflow message names the file and the capacity.
    if (c.overflow) shown.push_back(Bytes(msg::kTooManyWords) + "list.txt (" + std::to_string(c.capacity) + ")");
    EXPECT_EQ(env.takeMessages(), shown);
  }
}

TEST_F(QBTioTest, LoadWordsRefusesAProgramOfMoreThan400Words) {
  // 400 words is the most loadWords takes; 401 or more leaves no words at all rather than the
  // first 400.
  env.folder.write("def/p400.def", wordsText(400));
  env.app->loadWords(".\\def\\p400.def");
  EXPECT_EQ(env.app->wordCount(), 400);
  EXPECT_EQ(env.app->word(0), "w0");
  EXPECT_EQ(env.app->word(399), "w399");
  EXPECT_TRUE(env.sink.shown.empty());

  for (int words : {401, 402, 1000}) {
    SCOPED_TRACE(words);
    env.folder.write("def/big.def", wordsText(words));
    env.app->loadWords(".\\def\\big.def");
    EXPECT_EQ(env.app->wordCount(), 0);
    EXPECT_TRUE(env.app->overflowed());
    EXPECT_EQ(env.takeMessages(), Messages{Bytes(msg::kTooManyTokens) + ".\\def\\big.def"});
  }
}

}  // namespace
}  // namespace kirimine
