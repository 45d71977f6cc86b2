// Loading a program and the loop that the check pass and the run pass share.
#include "script/qbtxdec.h"

namespace kirimine {

void QBTxdec::setProgram(const Bytes& path) {
  programPath_ = path;
  loaded_ = false;
}

void QBTxdec::load() {
  if (loaded_) return;
  loadRefused_ = false;
  if (isOn() != 0) {
    // The gate decodes in memory: a load never rewrites the program file, so
    // an interrupted load cannot leave it decoded on disk.
    Bytes text;
    if (decodeToText(programPath_, text)) loadWordsFromText(text, programPath_);
    else loadWordsFromText(Bytes(), programPath_);
  } else {
    loadWords(programPath_);
  }
  loadRefused_ = overflowed();
  loaded_ = true;
}

int QBTxdec::checkPass() {
  load();
  mode_ = Mode::Check;
  if (loadRefused_) {
    // The loader has named the file and the limit.
    resultValue_ = 0;
    return errorCode_ = kProgramRefused;
  }
  runLoop();
  return errorCode_;
}

int QBTxdec::runPass() {
  load();
  windowFirst_ = 0;
  windowLast_ = 99;
  mode_ = Mode::Run;
  runLoop();
  return resultValue_;
}

void QBTxdec::runLoop() {
  resultValue_ = 0;
  errorCode_ = 0;
  statementNumber_ = 0;
  active_ = 0;
  outputFileNamed_ = 0;
  tokenIndex_ = 0;
  while (tokenIndex_ < programWordCount()) {
    walkStatement();
    // A run the player stopped ends the program after the statement.
    if (errorCode_ > 0 || stopRequested()) break;
    ++tokenIndex_;
  }
  // A change refused for want of a copy did not land: the run failed,
  // whatever the program said before.
  if (mode_ == Mode::Run && files().changeRefused()) resultValue_ = 1;
}

void QBTxdec::walkStatement() {
  ++statementNumber_;
  statementStart_ = tokenIndex_;
  if (mode_ == Mode::Run) applyWindow();
  command_ = findCommand(tokenAt(tokenIndex_));
  if (command_ == nullptr) {
    if (mode_ == Mode::Check) {
      errorCode_ = kDefferentWord;
      reportError(errorCode_);
    }
    return;
  }
  if (mode_ == Mode::Check) {
    for (int i = 0; i < command_->argCount() && errorCode_ == 0; ++i) checkArgument(command_->argType(i));
    return;
  }
  if (runObserver_ == nullptr || active_ == 0) return runStatement();
  runObserver_->statementStarting(*this);
  runStatement();
  runObserver_->statementDone(*this);
}

void QBTxdec::runStatement() {
  itp_.nextInt = itp_.nextChar = itp_.nextText = 0;
  for (int i = 0; i < command_->argCount(); ++i) evaluateArgument(command_->argType(i));
  if (active_ != 0) execute(command_->opcode);
}

std::vector<Bytes> QBTxdec::statementWords() const {
  std::vector<Bytes> statement;
  const int count = command_ == nullptr ? 0 : command_->argCount();
  for (int i = statementStart_; i <= statementStart_ + count && tokenExists(i); ++i) statement.push_back(word(i));
  return statement;
}

// Statements from the first to the last statement number are executed; the
// rest are walked, their arguments evaluated, but not executed.
void QBTxdec::applyWindow() {
  if (statementNumber_ >= windowFirst_) active_ = 1;
  if (statementNumber_ > windowLast_) active_ = 0;
}

const Bytes& QBTxdec::tokenAt(int index) const {
  static const Bytes kNoToken;
  return tokenExists(index) ? word(index) : kNoToken;
}

}  // namespace kirimine
