#include "app/cli/console_platform.h"

#include <ostream>

#include "platform/cp932.h"

namespace kirimine {

void ConsoleMessageSink::show(const Bytes& text) { out_ << "message: " << cp932ToUtf8(text) << '\n' << std::flush; }

// The detail has a line of its own, so that scripts that read "message:"
// lines see the fixed text as before.
void ConsoleMessageSink::showDetailed(const Bytes& text, const Bytes& detail) {
  out_ << "message: " << cp932ToUtf8(text) << '\n' << "detail: " << cp932ToUtf8(detail) << '\n' << std::flush;
}

bool ConsoleMenuView::loadGroupItems(const Bytes& path) {
  Bytes text;
  if (!files_.readWholeFile(path, text)) return false;
  items_.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == Bytes::npos) end = text.size();
    Bytes line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    items_.push_back(line);
    start = end + 1;
  }
  return true;
}

void ConsoleMenuView::print(std::ostream& out) const {
  out << "menu: " << cp932ToUtf8(caption_) << '\n';
  for (int i = 0; i < itemCount(); ++i) {
    out << "item: " << i << (i == itemIndex_ ? "*" : "") << ' ' << cp932ToUtf8(items_[static_cast<std::size_t>(i)])
        << '\n';
  }
  out << std::flush;
}

}  // namespace kirimine
