#include "scan/text_output.h"

namespace kirimine {

void appendTextLine(Bytes& text, const FileSystem& files, const Bytes& line) {
  text += line;
  text += files.lineEnd();
}

void TextOutput::open(FileSystem& files, const Bytes& name, bool append) {
  close();
  files_ = &files;
  name_ = name;
  append_ = append;
  lines_.clear();
}

void TextOutput::writeLine(const Bytes& line) {
  if (files_ == nullptr) return;
  appendTextLine(lines_, *files_, line);
}

bool TextOutput::close() {
  if (files_ == nullptr) return true;
  Bytes content;
  if (append_) files_->readWholeFile(name_, content);
  content += lines_;
  const bool written = !name_.empty() && files_->writeWholeFile(name_, content);
  files_ = nullptr;
  lines_.clear();
  return written;
}

}  // namespace kirimine
