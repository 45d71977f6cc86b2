/*
 * Each message is a blocking OK box, owned by the parent window only while that window exists.
 */
#include "app/win32/win32_message_sink.h"

#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {

void Win32MessageSink::show(const Bytes& text) {
  HWND owner = parent_ != nullptr && IsWindow(parent_) ? parent_ : nullptr;
  MessageBoxW(owner, wideFromCp932(text).c_str(), wideFromCp932(msg::kMessageTitle).c_str(), MB_OK);
}

}  // namespace kirimine
