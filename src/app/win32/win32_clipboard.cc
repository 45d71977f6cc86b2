#include "app/win32/win32_clipboard.h"

#include <cstring>
#include <string>

#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

std::wstring withCrLf(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

// The text in memory the clipboard can take over; null when none is left.
HGLOBAL movableCopy(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return nullptr;
  void* place = GlobalLock(memory);
  if (place == nullptr) return GlobalFree(memory), nullptr;
  std::memcpy(place, text.c_str(), bytes);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

bool Win32Clipboard::putText(const Bytes& text) {
  HGLOBAL memory = movableCopy(withCrLf(wideFromCp932(text)));
  if (memory == nullptr) return false;
  if (!OpenClipboard(owner_)) return GlobalFree(memory), false;
  // Once the clipboard has taken the memory it is the clipboard's to free.
  const bool put = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!put) GlobalFree(memory);
  return put;
}

}  // namespace kirimine
