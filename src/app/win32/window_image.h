// A picture of a window as the user sees it, frame and title bar included,
// written as a PNG file through the Windows Imaging Component.
#pragma once

#include <windows.h>

#include <string>

namespace kirimine {

// The window drawn into a bitmap of its whole size (null on failure); the
// caller deletes it.
HBITMAP captureWindow(HWND window);

// False when the picture cannot be taken or the file cannot be written.
bool saveWindowImage(HWND window, const std::wstring& pngFile);

}  // namespace kirimine
