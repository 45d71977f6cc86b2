// PNG files through the Windows Imaging Component (its PNG encoder).
#pragma once

#include <windows.h>

#include <string>

namespace kirimine {

// Writes the bitmap (any device-dependent bitmap) as a 24-bit PNG; false
// when the file cannot be written.
bool writePng(HBITMAP bitmap, const std::wstring& file);

}  // namespace kirimine
