/*
 * Converts between byte strings and UTF-16 through MultiByteToWideChar and WideCharToMultiByte,
 * each helper asking first for the needed length and then filling a buffer of that size. CP932
 * goes by way of UTF-8, so the program's own CP932 conversion decides what unconvertible input
 * becomes.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include "platform/cp932.h"

namespace kirimine {
namespace {

std::wstring toWide(UINT codePage, const std::string& text) {
  // Empty input returns early because a zero-length call returns 0, the same value the size query
  // gives for failure.
  if (text.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string fromWide(UINT codePage, const std::wstring& wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
  return text;
}

}  // namespace

// Through UTF-8, so that a byte that is no CP932 becomes U+FFFD exactly as in
// every other conversion of the program.
std::wstring wideFromCp932(const Bytes& sjis) { return toWide(CP_UTF8, cp932ToUtf8(sjis)); }

// Characters that CP932 lacks become "?" inside utf8ToCp932, whose ok flag is not asked for here.
Bytes cp932FromWide(const std::wstring& wide) { return utf8ToCp932(fromWide(CP_UTF8, wide)); }

std::wstring wideFromUtf8(const std::string& utf8) { return toWide(CP_UTF8, utf8); }

std::string utf8FromWide(const std::wstring& wide) { return fromWide(CP_UTF8, wide); }

}  // namespace kirimine
