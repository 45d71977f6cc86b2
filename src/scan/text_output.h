// The engine's one text output stream. Lines are collected and the file is
// written when the stream closes (or replaced, or appended to), so that a
// listing of a whole run costs one write.
#pragma once

#include "platform/platform.h"

namespace kirimine {

inline constexpr char kLineEnd[] = "\n";

class TextOutput {
 public:
  // Opening while open first closes the earlier file.
  void open(FileSystem& files, const Bytes& name, bool append);
  void writeLine(const Bytes& line);
  // Writes the collected lines; a file that cannot be written stays as it was.
  void close();
  bool isOpen() const { return files_ != nullptr; }

 private:
  FileSystem* files_ = nullptr;
  Bytes name_;
  Bytes lines_;
  bool append_ = false;
};

}  // namespace kirimine
