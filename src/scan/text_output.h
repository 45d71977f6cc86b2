// The engine's one text output stream. Lines are collected and the file is
// written when the stream is flushed or closes (or replaced, or appended to),
// so that a listing of a whole run costs one write.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// Adds a line and the line end of the files' system to a text for people.
// Every listing and report ends its lines here.
void appendTextLine(Bytes& text, const FileSystem& files, const Bytes& line);

class TextOutput {
 public:
  // Opening while open first closes the earlier file (close it first to
  // learn whether it was written).
  void open(FileSystem& files, const Bytes& name, bool append);
  void writeLine(const Bytes& line);
  // Writes the lines collected so far and keeps the stream open; later lines
  // are added after them. False when the file cannot be written: it then
  // stays as it was and the lines are kept for the next try.
  bool flush();
  // Flushes and closes; the lines that could not be written are dropped.
  // Closing a closed stream succeeds.
  bool close();
  bool isOpen() const { return files_ != nullptr; }
  // The file of the stream, also after it was closed.
  const Bytes& name() const { return name_; }

 private:
  FileSystem* files_ = nullptr;
  Bytes name_;
  Bytes lines_;
  bool append_ = false;
  bool written_ = false;  // the file holds what the stream wrote so far
};

}  // namespace kirimine
