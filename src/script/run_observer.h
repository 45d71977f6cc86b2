// A watcher of the run pass, told before and after each statement it
// executes (statements outside the executed window are not told). The run
// pass holds none unless one is given, and then does exactly what it does
// without one.
#pragma once

namespace kirimine {

class QBTxdec;

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // Before the statement's arguments are evaluated.
  virtual void statementStarting(const QBTxdec& run) = 0;
  // After its command has run.
  virtual void statementDone(const QBTxdec& run) = 0;
};

}  // namespace kirimine
