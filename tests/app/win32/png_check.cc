/*
 * Reads a PNG through the Windows Imaging Component and reports its width, height and number of
 * distinct pixel values. summarisePng initialises COM for the call, decodes frame 0, converts it
 * to 32-bit BGRA and counts the distinct values in a set. Each step runs only if the one before
 * succeeded, and `read` is set only when all of them did. The objects made are released in reverse
 * order, and COM is uninitialised only if this call's initialise succeeded.
 */
#include "png_check.h"

#include <windows.h>
#include <wincodec.h>

#include <set>
#include <vector>

namespace kirimine::testing {
namespace {

// Releases only a pointer that was set and then nulls it, so it also serves objects that were
// never created after an earlier failure.
template <typename T>
void release(T*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

}  // namespace

PngSummary summarisePng(const std::wstring& file) {
  PngSummary summary;
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IWICImagingFactory* factory = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  HRESULT r = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
  if (SUCCEEDED(r))
    r = factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                           &decoder);
  if (SUCCEEDED(r)) r = decoder->GetFrame(0, &frame);
  if (SUCCEEDED(r)) r = frame->GetSize(&summary.width, &summary.height);
  if (SUCCEEDED(r)) r = factory->CreateFormatConverter(&converter);
  if (SUCCEEDED(r))
    r = converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                              WICBitmapPaletteTypeCustom);
  // One UINT per BGRA pixel, with a stride of width × 4 bytes; for example, 3×2 pixels gives 6
  // UINTs and a 12-byte stride. If GetSize failed, both sizes stay 0 and the buffer is empty.
  std::vector<UINT> pixels(static_cast<std::size_t>(summary.width) * summary.height);
  if (SUCCEEDED(r))
    r = converter->CopyPixels(nullptr, summary.width * 4, static_cast<UINT>(pixels.size() * 4),
                              reinterpret_cast<BYTE*>(pixels.data()));
  if (SUCCEEDED(r)) {
    summary.read = true;
    // Alpha takes part in the count, so the same colour at two opacities counts twice.
    summary.colours = std::set<UINT>(pixels.begin(), pixels.end()).size();
  }
  release(converter);
  release(frame);
  release(decoder);
  release(factory);
  if (SUCCEEDED(com)) CoUninitialize();
  return summary;
}

}  // namespace kirimine::testing
