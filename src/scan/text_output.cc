/*
 * Collects lines in memory and writes them by rewriting the whole file. open resets all state,
 * writeLine adds each line with the file system's line end, flush reads the old content when
 * appending and writes the file, and close flushes and then detaches.
 */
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
  written_ = false;
  lines_.clear();
}

void TextOutput::writeLine(const Bytes& line) {
  if (files_ == nullptr) return;
  appendTextLine(lines_, *files_, line);
}

bool TextOutput::flush() {
  // Nothing is done when the stream is closed, or when the file already holds every line written.
  // A first flush with no lines still writes the file, which creates it or, when not appending,
  // empties it.
  if (files_ == nullptr || (written_ && lines_.empty())) return true;
  Bytes content;
  if (append_) files_->readWholeFile(name_, content);
  content += lines_;
  if (name_.empty() || !files_->writeWholeFile(name_, content)) return false;
  // What follows goes after what is now in the file.
  append_ = written_ = true;
  lines_.clear();
  return true;
}

bool TextOutput::close() {
  const bool written = flush();
  files_ = nullptr;
  lines_.clear();
  return written;
}

}  // namespace kirimine
