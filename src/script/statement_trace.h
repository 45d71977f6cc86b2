// A trace of a run, one line for each statement executed:
//   trace: .\def\avt5x.def:3: strgu 100 5 | u100=0->5 (0x0->0x5) | result 0
// the program file and line, the statement's words, what it changed in the
// registers, the flag bytes and the argument slots (name=old->new; numbers in
// decimal, then hex), and the run's result so far (", run stopped with code
// N" after it when the command stopped the run).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "script/run_observer.h"
#include "platform/platform.h"

namespace kirimine {

class StatementTrace : public RunObserver {
 public:
  // print gets each line, in Shift-JIS, without a line end.
  explicit StatementTrace(std::function<void(const Bytes& line)> print) : print_(std::move(print)) {}

  void statementStarting(const QBTxdec& run) override;
  void statementDone(const QBTxdec& run) override;

  // One register, flag byte or slot: a number, or a text.
  struct Cell {
    std::string name;
    bool isText = false;
    std::int64_t number = 0;
    Bytes text;
  };

 private:
  std::function<void(const Bytes&)> print_;
  Bytes head_;  // the file, line and words, taken before the statement runs
  std::vector<Cell> before_;
};

}  // namespace kirimine
