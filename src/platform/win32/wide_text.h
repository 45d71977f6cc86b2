// Texts between the program's byte strings and the wide (UTF-16) texts of the
// Windows API. Shift-JIS names go through code page 932 whatever the
// system's own code page is.
#pragma once

#include <string>

#include "platform/platform.h"

namespace kirimine {

// Shift-JIS (CP932) bytes to UTF-16; bytes that are no CP932 become U+FFFD.
std::wstring wideFromCp932(const Bytes& sjis);
// UTF-16 to Shift-JIS; characters that CP932 cannot hold become "?".
Bytes cp932FromWide(const std::wstring& wide);

std::wstring wideFromUtf8(const std::string& utf8);
std::string utf8FromWide(const std::wstring& wide);

}  // namespace kirimine
