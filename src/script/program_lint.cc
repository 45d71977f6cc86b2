/*
 * Checks a program file without running it. lintProgram reads the bytes, then programText works
 * out whether they are packed, edited after packing or plain and recovers the text the check pass
 * would read. Blank, word-count and word-length limits are tested next, and StatementWalk then
 * matches each statement against the command table. Problems go to the LintReport with file and
 * line, and the walk returns ProgramFacts listing file arguments, settings texts, next programs
 * and region files for the caller.
 */
#include "script/program_lint.h"

#include <span>
#include <string>

#include "menu/located_words.h"
#include "menu/qdckey.h"
#include "menu/qbtio.h"
#include "menu/text_encoding.h"
#include "platform/messages.h"
#include "script/command_docs.h"
#include "script/command_table.h"
#include "script/keywords.h"
#include "script/qtas.h"

namespace kirimine {

namespace {

// Matches the run pass's window, whose last executed statement number is 99.
constexpr int kExecutedStatements = 99;

enum class StoredForm { Packed, EditedAfterPacking, Plain };

struct FormFound {
  StoredForm form = StoredForm::Plain;
  std::size_t textLength = 0;  // the shifted text before the trailer
};

// Whether the 6 bytes at n are a trailer for the n bytes before them.
bool trailerAt(const Bytes& bytes, std::size_t n) {
  // isStoredForm sees the first n bytes plus the trailer after them, so the trailer is judged
  // against exactly that text.
  return isStoredForm(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), n + kGateTrailerSize));
}

FormFound storedFormOf(const Bytes& bytes) {
  // A file shorter than a trailer can only be plain.
  if (bytes.size() < static_cast<std::size_t>(kGateTrailerSize)) return {};
  const std::size_t n = bytes.size() - kGateTrailerSize;
  if (trailerAt(bytes, n)) return {StoredForm::Packed, n};
  // Packing puts two blanks before the checksum: with them still last, bytes
  // of the text were changed; with a sound trailer earlier, text was added
  // after it. A plain text rarely looks like either.
  if (bytes[n] == ' ' && bytes[n + 1] == ' ') return {StoredForm::EditedAfterPacking, n};
  // The scan runs from the start, so the earliest sound trailer wins and textLength is its
  // position, e.g. a packed program with text appended after it.
  for (std::size_t at = 0; at < n; ++at)
    if (bytes[at] == ' ' && bytes[at + 1] == ' ' && trailerAt(bytes, at)) return {StoredForm::EditedAfterPacking, at};
  return {};
}

Bytes unshifted(const Bytes& bytes, std::size_t length) {
  Bytes plain = bytes.substr(0, length);
  // The subtraction wraps within a byte; the substr has already dropped the trailer.
  for (char& c : plain) c = static_cast<char>(static_cast<std::uint8_t>(c) - kGateShift);
  return plain;
}

// A plain program saved by an editor as UTF-8: the game reads Shift-JIS.
void checkPlainEncoding(const Bytes& text, const Bytes& file, LintReport& report) {
  if (startsWithUtf8Mark(text) || looksLikeUtf8(text))
    report.warning(file, 0, "saved as UTF-8; the game reads Shift-JIS, so a byte-order mark or Japanese text would "
                            "be garbled: kirimine-cli pack takes UTF-8 directly and stores Shift-JIS");
}

// Packing a stored program again gives a file that passes the gate once and
// then holds a stored program, not words.
bool packedTwice(const Bytes& text) {
  return isStoredForm(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The text the check pass would read, or nothing after reporting why the
// program would not be read at all.
bool programText(const Bytes& bytes, bool gateOn, const Bytes& file, LintReport& report, Bytes& text) {
  const FormFound found = storedFormOf(bytes);
  const StoredForm form = found.form;
  // With the gate on, size is tested before form, so an oversized file gets only this error.
  if (gateOn && bytes.size() > static_cast<std::size_t>(kGateBufferSize)) {
    report.error(file, 0, Bytes("larger than 2000 bytes; the gate refuses it"));
    return false;
  }
  if (!gateOn) {
    if (form == StoredForm::Plain) checkPlainEncoding(bytes, file, report);
    // With the gate off, a file edited after packing is read as it stands, trailer included; only
    // a packed one is refused.
    if (form != StoredForm::Packed) return text = bytes, true;
    report.error(file, 0, "packed, but the gate is off (--no-gate): unpack it with kirimine-cli unpack");
    return false;
  }
  if (form == StoredForm::Packed) {
    text = unshifted(bytes, found.textLength);
    // The unshifted text is tested for a trailer of its own, which a second packing would leave.
    if (!packedTwice(text)) return true;
    report.error(file, 0, "packed twice: its unpacked text is a packed program; run kirimine-cli unpack on it once");
    return false;
  }
  if (form == StoredForm::EditedAfterPacking) {
    report.error(file, 0, Bytes("changed since it was packed: its checksum does not match (\"") +
                              msg::kIlligalDataFile + "\"); pack it again from its plain text");
    // Checking goes on with the text before the stale trailer, so statement errors are reported
    // too.
    text = unshifted(bytes, found.textLength);
  } else {
    report.error(file, 0, Bytes("not packed (\"") + msg::kIlligalDataFile + "\"): run kirimine-cli pack on it");
    checkPlainEncoding(bytes, file, report);
    text = bytes;
  }
  return true;  // checked on, so that one run of the checker shows every problem
}

// Codes come from tokenCheck: byte-literal codes as returned, integer codes plus 10, unsigned
// codes plus 20; keywordCheck's 30 and any other code fall to the default.
const char* checkErrorText(int code) {
  switch (code) {
    case 1: return msg::kHexaDataError;
    case 2: return msg::kHexaDigitsError;
    case 11: return msg::kIntDataError;
    case 12: return msg::kIntDigitsError;
    case 13: return msg::kIntOverLimitError;
    case 21: return msg::kUnsDataError;
    case 22: return msg::kUnsDigitsError;
    default: return msg::kEcpDataError;
  }
}

// The check pass's error code for a token of a byte, integer or keyword
// argument; 0 when it passes.
int tokenCheck(QTas& tas, ArgType type, const Bytes& token) {
  switch (type) {
    // A token that classify accepts passes without the literal check; otherwise an integer literal
    // status of 3 becomes 13, shown as kIntOverLimitError.
    case ArgType::Byte: return tas.classify(token, ValueKind::Char) == 0 ? 0 : QTas::checkByteLiteral(token);
    case ArgType::Int: {
      if (tas.classify(token, ValueKind::Int) == 0) return 0;
      int s = QTas::checkIntegerLiteral(token, true);
      return s == 0 ? 0 : s + 10;
    }
    case ArgType::Unsigned: {
      if (tas.classify(token, ValueKind::Unsigned) == 0) return 0;
      int s = QTas::checkIntegerLiteral(token, false);
      return s == 0 ? 0 : s + 20;
    }
    case ArgType::Keyword: return keywordCheck(token);
    default: return 0;
  }
}

Bytes argumentName(std::size_t row, int argument) {
  // argNames holds names separated by single blanks; the argument-th is cut out and its lowercase
  // ASCII letters raised, so "pos first last" with argument 1 gives "FIRST".
  std::string_view names = kCommandDocs[row].argNames;
  std::size_t start = 0;
  for (int i = 0; i < argument; ++i) start = names.find(' ', start) + 1;
  std::size_t end = names.find(' ', start);
  Bytes name(names.substr(start, end == std::string_view::npos ? names.size() - start : end - start));
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return name;
}

// Walks the located words once, front to back, counting statements; it keeps references to the
// words and the file name, so it must not outlive them, and run moves facts_ out at its end.
class StatementWalk {
 public:
  StatementWalk(const std::vector<LocatedWord>& words, const Bytes& file, LintReport& report)
      : words_(words), file_(file), report_(report) {}

  ProgramFacts run() {
    for (std::size_t w = 0; w < words_.size();) {
      ++statement_;
      // Warned once, at the first word of statement 100.
      if (statement_ == kExecutedStatements + 1)
        report_.warning(file_, words_[w].line, "statements from the 100th on are checked but not executed");
      int row = commandIndex(words_[w].text);
      if (row < 0) {
        report_.error(file_, words_[w].line, "statement " + std::to_string(statement_) + ": '" + words_[w].text +
                                                 "' is not a command word (" + msg::kDefferentWordError +
                                                 "); the check stops here");
        // The argument count comes from the command's table row, so an unknown word leaves no end
        // for the statement; facts gathered so far are still returned.
        break;
      }
      w = checkStatement(static_cast<std::size_t>(row), w);
    }
    return std::move(facts_);
  }

 private:
  Bytes where(std::size_t row) const {
    Bytes usage(kCommandTable[row].name);
    // Gives the usage shown in messages, in the form "statement 4 (name ARG1 ARG2)".
    for (int i = 0; i < kCommandTable[row].argCount(); ++i) usage += " " + argumentName(row, i);
    return "statement " + std::to_string(statement_) + " (" + usage + ")";
  }

  // The index of the word after the statement.
  std::size_t checkStatement(std::size_t row, std::size_t first) {
    const CommandSpec& command = kCommandTable[row];
    std::vector<const LocatedWord*> args;
    for (int i = 0; i < command.argCount(); ++i) {
      std::size_t w = first + 1 + static_cast<std::size_t>(i);
      // Reported at the last word's line; returning words_.size() ends run's loop, and noteFacts
      // is skipped for this statement.
      if (w >= words_.size()) {
        report_.error(file_, words_.back().line,
                      where(row) + ": the program ends before argument " + std::to_string(i + 1) + " " +
                          argumentName(row, i));
        return words_.size();
      }
      args.push_back(&words_[w]);
      checkArgument(row, i, *args.back());
    }
    noteFacts(command.name, row, args);
    return first + 1 + args.size();
  }

  void checkArgument(std::size_t row, int i, const LocatedWord& word) {
    ArgType type = kCommandTable[row].argType(i);
    // File arguments get no token check here; they are collected with their line and usage for the
    // caller.
    if (type == ArgType::InputFile || type == ArgType::OutputFile || type == ArgType::MemoryFile) {
      facts_.fileArguments.push_back({word.text, word.line, where(row)});
      return;
    }
    int code = tokenCheck(tas_, type, word.text);
    if (code != 0)
      report_.error(file_, word.line, where(row) + ", argument " + std::to_string(i + 1) + " " + argumentName(row, i) +
                                          ": '" + word.text + "' " + checkErrorText(code));
  }

  void noteFacts(std::string_view name, std::size_t row, const std::vector<const LocatedWord*>& args) {
    auto note = [&](std::vector<NamedInProgram>& list, std::size_t a) {
      if (a < args.size()) list.push_back({args[a]->text, args[a]->line, where(row)});
    };
    if (name == "btxini1") note(facts_.settingsTexts, 0);
    if (name == "btxflc") note(facts_.settingsTexts, 2);
    // Which argument names a next program depends on the command: btxloop its first, btxiftlp its
    // third, btxiflp its third and fourth, btxif1lp its first and second.
    if (name == "btxloop" || name == "btxiftlp") note(facts_.nextPrograms, name == "btxloop" ? 0 : 2);
    if (name == "btxiflp") note(facts_.nextPrograms, 2), note(facts_.nextPrograms, 3);
    if (name == "btxif1lp") note(facts_.nextPrograms, 0), note(facts_.nextPrograms, 1);
    if (name == "stmpf") facts_.regionFiles.push_back({args[0]->text, args[1]->text, args[2]->text});
    // Runs after every statement, so an argument "loopend" never stays in the list of next
    // programs.
    std::erase_if(facts_.nextPrograms, [](const NamedInProgram& n) { return n.name == "loopend"; });
  }

  const std::vector<LocatedWord>& words_;
  const Bytes& file_;
  LintReport& report_;
  QTas tas_;
  int statement_ = 0;
  ProgramFacts facts_;
};

}  // namespace

// A name "01" gives .\def\avt501.def for reading and def/avt501.def for reports.
Bytes programPath(const Bytes& name) { return ".\\def\\avt5" + name + ".def"; }
Bytes programDisplayName(const Bytes& name) { return "def/avt5" + name + ".def"; }

ProgramFacts lintProgram(FileSystem& files, const Bytes& path, const Bytes& displayName, bool gateOn,
                         LintReport& report) {
  Bytes bytes, text;
  if (!files.readWholeFile(path, bytes)) {
    report.error(displayName, 0, "cannot be read");
    return {};
  }
  if (!programText(bytes, gateOn, displayName, report, text)) return {};
  // A 3-byte UTF-8 mark is skipped, so a file holding only it and blanks is still reported as
  // empty.
  if (nothingButBlanks(startsWithUtf8Mark(text) ? text.substr(3) : text)) {
    report.error(displayName, 0, "nothing but blanks: the program runs nothing");
    return {};
  }
  std::vector<LocatedWord> words = locatedWords(text);
  // The error points at the line of the first word past kOwnWordCapacity.
  if (words.size() > static_cast<std::size_t>(kOwnWordCapacity)) {
    report.error(displayName, words[static_cast<std::size_t>(kOwnWordCapacity)].line,
                 "more than 400 words; the program is refused");
    return {};
  }
  // An over-long word is reported, but the walk still runs.
  for (const LocatedWord& w : words)
    if (w.text.size() > static_cast<std::size_t>(kWordMaxBytes))
      report.error(displayName, w.line, "word longer than 99 bytes; it is cut");
  return StatementWalk(words, displayName, report).run();
}

}  // namespace kirimine
