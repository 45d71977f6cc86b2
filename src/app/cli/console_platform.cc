#include "app/cli/console_platform.h"

#include <ostream>

#include "app/core/caption_lines.h"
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
  items_ = captionLines(text);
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
