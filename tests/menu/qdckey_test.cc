/*
 * Tests the packing of program files: encodeFile turns a plain text into the stored form,
 * checkFile is the gate that accepts or refuses a stored file, and decodeFile and decodeToText
 * turn it back. The stored form is built here a second time, in expectedStored, from a bit-by-bit
 * checksum, so the library's table checksum is checked against a separate computation. Each
 * fixture test runs against a TestApp whose scratch folder holds the program file. Every refusal
 * is read back through takeMessages, and each test checks whether the file on disk was left
 * unchanged. Stored files must be 6 to 2000 bytes long.
 */
#include "menu/qdckey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "app/core/qp0.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

// The gate checksum computed bit by bit, without the table.
std::uint32_t bitwiseChecksum(const std::string& bytes) {
  std::uint32_t v = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    // Each byte enters at the top eight bits, so bits are taken most significant first.
    v ^= static_cast<std::uint32_t>(b) << 24;
    // Shifts left once per bit, and XORs in the constant when the bit shifted out was set.
    for (int bit = 0; bit < 8; ++bit) v = (v & 0x80000000u) ? (v << 1) ^ 0x06E35CD5u : (v << 1);
  }
  return v;
}

std::uint32_t tableChecksum(const std::string& bytes) {
  // Reinterprets the chars as unsigned bytes, so values 128 to 255 reach gateChecksum as
  // themselves and not as negatives.
  return gateChecksum(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The stored form built from the layout: shifted bytes, two blanks, the
// checksum of the shifted bytes least significant byte first.
std::string expectedStored(const std::string& plain) {
  std::string shifted;
  // Adds 0x37 modulo 256: 0xC9 becomes 0x100 & 0xFF = 0x00, and 0xFF becomes 0x36.
  for (unsigned char c : plain) shifted += static_cast<char>((c + 0x37) & 0xFF);
  std::uint32_t sum = bitwiseChecksum(shifted);
  return shifted + "  " + static_cast<char>(sum & 0xFF) + static_cast<char>((sum >> 8) & 0xFF) +
         static_cast<char>((sum >> 16) & 0xFF) + static_cast<char>(sum >> 24);
}

// A plain text of n bytes that uses every byte value.
std::string varied(std::size_t n) {
  std::string text;
  // Because 7 is odd, i*7 runs through all 256 values in each block of 256. The i/256 term offsets
  // each later block, so i = 256 gives 1792 + 1, and 1793 & 0xFF = 0x01 rather than 0.
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>((i * 7 + i / 256) & 0xFF);
  return text;
}

class QDckeyTest : public ::testing::Test {
 protected:
  // The path as a program names it, with backslashes; kNative is the same file as the scratch
  // folder names it.
  static constexpr char kPath[] = ".\\def\\avt5x.def";
  static constexpr char kNative[] = "def/avt5x.def";

  testing::TestApp env;
};

TEST(GateChecksumTest, MatchesTheBitwiseDefinition) {
  EXPECT_EQ(tableChecksum(""), 0xFFFFFFFFu);
  // Pins both checksums to a fixed number, not only to each other.
  EXPECT_EQ(tableChecksum("123456789"), 0x35B03D88u);
  for (const std::string& bytes : {std::string("123456789"), std::string(1, '\0'), std::string("\xFF\x80\x01", 3),
                                   varied(256), varied(1994)}) {
    EXPECT_EQ(tableChecksum(bytes), bitwiseChecksum(bytes)) << bytes.size();
  }
  EXPECT_EQ(bitwiseChecksum("123456789"), 0x35B03D88u);
}

TEST_F(QDckeyTest, EncodeFileWritesTheStoredFormThatPassesTheCheck) {
  // 1994 bytes of text plus two blanks and four checksum bytes make 2000, the largest stored file
  // accepted; 1993 is one below it.
  const std::string cases[] = {
      "",
      "a",
      "speak hello\r\n",
      std::string("\xC9\xCA\xFF\x00\x80", 5),  // bytes that wrap past 255
      "\x96\xB6\x95\xF4\x8BL\x81@ end\r\n",
      varied(1993),
      varied(1994),
  };
  for (const std::string& plain : cases) {
    SCOPED_TRACE(plain.size());
    env.folder.write(kNative, plain);
    env.app->encodeFile(kPath);
    const std::string stored = env.folder.read(kNative);
    EXPECT_EQ(stored, expectedStored(plain));
    EXPECT_EQ(env.app->checkFile(kPath), 0);

    // Starts non-empty, to show that decodeToText replaces the text rather than appending to it.
    Bytes decoded = "old";
    EXPECT_TRUE(env.app->decodeToText(kPath, decoded));
    EXPECT_EQ(decoded, plain);
    // Decoding to text reads the file only.
    EXPECT_EQ(env.folder.read(kNative), stored);
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

TEST_F(QDckeyTest, ChangingAnyCheckedByteFailsWithOneMessage) {
  const std::string plain = "menu 1 2\r\nspeak \x82\xA0\r\nend\r\n";
  const std::string stored = expectedStored(plain);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      SCOPED_TRACE(::testing::Message() << "byte " << i << " xor " << int(flip));
      std::string changed = stored;
      changed[i] = static_cast<char>(changed[i] ^ flip);
      env.folder.write(kNative, changed);
      // Positions plain.size() and plain.size()+1 are the two blanks, which lie outside the
      // checksum, so changing them passes silently; every other byte must be refused with exactly
      // one message.
      const bool trailerBlank = i == plain.size() || i == plain.size() + 1;
      EXPECT_EQ(env.app->checkFile(kPath), trailerBlank ? 0 : 1);
      EXPECT_EQ(env.takeMessages(), trailerBlank ? Messages{} : Messages{msg::kIlligalDataFile});
      EXPECT_EQ(env.folder.read(kNative), changed);
    }
  }
}

// None of these texts is in stored form. "      " is the 6-byte minimum and 2000 blanks is the
// maximum, so only the checksum can refuse them.
TEST_F(QDckeyTest, PlainFilesFailTheCheck) {
  const std::string cases[] = {
      "speak hello\r\n",
      "      ",
      std::string(2000, ' '),
      "\x96\xB6\x95\xF4\x8BL\x81@\r\n",
  };
  for (const std::string& plain : cases) {
    SCOPED_TRACE(plain);
    env.folder.write(kNative, plain);
    EXPECT_EQ(env.app->checkFile(kPath), 1);
    EXPECT_EQ(env.takeMessages(), Messages{msg::kIlligalDataFile});
  }
}

TEST_F(QDckeyTest, CheckFileRefusesFilesOutsideTheBufferSizes) {
  const Bytes tooLarge = Bytes(msg::kProgramTooLarge) + kPath;
  const Bytes tooSmall = Bytes(msg::kProgramTooSmall) + kPath;
  struct Case {
    const char* name;
    std::string content;
    int result;
    Messages shown;
  };
  // The size bounds: 6 and 2000 stored bytes pass, while 2001 is refused even with a correct
  // checksum, so size is checked on its own. The refusal messages end with the path.
  const Case cases[] = {
      {"empty program", expectedStored(""), 0, {}},
      {"2000 bytes", expectedStored(varied(1994)), 0, {}},
      {"2001 bytes with a good checksum", expectedStored(varied(1995)), 1, {tooLarge}},
      {"5000 bytes", expectedStored(varied(4994)), 1, {tooLarge}},
      {"5 bytes", "  \xFF\xFF\xFF", 1, {tooSmall}},
      {"0 bytes", "", 1, {tooSmall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.folder.write(kNative, c.content);
    EXPECT_EQ(env.app->checkFile(kPath), c.result);
    EXPECT_EQ(env.takeMessages(), c.shown);
    // checkFile never rewrites the file, whatever it decides.
    EXPECT_EQ(env.folder.read(kNative), c.content);
  }
}

TEST_F(QDckeyTest, MissingFileFailsWithOpenError) {
  EXPECT_EQ(env.app->checkFile(".\\def\\avt5none.def"), 1);
  EXPECT_EQ(env.takeMessages(), Messages{msg::kOpenError});
  // The detail line names the path and the not-found reason.
  EXPECT_EQ(env.sink.details, Messages{Bytes(".\\def\\avt5none.def: ") + msg::kOpenFailureNotFound});
  Bytes plain = "old";
  EXPECT_FALSE(env.app->decodeToText(".\\def\\avt5none.def", plain));
  EXPECT_EQ(env.takeMessages(), Messages{msg::kOpenError});
  env.app->decodeFile(".\\def\\avt5none.def");
  env.app->encodeFile(".\\def\\avt5none.def");
  // decodeFile and encodeFile each report the open failure once, and neither creates the file.
  EXPECT_EQ(env.takeMessages(), (Messages{msg::kOpenError, msg::kOpenError}));
  EXPECT_FALSE(env.folder.exists("def/avt5none.def"));
}

TEST_F(QDckeyTest, DecodeThenEncodeRestoresTheStoredFileWithBlankTrailer) {
  struct Case {
    std::string plain;
    std::string trailerBlanks;  // what the stored file holds instead of the two blanks
  };
  const Case cases[] = {
      {"", "  "},
      {"speak hello\r\nend\r\n", "  "},
      {"speak hello\r\nend\r\n", "\xE9Z"},
      {varied(1994), std::string(2, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain.size());
    std::string stored = expectedStored(c.plain);
    // Puts other bytes where the blanks stand. They are unchecked, so the file still decodes, and
    // encoding writes fresh blanks again.
    stored.replace(c.plain.size(), 2, c.trailerBlanks.data(), 2);
    env.folder.write(kNative, stored);
    env.app->decodeFile(kPath);
    EXPECT_EQ(env.folder.read(kNative), c.plain);
    env.app->encodeFile(kPath);
    EXPECT_EQ(env.folder.read(kNative), expectedStored(c.plain));
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

// 1995 bytes of text make a 2001-byte stored file; decodeFile and decodeToText refuse the same
// sizes checkFile does.
TEST_F(QDckeyTest, DecodeFileLeavesFilesOutsideTheBufferSizesUnchanged) {
  const struct {
    std::string content;
    Bytes shown;
  } cases[] = {
      {expectedStored(varied(1995)), Bytes(msg::kProgramTooLarge) + kPath},
      {expectedStored(varied(8000)), Bytes(msg::kProgramTooLarge) + kPath},
      {"  \xFF\xFF\xFF", Bytes(msg::kProgramTooSmall) + kPath},
      {"", Bytes(msg::kProgramTooSmall) + kPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content.size());
    env.folder.write(kNative, c.content);
    env.app->decodeFile(kPath);
    EXPECT_EQ(env.folder.read(kNative), c.content);
    EXPECT_EQ(env.takeMessages(), Messages{c.shown});
    Bytes plain = "old";
    EXPECT_FALSE(env.app->decodeToText(kPath, plain));
    EXPECT_EQ(env.takeMessages(), Messages{c.shown});
  }
}

// The stored form has room for 2000 - 6 bytes of text; the refusal says so
// for every longer text, also for one the buffer cannot hold at all.
TEST_F(QDckeyTest, EncodeFileLeavesAPlainTextOver1994BytesUnchanged) {
  // 1995 is the first text that is too long. 2001 and 6000 are longer than any stored file can be,
  // yet they get the same text-too-large message.
  for (std::size_t size : {1995u, 1999u, 2000u, 2001u, 6000u}) {
    SCOPED_TRACE(size);
    const std::string plain = varied(size);
    env.folder.write(kNative, plain);
    EXPECT_EQ(env.app->encodeFile(kPath), 1);
    EXPECT_EQ(env.folder.read(kNative), plain);
    EXPECT_EQ(env.takeMessages(), Messages{Bytes(msg::kProgramTextTooLarge) + kPath});
  }
}

// A file that passes the gate is packed already: packing it again would
// leave a file that no longer runs.
TEST_F(QDckeyTest, EncodeFileRefusesAFileThatIsPackedAlready) {
  // Each of these passes the gate, so encodeFile refuses it, even the 6-byte stored form of the
  // empty program.
  for (const std::string& plain : {std::string(""), std::string("sm hello\r\n"), varied(1994)}) {
    SCOPED_TRACE(plain.size());
    const std::string stored = expectedStored(plain);
    env.folder.write(kNative, stored);
    EXPECT_EQ(env.app->encodeFile(kPath), 1);
    EXPECT_EQ(env.folder.read(kNative), stored);
    EXPECT_EQ(env.takeMessages(), Messages{Bytes(msg::kAlreadyPacked) + kPath});
  }
}

// The conversion given to packing turns the text into the one packed, or
// refuses it with its message and the file is left as it was.
TEST_F(QDckeyTest, EncodeFilePacksTheConvertedTextOrNothing) {
  env.folder.write(kNative, "sm hello");
  // An empty Bytes returned by the conversion accepts it; here the conversion cuts the text to 5
  // bytes, so "sm he" is packed.
  EXPECT_EQ(env.app->encodeFile(kPath, [](const Bytes&, Bytes& text) { return text.resize(5), Bytes(); }), 0);
  EXPECT_EQ(env.folder.read(kNative), expectedStored("sm he"));
  env.folder.write(kNative, "sm hello");
  // A non-empty return is shown as the message, encodeFile returns 1, and the file stays plain.
  EXPECT_EQ(env.app->encodeFile(kPath, [](const Bytes& path, Bytes&) { return "refused: " + path; }), 1);
  EXPECT_EQ(env.folder.read(kNative), "sm hello");
  EXPECT_EQ(env.takeMessages(), Messages{"refused: " + Bytes(kPath)});
}

TEST_F(QDckeyTest, DecodeFileKeepsTheConvertedText) {
  env.folder.write(kNative, expectedStored("sm hello"));
  // The conversion runs on the decoded text before it is written, so the appended line end reaches
  // the file.
  EXPECT_EQ(env.app->decodeFile(kPath, [](const Bytes&, Bytes& text) { return text += "\r\n", Bytes(); }), 0);
  EXPECT_EQ(env.folder.read(kNative), "sm hello\r\n");
}

// A folder from a disc, or one under Program Files: nothing in it can be
// opened for writing, made, replaced or removed.
class ReadOnlyFolder : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Each handle-based open fails. readWholeFile is not overridden, so whole-file reads still go
  // through the wrapped file system.
  int openExisting(const Bytes&) override { return -1; }
  int createTruncate(const Bytes&) override { return -1; }
  bool writeWholeFile(const Bytes&, const Bytes&) override { return false; }
  bool removeFile(const Bytes&) override { return false; }
  bool renameFile(const Bytes&, const Bytes&) override { return false; }
};

// The gate only reads the program file, so a program runs where it cannot
// be written; the file and its folder are read-only on the disk too.
TEST_F(QDckeyTest, AProgramRunsFromAFolderThatCannotBeWritten) {
  env.writeProgram("x", "sm hello");
  // Removes write permission on the disk as well, so a write that got past the wrapper would fail
  // too.
  std::filesystem::permissions(env.folder.path() / kNative, std::filesystem::perms::owner_read);
  std::filesystem::permissions(env.folder.path() / "def",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ReadOnlyFolder readOnly(env.files);
  Platform platform{env.sink, readOnly, env.view, env.ime};
  // A second app on the read-only platform, set up by hand rather than by the fixture.
  QP0 app(platform);
  app.switchOn();
  // Folder, group, prefix, number and extension join to ".\\def\\" + "a" + "vt5" + "x" + ".def",
  // which is kPath for runProgram("x").
  app.programFolder = ".\\def\\";
  app.programGroup = "a";
  app.programPrefix = "vt5";
  app.programExtension = ".def";
  EXPECT_EQ(app.checkFile(kPath), 0);
  Bytes plain;
  EXPECT_TRUE(app.decodeToText(kPath, plain));
  EXPECT_EQ(plain, "sm hello");
  EXPECT_EQ(app.runProgram("x"), 0);
  EXPECT_EQ(env.takeMessages(), Messages{"hello"});
  // Restores permissions on the folder, so the scratch folder can be removed afterwards.
  std::filesystem::permissions(env.folder.path() / "def", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace kirimine
