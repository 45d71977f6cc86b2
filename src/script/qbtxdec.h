// The script interpreter: loads a program as a flat list of words, checks
// every statement against the command table, then runs the statements,
// evaluating each argument into the argument slots and executing the command.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "folders/qbod1b.h"
#include "menu/qdckey.h"
#include "script/command_table.h"
#include "script/run_observer.h"

namespace kirimine {

// The argument slots that the run pass fills and the commands read.
struct ITP {
  std::uint8_t conditionCode = 0;
  std::array<std::int32_t, 6> ints{};
  std::array<std::uint8_t, 8> chars{};
  std::uint32_t unsignedSlot = 0;
  std::array<Bytes, 6> texts;
  Bytes messageText;
  Bytes inputFileName;
  Bytes outputFileName;
  Bytes currentFileName;
  int nextInt = 0;
  int nextChar = 0;
  int nextText = 0;
};

// Error codes of the check pass (and of commands that stop a run).
enum CheckError : int {
  kHexaData = 1,
  kHexaDigits = 2,
  kIntData = 11,
  kIntDigits = 12,
  kIntOverLimit = 13,
  kUnsData = 21,
  kUnsDigits = 22,
  kEcpData = 30,
  kFileNotFoundCode = 40,
  kProcessNotFound = 45,
  kDefferentWord = 50,
  kArgumentMissing = 60,
  kProgramRefused = 61,
};

class QBTxdec : public virtual QDckey, public virtual QBOd1b {
 public:
  enum class Mode { Check = 1, Run = 2 };

  void setInputText(const Bytes& text) { inputText_ = text; }
  const Bytes& outputText() const { return outputText_; }
  void setProgram(const Bytes& path);
  // 0 when the program is sound, else the code of the first error (reported).
  int checkPass();
  // 0 when the run went through, 1 when a command stopped it with result 1,
  // or what a command left in the result value.
  int runPass();
  int runLock() const { return runLock_; }
  void clearRunLock() { runLock_ = 0; }

  // Read by tests and by the command line's listing of the last run.
  const ITP& slots() const { return itp_; }
  int errorCode() const { return errorCode_; }
  int statementNumber() const { return statementNumber_; }

  // A trace of runs: the observer (nullptr: none) is told of each executed
  // statement, which it reads through the accessors below.
  void setRunObserver(RunObserver* observer) { runObserver_ = observer; }
  const Bytes& programPath() const { return programPath_; }
  // The line of the running statement's command word, and its words.
  int statementLine() const { return wordLine(statementStart_); }
  std::vector<Bytes> statementWords() const;
  // What the run would give if it ended now.
  int resultValue() const { return resultValue_; }

 private:
  // The passes (passes.cc).
  void load();
  void runLoop();
  void walkStatement();
  void runStatement();
  void applyWindow();
  const Bytes& tokenAt(int index) const;
  bool tokenExists(int index) const { return index >= 0 && index < programWordCount(); }
  int programWordCount() const { return loadRefused_ ? 0 : wordCount(); }

  // Arguments (arguments.cc).
  void checkArgument(ArgType type);
  void evaluateArgument(ArgType type);
  int checkByteToken(const Bytes& token);
  int checkIntToken(const Bytes& token, ValueKind kind);
  int checkProcessName(const Bytes& token);
  void reportError(int code);

  // Commands (execute.cc, own_commands.cc).
  void execute(int opcode);
  // The commands other engines serve, one file per engine (dispatch_*.cc);
  // each returns false for an opcode that is not its own.
  bool executeScanCommand(int opcode);
  bool executeChainCommand(int opcode);
  bool slotMarker(Link link, std::int32_t linkArg, std::uint8_t code, std::int32_t slot, int slots);
  bool executeMemoryCommand(int opcode);
  bool executeRangeCommand(int opcode);
  bool executeRegionCommand(int opcode);
  bool executeRecordCommand(int opcode);
  bool executeFolderCommand(int opcode);
  void notAvailable();
  bool indexOk(std::int64_t index, int bankSize, int argument);
  void stopWithResult(int r);
  void find(int pos, int first, int last);
  void itfnd(int pos, int reg);
  void amj(int n, bool append);
  void registerCommand(int opcode);
  void messageCommand(int opcode);
  void flagCommand(int opcode);
  void fileSizeCommand(int opcode);

  Bytes programPath_;
  bool loaded_ = false;
  bool loadRefused_ = false;
  Mode mode_ = Mode::Check;
  int tokenIndex_ = 0;
  const CommandSpec* command_ = nullptr;
  int errorCode_ = 0;
  int statementNumber_ = 0;
  int statementStart_ = 0;
  int windowFirst_ = 0;
  int windowLast_ = 99;
  int active_ = 0;
  int outputFileNamed_ = 0;
  int resultValue_ = 0;
  int runLock_ = 0;
  ITP itp_;
  Bytes inputText_;
  Bytes outputText_;
  RunObserver* runObserver_ = nullptr;
};

}  // namespace kirimine
