// The engine's one text output stream. Lines are collected and the file is
// written when the stream closes (or replaced, or appended to), so that a
// listing of a whole run costs one write.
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
  // Writes the collected lines; false when the file cannot be written, and
  // it then stays as it was. Closing a closed stream succeeds.
  bool close();
  bool isOpen() const { return files_ != nullptr; }
  // The file of the stream, also after it was closed.
  const Bytes& name() const { return name_; }

 private:
  FileSystem* files_ = nullptr;
  Bytes name_;
  Bytes lines_;
  bool append_ = false;
};

}  // namespace kirimine
