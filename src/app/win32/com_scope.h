// COM for the calling thread while the object lives, for the window's
// dialogs and picture files that use the shell's COM objects.
#pragma once

#include <objbase.h>

namespace kirimine {

// Starts COM for this thread (if it was not there already) and ends what it
// started.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

}  // namespace kirimine
